/*
 * Draws into pixel memory on the processor: flat fills, straight copies, scaled, turned or
 * mirrored copies, and areas restored from another view. Each call first cuts its area to what it
 * may touch, and the drawing calls then settle blend mode and tint once, as template arguments, to
 * keep those choices out of the loops. Blended rows go through BlendSpan, which takes eight, four
 * or one pixel at a time. Transformed copies sample the source in fixed point before blending. The
 * arithmetic exists in scalar, SSE2 and AVX2 form, so a change to one has to be made in the
 * others.
 */
#include "engine/render/blitter.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine::blitter {
namespace {

/// A colour in whole numbers, as it is blended.
struct Colour {
  std::uint32_t r, g, b, a;
};

/// `a * b / 255` rounded down, for products up to 255 * 255, without a division: the loops stay vectorisable.
std::uint32_t Times(std::uint32_t a, std::uint32_t b) { return (a * b * 0x8081u) >> 23; }

// Cuts off the high bits without clamping, so callers have to bring the value to 255 or less
// first.
std::uint8_t Byte(std::uint32_t value) { return static_cast<std::uint8_t>(value); }

/// Without branches: a transparent colour leaves the pixel as it was, an opaque one replaces it.
template <Blend kBlend>
void Put(Pixel& to, Colour colour) {
  if constexpr (kBlend == Blend::None) {
    to = {Byte(colour.b), Byte(colour.g), Byte(colour.r), Byte(colour.a)};
  } else {
    // Pixels are not premultiplied, so the colour is weighted by its alpha here.
    const std::uint32_t r = Times(colour.r, colour.a), g = Times(colour.g, colour.a), b = Times(colour.b, colour.a);
    if constexpr (kBlend == Blend::Blend) {
      const std::uint32_t rest = 255 - colour.a;
      // The two parts cannot pass 255 together, as they are at most `a` and `255 - a`. Red 200
      // with alpha 128 over red 100 gives 100 + 49 = 149, and over an opaque target alpha gives
      // 128 + 127 = 255, so the target stays opaque.
      to = {Byte(b + Times(rest, to.b)), Byte(g + Times(rest, to.g)), Byte(r + Times(rest, to.r)),
            Byte(colour.a + Times(rest, to.a))};
    } else {
      // Light is added and clamped, as 200 + 100 to 255, while the target's alpha is kept.
      to = {Byte(std::min(b + to.b, 255u)), Byte(std::min(g + to.g, 255u)), Byte(std::min(r + to.r, 255u)), to.a};
    }
  }
}

template <bool kTinted>
Colour Tinted(Colour colour, Pixel tint) {
  if constexpr (!kTinted) return colour;
  // A factor of 255 gives back the channel unchanged, which is why a white tint can take the
  // untinted path with the same result.
  return {Times(colour.r, tint.r), Times(colour.g, tint.g), Times(colour.b, tint.b), Times(colour.a, tint.a)};
}

// The bitwise and is 255 only if all four channels are, so a white tint with a lower alpha still
// counts as a tint.
bool IsWhite(Pixel tint) { return (tint.r & tint.g & tint.b & tint.a) == 255; }

#if defined(__SSE2__)
/// Two pixels at a time, in sixteen bits a channel: the same sums as `Put` and `Tinted`.
struct Wide {
  static __m128i Times(__m128i a, __m128i b) {
    // The first product is at most 65025 and fits in sixteen bits. Taking the high half of the
    // second product shifts by 16, and 7 more make the 23 of the scalar `Times`.
    return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(a, b), _mm_set1_epi16(static_cast<short>(0x8081))), 7);
  }
  /// Each pixel's alpha in all four of its channels.
  static __m128i Alphas(__m128i pixels) {
    // Alpha is the last of the channels b, g, r, a, hence index 3; one shuffle serves the low
    // pixel and the other the high one.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  }

  template <Blend kBlend, bool kTinted>
  static __m128i Blend2(__m128i source, __m128i target, __m128i tint, __m128i solid) {
    // `solid` holds 255 or 0 in the alpha channels only. It goes in before the tint, so that the
    // tint's alpha can still fade an opaque source.
    source = _mm_or_si128(source, solid);
    if constexpr (kTinted) source = Times(source, tint);
    if constexpr (kBlend == Blend::None) return source;
    const __m128i alpha = Alphas(source);
    // The alpha channel is not multiplied by itself.
    const __m128i alphaChannel = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // Alpha is multiplied by 255 instead, which leaves it as it is, just as `Put` uses `colour.a`
    // unweighted.
    const __m128i premultiplied = Times(source, _mm_or_si128(alpha, _mm_and_si128(alphaChannel, _mm_set1_epi16(255))));
    if constexpr (kBlend == Blend::Blend) {
      return _mm_add_epi16(premultiplied, Times(_mm_sub_epi16(_mm_set1_epi16(255), alpha), target));
    } else {
      // The source's alpha is cleared so that the target keeps its own. Sums reach at most 510
      // here and are clamped when the caller packs them.
      return _mm_add_epi16(_mm_andnot_si128(alphaChannel, premultiplied), target);
    }
  }

  // Handles whole groups of four and returns how many pixels are done; the caller has to finish
  // the rest.
  template <Blend kBlend, bool kTinted>
  static int Span(Pixel* to, const Pixel* from, int width, std::uint32_t solidAlpha, Pixel tint) {
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane to the lowest, so this lies in memory as b, g, r, a,
    // like a Pixel.
    const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i solid =
        _mm_set_epi16(static_cast<short>(solidAlpha), 0, 0, 0, static_cast<short>(solidAlpha), 0, 0, 0);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
      const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      if constexpr (kBlend != Blend::None) {
        // Four transparent pixels leave the target as it is.
        const __m128i alphas = _mm_and_si128(source, _mm_set1_epi32(static_cast<int>(0xff000000u)));
        // The shortcut holds only while the stored alpha counts: with a solid source, pixels with
        // alpha 0 have to be drawn too. Without blending it is left out, since transparent pixels
        // then replace the target.
        if (solidAlpha == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff) continue;
      }
      const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
      // Interleaving with zeros widens each byte to sixteen bits, two pixels to a register.
      const __m128i low =
          Blend2<kBlend, kTinted>(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), tints, solid);
      const __m128i high =
          Blend2<kBlend, kTinted>(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), tints, solid);
      // Adding saturates only in packing, which is where the sums are clamped.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(low, high));
    }
    return x;
  }
};
#endif

#if defined(__x86_64__)
// Lets the compiler use AVX2 in these functions alone, while the rest of the code still runs on
// processors without it. They may be called only after HasAvx2 has said yes.
#define WIDER [[gnu::target("avx2")]]
/// The same as `Wide` on processors that have AVX2, four pixels to each half of a register.
struct Wider {
  WIDER static __m256i Times(__m256i a, __m256i b) {
    return _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
  }
  WIDER static __m256i Alphas(__m256i pixels) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  }

  // Follows `Blend2` step by step for four pixels, and likewise leaves sums above 255 to be
  // clamped in packing.
  template <Blend kBlend, bool kTinted>
  WIDER static __m256i Blend4(__m256i source, __m256i target, __m256i tint, __m256i solid) {
    source = _mm256_or_si256(source, solid);
    if constexpr (kTinted) source = Times(source, tint);
    if constexpr (kBlend == Blend::None) return source;
    const __m256i alpha = Alphas(source);
    const __m256i alphaChannel = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i premultiplied =
        Times(source, _mm256_or_si256(alpha, _mm256_and_si256(alphaChannel, _mm256_set1_epi16(255))));
    if constexpr (kBlend == Blend::Blend) {
      return _mm256_add_epi16(premultiplied, Times(_mm256_sub_epi16(_mm256_set1_epi16(255), alpha), target));
    } else {
      return _mm256_add_epi16(_mm256_andnot_si256(alphaChannel, premultiplied), target);
    }
  }

  template <Blend kBlend, bool kTinted>
  WIDER static int Span(Pixel* to, const Pixel* from, int width, std::uint32_t solidAlpha, Pixel tint) {
    const __m256i zero = _mm256_setzero_si256();
    const short a = tint.a, r = tint.r, g = tint.g, b = tint.b;
    const __m256i tints = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    const short solidShort = static_cast<short>(solidAlpha);
    const __m256i solid =
        _mm256_set_epi16(solidShort, 0, 0, 0, solidShort, 0, 0, 0, solidShort, 0, 0, 0, solidShort, 0, 0, 0);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
      if constexpr (kBlend != Blend::None) {
        // Eight transparent pixels leave the target as it is.
        const __m256i alphas = _mm256_and_si256(source, _mm256_set1_epi32(static_cast<int>(0xff000000u)));
        // The mask has one bit for each of 32 bytes, so all set reads as -1, where the narrower
        // version compares with 0xffff.
        if (solidAlpha == 0 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) continue;
      }
      const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + x));
      // Each half of the register holds four pixels: two unpacked low, two high.
      const __m256i low =
          Blend4<kBlend, kTinted>(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(target, zero), tints, solid);
      const __m256i high =
          Blend4<kBlend, kTinted>(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(target, zero), tints, solid);
      // Unpacking and packing both work within each half of the register: `low` holds pixels 0, 1,
      // 4, 5 and `high` 2, 3, 6, 7, so packing puts them back in order without a permutation.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_packus_epi16(low, high));
    }
    return x;
  }
};
#undef WIDER

bool HasAvx2() {
  // Static, so that the processor is asked only the first time.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Each stage goes on where the one before stopped: with AVX2, 15 pixels are done as 8, then 4,
// then 3 one by one. All stages have to round alike, or the seams between them would show.
template <Blend kBlend, bool kTinted>
void BlendSpan(Pixel* to, const Pixel* from, int width, std::uint32_t solid, Pixel tint) {
  int x = 0;
#if defined(__x86_64__)
  if (width >= 8 && HasAvx2()) x = Wider::Span<kBlend, kTinted>(to, from, width, solid, tint);
#endif
#if defined(__SSE2__)
  x += Wide::Span<kBlend, kTinted>(to + x, from + x, width - x, solid, tint);
#endif
  for (; x < width; ++x) {
    const Pixel texel = from[x];
    // The alpha is made solid before tinting, in the same order as in `Blend2`.
    Put<kBlend>(to[x], Tinted<kTinted>({texel.r, texel.g, texel.b, texel.a | solid}, tint));
  }
}

// Expects an area already cut to both target and source, as nothing is checked here. `offset` is
// what turns a target position into a source position.
template <Blend kBlend, bool kTinted>
void CopyRows(const PixelView& target, const PixelRect& area, const Bitmap& source, bool opaque, Pixels offset,
              Pixel tint) {
  const int width = area.max.x - area.min.x;
  // An opaque source counts as opaque whatever its pixels' alpha.
  const std::uint32_t solid = opaque ? 255 : 0;
  for (int y = area.min.y; y < area.max.y; ++y) {
    const Pixel* from = source.Row(y + offset.y) + area.min.x + offset.x;
    Pixel* to = target.Row(y) + area.min.x;
    if constexpr (kBlend == Blend::None && !kTinted) {
      // With neither blending nor tint, the pixels need no arithmetic and a row can be copied
      // whole.
      std::memcpy(to, from, width * sizeof(Pixel));
      continue;
    }
    BlendSpan<kBlend, kTinted>(to, from, width, solid, tint);
  }
}

// Turns the run-time blend and tint into template arguments, so that `body` is compiled once for
// each combination and chooses only once a call. `body` has to be a lambda with a Blend and a bool
// as template parameters.
template <class Body>
void WithBlend(Blend blend, bool tinted, Body body) {
  const auto withTint = [&]<Blend kBlend>() {
    tinted ? body.template operator()<kBlend, true>() : body.template operator()<kBlend, false>();
  };
  switch (blend) {
    case Blend::None: return withTint.template operator()<Blend::None>();
    case Blend::Blend: return withTint.template operator()<Blend::Blend>();
    case Blend::Add: return withTint.template operator()<Blend::Add>();
  }
}

/// In texels, with sixteen bits after the point.
using Fixed = std::int32_t;
// One texel is 65536, so 1.5 is 98304. With 32 bits in all, positions have to stay within 32768
// texels either way.
constexpr Fixed kOne = 1 << 16;

Fixed ToFixed(float value) { return static_cast<Fixed>(std::lround(value * kOne)); }

/// The texels of `from` in `source` filtered at (x, y), in texels with their centres on the halves; outside `from`
/// they are transparent.
[[gnu::always_inline]] inline Pixel Sample(const Bitmap& source, std::uint32_t solid, const PixelRect& from, Fixed x,
                                           Fixed y) {
  // Moving back by half a texel makes the whole part name the texel whose centre lies to the left
  // or above. For x = 2.75 this gives 2.25: texel 2 with weight 192 and texel 3 with weight 64, of
  // 256.
  const Fixed left = x - kOne / 2, top = y - kOne / 2;
  // The shift rounds down for negative values too: -0.25 gives texel -1 and a fraction of 192,
  // where a division would give 0.
  const int x0 = left >> 16, y0 = top >> 16;
  const std::uint32_t across = (left >> 8) & 0xff, down = (top >> 8) & 0xff;
  // The four weights add up to 65536, which the final shift by 16 takes off again.
  const std::uint32_t weights[4] = {(256 - across) * (256 - down), across * (256 - down), (256 - across) * down,
                                    across * down};
  std::uint32_t r = 0, g = 0, b = 0, a = 0;
  const auto add = [&](const Pixel& texel, std::uint32_t weight) {
    // Colours are averaged without regard to alpha, so a transparent texel's colour counts as
    // well; this is what Bitmap::BleedEdges prepares for.
    r += texel.r * weight;
    g += texel.g * weight;
    b += texel.b * weight;
    a += (texel.a | solid) * weight;
  };
  // Only when all four texels lie inside `from` can they be read without a check for each.
  if (x0 >= from.min.x && y0 >= from.min.y && x0 + 1 < from.max.x && y0 + 1 < from.max.y) {
#if defined(__SSE2__)
    // Across, then down, each step in sixteen bits.
    const __m128i zero = _mm_setzero_si128();
    // Loads eight bytes, the texel at `x0` and the next one, which the condition above keeps
    // inside the row.
    const auto pair = [&](int y) {
      return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source.Row(y) + x0)), zero);
    };
    const __m128i solids = _mm_set_epi16(static_cast<short>(solid), 0, 0, 0, static_cast<short>(solid), 0, 0, 0);
    const __m128i top = _mm_or_si128(pair(y0), solids), bottom = _mm_or_si128(pair(y0 + 1), solids);
    // The low four lanes weigh the left texel and the high four the right one.
    const __m128i weight =
        _mm_set_epi16(static_cast<short>(across), static_cast<short>(across), static_cast<short>(across),
                      static_cast<short>(across), static_cast<short>(256 - across), static_cast<short>(256 - across),
                      static_cast<short>(256 - across), static_cast<short>(256 - across));
    const auto lerpAcross = [&](__m128i texels) {
      // At most 255 * 256 = 65280, and since the two weights add up to 256, the sum stays within
      // sixteen bits as well.
      const __m128i weighted = _mm_mullo_epi16(texels, weight);
      return _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
    };
    // Eight bits of fraction after the first step; the second takes them back off.
    const __m128i upper = _mm_srli_epi16(lerpAcross(top), 8), lower = _mm_srli_epi16(lerpAcross(bottom), 8);
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - down))),
                                        _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(down))));
    // Adding 128, half of the 256 taken off, rounds to the nearest; 65280 + 128 still fits in
    // sixteen bits.
    const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_set1_epi16(128)), 8);
    const std::uint32_t packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(rounded, rounded)));
    Pixel pixel;
    std::memcpy(&pixel, &packed, sizeof(pixel));
    return pixel;
#else
    const Pixel* row = source.Row(y0) + x0;
    const Pixel* below = source.Row(y0 + 1) + x0;
    add(row[0], weights[0]);
    add(row[1], weights[1]);
    add(below[0], weights[2]);
    add(below[1], weights[3]);
#endif
  } else {
    for (int corner = 0; corner < 4; ++corner) {
      const int tx = x0 + corner % 2, ty = y0 + corner / 2;
      // A corner outside adds nothing and its weight is not shared out among the others, so the
      // edge fades: a sample right on the left edge of an opaque picture gets alpha 128.
      if (tx >= from.min.x && ty >= from.min.y && tx < from.max.x && ty < from.max.y) {
        add(source.Row(ty)[tx], weights[corner]);
      }
    }
  }
  constexpr std::uint32_t kHalf = 1 << 15;
  return {Byte((b + kHalf) >> 16), Byte((g + kHalf) >> 16), Byte((r + kHalf) >> 16), Byte((a + kHalf) >> 16)};
}

#if defined(__SSE2__)
/// Samples `count` (even) pixels two at a time between rows `top` and `bottom` of texels, `down` of the way: each
/// between texels `lefts[i]` and the next, as far across as its `weights` say. The same sums as `Sample`.
void StretchedPairs(Pixel* out, const Pixel* top, const Pixel* bottom, const int* lefts, const __m128i* weights,
                    int count, std::uint32_t solid, std::uint32_t down) {
  // Needs both texels of each sample to lie in the picture, since nothing is checked here. `count`
  // has to be even because each round writes two pixels.
  const __m128i zero = _mm_setzero_si128();
  const __m128i solids = _mm_set_epi16(static_cast<short>(solid), 0, 0, 0, static_cast<short>(solid), 0, 0, 0);
  const __m128i whole = _mm_set1_epi16(256);
  const __m128i downs = _mm_set1_epi16(static_cast<short>(down)), ups = _mm_set1_epi16(static_cast<short>(256 - down));
  const auto across = [&](const Pixel* row, int a, int b, __m128i right) {
    // The left texels of both samples, then the right ones.
    const __m128i texels = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + a)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + b)));
    // The texels were interleaved as left a, left b, right a, right b, so the low half holds both
    // left ones and the high half both right ones.
    const __m128i lefts = _mm_or_si128(_mm_unpacklo_epi8(texels, zero), solids);
    const __m128i rights = _mm_or_si128(_mm_unpackhi_epi8(texels, zero), solids);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(lefts, _mm_sub_epi16(whole, right)), _mm_mullo_epi16(rights, right)), 8);
  };
  for (int i = 0; i < count; i += 2) {
    // One register serves a pair: four lanes with the weight of the first sample, four with that
    // of the second.
    const __m128i right = weights[i / 2];
    const __m128i upper = across(top, lefts[i], lefts[i + 1], right);
    const __m128i lower = across(bottom, lefts[i], lefts[i + 1], right);
    const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(upper, ups), _mm_mullo_epi16(lower, downs));
    const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(mixed, _mm_set1_epi16(128)), 8);
    // Stores eight bytes, exactly the two pixels of this pair, so nothing after `count` is
    // touched.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(rounded, rounded));
  }
}
#endif

/// The cosine and sine, exact at the right angles.
std::pair<float, float> Turn(double degrees) {
  // The remainder keeps the sign of `degrees`, so a negative one is moved up: -90 becomes 270.
  // Exact zeros matter because the library's cosine of a right angle is slightly off zero, and
  // because CopyTransformed compares with 1 and 0 to find its faster path.
  const double turns = std::fmod(degrees, 360) + (degrees < 0 ? 360 : 0);
  if (turns == 0) return {1.f, 0.f};
  if (turns == 90) return {0.f, 1.f};
  if (turns == 180) return {-1.f, 0.f};
  if (turns == 270) return {0.f, -1.f};
  const double radians = degrees * std::numbers::pi / 180;
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

}  // namespace

void Fill(const PixelView& target, const PixelRect& area, Pixel color, Blend blend) {
  const PixelRect inside = area.Within(target.Whole());
  if (inside.IsEmpty()) return;
  const Colour colour{color.r, color.g, color.b, color.a};
  // Nothing is tinted in a fill, so the second template argument goes unnamed.
  WithBlend(blend, false, [&]<Blend kBlend, bool>() {
    for (int y = inside.min.y; y < inside.max.y; ++y) {
      Pixel* row = target.Row(y);
      for (int x = inside.min.x; x < inside.max.x; ++x) Put<kBlend>(row[x], colour);
    }
  });
}

void Copy(const PixelView& target, const PixelRect& clip, const Bitmap& source, bool opaque, const PixelRect& from,
          Pixels to, Pixel tint, Blend blend) {
  // What of `from` lies in the source, where it lands, and what of that lies in the clip.
  const PixelRect texels = from.Within({{0, 0}, source.Size()});
  // Added to a target position, this gives the texel: with `from` starting at x = 10 and `to` at
  // 100 it is -90, so pixel 100 shows texel 10. It is taken from `from`, not from the part inside
  // the source, so that cutting `from` does not shift the picture.
  const Pixels offset = from.min - to;
  const PixelRect area = PixelRect{texels.min - offset, texels.max - offset}.Within(clip).Within(target.Whole());
  if (area.IsEmpty()) return;
  WithBlend(blend, !IsWhite(tint), [&]<Blend kBlend, bool kTinted>() {
    CopyRows<kBlend, kTinted>(target, area, source, opaque, offset, tint);
  });
}

void CopyTransformed(const PixelView& target, const PixelRect& clip, const Bitmap& source, bool opaque,
                     const PixelRect& from, const Rect& to, double degrees, bool mirrored, Pixel tint, Blend blend) {
  const PixelRect texels = from.Within({{0, 0}, source.Size()});
  // Written as a negation so that a size that is not a number is turned away too.
  if (texels.IsEmpty() || !(to.size.x > 0 && to.size.y > 0)) return;
  const auto [cosine, sine] = Turn(degrees);
  const Vec2 half = to.size / 2.f;
  const Vec2 centre = to.Centre();
  // Half the sides of the upright box around the turned rectangle: 100 by 20 turned by 90 degrees
  // reaches 10 across and 50 down.
  const Vec2 reach(std::abs(half.x * cosine) + std::abs(half.y * sine),
                   std::abs(half.x * sine) + std::abs(half.y * cosine));
  const PixelRect whole{Pixels(glm::floor(centre - reach)), Pixels(glm::ceil(centre + reach))};
  const PixelRect area = whole.Within(clip).Within(target.Whole());
  if (area.IsEmpty()) return;
  // Where the centre of a pixel falls in the source, and how far that moves from one pixel to the next.
  const Vec2 scale = Vec2(from.Size()) / to.size;
  // Mirroring negates the source's y, so top and bottom trade places, while left and right do not.
  const float flip = mirrored ? -1.f : 1.f;
  // One pixel to the right in the target, turned back into the source. At double size without a
  // turn, `scale` is 0.5 and `stepX` 32768, half a texel.
  const Fixed stepX = ToFixed(cosine * scale.x), stepY = ToFixed(-flip * sine * scale.y);
  const std::uint32_t solid = opaque ? 255 : 0;
  // A pixel whose centre falls further than this outside `from` gets nothing from it.
  const Fixed lowX = (texels.min.x << 16) - kOne / 2, lowY = (texels.min.y << 16) - kOne / 2;
  // At exactly half a texel outside, the weight of the nearest texel has dropped to 0, so the
  // bounds themselves already count as outside.
  const Fixed highX = (texels.max.x << 16) + kOne / 2, highY = (texels.max.y << 16) + kOne / 2;
  // A row of samples at a time, blended as a copy is; none are left out but where nothing is to be replaced.
  thread_local std::vector<Pixel> samples;
  const int width = area.max.x - area.min.x;
  // The buffer is kept between calls to save allocations, and resizing does not clear what it
  // held. Every sample has to be written before it is blended.
  samples.resize(static_cast<std::size_t>(width));
  const float dx = static_cast<float>(whole.min.x) + 0.5f - centre.x;
  // The pixels that clipping takes off on the left. Whole steps are added for them, so a pixel has
  // the same source position, to the bit, whatever the clip; starting from the clipped edge could
  // round differently.
  const Fixed skipped = area.min.x - whole.min.x;
  const auto startX = [&](float dy) {
    // The offset from the centre is turned back, counted from the corner by adding `half`, scaled
    // to texels and moved to where `from` starts.
    return ToFixed(static_cast<float>(from.min.x) + (dx * cosine + dy * sine + half.x) * scale.x) + skipped * stepX;
  };
  const auto startY = [&](float dy) {
    return ToFixed(static_cast<float>(from.min.y) + (flip * (dy * cosine - dx * sine) + half.y) * scale.y) +
           skipped * stepY;
  };
#if defined(__SSE2__)
  // Only stretched: every row samples the same columns, and each row of samples lies between the same two rows of
  // texels, so the weights are worked out once.
  if (cosine == 1 && sine == 0) {
    thread_local std::vector<int> lefts;
    thread_local std::vector<__m128i> weights;
    // Without a sine, `dy` has no influence on x, so one start serves all rows. Mirroring may
    // still apply, as it changes only which rows are read.
    const Fixed firstX = startX(0);
    // `inside` to `past` are the columns that get anything; `interior` to `beyondInterior` those
    // with both texels in the picture. `width` means not found yet. Four texels drawn 8 wide
    // sample at 0.25, 0.75 and so on to 3.75: the bounds are 0 and 8, and 1 and 7, so three pairs
    // go the fast way.
    int inside = width, past = width, interior = width, beyondInterior = width;
    lefts.resize(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
      const Fixed atX = firstX + i * stepX;
      const int x0 = (atX - kOne / 2) >> 16;
      lefts[i] = x0;
      if (atX > lowX && inside == width) inside = i;
      if (atX >= highX && past == width) past = i;
      if (x0 >= texels.min.x && interior == width) interior = i;
      if (x0 + 1 >= texels.max.x && beyondInterior == width) beyondInterior = i;
    }
    // Puts the four bounds in order even when some were not found, so no run below has a negative
    // length. A picture one texel wide ends up with no interior.
    past = std::max(past, inside);
    interior = std::clamp(interior, inside, past);
    beyondInterior = std::clamp(beyondInterior, interior, past);
    // Where both texels of a sample lie in the picture, samples are taken two at a time.
    const int pairsEnd = interior + (beyondInterior - interior) / 2 * 2;
    weights.resize(static_cast<std::size_t>(pairsEnd - interior) / 2);
    // The same fraction as `across` in `Sample`; the two have to agree, or pairs would differ from
    // the columns beside them.
    const auto across = [&](int i) { return static_cast<short>(((firstX + i * stepX - kOne / 2) >> 8) & 0xff); };
    for (int i = interior; i < pairsEnd; i += 2) {
      weights[(i - interior) / 2] = _mm_unpacklo_epi64(_mm_set1_epi16(across(i)), _mm_set1_epi16(across(i + 1)));
    }
    WithBlend(blend, !IsWhite(tint), [&]<Blend kBlend, bool kTinted>() {
      for (int y = area.min.y; y < area.max.y; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const Fixed atY = startY(dy);
        const bool rowOutside = atY <= lowY || atY >= highY;
        // Without blending, a transparent sample would wipe out the target, so a row that gets
        // nothing is skipped.
        if (rowOutside && kBlend == Blend::None) continue;
        Pixel* row = samples.data();
        // The buffer still holds earlier samples, and the blending modes go over its full width.
        std::fill(row, row + inside, Pixel{});
        std::fill(row + past, row + width, Pixel{});
        if (rowOutside) {
          std::fill(row + inside, row + past, Pixel{});
        } else {
          const Fixed top = atY - kOne / 2;
          const int y0 = top >> 16;
          const std::uint32_t down = (top >> 8) & 0xff;
          const bool interiorRow = y0 >= texels.min.y && y0 + 1 < texels.max.y;
          // On a row at the picture's edge both are `past`, so the first loop samples everything
          // and the others have nothing to do. Otherwise the fast run starts at `interior`, which
          // is where `weights` starts as well.
          const int fastFrom = interiorRow ? interior : past, fastTo = interiorRow ? pairsEnd : past;
          for (int i = inside; i < fastFrom; ++i) row[i] = Sample(source, solid, texels, firstX + i * stepX, atY);
          if (fastTo > fastFrom) {
            StretchedPairs(row + fastFrom, source.Row(y0), source.Row(y0 + 1), lefts.data() + fastFrom, weights.data(),
                           fastTo - fastFrom, solid, down);
          }
          // Picks up the odd column left over by the pairs and those at the right edge.
          for (int i = std::max(fastTo, fastFrom); i < past; ++i) {
            row[i] = Sample(source, solid, texels, firstX + i * stepX, atY);
          }
        }
        Pixel* to = target.Row(y) + area.min.x;
        if constexpr (kBlend == Blend::None) {
          // Only the covered columns are written, as the transparent ones would replace the
          // target. `solid` is 0 here because sampling has already applied it; applying it again
          // would make the faded edges opaque.
          BlendSpan<kBlend, kTinted>(to + inside, row + inside, past - inside, 0, tint);
        } else {
          BlendSpan<kBlend, kTinted>(to, row, width, 0, tint);
        }
      }
    });
    return;
  }
#endif
  WithBlend(blend, !IsWhite(tint), [&]<Blend kBlend, bool kTinted>() {
    for (int y = area.min.y; y < area.max.y; ++y) {
      Pixel* to = target.Row(y);
      const float dy = static_cast<float>(y) + 0.5f - centre.y;
      // From the left of the whole picture, so that a pixel is sampled alike whatever the clip.
      Fixed atX = startX(dy);
      Fixed atY = startY(dy);
      // Adding whole fixed-point steps builds up no rounding error of its own along the row, as
      // adding floats would.
      for (int x = area.min.x; x < area.max.x; ++x, atX += stepX, atY += stepY) {
        const bool outside = atX <= lowX || atY <= lowY || atX >= highX || atY >= highY;
        if constexpr (kBlend == Blend::None) {
          if (outside) continue;
          const Pixel texel = Sample(source, solid, texels, atX, atY);
          // Written pixel by pixel rather than as a row, because pixels outside the picture have
          // to keep what the target holds.
          Put<kBlend>(to[x], Tinted<kTinted>({texel.r, texel.g, texel.b, texel.a}, tint));
        } else {
          // Outside pixels have to be written as transparent, since the buffer still holds the row
          // before.
          samples[x - area.min.x] = outside ? Pixel{} : Sample(source, solid, texels, atX, atY);
        }
      }
      if constexpr (kBlend != Blend::None) BlendSpan<kBlend, kTinted>(to + area.min.x, samples.data(), width, 0, tint);
    }
  });
}

void Restore(const PixelView& target, const PixelView& source, const PixelRect& area) {
  // Both views share one set of coordinates, so the area is cut to both and read from the same
  // place as it is written.
  const PixelRect inside = area.Within(target.Whole()).Within(source.Whole());
  if (inside.IsEmpty()) return;
  const std::size_t bytes = static_cast<std::size_t>(inside.max.x - inside.min.x) * sizeof(Pixel);
  for (int y = inside.min.y; y < inside.max.y; ++y) {
    // Copied a row at a time, as the two views may differ in the length of their rows. The memory
    // of the two must not overlap.
    std::memcpy(target.Row(y) + inside.min.x, source.Row(y) + inside.min.x, bytes);
  }
}

}  // namespace engine::blitter
