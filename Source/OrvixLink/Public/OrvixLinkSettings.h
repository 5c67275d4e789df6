#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"

#include "Core/Settings/OrvixLinkSettings.h"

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

#if WITH_EDITOR
	// An edit the core's settings rules refuse (an empty range, a lens table or sender list that
	// does not read) is put back, with the reason in the log.
	virtual void PreEditChange(FProperty* PropertyAboutToChange) override;
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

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

	/** FreeD cameras only: the raw zoom value your lens sends fully wide (Linear zoom units). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera", meta = (ClampMin = "0", ClampMax = "16777215"))
	int32 FreeDZoomMin = 0;

	/** FreeD cameras only: the raw zoom value your lens sends fully zoomed in (Linear zoom units). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera", meta = (ClampMin = "0", ClampMax = "16777215"))
	int32 FreeDZoomMax = 65535;

	/** FreeD cameras only: the focal length (mm, on a 36 mm wide sensor) at the raw zoom minimum. */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	float FreeDFocalMin = 18.0f;

	/** FreeD cameras only: the focal length (mm, on a 36 mm wide sensor) at the raw zoom maximum. */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	float FreeDFocalMax = 120.0f;

	/** FreeD cameras only: what the zoom value counts. Linear (raw zoom range to focal range), FocalLengthTimes100 or FocalLengthTimes64 (the focal length in mm times 100 or 64). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	FString FreeDZoomUnits = TEXT("Linear");

	/** FreeD cameras only: "raw:mm, raw:mm, ..." for a zoom lens that is not linear. When set it replaces the zoom settings above. */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	FString FreeDLensTable = TEXT("");

	/** FreeD cameras only: what the focus value counts. None (focus is not read), MillimetresTimes10, or Linear (raw focus range to the near and far distances). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	FString FreeDFocusUnits = TEXT("None");

	/** FreeD cameras only: the raw focus value at the near distance (Linear focus units). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera", meta = (ClampMin = "0", ClampMax = "16777215"))
	int32 FreeDFocusMin = 0;

	/** FreeD cameras only: the raw focus value at the far distance (Linear focus units). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera", meta = (ClampMin = "0", ClampMax = "16777215"))
	int32 FreeDFocusMax = 65535;

	/** FreeD cameras only: the focus distance (cm) at the raw focus minimum. */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	float FreeDFocusNear = 50.0f;

	/** FreeD cameras only: the focus distance (cm) at the raw focus maximum. */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Camera")
	float FreeDFocusFar = 10000.0f;

	/** Delay the tracking (ms) so the camera and the talent move with the video. 0 = use each pose at once. */
	UPROPERTY(config, EditAnywhere, Category = "Camera", meta = (ClampMin = "0", ClampMax = "500"))
	float TrackingDelayMs = 0.0f;

	/** Only these senders may move the camera: IPv4 addresses or ranges, comma-separated (192.168.1.20, 10.0.0.0/24). Empty = any sender. */
	UPROPERTY(config, EditAnywhere, Category = "Camera")
	FString TrackingSources = TEXT("");

	/** Publish the tracking as the Live Link source "Orvix Link" (cameras "Orvix Camera N", talents "Orvix Talent N"), once it is added in the Live Link panel. */
	UPROPERTY(config, EditAnywhere, Category = "Camera")
	bool bPublishLiveLink = true;

	/** nDisplay clusters only: the node ids that send their picture over NDI, comma-separated (node_left, node_right). Empty = every node. Each node's source is named NdiName (node id). */
	UPROPERTY(config, EditAnywhere, AdvancedDisplay, Category = "Picture")
	FString NdiClusterNodes = TEXT("");

private:
	// The page as it stood before the edit in progress.
	Orvix::FOrvixLinkSettings BeforeEdit;
};
