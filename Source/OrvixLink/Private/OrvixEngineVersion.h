#pragma once

// Every engine-version difference the glue takes, named once here (5.1 to 5.8; newest first).
#include "Runtime/Launch/Resources/Version.h"

#define ORVIX_ENGINE_AT_LEAST(Major, Minor)                                                                                                \
	(ENGINE_MAJOR_VERSION > (Major) || (ENGINE_MAJOR_VERSION == (Major) && ENGINE_MINOR_VERSION >= (Minor)))

// 5.8: the back-buffer event passes an ISlateViewportProvider instead of the texture.
#define ORVIX_BACK_BUFFER_VIEWPORT_PROVIDER ORVIX_ENGINE_AT_LEAST(5, 8)

// 5.4 to 5.7: the event passes a texture reference on a thread-safe delegate; 5.1 to 5.3 on an
// ordinary one. FTexture2DRHIRef and FTextureRHIRef are one type since 5.1.
#define ORVIX_BACK_BUFFER_TEXTURE_REF ORVIX_ENGINE_AT_LEAST(5, 4)

// 5.5: FRHIGPUTextureReadback copies from a source position (from 5.4, beside the resolve
// rectangle, which is all that 5.1 has).
#define ORVIX_READBACK_COPY_AT_POSITION ORVIX_ENGINE_AT_LEAST(5, 5)

// Before 5.3: FRHIGPUTextureReadback's staging is the source's size, the copy at its source
// position, and Lock returns the staging's start; from 5.3 the staging is the copy's size.
#define ORVIX_READBACK_STAGING_AT_SOURCE (!ORVIX_ENGINE_AT_LEAST(5, 3))

// 5.5: the back buffer reaches the back-buffer event as the render graph leaves it, in SRVMask
// (before, the renderer makes it a graphics shader resource for the event).
#define ORVIX_BACK_BUFFER_ARRIVES_SRV_MASK ORVIX_ENGINE_AT_LEAST(5, 5)

// 5.2: the material domains are declared in "MaterialDomain.h", which Material.h does not include
// under the include order a new project has.
#define ORVIX_MATERIAL_DOMAIN_HEADER ORVIX_ENGINE_AT_LEAST(5, 2)

// 5.3: FUpdateTextureRegion2D is declared in RHI's "RHITypes.h" ("RHI.h" before); Texture2D.h
// only forward-declares it.
#define ORVIX_TEXTURE_REGION_IN_RHI_TYPES ORVIX_ENGINE_AT_LEAST(5, 3)

// 5.4: a Live Link source factory may say it is disabled (IsEnabled).
#define ORVIX_LIVE_LINK_FACTORY_IS_ENABLED ORVIX_ENGINE_AT_LEAST(5, 4)

// 5.6: a Live Link source has a tooltip of its own in the panel (GetSourceToolTip).
#define ORVIX_LIVE_LINK_SOURCE_TOOLTIP ORVIX_ENGINE_AT_LEAST(5, 6)

// 5.8: a Live Link source factory also creates a source from a preset, an overload of CreateSource.
#define ORVIX_LIVE_LINK_CREATE_FROM_PRESET ORVIX_ENGINE_AT_LEAST(5, 8)
