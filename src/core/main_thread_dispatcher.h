#pragma once

#include <functional>

#include "core/singleton.h"

namespace kivra {

/// Runs what other threads hand it on the main thread, once a frame and in the order it was queued. Work that is queued
/// from inside a drain runs in that same drain. An error is logged and ends only its own item.
class MainThreadDispatcher final : public SingletonMono<MainThreadDispatcher> {
 public:
  /// From any thread. A `Ref` or `Callback` may be made and copied on the main thread only, so capture neither
  /// elsewhere.
  static void Enqueue(std::function<void()> action);
  /// On the main thread. The action is dropped if its owner goes first.
  static void Enqueue(Owner owner, std::function<void()> action);
  /// From any thread: `start` is handed the dispatcher, to own the routine that it starts.
  static void EnqueueRoutine(std::function<Routine(Owner)> start);
  /// From any thread. The task ends on the main thread when the action has run, with the action's error if it threw;
  /// read or await it there.
  static Task<> EnqueueAsync(std::function<void()> action);

  void OnFrame() override;
};

}  // namespace kivra
