// Draws and encodes a short clip for each game that the local promotion server advertises.
//
//     promo_clips <output folder>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Both sides are even because the encoder's 4:2:0 format stores colour at half size, here 240 by
// 135.
constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr int kFramesPerSecond = 15;
// At 15 frames a second this makes 60 frames for each clip.
constexpr int kSeconds = 4;

struct Rgb {
  float r, g, b;
};

// Gives a at t = 0 and b at t = 1. It does not clamp, so callers keep t in that range.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Splits 0xRRGGBB into channels that keep the scale of 0 to 255: 0x1B1450 becomes 27, 20, 80.
Rgb Hex(std::uint32_t hex) {
  return {static_cast<float>(hex >> 16 & 0xFF), static_cast<float>(hex >> 8 & 0xFF), static_cast<float>(hex & 0xFF)};
}

/// How a game looks: a sky, and round shapes that move in its own way.
struct Look {
  // Also names the clip's file, with ".mp4" added.
  const char* name;
  Rgb top, bottom, shape, glow;
  /// 0 bubbles rise, 1 tiles slide, 2 leaves sway.
  int motion;
};

// A canvas of packed RGB, three bytes to a pixel and no padding between rows, which is the layout
// that the scaler is told to expect. Shapes blend over what is already there, so the order of
// drawing decides what lies in front. Nothing clears it between frames except a new sky, which
// covers every pixel.
class Picture {
 public:
  Picture() : pixels(static_cast<std::size_t>(kWidth) * kHeight * 3) {}

  void Sky(Rgb top, Rgb bottom) {
    for (int y = 0; y < kHeight; ++y) {
      // Dividing by kHeight - 1 lets the last row reach the bottom colour exactly.
      const Rgb row = Mix(top, bottom, static_cast<float>(y) / (kHeight - 1));
      for (int x = 0; x < kWidth; ++x) Put(x, y, row, 1);
    }
  }

  /// A soft-edged disc, brighter in its middle.
  void Disc(float cx, float cy, float radius, Rgb colour, Rgb light) {
    // The box is cut to the picture, because Put does not check its coordinates. For a disc wholly
    // outside, the start passes the end and nothing is drawn: with cy 300 and radius 14, y would
    // run from 285 to 269.
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
              x1 = std::min(kWidth - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
              y1 = std::min(kHeight - 1, static_cast<int>(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float d = std::hypot(x - cx, y - cy);
        // The edge fades over one pixel: full cover half a pixel inside the radius, one half on
        // it, none half a pixel outside.
        const float cover = std::clamp(radius - d + 0.5f, 0.f, 1.f);
        if (cover <= 0) continue;
        // Measured from a point up and to the left of the centre, so the light seems to fall from
        // there. The far edge is about 1.5 radii away, giving 0.93 and so nearly the plain colour.
        const float shade = std::hypot(x - (cx - radius * 0.35f), y - (cy - radius * 0.35f)) / (radius * 1.6f);
        Put(x, y, Mix(light, colour, std::clamp(shade, 0.f, 1.f)), cover);
      }
    }
  }

  /// A rounded square.
  void Tile(float cx, float cy, float half, Rgb colour, Rgb light) {
    const float corner = half * 0.3f;
    for (int y = std::max(0, static_cast<int>(cy - half)); y < std::min(kHeight, static_cast<int>(cy + half) + 1);
         ++y) {
      for (int x = std::max(0, static_cast<int>(cx - half)); x < std::min(kWidth, static_cast<int>(cx + half) + 1);
           ++x) {
        // Distance past an inner square that is smaller by the corner's radius. For half = 26 the
        // corner is 7.8 and the inner square reaches 18.2; along straight sides one of the two
        // distances is 0, and only in the corners do both count and round them off.
        const float dx = std::max(std::abs(x - cx) - (half - corner), 0.f);
        const float dy = std::max(std::abs(y - cy) - (half - corner), 0.f);
        const float cover = std::clamp(corner - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
        if (cover > 0) Put(x, y, Mix(light, colour, (y - (cy - half)) / (2 * half)), cover);
      }
    }
  }

  const std::uint8_t* Data() const { return pixels.data(); }

 private:
  void Put(int x, int y, Rgb colour, float cover) {
    // The caller guarantees that x and y lie within the picture. Cover moves each channel towards
    // the new colour: from 100 to 200 at one half gives 150.
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 3];
    const float channels[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (channels[i] - p[i]) * cover));
  }

  std::vector<std::uint8_t> pixels;
};

// Depends only on the time given and keeps no state between frames, so a frame can be drawn in any
// order.
void Draw(Picture& picture, const Look& look, float seconds) {
  picture.Sky(look.top, look.bottom);
  constexpr float kTau = 6.2831853f;
  for (int i = 0; i < 9; ++i) {
    const float phase = static_cast<float>(i) / 9;
    const float lane = 30 + phase * (kWidth - 60);
    // Everything repeats over the clip's length, so that it loops without a jump.
    const float cycle = std::fmod(seconds / kSeconds + phase * 2, 1.f);
    switch (look.motion) {
      case 0:
        // Rises from y = 300 to y = -30. The radius stays below 24, so the disc is out of sight at
        // both ends and its jump back to the bottom is not seen. The sway makes two whole turns in
        // a cycle, so it joins up as well.
        picture.Disc(lane + 12 * std::sin(kTau * (cycle * 2 + phase)), kHeight + 30 - cycle * (kHeight + 60),
                     14 + 10 * phase, look.shape, look.glow);
        break;
      case 1: {
        // Three rows of tiles, each row sliding at its own pace and keeping its tiles apart.
        const int row = i % 3;
        const float travel = kWidth + 60.f;
        // The whole-number division picks the tile's place in its row, 180 apart on a track of
        // 540. Rows run one, two and three whole laps in a clip, which is what closes the loop.
        // Tile 4 is in row 1 at place 1, so it starts at 180 + 50 = 230 and is drawn at 200.
        const float x = std::fmod((i / 3) * travel / 3 + row * 50 + seconds / kSeconds * travel * (row + 1), travel);
        picture.Tile(x - 30, 60 + row * 75, 26, look.shape, look.glow);
        break;
      }
      default:
        // Falls from y = -20 to y = 290 while swaying, with a radius of at most 16, so the wrap
        // happens out of sight. The 31 for each shape spreads the starting heights further.
        picture.Disc(lane + 30 * std::sin(kTau * (cycle + phase)),
                     std::fmod(cycle * (kHeight + 40) + i * 31, kHeight + 40.f) - 20, 10 + 6 * std::cos(kTau * phase),
                     look.shape, look.glow);
        break;
    }
  }
}

// FFmpeg reports errors as negative numbers; zero and positive results pass.
void Check(int result, const char* what) {
  if (result < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(std::string(what) + ": " + text);
  }
}

// The order is fixed by FFmpeg: the encoder is opened before its parameters are copied to the
// stream, the header is written before any packet, and the trailer comes after the last one.
void Encode(const Look& look, const std::filesystem::path& file) {
  AVFormatContext* format = nullptr;
  Check(avformat_alloc_output_context2(&format, nullptr, "mp4", file.c_str()), "container");
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) throw std::runtime_error("No MPEG-4 encoder");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->width = kWidth;
  context->height = kHeight;
  context->time_base = {1, kFramesPerSecond};
  context->framerate = {kFramesPerSecond, 1};
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->gop_size = kFramesPerSecond;
  context->bit_rate = 900'000;
  // Such containers keep the codec's headers once for the whole file. The flag has to be set
  // before the encoder is opened.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(context, codec, nullptr), "encoder");
  Check(avcodec_parameters_from_context(stream->codecpar, context), "stream");
  // Only a wish: writing the header may choose another time base, which is why each packet is
  // rescaled.
  stream->time_base = context->time_base;
  Check(avio_open(&format->pb, file.c_str(), AVIO_FLAG_WRITE), "file");
  // The index goes first, so that a player can start before the whole file has come.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  Check(avformat_write_header(format, &options), "header");
  av_dict_free(&options);

  AVFrame* frame = av_frame_alloc();
  frame->format = context->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  Check(av_frame_get_buffer(frame, 0), "frame");
  SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVPacket* packet = av_packet_alloc();
  const auto drain = [&] {
    // A frame may yield no packet or several. The loop ends when the encoder wants more input or,
    // after the flush, has nothing left.
    while (avcodec_receive_packet(context, packet) == 0) {
      av_packet_rescale_ts(packet, context->time_base, stream->time_base);
      packet->stream_index = stream->index;
      Check(av_interleaved_write_frame(format, packet), "write");
    }
  };

  Picture picture;
  for (int i = 0; i < kFramesPerSecond * kSeconds; ++i) {
    Draw(picture, look, static_cast<float>(i) / kFramesPerSecond);
    // The encoder may still hold the buffer of the frame before; this gives the frame a buffer of
    // its own in that case.
    Check(av_frame_make_writable(frame), "frame");
    const std::uint8_t* source[] = {picture.Data()};
    const int stride[] = {kWidth * 3};
    sws_scale(scaler, source, stride, 0, kHeight, frame->data, frame->linesize);
    // Counted in units of the encoder's time base, a fifteenth of a second, so frame 30 is shown
    // at 2 seconds.
    frame->pts = i;
    Check(avcodec_send_frame(context, frame), "encode");
    drain();
  }
  // A null frame tells the encoder that no more will come, so that it hands out what it has kept
  // back.
  Check(avcodec_send_frame(context, nullptr), "flush");
  drain();
  Check(av_write_trailer(format), "trailer");

  av_packet_free(&packet);
  sws_freeContext(scaler);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  // Must come before the context is freed, since the file handle is reached through it.
  avio_closep(&format->pb);
  avformat_free_context(format);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: promo_clips <output folder>\n");
    return 2;
  }
  const Look looks[] = {
      {"orbiloo", Hex(0x1B1450), Hex(0x3A2A9C), Hex(0x4FD1FF), Hex(0xE6FBFF), 0},
      {"tidewick", Hex(0x0B3C5D), Hex(0x1A6E8E), Hex(0xF5A623), Hex(0xFFE58A), 1},
      {"mossmere", Hex(0x123B22), Hex(0x2F7A3E), Hex(0xB6F26B), Hex(0xF4FFD9), 2},
  };
  av_log_set_level(AV_LOG_ERROR);
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The first failure ends the run, and the clips finished before it stay in the folder.
    for (const Look& look : looks) Encode(look, folder / (std::string(look.name) + ".mp4"));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "promo_clips: %s\n", error.what());
    return 1;
  }
  return 0;
}
