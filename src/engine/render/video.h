#pragma once

#include <memory>
#include <string>

#include "engine/base/signal.h"
#include "engine/render/image.h"

namespace engine {

class VideoStream;

/// Plays the pictures of a video from an http or https address, without its sound, on unscaled time.
class VideoPlayer final : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string url;
  /// Set it before preparing.
  bool loop = false;
  /// Shows the frames; the image on the same node when unset.
  Ref<Image> target;

  Signal<> onPrepared;
  /// With the reason. The player is stopped by then.
  Signal<const std::string&> onError;

  /// Opens `url` in the background, dropping whatever was open.
  void Prepare();
  /// The first frame is ready.
  bool IsPrepared() const { return prepared; }
  /// Prepares first if that has not been asked for.
  void Play();
  bool IsPlaying() const { return playing; }
  /// Closes the video; the last frame stays on the image.
  void Stop();

  void OnFrame() override;
  void OnDisable() override { Stop(); }

 private:
  void ShowDueFrame();
  void StopIfEnded();

  std::unique_ptr<VideoStream> stream;
  bool prepared = false;
  bool playing = false;
  double position = 0;
};

}  // namespace engine
