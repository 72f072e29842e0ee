// Internal: how a thread that waits for messages runs the multimedia timers it started itself.
// Shared by the timer and message code.
//
// On the real clock a thread with a message queue hosts the timers it starts: while it waits in
// GetMessageA or WaitMessage (or peeks), it runs their callbacks when they fall due, so a callback
// that posts to it wakes one thread instead of two. The timer thread runs them itself when the host
// has not done so a while (kHostGrace in timers.cpp) after they fell due, or once the host has ended.
// Callbacks never overlap, whichever thread runs them.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

namespace win::detail {

// When the first of the timers that `thread` hosts falls due, or clock::kNever.
std::uint64_t HostedTimersDue(DWORD thread);

// Runs the callbacks of the timers `thread` hosts that are due; called by that thread only.
void ServeHostedTimers(DWORD thread);

} // namespace win::detail
