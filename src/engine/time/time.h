#pragma once

/// The clocks, in seconds since the application started. They stand still within a frame.
namespace engine::Time {

/// Game time runs at `Scale()` and stands still at scale 0.
double Now();
float Delta();

/// The sum of the frames' lengths whatever the scale. A frame counts for `kLongestFrame` at most.
double Unscaled();
float UnscaledDelta();

/// Also counts stalls and the time spent paused.
double Real();

float Scale();
void SetScale(float scale);

long FrameCount();

inline constexpr double kLongestFrame = 0.1;

/// Begins a frame that comes `realSeconds` after the last. For the application.
void Advance(double realSeconds);

}  // namespace engine::Time
