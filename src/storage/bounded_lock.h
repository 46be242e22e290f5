// A file lock that is waited for a bounded time. Anyone who can open a file
// can hold its flock lock for as long as they like, so no write of the
// program waits on one for good: it tries, sleeps a little, tries again, and
// gives up when the time is over or a signal arrives meanwhile (the program
// then hears of the signal at once, not after the wait).
#pragma once

#include "storage/system_calls.h"

namespace fretix {

// How long a write waits for another program's lock before it fails.
inline constexpr int kLockWaitLimitMs = 1000;

// Takes the flock lock `operation` (LOCK_EX or LOCK_SH) on `fd`, trying for
// up to `limitMs`. False when it could not be had by then (errno
// EWOULDBLOCK), when a signal was handled during the wait (EINTR), or when
// the lock failed otherwise (the errno of flock).
bool TryLockWithin(int fd, int operation, int limitMs, const SystemCalls& sys);

}  // namespace fretix
