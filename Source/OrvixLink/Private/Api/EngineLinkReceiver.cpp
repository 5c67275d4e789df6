// FOrvixLinkReceiver (Public/OrvixLinkReceiver.h): named apart from the core's
// OrvixLinkReceiver.cpp, since 5.1's build tool names objects after the source file alone.
#include "OrvixLinkReceiver.h"

#include "OrvixEngineMath.h"
#include "OrvixStrings.h"

#include "Core/Tracking/OrvixLinkReceiver.h"

namespace
{
	// Builds the engine's camera pose from the core's: the location goes through the engine math
	// conversion, the rotation is rebuilt as an FRotator from the same pitch, yaw and roll, and
	// the remaining fields are copied across unchanged.
	FOrvixCameraPose ToEngine(const Orvix::FOrvixCameraPose& Pose)
	{
		FOrvixCameraPose Result;
		Result.Location = OrvixEngineMath::ToEngine(Pose.Location);
		Result.Rotation = FRotator(Pose.Rotation.Pitch, Pose.Rotation.Yaw, Pose.Rotation.Roll);
		Result.FieldOfView = Pose.FieldOfView;
		Result.AspectRatio = Pose.AspectRatio;
		Result.FocusDistance = Pose.FocusDistance;
		Result.CameraId = Pose.CameraId;
		Result.bNative = Pose.bNative;
		Result.ReceivedTime = Pose.ReceivedTime;
		return Result;
	}

	FOrvixTalentPose ToEngine(const Orvix::FOrvixTalentPose& Pose)
	{
		FOrvixTalentPose Result;
		Result.Location = OrvixEngineMath::ToEngine(Pose.Location);
		// The width and height vectors go through the same conversion as the location, so all
		// three share the engine's axes and units.
		Result.WidthVector = OrvixEngineMath::ToEngine(Pose.WidthVector);
		Result.HeightVector = OrvixEngineMath::ToEngine(Pose.HeightVector);
		Result.TalentId = Pose.TalentId;
		Result.bVisible = Pose.bVisible;
		Result.ReceivedTime = Pose.ReceivedTime;
		return Result;
	}
}

FOrvixLinkReceiver::FOrvixLinkReceiver(Orvix::FOrvixLinkReceiver& InReceiver) : Receiver(InReceiver)
{
}

void FOrvixLinkReceiver::Poll(int32 Port)
{
	Receiver.Poll(Port);
}

bool FOrvixLinkReceiver::GetLatest(int32 CameraId, FOrvixCameraPose& OutPose) const
{
	Orvix::FOrvixCameraPose Pose;
	if (!Receiver.GetLatest(CameraId, Pose))
	{
		return false;
	}
	OutPose = ToEngine(Pose);
	return true;
}

bool FOrvixLinkReceiver::GetTalent(int32 TalentId, FOrvixTalentPose& OutPose) const
{
	Orvix::FOrvixTalentPose Pose;
	if (!Receiver.GetTalent(TalentId, Pose))
	{
		return false;
	}
	OutPose = ToEngine(Pose);
	return true;
}

int32 FOrvixLinkReceiver::GetBoundPort() const
{
	return Receiver.GetBoundPort();
}

const FString& FOrvixLinkReceiver::GetError() const
{
	// The string conversion runs only when the core's error text differs from the last text
	// converted; the returned reference stays valid until the error changes.
	if (ErrorSource != Receiver.GetError())
	{
		ErrorSource = Receiver.GetError();
		Error = OrvixStrings::ToEngine(ErrorSource);
	}
	return Error;
}

int64 FOrvixLinkReceiver::GetPacketCount() const
{
	return Receiver.GetPacketCount();
}

void FOrvixLinkReceiver::Close()
{
	Receiver.Close();
}

bool FOrvixLinkReceiver::DecodeFreeD(const uint8* Data, int32 Size, FOrvixCameraPose& OutPose)
{
	Orvix::FOrvixCameraPose Pose;
	if (!Orvix::FOrvixLinkReceiver::DecodeFreeD(Data, Size, Pose))
	{
		return false;
	}
	// The decoder leaves the receive time alone.
	const double ReceivedTime = OutPose.ReceivedTime;
	OutPose = ToEngine(Pose);
	// Puts back the caller's receive time, which ToEngine overwrote with the value from the
	// freshly constructed core pose.
	OutPose.ReceivedTime = ReceivedTime;
	return true;
}

bool FOrvixLinkReceiver::DecodeOrvix(const uint8* Data, int32 Size, FOrvixCameraPose& OutPose)
{
	Orvix::FOrvixCameraPose Pose;
	if (!Orvix::FOrvixLinkReceiver::DecodeOrvix(Data, Size, Pose))
	{
		return false;
	}
	const double ReceivedTime = OutPose.ReceivedTime;
	OutPose = ToEngine(Pose);
	OutPose.ReceivedTime = ReceivedTime;
	return true;
}

bool FOrvixLinkReceiver::DecodeTalent(const uint8* Data, int32 Size, FOrvixTalentPose& OutPose)
{
	// A talent number 0 fills the record and still returns false; a refused datagram leaves this -1.
	Orvix::FOrvixTalentPose Pose;
	Pose.TalentId = -1;
	const bool bAccepted = Orvix::FOrvixLinkReceiver::DecodeTalent(Data, Size, Pose);
	// In the talent-0 case OutPose is filled and false is still returned, so a false result does
	// not mean OutPose was left untouched.
	if (!bAccepted && Pose.TalentId != 0)
	{
		return false;
	}
	const double ReceivedTime = OutPose.ReceivedTime;
	OutPose = ToEngine(Pose);
	OutPose.ReceivedTime = ReceivedTime;
	return bAccepted;
}
