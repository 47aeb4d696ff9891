#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

struct VideoFrame {
  Bitmap picture;
  /// From the start of the video.
  double seconds = 0;
};

/// Reads the pictures of a video from an http or https address. Every call may block, and throws when it fails.
class VideoDecoder {
 public:
  /// `headerLines` ("Name: value\r\n" each) go with the request. A stop request makes a blocked call fail.
  VideoDecoder(const std::string& url, const std::string& headerLines, std::stop_token stop);
  ~VideoDecoder();

  /// Nothing at the end.
  std::optional<VideoFrame> Next();

 private:
  struct State;

  void OpenInput(const std::string& url, const std::string& headerLines);
  void OpenCodec();
  void FeedCodec();
  VideoFrame Convert();

  std::unique_ptr<State> state;
};

}  // namespace engine
