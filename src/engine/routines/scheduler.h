#pragma once

#include <memory>
#include <vector>

#include "engine/routines/fiber.h"

namespace engine::detail {

/// Keeps the suspended coroutines, and resumes each when its wait is over, in the order they began to wait.
class Scheduler {
 public:
  ~Scheduler();

  void Add(std::shared_ptr<Fiber> fiber);
  void Hold(std::shared_ptr<Fiber> fiber, Wait wait);
  void StopRoutinesOf(const Owner& owner);

  void ResumeDue() { Resume(frameWaits); }
  void ResumeAtEndOfFrame() { Resume(endOfFrameWaits); }
  /// Frees the coroutines that were stopped or lost their owner. That waits for this call because one of them may be
  /// running when it happens.
  void Sweep();
  /// Frees every coroutine, resuming none.
  void Clear();

 private:
  struct Waiting {
    std::shared_ptr<Fiber> fiber;
    Wait wait;
    double deadline;
    long frame;

    bool IsOver() const;
  };

  static void Resume(std::vector<Waiting>& waits);

  std::vector<std::shared_ptr<Fiber>> fibers;
  std::vector<Waiting> frameWaits;
  std::vector<Waiting> endOfFrameWaits;
};

}  // namespace engine::detail
