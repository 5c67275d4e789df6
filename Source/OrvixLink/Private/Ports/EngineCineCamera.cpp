/*
 * Adapts the core's cine-camera port to a bound UCineCameraComponent. Getters copy the engine's
 * filmback, lens range or focus fields into the core's structs. Setters start from a copy of the
 * component's current struct, so fields the core does not carry keep their values. The two local
 * functions translate focus methods between the two enums. Bind must have given a live component
 * before any call, since every method reads through it without a null check.
 */
#include "Ports/EngineCineCamera.h"

#include "CineCameraComponent.h"

namespace
{
	// A value outside the four listed cases falls through to Manual.
	ECameraFocusMethod ToEngine(Orvix::EOrvixFocusMethod Method)
	{
		switch (Method)
		{
		case Orvix::EOrvixFocusMethod::DoNotOverride:
			return ECameraFocusMethod::DoNotOverride;
		case Orvix::EOrvixFocusMethod::Manual:
			return ECameraFocusMethod::Manual;
		case Orvix::EOrvixFocusMethod::Tracking:
			return ECameraFocusMethod::Tracking;
		case Orvix::EOrvixFocusMethod::Disable:
			return ECameraFocusMethod::Disable;
		}
		return ECameraFocusMethod::Manual;
	}

	// Any other engine method reads as DoNotOverride.
	Orvix::EOrvixFocusMethod ToCore(ECameraFocusMethod Method)
	{
		switch (Method)
		{
		case ECameraFocusMethod::DoNotOverride:
			return Orvix::EOrvixFocusMethod::DoNotOverride;
		case ECameraFocusMethod::Manual:
			return Orvix::EOrvixFocusMethod::Manual;
		case ECameraFocusMethod::Tracking:
			return Orvix::EOrvixFocusMethod::Tracking;
		case ECameraFocusMethod::Disable:
			return Orvix::EOrvixFocusMethod::Disable;
		default:
			return Orvix::EOrvixFocusMethod::DoNotOverride;
		}
	}
}

Orvix::FOrvixFilmback FEngineCineCamera::GetFilmback() const
{
	Orvix::FOrvixFilmback Filmback;
	Filmback.SensorWidth = Component->Filmback.SensorWidth;
	Filmback.SensorHeight = Component->Filmback.SensorHeight;
	return Filmback;
}

void FEngineCineCamera::SetFilmback(const Orvix::FOrvixFilmback& Filmback)
{
	// A copy of the component's filmback, so its other fields stay as they are.
	FCameraFilmbackSettings Settings = Component->Filmback;
	Settings.SensorWidth = Filmback.SensorWidth;
	Settings.SensorHeight = Filmback.SensorHeight;
	Component->SetFilmback(Settings);
}

Orvix::FOrvixLensRange FEngineCineCamera::GetLensRange() const
{
	// Built from the lens settings' minimum and maximum focal lengths, in that order.
	return Orvix::FOrvixLensRange{Component->LensSettings.MinFocalLength, Component->LensSettings.MaxFocalLength};
}

void FEngineCineCamera::SetLensRange(const Orvix::FOrvixLensRange& Range)
{
	// Read by the next SetCurrentFocalLength, which clamps to it.
	Component->LensSettings.MinFocalLength = Range.MinFocalLength;
	Component->LensSettings.MaxFocalLength = Range.MaxFocalLength;
}

void FEngineCineCamera::SetCurrentFocalLength(float FocalLength)
{
	Component->SetCurrentFocalLength(FocalLength);
}

Orvix::FOrvixFocusSettings FEngineCineCamera::GetFocusSettings() const
{
	Orvix::FOrvixFocusSettings Settings;
	// Only the method and the manual distance reach the core; the other focus fields stay behind.
	Settings.FocusMethod = ToCore(Component->FocusSettings.FocusMethod);
	Settings.ManualFocusDistance = Component->FocusSettings.ManualFocusDistance;
	return Settings;
}

void FEngineCineCamera::SetFocusSettings(const Orvix::FOrvixFocusSettings& Settings)
{
	// Starting from the component's own settings keeps every field other than the method and
	// manual distance as it was when the whole struct is applied.
	FCameraFocusSettings Focus = Component->FocusSettings;
	Focus.FocusMethod = ToEngine(Settings.FocusMethod);
	Focus.ManualFocusDistance = Settings.ManualFocusDistance;
	Component->SetFocusSettings(Focus);
}
