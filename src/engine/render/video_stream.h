#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/render/video_decoder.h"

namespace engine {

/// Decodes a video on a thread of its own, a few frames ahead of the player.
class VideoStream {
 public:
  /// With `blocking`, the methods wait for the decoder, so that stepped runs always see the same frames.
  VideoStream(std::string url, std::string headerLines, bool loop, bool blocking);

  /// When the next frame is due; nothing while none is ready.
  std::optional<double> NextSeconds();
  /// The frame that `NextSeconds` has told of.
  Bitmap Take();
  /// Set once all frames are taken and no more will come: the reason, or empty at the proper end.
  std::optional<std::string> Ending();

 private:
  void Run(const std::stop_token& stop, bool loop);
  /// Plays it through from `start` seconds on, and tells when it ends.
  double DecodeOnce(const std::stop_token& stop, double start);

  const std::string url;
  const std::string headerLines;

  bool blocking;
  std::mutex mutex;
  std::condition_variable_any changed;
  std::deque<VideoFrame> ready;
  std::optional<std::string> ending;
  std::jthread thread;
};

}  // namespace engine
