#include "Host/Settings/FileUpdate.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Orvix::Host
{
	namespace
	{
		// Long enough for any other writer's edit, short enough that a stuck one is reported.
		constexpr std::chrono::seconds LockWait(5);
		constexpr int32_t TemporaryNameTries = 100;

		class FDescriptor
		{
		public:
			explicit FDescriptor(int InHandle = -1) : Handle(InHandle) {}
			~FDescriptor()
			{
				if (Handle >= 0)
				{
					close(Handle);
				}
			}
			FDescriptor(const FDescriptor&) = delete;
			FDescriptor& operator=(const FDescriptor&) = delete;
			int Get() const { return Handle; }

		private:
			int Handle;
		};

		std::string SystemWhy(const char* What)
		{
			return std::string(What) + " (" + std::strerror(errno) + ")";
		}

		// The folder is locked rather than the file, because the file is replaced by another.
		bool LockFolder(const FDescriptor& Folder, std::string& OutWhy)
		{
			const auto Deadline = std::chrono::steady_clock::now() + LockWait;
			while (flock(Folder.Get(), LOCK_EX | LOCK_NB) != 0)
			{
				if (errno != EWOULDBLOCK && errno != EINTR)
				{
					OutWhy = SystemWhy("cannot be locked for writing");
					return false;
				}
				if (std::chrono::steady_clock::now() > Deadline)
				{
					OutWhy = "is being written by another program; nothing was changed (try again)";
					return false;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(10));
			}
			return true;
		}

		bool ReadAll(int Handle, std::string& OutBytes)
		{
			char Buffer[65536];
			for (;;)
			{
				const ssize_t Count = read(Handle, Buffer, sizeof(Buffer));
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				if (Count < 0)
				{
					return false;
				}
				if (Count == 0)
				{
					return true;
				}
				OutBytes.append(Buffer, static_cast<size_t>(Count));
			}
		}

		bool WriteAll(int Handle, const std::string& Bytes)
		{
			size_t Done = 0;
			while (Done < Bytes.size())
			{
				const ssize_t Count = write(Handle, Bytes.data() + Done, Bytes.size() - Done);
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				if (Count <= 0)
				{
					return false;
				}
				Done += static_cast<size_t>(Count);
			}
			return true;
		}

		// A name nobody else holds, made by this call alone: a stale or planted file or link is never opened.
		int CreateTemporary(const std::filesystem::path& Path, mode_t Mode, std::string& OutName)
		{
			std::random_device Random;
			for (int32_t Try = 0; Try < TemporaryNameTries; ++Try)
			{
				OutName = Path.string() + ".orvix-" + std::to_string(Random()) + ".tmp";
				const int Handle = open(OutName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
				if (Handle >= 0 || errno != EEXIST)
				{
					return Handle;
				}
			}
			errno = EEXIST;
			return -1;
		}
	}

	bool UpdateFile(const std::filesystem::path& Path, const FFileUpdate& Update, std::string& OutWhy)
	{
		const std::filesystem::path FolderPath = Path.has_parent_path() ? Path.parent_path() : std::filesystem::path(".");
		const FDescriptor Folder(open(FolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
		if (Folder.Get() < 0)
		{
			OutWhy = SystemWhy("cannot be written: its folder cannot be opened");
			return false;
		}
		if (!LockFolder(Folder, OutWhy))
		{
			return false;
		}

		// Opened without following a link and without waiting on a FIFO.
		const FDescriptor Current(open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
		if (Current.Get() < 0 && errno != ENOENT)
		{
			OutWhy = errno == ELOOP ? "became a link while it was written; nothing was changed" : SystemWhy("cannot be read");
			return false;
		}
		struct stat Status = {};
		std::string CurrentBytes;
		const bool bExists = Current.Get() >= 0;
		if (bExists)
		{
			if (fstat(Current.Get(), &Status) != 0)
			{
				OutWhy = SystemWhy("cannot be read");
				return false;
			}
			if (S_ISDIR(Status.st_mode))
			{
				OutWhy = "is a folder, not a settings file; nothing was changed";
				return false;
			}
			if (!S_ISREG(Status.st_mode))
			{
				OutWhy = "is not a regular file; nothing was changed";
				return false;
			}
			// Replacing the file would make it writable behind its owner's back.
			if ((Status.st_mode & S_IWUSR) == 0)
			{
				OutWhy = "is read-only; nothing was changed (make it writable first)";
				return false;
			}
			if (!ReadAll(Current.Get(), CurrentBytes))
			{
				OutWhy = SystemWhy("cannot be read");
				return false;
			}
		}

		std::string NewBytes;
		if (!Update(bExists ? &CurrentBytes : nullptr, NewBytes, OutWhy))
		{
			return false;
		}

		std::string TemporaryName;
		// A new file gets the usual mode; a replacement stays private until it has the old one's.
		const FDescriptor Temporary(CreateTemporary(Path, bExists ? 0600 : 0666, TemporaryName));
		if (Temporary.Get() < 0)
		{
			OutWhy = SystemWhy("cannot be written: no temporary file beside it");
			return false;
		}
		bool bWritten = true;
		if (bExists)
		{
			// Before any byte lands, so a private file is never readable by others. Only root may give
			// a file away; anyone else keeps what the system allows.
			bWritten = fchmod(Temporary.Get(), Status.st_mode & 07777) == 0;
			if (fchown(Temporary.Get(), Status.st_uid, Status.st_gid) != 0 &&
				fchown(Temporary.Get(), static_cast<uid_t>(-1), Status.st_gid) != 0)
			{
				// The group is not ours to give either: the file becomes ours, as any editor's save would.
			}
		}
		bWritten = bWritten && WriteAll(Temporary.Get(), NewBytes) && fsync(Temporary.Get()) == 0;
		if (!bWritten || rename(TemporaryName.c_str(), Path.c_str()) != 0)
		{
			OutWhy = SystemWhy(bWritten ? "cannot be replaced" : "cannot be written");
			unlink(TemporaryName.c_str());
			return false;
		}
		return true;
	}
}
