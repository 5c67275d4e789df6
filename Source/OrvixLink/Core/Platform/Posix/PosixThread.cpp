// Unreal builds every source of its module; OrvixLink.Build.cs says which system's belong.
#if !defined(ORVIX_WINDOWS_SOURCES) || !ORVIX_WINDOWS_SOURCES

#include "Core/Platform/OrvixThread.h"

#include "Core/Platform/OrvixAssert.h"

#include <pthread.h>

#include <cstring>

namespace Orvix
{
	// Lives on the heap so that Body keeps one address for the whole run. The new thread holds a
	// pointer to Body, and moving the unique_ptr into Handle does not move the object it points
	// to.
	struct FOrvixThread::FHandle
	{
		pthread_t Thread{};
		std::function<void()> Body;
	};

	namespace
	{
		// Turns the void pointer that pthread_create passes back into the Body stored in the
		// FHandle.
		void* RunBody(void* Argument)
		{
			static_cast<std::function<void()>*>(Argument)->operator()();
			return nullptr;
		}
	}

	FOrvixThread::FOrvixThread() = default;

	FOrvixThread::~FOrvixThread()
	{
		Join();
	}

	bool FOrvixThread::Start(std::function<void()> Body, std::string& OutError)
	{
		// Only one thread at a time: Join resets Handle, which allows a later Start.
		ORVIX_ASSERT(!Handle);
		auto Started = std::make_unique<FHandle>();
		Started->Body = std::move(Body);
		const int Result = ::pthread_create(&Started->Thread, nullptr, &RunBody, &Started->Body);
		// On failure Started is destroyed here and Handle stays null, so the caller may try Start
		// again.
		if (Result != 0)
		{
			OutError = std::strerror(Result);
			return false;
		}
		Handle = std::move(Started);
		return true;
	}

	bool FOrvixThread::IsStarted() const
	{
		return Handle != nullptr;
	}

	void FOrvixThread::Join()
	{
		if (Handle)
		{
			::pthread_join(Handle->Thread, nullptr);
			// Clears the handle only after the thread has returned, because the thread was still
			// reading Body.
			Handle.reset();
		}
	}
}

#endif
