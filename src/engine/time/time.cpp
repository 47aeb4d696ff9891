/*
 * Holds the clocks in one application-local record. Apart from the scale, only `Advance` changes
 * it, so all readings within a frame agree.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/base/services.h"

namespace engine::Time {
namespace {

struct Clocks {
  double game = 0;
  double unscaled = 0;
  double real = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  long frame = 0;
};

AppLocal<Clocks> clocks;

}  // namespace

double Now() { return clocks->game; }
float Delta() { return clocks->delta; }
double Unscaled() { return clocks->unscaled; }
float UnscaledDelta() { return clocks->unscaledDelta; }
double Real() { return clocks->real; }
float Scale() { return clocks->scale; }
// A negative scale becomes 0, so it cannot turn game time backwards.
void SetScale(float scale) { clocks->scale = std::max(scale, 0.f); }
long FrameCount() { return clocks->frame; }

void Advance(double realSeconds) {
  Clocks& now = *clocks;
  // At scale 0.5, a 3 s stall adds 3 to `real`, 0.1 to `unscaled` and 0.05 to `game`.
  const double unscaled = std::min(realSeconds, kLongestFrame);
  now.real += realSeconds;
  now.unscaled += unscaled;
  now.game += unscaled * now.scale;
  now.unscaledDelta = static_cast<float>(unscaled);
  now.delta = static_cast<float>(unscaled * now.scale);
  ++now.frame;
}

}  // namespace engine::Time
