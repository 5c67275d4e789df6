#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"

#include "OrvixLinkSettings.generated.h"

// Every property below mirrors a row of the core's settings schema (Core/Settings), which the
// headless host reads from the same ini section; a test compares the two line by line.

/** Project Settings > Plugins > Orvix Link */
UCLASS(config = Game, defaultconfig, meta = (DisplayName = "Orvix Link"))
class ORVIXLINK_API UOrvixLinkSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UOrvixLinkSettings();

	/** UDP port Orvix sends its program camera to (Virtual Production > Unreal Engine > Port). */
	UPROPERTY(config, EditAnywhere, Category = "Camera", meta = (ClampMin = "1", ClampMax = "65535"))
	int32 Port = 40000;

	/** Which Orvix camera to follow (Unreal Engine > Camera ID). 0 follows any camera. */
	UPROPERTY(config, EditAnywhere, Category = "Camera", meta = (ClampMin = "0", ClampMax = "255"))
	int32 CameraId = 0;

	/** When you press Play and the level has no Orvix Camera, one is added and used as the view. */
	UPROPERTY(config, EditAnywhere, Category = "Camera")
	bool bAutoSpawnCamera = true;

	/** While playing, hide the player's own pawn (the default pawn is a sphere that would show in the picture) and the on-screen touch joysticks. */
	UPROPERTY(config, EditAnywhere, Category = "Camera")
	bool bHidePlayerPawn = true;

	/** Send the Play window's picture to the network as an NDI source (Orvix picks it as Background > Video input). */
	UPROPERTY(config, EditAnywhere, Category = "Picture")
	bool bSendNdi = true;

	/** The NDI source name Orvix shows in its input list. */
	UPROPERTY(config, EditAnywhere, Category = "Picture")
	FString NdiName = TEXT("Orvix Unreal");

	/** Picture width sent to Orvix, in pixels. The Play window is resized so the game picture is exactly this size. 0 = keep the window as it is. */
	UPROPERTY(config, EditAnywhere, Category = "Picture", meta = (ClampMin = "0", ClampMax = "7680"))
	int32 OutputWidth = 1920;

	/** Picture height sent to Orvix, in pixels. 0 = keep the window as it is. */
	UPROPERTY(config, EditAnywhere, Category = "Picture", meta = (ClampMin = "0", ClampMax = "4320"))
	int32 OutputHeight = 1080;

	/** The keyed talent sent by Orvix stands in this level as a card: Unreal draws the shadows and reflections. */
	UPROPERTY(config, EditAnywhere, Category = "Talent")
	bool bShowTalent = true;

	/** The talent card casts a shadow. */
	UPROPERTY(config, EditAnywhere, Category = "Talent")
	bool bTalentCastsShadow = true;

	/** Brightness of the talent in Unreal's picture (1 = as sent). Raise or lower it to match the level's exposure. */
	UPROPERTY(config, EditAnywhere, Category = "Talent", meta = (ClampMin = "0.05", ClampMax = "20"))
	float TalentBrightness = 1.0f;

	/** Mirror the talent's picture left to right, or turn it upside down (only if it arrives the wrong way round). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Talent")
	bool bFlipTalentHorizontal = false;

	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Talent")
	bool bFlipTalentVertical = false;

	/** Frame rate written into the NDI stream. */
	UPROPERTY(config, EditAnywhere, Category = "Picture", meta = (ClampMin = "10", ClampMax = "120"))
	int32 NdiFrameRate = 50;
};
