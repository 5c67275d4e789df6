#pragma once

namespace Orvix::Host
{
	// The engine's world types the host runs: the editor's own world, Play-in-Editor, a game.
	enum class EWorldType
	{
		Editor,
		PIE,
		Game,
	};

	const char* WorldTypeName(EWorldType Type);
}
