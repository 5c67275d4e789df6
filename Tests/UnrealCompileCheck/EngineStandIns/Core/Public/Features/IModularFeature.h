#pragma once

// Mirrors Core/Public/Features/IModularFeature.h, 5.1-5.8: the base of a feature other modules
// register by name.
class IModularFeature
{
public:
	virtual ~IModularFeature()
	{
	}
};
