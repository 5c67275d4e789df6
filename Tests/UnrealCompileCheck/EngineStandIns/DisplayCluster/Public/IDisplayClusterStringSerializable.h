/*
 * Declares a pure interface: implementers must produce an FString from a const object and accept
 * one back, returning a bool.
 */
#pragma once

// Mirrors nDisplay's DisplayCluster/Public/IDisplayClusterStringSerializable.h, 5.1-5.6 (5.7 and
// 5.8 taken as 5.6).
#include "CoreMinimal.h"

class IDisplayClusterStringSerializable
{
public:
	virtual ~IDisplayClusterStringSerializable() = default;

	virtual FString SerializeToString() const = 0;
	virtual bool DeserializeFromString(const FString& ar) = 0;
};
