#pragma once

#include <functional>

#if defined(__x86_64__)
/// Runs `work` in a child process, killed as it asks the system for its `step`th change to the disk (counted from 0).
/// False when `work` ended before it. With `noSwaps`, the child's file system seems unable to swap two names.
bool KillAtStep(int step, const std::function<void()>& work, bool noSwaps = false);
#endif
