/*
 * Tests ApplyPose and GetStageTransform, which place a tracked camera pose in the stage frame on a
 * host camera actor. When following the lens, they also drive the actor's cine camera focal
 * length, filmback and focus. The fixture spawns one camera actor in an editor host world. Apply
 * builds the stage transform from FOrvixStageInputs and hands it to ApplyPose with the actor and
 * its cine camera. The host cine camera's Set...Count counters show which lens writes took place,
 * so tests can check that unchanged values are not written again.
 */
#include "Core/Stage/StageFrame.h"

#include "Host/World/HostCameraActor.h"
#include "Host/World/HostWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvix
{
	namespace
	{
		class FStageFrameTest : public testing::Test
		{
		protected:
			// The defaults are a 60 degree field of view, 16:9 and a focus of 0. A focus of 0
			// leaves the lens focus untouched.
			FOrvixCameraPose PoseAt(const FVector& Location, float FieldOfView = 60.0f, float Aspect = 16.0f / 9.0f, float Focus = 0.0f)
			{
				FOrvixCameraPose Pose;
				Pose.Location = Location;
				Pose.FieldOfView = FieldOfView;
				Pose.AspectRatio = Aspect;
				Pose.FocusDistance = Focus;
				return Pose;
			}

			void Apply(const FOrvixCameraPose& Pose, const FOrvixStageInputs& Inputs = {}, bool bFollowLens = true)
			{
				// GetCineCamera can return null after RemoveCineCamera. The last test applies a
				// pose in that state.
				ApplyPose(Pose, GetStageTransform(Inputs), bFollowLens, *Camera, Camera->GetCineCamera());
			}

			Host::FHostCineCamera& Lens() { return *Camera->GetCineCamera(); }

			Host::FHostWorld World{Host::EWorldType::Editor, {}};
			// Each test gets a fresh fixture, so the lens counters start at zero.
			std::shared_ptr<Host::FHostCameraActor> Camera = World.SpawnActor<Host::FHostCameraActor>("Camera", FTransform::Identity());
		};

		struct FStageCase
		{
			const char* Name;
			FVector OriginLocation; // of the origin actor, when bUseOriginActor
			double OriginActorYaw;
			FVector OriginActorScale;
			bool bUseOriginActor;
			bool bOriginHasRoot;
			FVector OriginOffset;
			float OriginYaw;
			FVector ExpectedLocation;
			double ExpectedYaw;
		};

		// Without an origin actor, the pose at (100,0,0) is turned 90 degrees to (0,100,0) and
		// then offset by (0,0,50). With an origin actor at (1000,0,0) and yaw 90, the result is
		// (1000,100,0) at yaw 90: the actor's scale of 2, the offset and OriginYaw all leave no
		// trace. A rootless origin actor yields the untouched pose (100,0,0) at yaw 0.
		const FStageCase StageCases[] = {
			{"OffsetAndYawWithoutOriginActor", {}, 0.0, FVector::OneVector(), false, true, {0, 0, 50}, 90.0f, {0, 100, 50}, 90.0},
			{"OriginActorScaleIsIgnored", {1000, 0, 0}, 90.0, {2, 2, 2}, true, true, {0, 0, 50}, 45.0f, {1000, 100, 0}, 90.0},
			{"RootlessOriginActorIsTheIdentity", {1000, 0, 0}, 90.0, {2, 2, 2}, true, false, {0, 0, 50}, 45.0f, {100, 0, 0}, 0.0},
		};
	}

	TEST_F(FStageFrameTest, PlacesThePoseInTheStageFrame)
	{
		for (const FStageCase& Case : StageCases)
		{
			SCOPED_TRACE(Case.Name);
			auto Origin = World.SpawnActor<Host::FHostActor>(
				"Origin", FTransform(FRotator(0.0, Case.OriginActorYaw, 0.0), Case.OriginLocation, Case.OriginActorScale));
			Origin->SetHasRootComponent(Case.bOriginHasRoot);
			const FOrvixStageInputs Inputs{Case.bUseOriginActor ? Origin.get() : nullptr, Case.OriginOffset, Case.OriginYaw};

			// Whatever the inputs, the stage transform carries unit scale, checked with zero
			// tolerance.
			EXPECT_TRUE(GetStageTransform(Inputs).Scale3D.Equals(FVector::OneVector(), 0.0));
			Apply(PoseAt({100, 0, 0}), Inputs);
			const FTransform Placed = Camera->GetActorTransform();
			EXPECT_TRUE(Placed.Translation.Equals(Case.ExpectedLocation, 1e-9))
				<< Placed.Translation.X << ", " << Placed.Translation.Y << ", " << Placed.Translation.Z;
			EXPECT_NEAR(Placed.Rotator().Yaw, Case.ExpectedYaw, 1e-9);
			EXPECT_TRUE(Placed.Scale3D.Equals(FVector::OneVector(), 0.0));
			// The origin is destroyed so the next case spawns its own.
			World.DestroyActor(*Origin);
		}
	}

	TEST_F(FStageFrameTest, StageRotationComesAfterThePoseRotation)
	{
		FOrvixCameraPose Pose = PoseAt({0, 0, 0});
		Pose.Rotation = FRotator(-20.0, 30.0, 0.0);
		// The stage yaw of 90 is added to the pose yaw of 30, giving 120, and the pitch of -20 is
		// kept.
		Apply(Pose, {nullptr, FVector::ZeroVector(), 90.0f});
		const FRotator Placed = Camera->GetActorTransform().Rotator();
		EXPECT_NEAR(Placed.Pitch, -20.0, 1e-9);
		EXPECT_NEAR(Placed.Yaw, 120.0, 1e-9);
	}

	TEST_F(FStageFrameTest, FieldOfViewBecomesTheFocalLengthOfA36MillimetreFilmback)
	{
		// The focal length is 18 / tan(FOV / 2) for a 36 mm filmback, with the field of view
		// clamped to between 1 and 170 degrees. For example, 90 gives 18 / tan 45 = 18, and 60
		// gives 18 / tan 30 = 31.1769.
		const struct
		{
			const char* Name;
			float FieldOfView;
			float FocalLength;
		} Cases[] = {
			{"Ninety", 90.0f, 18.0f},
			{"Sixty", 60.0f, 31.1769f},
			{"HundredSeventy", 170.0f, 1.5748f},
			{"AboveHundredSeventyIsClamped", 200.0f, 1.5748f},
			{"One", 1.0f, 2062.6f},
			{"BelowOneIsClamped", 0.25f, 2062.6f},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Apply(PoseAt({}, Case.FieldOfView));
			// The tolerance is relative, a ten-thousandth of the expected length.
			EXPECT_NEAR(Lens().CurrentFocalLength, Case.FocalLength, Case.FocalLength * 1e-4);
		}
	}

	TEST_F(FStageFrameTest, LensRangeIsWidenedOnlyToHoldTheTrackedFocalLength)
	{
		// The focal length for 60 degrees, 31.18 mm, fits the default range, so SetLensRange is
		// not called.
		Apply(PoseAt({}, 60.0f));
		EXPECT_EQ(Lens().SetLensRangeCount, 0) << "inside the default 4 to 1000 mm";

		Apply(PoseAt({}, 1.0f));
		EXPECT_NEAR(Lens().LensRange.MaxFocalLength, 2062.6f, 0.3f);
		EXPECT_FLOAT_EQ(Lens().LensRange.MinFocalLength, 4.0f) << "the other end stays";

		Apply(PoseAt({}, 170.0f));
		EXPECT_NEAR(Lens().LensRange.MinFocalLength, 1.5748f, 1e-3f);
		EXPECT_NEAR(Lens().LensRange.MaxFocalLength, 2062.6f, 0.3f) << "never narrowed again";
		// There are two calls: one raises the maximum to 2062.6 and one lowers the minimum to
		// 1.5748.
		EXPECT_EQ(Lens().SetLensRangeCount, 2);
	}

	TEST_F(FStageFrameTest, AspectRatioSetsTheSensorHeightWithinItsClamps)
	{
		const struct
		{
			// The sensor height is 36 / aspect, with the aspect clamped to between 0.2 and 5. So
			// 16:9 gives 20.25, 0.1 becomes 0.2 and gives 180, and 8 becomes 5 and gives 7.2.
			const char* Name;
			float Aspect;
			float SensorHeight;
		} Cases[] = {
			{"SixteenByNine", 16.0f / 9.0f, 20.25f},
			{"TooNarrowRaisedToPointTwo", 0.1f, 180.0f},
			{"TooWideLoweredToFive", 8.0f, 7.2f},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Apply(PoseAt({}, 90.0f, Case.Aspect));
			EXPECT_FLOAT_EQ(Lens().Filmback.SensorWidth, 36.0f);
			EXPECT_NEAR(Lens().Filmback.SensorHeight, Case.SensorHeight, 1e-3);
		}
	}

	TEST_F(FStageFrameTest, FilmbackIsSetOnlyWhenTheAspectReallyChanges)
	{
		Apply(PoseAt({}, 90.0f, 16.0f / 9.0f));
		Apply(PoseAt({}, 90.0f, 16.0f / 9.0f));
		// Applying the same aspect a second time does not call SetFilmback again.
		EXPECT_EQ(Lens().SetFilmbackCount, 1);

		// 36 / 1.7773 is 0.005 mm taller than 36 / (16/9): within the tolerance.
		Apply(PoseAt({}, 90.0f, 36.0f / (20.25f + 0.005f)));
		EXPECT_EQ(Lens().SetFilmbackCount, 1);

		// For 4:3 the height becomes 27 mm, well beyond the tolerance, so the filmback is written.
		Apply(PoseAt({}, 90.0f, 4.0f / 3.0f));
		EXPECT_EQ(Lens().SetFilmbackCount, 2);
		// Four poses were applied, and each one wrote the focal length.
		EXPECT_EQ(Lens().SetFocalLengthCount, 4) << "the focal length is set on every pose";
	}

	TEST_F(FStageFrameTest, FilmbackChangedBySomeoneElseIsSetAgain)
	{
		Apply(PoseAt({}));
		// The check reads the lens's current filmback, so a width changed outside ApplyPose is
		// written back.
		Lens().Filmback.SensorWidth = 24.0f;
		Apply(PoseAt({}));
		EXPECT_EQ(Lens().SetFilmbackCount, 2);
		EXPECT_FLOAT_EQ(Lens().Filmback.SensorWidth, 36.0f);
	}

	TEST_F(FStageFrameTest, WithoutFollowLensTheActorMovesAndTheLensStaysAsSet)
	{
		// With bFollowLens false, no lens field is written and the focal length keeps the camera's
		// starting 35 mm.
		Apply(PoseAt({100, 0, 0}, 30.0f, 1.0f, 250.0f), {}, false);
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({100, 0, 0}, 1e-9));
		EXPECT_EQ(Lens().SetFilmbackCount, 0);
		EXPECT_EQ(Lens().SetFocalLengthCount, 0);
		EXPECT_EQ(Lens().SetFocusSettingsCount, 0);
		EXPECT_FLOAT_EQ(Lens().CurrentFocalLength, 35.0f);
	}

	TEST_F(FStageFrameTest, FocusIsSetOnlyForAPositiveDistanceAndThenStays)
	{
		// A focus distance of 0 leaves even a Tracking method as it is. A positive distance
		// switches to Manual with that distance, and a later 0 keeps it.
		Lens().FocusSettings = {EOrvixFocusMethod::Tracking, 900.0f};
		Apply(PoseAt({}, 60.0f, 16.0f / 9.0f, 0.0f));
		EXPECT_EQ(Lens().SetFocusSettingsCount, 0);
		EXPECT_EQ(Lens().FocusSettings.FocusMethod, EOrvixFocusMethod::Tracking);

		Apply(PoseAt({}, 60.0f, 16.0f / 9.0f, 250.0f));
		EXPECT_EQ(Lens().FocusSettings.FocusMethod, EOrvixFocusMethod::Manual);
		EXPECT_FLOAT_EQ(Lens().FocusSettings.ManualFocusDistance, 250.0f);

		Apply(PoseAt({}, 60.0f, 16.0f / 9.0f, 0.0f));
		EXPECT_FLOAT_EQ(Lens().FocusSettings.ManualFocusDistance, 250.0f);
		EXPECT_EQ(Lens().SetFocusSettingsCount, 1);
	}

	TEST_F(FStageFrameTest, ActorWithoutCineCameraStillMoves)
	{
		// Without a cine camera, only the actor's transform is applied.
		Camera->RemoveCineCamera();
		Apply(PoseAt({0, 0, 70}));
		EXPECT_TRUE(Camera->GetActorTransform().Translation.Equals({0, 0, 70}, 1e-9));
	}
}
