#pragma once

#include "CoreMinimal.h"

#include <string>

namespace Orvix
{
	class FOrvixLinkReceiver;
}

// A camera pose from Orvix, in Unreal's units relative to the stage origin.
struct FOrvixCameraPose
{
	FVector Location = FVector(0.0, 0.0, 0.0); // cm
	FRotator Rotation = FRotator(0.0, 0.0, 0.0); // degrees
	float FieldOfView = 60.0f; // horizontal, degrees
	float AspectRatio = 16.0f / 9.0f;
	float FocusDistance = 0.0f; // cm; 0 when none was sent
	int32 CameraId = 0;
	bool bNative = false; // Orvix's own datagram, not FreeD
	double ReceivedTime = 0.0; // FPlatformTime::Seconds() when stored
};

// A keyed person's card from Orvix, in Unreal's units relative to the stage origin.
struct FOrvixTalentPose
{
	FVector Location = FVector(0.0, 0.0, 0.0); // middle of the card's bottom edge, cm
	FVector WidthVector = FVector(100.0, 0.0, 0.0);
	FVector HeightVector = FVector(0.0, 0.0, 180.0);
	int32 TalentId = 0;
	bool bVisible = false;
	double ReceivedTime = 0.0;
};

// The plugin's one UDP tracking receiver, with the engine's types, for other modules: the
// module's Receiver. Game thread only.
class ORVIXLINK_API FOrvixLinkReceiver
{
public:
	// The core's receiver outlives this (both belong to the module).
	explicit FOrvixLinkReceiver(Orvix::FOrvixLinkReceiver& InReceiver);
	FOrvixLinkReceiver(const FOrvixLinkReceiver&) = delete;
	FOrvixLinkReceiver& operator=(const FOrvixLinkReceiver&) = delete;

	// Opens or moves the socket if needed and drains what waits, at most once per engine frame.
	void Poll(int32 Port);
	// CameraId 0 or negative: whichever camera spoke last. OutPose untouched on false.
	bool GetLatest(int32 CameraId, FOrvixCameraPose& OutPose) const;
	bool GetTalent(int32 TalentId, FOrvixTalentPose& OutPose) const;
	int32 GetBoundPort() const;
	// Empty: no failure.
	const FString& GetError() const;
	int64 GetPacketCount() const;
	void Close();

	static bool DecodeFreeD(const uint8* Data, int32 Size, FOrvixCameraPose& OutPose);
	static bool DecodeOrvix(const uint8* Data, int32 Size, FOrvixCameraPose& OutPose);
	static bool DecodeTalent(const uint8* Data, int32 Size, FOrvixTalentPose& OutPose);

private:
	Orvix::FOrvixLinkReceiver& Receiver;
	// The error text as the engine's string, made again when the core's text changes.
	mutable FString Error;
	mutable std::string ErrorSource;
};
