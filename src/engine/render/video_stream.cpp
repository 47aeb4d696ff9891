/*
 * Hands frames from a decoding thread to the player through a short queue. `mutex` guards `ready`
 * and `ending`, and `changed` signals both ways: a frame or the end has come, or there is room
 * again. The player should call `NextSeconds` before `Take`, which needs a frame in the queue.
 */
#include "engine/render/video_stream.h"

#include <stdexcept>

namespace engine {
namespace {

// Bounds the memory held, since each frame is a whole bitmap.
constexpr std::size_t kFramesAhead = 3;
/// How long the last frame shows before the video starts again.
constexpr double kLastFrameSeconds = 1.0 / 25;

}  // namespace

// `thread` is the last member, so the others exist before it runs and outlive it: its destructor
// asks it to stop and joins it first.
VideoStream::VideoStream(std::string url, std::string headerLines, bool loop, bool blocking)
    : url(std::move(url)),
      headerLines(std::move(headerLines)),
      blocking(blocking),
      thread([this, loop](const std::stop_token& stop) { Run(stop, loop); }) {}

std::optional<double> VideoStream::NextSeconds() {
  std::unique_lock lock(mutex);
  if (blocking) changed.wait(lock, [&] { return !ready.empty() || ending; });
  return ready.empty() ? std::nullopt : std::optional(ready.front().seconds);
}

Bitmap VideoStream::Take() {
  const std::scoped_lock lock(mutex);
  Bitmap picture = std::move(ready.front().picture);
  ready.pop_front();
  changed.notify_all();
  return picture;
}

std::optional<std::string> VideoStream::Ending() {
  const std::scoped_lock lock(mutex);
  // Held back while frames remain, so an error does not cut off pictures decoded before it.
  return ready.empty() ? ending : std::nullopt;
}

void VideoStream::Run(const std::stop_token& stop, bool loop) {
  std::string reason;
  try {
    // Opening it again also works with servers that cannot seek.
    double end = DecodeOnce(stop, 0);
    while (loop && !stop.stop_requested()) end = DecodeOnce(stop, end);
  } catch (const std::exception& error) {
    reason = error.what();
  }
  const std::scoped_lock lock(mutex);
  ending = reason;
  changed.notify_all();
}

double VideoStream::DecodeOnce(const std::stop_token& stop, double start) {
  VideoDecoder decoder(url, headerLines, stop);
  std::optional<VideoFrame> frame = decoder.Next();
  // Also keeps a looping video without frames from being reopened endlessly.
  if (!frame) throw std::runtime_error("The video has no pictures");

  double last = start;
  for (; frame; frame = decoder.Next()) {
    last = frame->seconds += start;
    std::unique_lock lock(mutex);
    // False only when a stop is requested while the queue is still full.
    if (!changed.wait(lock, stop, [&] { return ready.size() < kFramesAhead; })) break;
    ready.push_back(std::move(*frame));
    changed.notify_all();
  }
  // The next round's `start`: a last frame at 9.96 makes it 10, so times keep rising across loops.
  return last + kLastFrameSeconds;
}

}  // namespace engine
