#include "Core/Stage/StageFrame.h"

#include "Core/Math/MathConstants.h"
#include "Core/Stage/OrvixCineCamera.h"
#include "Core/World/OrvixActor.h"

#include <algorithm>
#include <cmath>

namespace Orvix
{
	namespace
	{
		// The engine's float tolerances, as floats.
		constexpr float SensorWidthTolerance = 1e-8f;
		constexpr float SensorHeightTolerance = 0.01f;
	}

	FTransform GetStageTransform(const FOrvixStageInputs& Inputs)
	{
		if (Inputs.StageOrigin)
		{
			FTransform Origin = Inputs.StageOrigin->GetActorTransform();
			// The origin actor's scale would stretch the host's metres.
			Origin.Scale3D = FVector::OneVector();
			return Origin;
		}
		return FTransform(FRotator(0.0, Inputs.OriginYaw, 0.0), Inputs.OriginOffset);
	}

	FTransform GetCameraWorldTransform(const FOrvixCameraPose& Pose, const FTransform& Stage)
	{
		return FTransform(Pose.Rotation.Quaternion(), Pose.Location) * Stage;
	}

	float ClampFieldOfView(float FieldOfView)
	{
		return (std::max)((std::min)(FieldOfView, 170.0f), 1.0f);
	}

	float ClampAspectRatio(float AspectRatio)
	{
		return (std::max)((std::min)(AspectRatio, 5.0f), 0.2f);
	}

	float FocalLengthForFieldOfView(float FieldOfView)
	{
		return 18.0f / std::tan(ClampFieldOfView(FieldOfView) * DegreesToRadiansF * 0.5f);
	}

	float SensorHeightForAspectRatio(float AspectRatio)
	{
		return FilmbackWidth / ClampAspectRatio(AspectRatio);
	}

	void ApplyPose(
		const FOrvixCameraPose& Pose, const FTransform& Stage, bool bFollowLens, IOrvixActor& Actor, IOrvixCineCamera* CineCamera)
	{
		Actor.SetActorTransform(GetCameraWorldTransform(Pose, Stage));

		if (!bFollowLens || !CineCamera)
		{
			return;
		}

		// Only a changed aspect (or someone else's edit) sets the filmback, which is costly in the engine.
		const float SensorHeight = SensorHeightForAspectRatio(Pose.AspectRatio);
		FOrvixFilmback Filmback = CineCamera->GetFilmback();
		if (std::fabs(Filmback.SensorWidth - FilmbackWidth) > SensorWidthTolerance ||
			std::fabs(Filmback.SensorHeight - SensorHeight) > SensorHeightTolerance)
		{
			Filmback.SensorWidth = FilmbackWidth;
			Filmback.SensorHeight = SensorHeight;
			CineCamera->SetFilmback(Filmback);
		}

		// The tracked field of view spans about 1.6 to 2063 mm, wider than a lens's default range,
		// which would clamp it: the range is widened first, and only when it must be.
		const float FocalLength = FocalLengthForFieldOfView(Pose.FieldOfView);
		FOrvixLensRange Range = CineCamera->GetLensRange();
		if (FocalLength < Range.MinFocalLength || FocalLength > Range.MaxFocalLength)
		{
			Range.MinFocalLength = (std::min)(Range.MinFocalLength, FocalLength);
			Range.MaxFocalLength = (std::max)(Range.MaxFocalLength, FocalLength);
			CineCamera->SetLensRange(Range);
		}
		CineCamera->SetCurrentFocalLength(FocalLength);

		// FreeD and native poses without focus send 0: the last focus set stays.
		if (Pose.FocusDistance > 0.0f)
		{
			FOrvixFocusSettings Focus = CineCamera->GetFocusSettings();
			Focus.FocusMethod = EOrvixFocusMethod::Manual;
			Focus.ManualFocusDistance = Pose.FocusDistance;
			CineCamera->SetFocusSettings(Focus);
		}
	}
}
