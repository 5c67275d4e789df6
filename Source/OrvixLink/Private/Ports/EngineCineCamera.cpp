#include "Ports/EngineCineCamera.h"

#include "CineCameraComponent.h"
#include "CineCameraSettings.h"

namespace
{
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

void FEngineCineCamera::SetCurrentFocalLength(float FocalLength)
{
	// The component clamps the focal length to its lens range; the tracked field of view spans
	// about 1.6 to 2063 mm, so the range is widened to hold it.
	if (FocalLength < Component->LensSettings.MinFocalLength)
	{
		Component->LensSettings.MinFocalLength = FocalLength;
	}
	if (FocalLength > Component->LensSettings.MaxFocalLength)
	{
		Component->LensSettings.MaxFocalLength = FocalLength;
	}
	Component->SetCurrentFocalLength(FocalLength);
}

Orvix::FOrvixFocusSettings FEngineCineCamera::GetFocusSettings() const
{
	Orvix::FOrvixFocusSettings Settings;
	Settings.FocusMethod = ToCore(Component->FocusSettings.FocusMethod);
	Settings.ManualFocusDistance = Component->FocusSettings.ManualFocusDistance;
	return Settings;
}

void FEngineCineCamera::SetFocusSettings(const Orvix::FOrvixFocusSettings& Settings)
{
	FCameraFocusSettings Focus = Component->FocusSettings;
	Focus.FocusMethod = ToEngine(Settings.FocusMethod);
	Focus.ManualFocusDistance = Settings.ManualFocusDistance;
	Component->SetFocusSettings(Focus);
}
