#pragma once

#include <cstdint>

namespace Orvix
{
	// The engine's world types (EWorldType::Type).
	enum class EOrvixWorldType : uint8_t
	{
		None,
		Game,
		Editor,
		PIE,
		EditorPreview,
		GamePreview,
		GameRPC,
		Inactive,
	};
}
