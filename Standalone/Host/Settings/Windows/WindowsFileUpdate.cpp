/*
 * Rewrites a file in one swap while other writers wait. A lock file beside the target is taken
 * first, retried for up to LockWait. The current bytes are then read through a handle that does
 * not follow links, and the caller's Update turns them into new bytes. Those bytes go into a fresh
 * temporary file beside the target, which ReplaceFileW swaps in, or which is moved into place when
 * there was no file. FHandle closes every handle on each return path, and that close is also what
 * lets go of the lock.
 */
#include "Host/Settings/FileUpdate.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace Orvix::Host
{
	namespace
	{
		// Long enough for any other writer's edit, short enough that a stuck one is reported.
		constexpr std::chrono::seconds LockWait(5);
		// Random names tried for the temporary file before giving up; only a clash with an
		// existing name uses up a try.
		constexpr int32_t TemporaryNameTries = 100;

		// Sole owner of one Win32 handle: copying is deleted so it is closed once, and Close
		// resets it, so an early Close is not repeated by the destructor.
		class FHandle
		{
		public:
			explicit FHandle(HANDLE InHandle = INVALID_HANDLE_VALUE) : Handle(InHandle) {}
			~FHandle() { Close(); }
			FHandle(const FHandle&) = delete;
			FHandle& operator=(const FHandle&) = delete;
			HANDLE Get() const { return Handle; }
			bool IsValid() const { return Handle != INVALID_HANDLE_VALUE; }
			void Close()
			{
				if (IsValid())
				{
					::CloseHandle(Handle);
					Handle = INVALID_HANDLE_VALUE;
				}
			}

		private:
			HANDLE Handle;
		};

		// A lock file that nobody else may open while it is held and that goes when it is let go.
		HANDLE LockFile(const std::filesystem::path& Path, std::string& OutWhy)
		{
			// For example DefaultGame.ini gets DefaultGame.ini.orvix-lock beside it, so every
			// writer of the same path meets at the same lock.
			const std::wstring LockName = Path.wstring() + L".orvix-lock";
			const auto Deadline = std::chrono::steady_clock::now() + LockWait;
			for (;;)
			{
				// Share mode 0 makes the open exclusive; OPEN_ALWAYS creates the lock when
				// missing; delete-on-close removes it when the handle closes; a link at that name
				// is opened itself, not followed.
				const HANDLE Lock = ::CreateFileW(LockName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
					FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
				if (Lock != INVALID_HANDLE_VALUE)
				{
					return Lock;
				}
				// Only these two errors count as the lock being held; any other error fails at
				// once without waiting.
				if (::GetLastError() != ERROR_SHARING_VIOLATION && ::GetLastError() != ERROR_ACCESS_DENIED)
				{
					OutWhy = "cannot be locked for writing";
					return INVALID_HANDLE_VALUE;
				}
				// The deadline is checked only after a failed try, so at least one attempt is
				// made; at 10 ms per retry, five seconds is roughly 500 tries.
				if (std::chrono::steady_clock::now() > Deadline)
				{
					OutWhy = "is being written by another program; nothing was changed (try again)";
					return INVALID_HANDLE_VALUE;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}
		}

		// Reads in 64 KiB steps until ReadFile reports zero bytes, which is the end of the file.
		bool ReadAll(HANDLE File, std::string& OutBytes)
		{
			char Buffer[65536];
			for (;;)
			{
				DWORD Count = 0;
				if (!::ReadFile(File, Buffer, sizeof(Buffer), &Count, nullptr))
				{
					return false;
				}
				if (Count == 0)
				{
					return true;
				}
				OutBytes.append(Buffer, Count);
			}
		}

		bool WriteAll(HANDLE File, const std::string& Bytes)
		{
			size_t Done = 0;
			while (Done < Bytes.size())
			{
				// Each call is capped at 1 GiB so the count fits a DWORD; a write of zero bytes
				// counts as failure so the loop cannot spin.
				const DWORD Chunk = static_cast<DWORD>((std::min)(Bytes.size() - Done, size_t(1) << 30));
				DWORD Count = 0;
				if (!::WriteFile(File, Bytes.data() + Done, Chunk, &Count, nullptr) || Count == 0)
				{
					return false;
				}
				Done += Count;
			}
			return true;
		}

		// A name nobody else holds, made by this call alone: a stale or planted file or link is never opened.
		HANDLE CreateTemporary(const std::filesystem::path& Path, std::wstring& OutName)
		{
			std::random_device Random;
			for (int32_t Try = 0; Try < TemporaryNameTries; ++Try)
			{
				// The name is the target's path plus ".orvix-", a random number and ".tmp", so it
				// lies in the same folder as the target for the swap.
				OutName = Path.wstring() + L".orvix-" + std::to_wstring(Random()) + L".tmp";
				const HANDLE Temporary = ::CreateFileW(
					OutName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
				// A handle, or any error other than the name being taken, ends the search; only a
				// clash tries another name.
				if (Temporary != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
				{
					return Temporary;
				}
			}
			return INVALID_HANDLE_VALUE;
		}
	}

	bool UpdateFile(const std::filesystem::path& Path, const FFileUpdate& Update, std::string& OutWhy)
	{
		// Held until return; each later step runs only while this writer owns the lock.
		const FHandle Lock(LockFile(Path, OutWhy));
		if (!Lock.IsValid())
		{
			return false;
		}

		// A link is opened as itself so the check below refuses it, and backup semantics lets a
		// folder open so it can be reported as one.
		FHandle Current(::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
			OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
		// A missing file is not an error: Update gets no bytes and the file is created by the move
		// below.
		if (!Current.IsValid() && ::GetLastError() != ERROR_FILE_NOT_FOUND)
		{
			OutWhy = "cannot be read";
			return false;
		}
		const bool bExists = Current.IsValid();
		std::string CurrentBytes;
		if (bExists)
		{
			BY_HANDLE_FILE_INFORMATION Information = {};
			if (!::GetFileInformationByHandle(Current.Get(), &Information))
			{
				OutWhy = "cannot be read";
				return false;
			}
			if (Information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
			{
				OutWhy = "is a folder, not a settings file; nothing was changed";
				return false;
			}
			if (Information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
			{
				OutWhy = "became a link while it was written; nothing was changed";
				return false;
			}
			if (Information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
			{
				OutWhy = "is read-only; nothing was changed (make it writable first)";
				return false;
			}
			if (!ReadAll(Current.Get(), CurrentBytes))
			{
				OutWhy = "cannot be read";
				return false;
			}
			// The old file is closed before the swap, so this call holds no handle on it while it
			// is replaced.
			Current.Close();
		}

		std::string NewBytes;
		// Null, not an empty string, tells Update the file did not exist, so a missing file and an
		// empty one stay distinct.
		if (!Update(bExists ? &CurrentBytes : nullptr, NewBytes, OutWhy))
		{
			return false;
		}

		std::wstring TemporaryName;
		FHandle Temporary(CreateTemporary(Path, TemporaryName));
		if (!Temporary.IsValid())
		{
			OutWhy = "cannot be written: no temporary file beside it";
			return false;
		}
		// Flushed before the swap, so the new name never points at bytes not yet on disk.
		const bool bWritten = WriteAll(Temporary.Get(), NewBytes) && ::FlushFileBuffers(Temporary.Get());
		// Closed first because it was opened with share mode 0, which would block the replace or
		// move from opening it.
		Temporary.Close();
		// Replacing keeps the old file's owner, security and attributes on the new bytes.
		const bool bReplaced = bWritten &&
			(bExists ? ::ReplaceFileW(Path.c_str(), TemporaryName.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
					 : ::MoveFileExW(TemporaryName.c_str(), Path.c_str(), MOVEFILE_WRITE_THROUGH));
		// On either failure the temporary file is deleted, so no stray .tmp remains beside the
		// target.
		if (!bReplaced)
		{
			OutWhy = bWritten ? "cannot be replaced" : "cannot be written";
			::DeleteFileW(TemporaryName.c_str());
			return false;
		}
		return true;
	}
}
