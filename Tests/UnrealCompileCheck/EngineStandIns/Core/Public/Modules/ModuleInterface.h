/*
 * Declares the module object's lifecycle and capability queries, all virtual but none pure, so a
 * subclass may override any subset.
 */
#pragma once

// Mirrors Core/Public/Modules/ModuleInterface.h, 5.1-5.8: the module interface's virtuals.
#include "CoreTypes.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface();
	virtual void StartupModule();
	virtual void PreUnloadCallback();
	virtual void PostLoadCallback();
	virtual void ShutdownModule();
	virtual bool SupportsDynamicReloading();
	virtual bool SupportsAutomaticShutdown();
	virtual bool IsGameModule() const;
};
