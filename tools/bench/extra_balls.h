#pragma once

#include <vector>

#include "engine/prelude.h"

class Ball;

namespace bench {

/// Balls of the rounds mode's kind dropped through its board beside those of a round, a row from all the holes at a
/// time, the next once the chutes have room. They only fall: no slot counts them, so the round's own score stays as it
/// would be.
class ExtraBalls {
 public:
  explicit ExtraBalls(int count);

  /// Drops the next row when it is due; true when it did.
  bool Release();

 private:
  std::vector<Ref<Ball>> balls;
  std::size_t dropped = 0;
  int frame = 0;
};

}  // namespace bench
