/*
 * Decodes a video with FFmpeg, whose libraries are loaded when the first decoder is made. The
 * constructor opens the input and then the codec for its best video stream. Each `Next` asks the
 * codec for a frame, feeds it packets until it has one, and converts that to a bitmap of limited
 * size. All handles live in `State`, which frees them even when opening fails halfway. FFmpeg's
 * error codes become exceptions in `Check`.
 */
#include "engine/render/video_decoder.h"

#include <dlfcn.h>

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/base/log.h"

namespace engine {
namespace {

// FFmpeg opens nothing outside this list, even when the video's own data refers to it. The last
// two are what http and https run on.
constexpr const char* kProtocols = "http,https,tcp,tls";
// 15 seconds, as text because FFmpeg's options are strings.
constexpr const char* kTimeoutMicroseconds = "15000000";
// The codec refuses larger pictures.
constexpr std::int64_t kMostPixels = 4096 * 2304;
constexpr float kLongestShownSide = 1280;

/// A function of a library that is loaded at first use, and then stays.
template <class Function>
Function* Import(const char* library, const char* name) {
  // `RTLD_NODELETE` keeps the library in place after the `dlclose` below, so the returned pointer
  // stays valid.
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NODELETE);
  void* function = handle ? dlsym(handle, name) : nullptr;
  if (!function) throw std::runtime_error(fmt::format("FFmpeg is not available: {}", dlerror()));
  dlclose(handle);
  return reinterpret_cast<Function*>(function);
}

// Each member has the name of the function it points to, so `::` is needed to reach the header's
// declaration for its type.
#define IMPORT(library, name) decltype(::name)* name = Import<decltype(::name)>(library, #name)

/// Linking FFmpeg would load a hundred libraries at every start, for something that most sessions never use.
struct Ffmpeg {
  // The major version comes from the headers, because the code reads FFmpeg's structs directly and
  // their layout can change between major versions.
  static constexpr const char* kFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
  static constexpr const char* kCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
  static constexpr const char* kUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
  static constexpr const char* kScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

  IMPORT(kFormat, avformat_alloc_context);
  IMPORT(kFormat, avformat_open_input);
  IMPORT(kFormat, avformat_find_stream_info);
  IMPORT(kFormat, avformat_close_input);
  IMPORT(kFormat, av_find_best_stream);
  IMPORT(kFormat, av_read_frame);
  IMPORT(kCodec, avcodec_alloc_context3);
  IMPORT(kCodec, avcodec_parameters_to_context);
  IMPORT(kCodec, avcodec_open2);
  IMPORT(kCodec, avcodec_send_packet);
  IMPORT(kCodec, avcodec_receive_frame);
  IMPORT(kCodec, avcodec_free_context);
  IMPORT(kCodec, av_packet_alloc);
  IMPORT(kCodec, av_packet_unref);
  IMPORT(kCodec, av_packet_free);
  IMPORT(kUtil, av_dict_set);
  IMPORT(kUtil, av_dict_free);
  IMPORT(kUtil, av_frame_alloc);
  IMPORT(kUtil, av_frame_free);
  IMPORT(kUtil, av_log_set_level);
  IMPORT(kUtil, av_strerror);
  IMPORT(kScale, sws_getCachedContext);
  IMPORT(kScale, sws_scale);
  IMPORT(kScale, sws_freeContext);
};

#undef IMPORT

}  // namespace

// The imported functions are in the base, which is constructed first, so the initialisers of
// `packet` and `frame` can already call them.
struct VideoDecoder::State : Ffmpeg {
  std::stop_token stop;
  AVFormatContext* input = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const AVStream* stream = nullptr;
  std::optional<double> firstSeconds;

  // These functions accept null handles, so it does not matter how far the opening got.
  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&input);
  }

  // Passes on results that are not negative, so a call that returns an index can be wrapped in
  // place.
  int Check(int result) const {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(reason);
  }
};

VideoDecoder::VideoDecoder(const std::string& url, const std::string& headerLines, std::stop_token stop) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    throw std::runtime_error("Only http and https addresses are played");
  }
  state = std::make_unique<State>();
  // Must be set before `OpenInput`, which gives FFmpeg a pointer to it.
  state->stop = std::move(stop);
  state->av_log_set_level(AV_LOG_QUIET);
  OpenInput(url, headerLines);
  OpenCodec();
}

VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::OpenInput(const std::string& url, const std::string& headerLines) {
  State& s = *state;
  s.input = s.avformat_alloc_context();
  // FFmpeg polls this while it waits for the network, and gives up once it returns nonzero.
  s.input->interrupt_callback = {
      [](void* stop) -> int { return static_cast<std::stop_token*>(stop)->stop_requested(); }, &s.stop};
  AVDictionary* options = nullptr;
  s.av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
  s.av_dict_set(&options, "rw_timeout", kTimeoutMicroseconds, 0);
  s.av_dict_set(&options, "tls_verify", "1", 0);
  if (!headerLines.empty()) s.av_dict_set(&options, "headers", headerLines.c_str(), 0);
  const int opened = s.avformat_open_input(&s.input, url.c_str(), nullptr, &options);
  // Freed before the check, which may throw. FFmpeg leaves the options it did not use in here. On
  // failure it has also freed the input and set it to null.
  s.av_dict_free(&options);
  s.Check(opened);
  s.Check(s.avformat_find_stream_info(s.input, nullptr));
}

void VideoDecoder::OpenCodec() {
  State& s = *state;
  const AVCodec* kind = nullptr;
  s.stream = s.input->streams[s.Check(s.av_find_best_stream(s.input, AVMEDIA_TYPE_VIDEO, -1, -1, &kind, 0))];
  s.codec = s.avcodec_alloc_context3(kind);
  s.Check(s.avcodec_parameters_to_context(s.codec, s.stream->codecpar));
  // Has to be in place before the codec is opened and decodes anything.
  s.codec->max_pixels = kMostPixels;
  s.Check(s.avcodec_open2(s.codec, kind, nullptr));
}

std::optional<VideoFrame> VideoDecoder::Next() {
  // `EAGAIN` means that the codec needs more packets, and one packet need not yield a frame.
  int result = 0;
  while ((result = state->avcodec_receive_frame(state->codec, state->frame)) == AVERROR(EAGAIN)) FeedCodec();
  if (result == AVERROR_EOF) return std::nullopt;
  state->Check(result);
  return Convert();
}

void VideoDecoder::FeedCodec() {
  State& s = *state;
  s.av_packet_unref(s.packet);
  const int result = s.av_read_frame(s.input, s.packet);
  if (result == AVERROR_EOF) {
    // A null packet makes the codec give out the frames it still holds back; after those it
    // reports the end to `Next`.
    s.Check(s.avcodec_send_packet(s.codec, nullptr));
  } else if (s.Check(result); s.packet->stream_index == s.stream->index) {
    s.Check(s.avcodec_send_packet(s.codec, s.packet));
  }
}

VideoFrame VideoDecoder::Convert() {
  State& s = *state;
  const AVFrame& frame = *s.frame;
  // Shrinks but never enlarges: 1920 by 1080 becomes 1280 by 720, while 640 by 360 stays. The
  // lower limit of 1 keeps a very thin picture from losing its short side.
  const float scale = std::min(kLongestShownSide / std::max(frame.width, frame.height), 1.f);
  const Pixels size = glm::max(Pixels(Vec2(frame.width, frame.height) * scale), 1);
  // Reuses the scaler while sizes and format stay the same, and replaces it when they change in
  // mid-video.
  s.scaler = s.sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                    size.x, size.y, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) throw std::runtime_error("The video's pixel format is not supported");

  // The scaler writes whole blocks of pixels, and so past the end of a row that is no multiple of them.
  constexpr int kBlock = 64;
  // Rounds up to the next multiple of 64: a width of 854 gets 896, and 1280 gets 1344.
  Bitmap wide({size.x + kBlock - size.x % kBlock, size.y});
  std::uint8_t* const planes[4] = {reinterpret_cast<std::uint8_t*>(wide.Row(0))};
  const int pitches[4] = {wide.Pitch()};
  s.Check(s.sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, pitches));

  // Timestamps count in units of the stream's time base: 180000 at 1/90000 is 2 seconds. They need
  // not begin at zero, so the first frame's time is taken off.
  const double seconds = frame.best_effort_timestamp * av_q2d(s.stream->time_base);
  if (!s.firstSeconds) s.firstSeconds = seconds;
  VideoFrame converted{Bitmap(size), seconds - *s.firstSeconds};
  converted.picture.Paste(wide, {{0, 0}, size}, {{0, 0}, size});
  return converted;
}

}  // namespace engine
