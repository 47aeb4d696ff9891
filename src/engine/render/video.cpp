/*
 * Plays a video by moving decoded frames from a `VideoStream` onto an image. `OnFrame` first waits
 * for a frame to be ready, then raises `onPrepared`, and from then on shows what is due while
 * playing. The clock stands still while no frame is ready, so a slow connection delays the video
 * rather than skipping part of it.
 */
#include "engine/render/video.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/render/video_stream.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  Stop();
  // The decoder has its own connections, so a mapped host is resolved for it and its headers are given.
  std::string headerLines;
  for (const auto& [name, value] : Http::HeadersFor(url)) headerLines += fmt::format("{}: {}\r\n", name, value);
  stream = std::make_unique<VideoStream>(Http::Resolve(url), std::move(headerLines), loop,
                                         Application::Current().Options().stepped);
}

void VideoPlayer::Play() {
  if (!stream) Prepare();
  playing = true;
}

void VideoPlayer::Stop() {
  stream.reset();
  prepared = playing = false;
  position = 0;
}

void VideoPlayer::OnFrame() {
  if (!stream) return;
  if (!stream->NextSeconds()) return StopIfEnded();
  // The first frame stays in the stream, so it is still there to show once `Play` is called.
  if (!std::exchange(prepared, true)) return onPrepared.Raise();
  if (playing) ShowDueFrame();
}

void VideoPlayer::ShowDueFrame() {
  Bitmap due;
  // Takes all frames that are due but keeps the last: at position 0.1, those for 0.04 and 0.08 are
  // taken and the second is shown.
  for (auto next = stream->NextSeconds(); next && *next <= position; next = stream->NextSeconds()) due = stream->Take();
  position += Time::UnscaledDelta();
  const Ref<Image> image = target ? target : node->Get<Image>();
  if (image && !due.IsEmpty()) image->sprite = Sprite::FromBitmap(std::move(due));
}

void VideoPlayer::StopIfEnded() {
  const std::optional<std::string> reason = stream->Ending();
  if (!reason) return;
  // Comes before the signal, so that a listener can prepare again without having its new stream
  // closed.
  Stop();
  if (reason->empty()) return;
  Log::Warning("The video cannot be played: {}", *reason);
  onError.Raise(*reason);
}

}  // namespace engine
