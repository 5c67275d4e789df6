#pragma once

// Mirrors Core/Public/Modules/ModuleManager.h, 5.1-5.8: LoadModuleChecked and IMPLEMENT_MODULE.
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/Optional.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FModuleManager
{
public:
	// Loads the module when needed; stops the process when it cannot be loaded.
	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName ModuleName);
};

// Registers the module's name with a function that makes its module object.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	extern "C" IModuleInterface* InitializeModule##ModuleName() { return new ModuleImplClass(); }
