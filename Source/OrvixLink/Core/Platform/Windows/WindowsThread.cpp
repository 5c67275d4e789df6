// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || ORVIX_WINDOWS_SOURCES

#include "Core/Platform/OrvixThread.h"

#include "Core/Platform/OrvixAssert.h"
#include "Core/Platform/StringFormat.h"

#include "Core/Platform/Windows/WindowsSystemHeaders.h"

#include <process.h>

namespace Orvix
{
	// What a started thread owns: the handle from _beginthreadex and the body it runs. It lives on
	// the heap, so the Body address given to the new thread stays put when the pointer moves into
	// Handle.
	struct FOrvixThread::FHandle
	{
		HANDLE Thread = nullptr;
		std::function<void()> Body;
	};

	namespace
	{
		// _beginthreadex rather than CreateThread: the C runtime's per-thread state is set up.
		unsigned __stdcall RunBody(void* Argument)
		{
			static_cast<std::function<void()>*>(Argument)->operator()();
			return 0;
		}
	}

	FOrvixThread::FOrvixThread() = default;

	// Destroying a started thread blocks until its body returns.
	FOrvixThread::~FOrvixThread()
	{
		Join();
	}

	// Only one start until Join. On failure the body is dropped along with Started, and Handle
	// stays null, so IsStarted stays false.
	bool FOrvixThread::Start(std::function<void()> Body, std::string& OutError)
	{
		ORVIX_ASSERT(!Handle);
		auto Started = std::make_unique<FHandle>();
		Started->Body = std::move(Body);
		const uintptr_t Thread = ::_beginthreadex(nullptr, 0, &RunBody, &Started->Body, 0, nullptr);
		if (Thread == 0)
		{
			OutError = Printf("system error %lu", static_cast<unsigned long>(::GetLastError()));
			return false;
		}
		Started->Thread = reinterpret_cast<HANDLE>(Thread);
		Handle = std::move(Started);
		return true;
	}

	bool FOrvixThread::IsStarted() const
	{
		return Handle != nullptr;
	}

	// Waits without limit, closes the handle and clears Handle, so a second Join, or the
	// destructor after it, does nothing.
	void FOrvixThread::Join()
	{
		if (Handle)
		{
			::WaitForSingleObject(Handle->Thread, INFINITE);
			::CloseHandle(Handle->Thread);
			Handle.reset();
		}
	}
}

#endif
