#pragma once

namespace Orvix
{
	class IOrvixPlayerController;

	// The world an actor lives in. Game thread only.
	class IOrvixWorld
	{
	public:
		IOrvixWorld() = default;
		virtual ~IOrvixWorld() = default;
		IOrvixWorld(const IOrvixWorld&) = delete;
		IOrvixWorld& operator=(const IOrvixWorld&) = delete;

		// A Play-in-Editor or game world; false for the editor's own world.
		virtual bool IsGameWorld() const = 0;

		// Null when the world has no player controller yet.
		virtual IOrvixPlayerController* GetFirstPlayerController() = 0;
	};
}
