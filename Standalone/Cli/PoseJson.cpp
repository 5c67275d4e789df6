/*
 * Turns camera and talent poses into ordered JSON objects, whose keys keep the order they are set
 * in, each tagged with a "kind" field. Vectors and the rotation become three-number arrays through
 * Triple, and the float lens values are widened to double; a camera record always says accepted,
 * while a talent record carries the acceptance the caller passes.
 */
#include "Cli/PoseJson.h"

namespace Orvix::Cli
{
	namespace
	{
		nlohmann::ordered_json Triple(double A, double B, double C)
		{
			return nlohmann::ordered_json::array({A, B, C});
		}
		nlohmann::ordered_json Triple(const FVector& V)
		{
			return Triple(V.X, V.Y, V.Z);
		}
	}

	nlohmann::ordered_json CameraPoseJson(const FOrvixCameraPose& Pose)
	{
		nlohmann::ordered_json Json;
		Json["kind"] = "camera";
		Json["accepted"] = true;
		Json["camera_id"] = Pose.CameraId;
		Json["native"] = Pose.bNative;
		Json["location"] = Triple(Pose.Location);
		// The rotation array is ordered pitch, yaw, roll, alongside the x, y, z order of the
		// vector arrays.
		Json["rotation"] = Triple(Pose.Rotation.Pitch, Pose.Rotation.Yaw, Pose.Rotation.Roll);
		Json["fov"] = double(Pose.FieldOfView);
		Json["aspect"] = double(Pose.AspectRatio);
		Json["focus"] = double(Pose.FocusDistance);
		return Json;
	}

	nlohmann::ordered_json TalentPoseJson(const FOrvixTalentPose& Pose, bool bAccepted)
	{
		nlohmann::ordered_json Json;
		Json["kind"] = "talent";
		Json["accepted"] = bAccepted;
		Json["talent_id"] = Pose.TalentId;
		Json["location"] = Triple(Pose.Location);
		Json["width"] = Triple(Pose.WidthVector);
		Json["height"] = Triple(Pose.HeightVector);
		Json["visible"] = Pose.bVisible;
		return Json;
	}
}
