#include "engine/render/composer.h"

#include <algorithm>
#include <optional>

#include "engine/render/blitter.h"
#include "engine/render/fingerprint.h"

namespace engine {
namespace {

/// Ops that may come before one of the layer's and lie over it; beyond that it is cheaper to draw them all.
constexpr std::size_t kMostAbove = 256;
/// Ops in a layer for it to pay for the copy of the whole frame that it costs.
constexpr int kFewestInLayer = 8;
/// Ops drawn over a layer alike in two frames running, for which the layer is drawn again with them in it.
constexpr int kSettledToRedraw = 16;
/// Frames that a layer lives before it is drawn again to take in what has settled over it.
constexpr long kSteadyFrames = 30;
constexpr int kLongestWait = 32;
/// The side of a square of the map of unrest, in pixels, and how long, in frames, a square stays restless.
constexpr int kUnrestSide = 32;
constexpr long kRestlessFrames = 30;
/// The side of the squares of the frame that are drawn again when anything in them changed, in pixels.
constexpr int kChangeSide = 8;
/// Stretched pictures kept filtered: each up to the size of a large stamp, and all of them within a budget.
constexpr std::size_t kLargestStretched = 128 * 128 * sizeof(Pixel);
constexpr std::size_t kStretchedBudget = 2 * 1024 * 1024;

bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); }
bool operator==(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

PixelRect FromSdl(const SDL_Rect& rect) { return {{rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h}}; }

PixelRect Around(const SDL_FRect& rect) {
  return {Pixels(glm::floor(Vec2(rect.x, rect.y))), Pixels(glm::ceil(Vec2(rect.x + rect.w, rect.y + rect.h)))};
}

/// The pixels that a turned rectangle may touch, filtering included.
PixelRect AroundTurned(const SDL_FRect& rect, double degrees) {
  const float radians = static_cast<float>(degrees * std::numbers::pi / 180);
  const Vec2 half(rect.w / 2, rect.h / 2);
  const Vec2 reach(std::abs(half.x * std::cos(radians)) + std::abs(half.y * std::sin(radians)),
                   std::abs(half.x * std::sin(radians)) + std::abs(half.y * std::cos(radians)));
  const Vec2 centre(rect.x + half.x, rect.y + half.y);
  return {Pixels(glm::floor(centre - reach)) - 1, Pixels(glm::ceil(centre + reach)) + 1};
}

Pixel Opaque(Pixel colour) { return {colour.b, colour.g, colour.r, 255}; }

/// Whether the blitter filters it in memory.
bool IsFiltered(const Composer::Op& op) {
  return op.kind == Composer::Op::Kind::CopyTurned || op.kind == Composer::Op::Kind::CopyScaled ||
         (op.kind == Composer::Op::Kind::Copy && (op.from.w != op.to.w || op.from.h != op.to.h));
}

bool Overlap(const PixelRect& a, const PixelRect& b) { return !a.Within(b).IsEmpty(); }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (b.IsEmpty()) return a;
  if (a.IsEmpty()) return b;
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

/// What has been drawn so far outside the layer.
class Above {
 public:
  bool IsFull() const { return rects.size() == kMostAbove; }
  void Add(const PixelRect& rect) {
    if (rect.IsEmpty()) return;
    rects.push_back(rect);
    all = Union(all, rect);
  }
  bool Touches(const PixelRect& rect) const {
    if (!Overlap(all, rect)) return false;
    return std::ranges::any_of(rects, [&](const PixelRect& above) { return Overlap(above, rect); });
  }

 private:
  std::vector<PixelRect> rects;
  PixelRect all;
};

template <class Visit>
void ForSquares(const PixelRect& reach, Pixels mapSize, Visit visit) {
  const Pixels first = glm::max(reach.min / kUnrestSide, 0);
  const Pixels last = glm::min((reach.max - 1) / kUnrestSide, mapSize - 1);
  for (int y = first.y; y <= last.y; ++y) {
    for (int x = first.x; x <= last.x; ++x) visit(y * mapSize.x + x);
  }
}

}  // namespace

bool Composer::Op::operator==(const Op& other) const {
  return hash == other.hash && kind == other.kind && blend == other.blend && tint.b == other.tint.b &&
         tint.g == other.tint.g && tint.r == other.tint.r && tint.a == other.tint.a && clip.min == other.clip.min &&
         clip.max == other.clip.max && from == other.from && to == other.to && toExactly == other.toExactly &&
         degrees == other.degrees && flip == other.flip && texture.Identity() == other.texture.Identity() &&
         backdrop.Identity() == other.backdrop.Identity();
}

std::uint64_t Composer::Op::Hash() const {
  return Fingerprint()
      .With(kind, blend, tint.b, tint.g, tint.r, tint.a, clip.min, clip.max)
      .With(from.x, from.y, from.w, from.h, to.x, to.y, to.w, to.h)
      .With(toExactly.x, toExactly.y, toExactly.w, toExactly.h, static_cast<float>(degrees), flip)
      .With(reinterpret_cast<std::uintptr_t>(texture.Identity()), reinterpret_cast<std::uintptr_t>(backdrop.Identity()))
      .Value();
}

PixelRect Composer::Op::Reach() const {
  switch (kind) {
    case Kind::Fill:
    case Kind::Copy:
    case Kind::RestoreBackdrop: return FromSdl(to).Within(clip);
    case Kind::CopyScaled: return Around(toExactly).Within(clip);
    case Kind::CopyTurned: return AroundTurned(toExactly, degrees).Within(clip);
    case Kind::SaveBackdrop: return {};
  }
  return clip;
}

class Composer::Pen {
 public:
  /// An exact pen makes every call that each op needs, in the order of the ops.
  Pen(SDL_Renderer* renderer, bool exact, bool drawsBetweenPixels)
      : renderer(renderer), exact(exact), drawsBetweenPixels(drawsBetweenPixels) {}
  ~Pen() { Flush(); }

  void Target(const Texture& target) {
    Flush();
    SDL_SetRenderTarget(renderer, target.Get());
    targetTexture = target;
    // A new target comes without a clip.
    clip.reset();
  }
  void Clear(Pixel background) {
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    drawColor.reset();
    SDL_RenderClear(renderer);
  }
  void CopyWhole(const Texture& texture) {
    SetTexture(texture, {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
    SetClip({{0, 0}, texture.Size()});
    SDL_RenderCopy(renderer, texture.Get(), nullptr, nullptr);
  }

  /// A copy may join an earlier one of the same texture when nothing drawn between them lies under it.
  void Draw(const Op& op) {
    if (exact) return Make(op);
    if (op.ReadsFrame()) {
      Flush();
      return Make(op);
    }
    const PixelRect reach = op.Reach();
    const bool joins = op.kind == Op::Kind::Copy;
    for (std::size_t back = 0; joins && back < std::min(batches.size(), kLookBack); ++back) {
      Batch& batch = batches[batches.size() - 1 - back];
      if (batch.joins && Joins(*batch.ops.front(), op)) {
        batch.ops.push_back(&op);
        batch.reach = Union(batch.reach, reach);
        return;
      }
      if (Overlap(batch.reach, reach)) break;
    }
    batches.push_back({{&op}, reach, joins});
  }
  void Flush() {
    for (const Batch& batch : batches) batch.ops.size() == 1 ? Make(*batch.ops.front()) : Join(batch.ops);
    batches.clear();
  }

 private:
  /// Ops drawn together, in the order in which they go to the renderer.
  struct Batch {
    std::vector<const Op*> ops;
    PixelRect reach;
    bool joins;
  };
  /// Batches that a copy looks back through for one to join.
  static constexpr std::size_t kLookBack = 48;

  static bool Joins(const Op& a, const Op& b) {
    return a.texture.Get() == b.texture.Get() && a.blend == b.blend && a.clip.min == b.clip.min &&
           a.clip.max == b.clip.max;
  }

  void Make(const Op& op) {
    SetClip(op.clip);
    SDL_Texture* texture = op.texture.Get();
    switch (op.kind) {
      case Op::Kind::Fill:
        if (exact || drawBlend != op.blend) SDL_SetRenderDrawBlendMode(renderer, op.blend);
        if (exact || !drawColor || !Same(*drawColor, op.tint)) {
          SDL_SetRenderDrawColor(renderer, op.tint.r, op.tint.g, op.tint.b, op.tint.a);
        }
        drawBlend = op.blend;
        drawColor = op.tint;
        SDL_RenderFillRect(renderer, &op.to);
        return;
      case Op::Kind::Copy:
        SetTexture(op.texture, op.tint, op.blend);
        SDL_RenderCopy(renderer, texture, &op.from, &op.to);
        return;
      case Op::Kind::CopyScaled:
        SetTexture(op.texture, op.tint, op.blend);
        SDL_RenderCopyF(renderer, texture, &op.from, &op.toExactly);
        return;
      case Op::Kind::CopyTurned:
        SetTexture(op.texture, op.tint, op.blend);
        SDL_RenderCopyExF(renderer, texture, &op.from, &op.toExactly, op.degrees, nullptr, op.flip);
        return;
      case Op::Kind::SaveBackdrop: {
        // Adding keeps the target's alpha: the backdrop gets the frame's colours and the mask's opacity.
        SDL_Texture* frame = targetTexture.Get();
        SDL_SetTextureBlendMode(op.backdrop.Get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer, op.backdrop.Get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect saved{0, 0, op.to.w, op.to.h};
        SDL_RenderCopy(renderer, texture, &saved, &saved);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(renderer, frame, &op.to, &saved);
        SDL_SetRenderTarget(renderer, frame);
        op.texture.LastSettings().known = op.backdrop.LastSettings().known = false;
        targetTexture.LastSettings().known = false;
        clip.reset();
        return;
      }
      case Op::Kind::RestoreBackdrop: SDL_RenderCopy(renderer, op.backdrop.Get(), &op.from, &op.to); return;
    }
  }

  /// One call for a run of copies of one texture, each with its own tint in the colours of its corners.
  void Join(const std::vector<const Op*>& run) {
    const Op& first = *run.front();
    SDL_Texture* texture = first.texture.Get();
    SetClip(first.clip);
    SetTexture(first.texture, {255, 255, 255, 255}, first.blend);
    // The software renderer turns each quad back into a copy, truncating its texels: a quarter of one keeps them whole.
    const float nudge = drawsBetweenPixels ? 0 : 0.25f;
    const Vec2 size = first.texture.Size();
    vertices.clear();
    indices.clear();
    for (const Op* op : run) {
      const SDL_Color color{op->tint.r, op->tint.g, op->tint.b, op->tint.a};
      const float left = static_cast<float>(op->to.x), top = static_cast<float>(op->to.y);
      const float right = left + static_cast<float>(op->to.w), bottom = top + static_cast<float>(op->to.h);
      const float u0 = (static_cast<float>(op->from.x) + nudge) / size.x;
      const float v0 = (static_cast<float>(op->from.y) + nudge) / size.y;
      // SDL takes nothing beyond the texture's edge.
      const float u1 = std::min((static_cast<float>(op->from.x + op->from.w) + nudge) / size.x, 1.f);
      const float v1 = std::min((static_cast<float>(op->from.y + op->from.h) + nudge) / size.y, 1.f);
      const int corner = static_cast<int>(vertices.size());
      vertices.push_back({{left, top}, color, {u0, v0}});
      vertices.push_back({{right, top}, color, {u1, v0}});
      vertices.push_back({{right, bottom}, color, {u1, v1}});
      vertices.push_back({{left, bottom}, color, {u0, v1}});
      for (const int i : {0, 1, 2, 0, 2, 3}) indices.push_back(corner + i);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // The software renderer leaves the mods as they were before the quads that it made copies of.
    Texture::Settings& settings = first.texture.LastSettings();
    SDL_GetTextureColorMod(texture, &settings.mods.r, &settings.mods.g, &settings.mods.b);
    SDL_GetTextureAlphaMod(texture, &settings.mods.a);
  }

  static bool Same(Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

  void SetTexture(const Texture& texture, Pixel mods, SDL_BlendMode blend) {
    Texture::Settings& last = texture.LastSettings();
    const bool all = exact || !last.known;
    if (all || last.mods.r != mods.r || last.mods.g != mods.g || last.mods.b != mods.b) {
      SDL_SetTextureColorMod(texture.Get(), mods.r, mods.g, mods.b);
    }
    if (all || last.mods.a != mods.a) SDL_SetTextureAlphaMod(texture.Get(), mods.a);
    if (all || last.blend != blend) SDL_SetTextureBlendMode(texture.Get(), blend);
    last = {.known = true, .mods = mods, .blend = blend};
  }

  void SetClip(const PixelRect& wanted) {
    if (!exact && clip && clip->min == wanted.min && clip->max == wanted.max) return;
    const SDL_Rect area = sdl::ToSdl(wanted);
    SDL_RenderSetClipRect(renderer, &area);
    clip = wanted;
  }

  SDL_Renderer* renderer;
  bool exact;
  bool drawsBetweenPixels;
  Texture targetTexture;
  std::optional<PixelRect> clip;
  std::optional<Pixel> drawColor;
  std::optional<SDL_BlendMode> drawBlend;
  std::vector<Batch> batches;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Composer::Composer(SDL_Renderer* renderer, bool drawsBetweenPixels)
    : renderer(renderer), drawsBetweenPixels(drawsBetweenPixels) {}

void Composer::Begin(const Texture& target, Pixel backgroundColor) {
  frame = target;
  background = backgroundColor;
  ops.clear();
}

void Composer::Add(Op op) {
  op.hash = op.Hash();
  ops.push_back(std::move(op));
}

void Composer::SetCaching(bool on) {
  caching = on;
  if (!on) Forget();
}

void Composer::Forget() {
  layer = {};
  layerOps.clear();
  lastFrame.clear();
  lastOps.clear();
  lastTarget = {};
  stretched.clear();
  stretchedBytes = 0;
}

void Composer::Finish() {
  if (caching && !drawsBetweenPixels) {
    ComposeInMemory();
  } else if (caching) {
    DrawOverLayer();
  } else {
    Pen pen(renderer, /*exact=*/true, drawsBetweenPixels);
    pen.Target(frame);
    pen.Clear(background);
    for (const Op& op : ops) pen.Draw(op);
    pen.Flush();
  }
  SDL_SetRenderTarget(renderer, nullptr);
  ops.clear();
}

bool Composer::ChooseLayer(std::vector<bool>& inLayer) {
  bool holds = LayerHolds(inLayer);
  if (holds) {
    ++layerFrames;
    int settled = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
      settled += !inLayer[i] && lastFrame.contains(ops[i].hash) && !IsRestless(i);
    }
    holds = !(settled >= kSettledToRedraw && layerFrames >= kSteadyFrames);
  }
  if (holds) return false;
  // A layer that did not last makes the next one wait, longer each time.
  if (!layerOps.empty() && layerFrames < 2) {
    framesToWait = nextWait;
    nextWait = std::min(nextWait * 2, kLongestWait);
  } else if (layerFrames >= 2) {
    nextWait = 1;
  }
  layerOps.clear();
  layerFrames = 0;
  inLayer.assign(ops.size(), false);
  if (framesToWait > 0) {
    --framesToWait;
    return false;
  }
  if (PlanLayer(inLayer)) {
    for (std::size_t i = 0; i < ops.size(); ++i) {
      if (inLayer[i]) layerOps.push_back(ops[i]);
    }
    layerBackground = background;
    ++redraws;
    return true;
  }
  inLayer.assign(ops.size(), false);
  return false;
}

void Composer::DrawOverLayer() {
  std::vector<bool> inLayer(ops.size());
  if (ChooseLayer(inLayer)) DrawLayer(inLayer);

  Pen pen(renderer, /*exact=*/false, drawsBetweenPixels);
  pen.Target(frame);
  if (layerOps.empty()) {
    pen.Clear(background);
  } else {
    pen.CopyWhole(layer);
  }
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (!inLayer[i]) pen.Draw(ops[i]);
  }
  pen.Flush();
  Remember(inLayer);
}

void Composer::ComposeInMemory() {
  std::vector<bool> inLayer(ops.size());
  const bool newLayer = ChooseLayer(inLayer);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frame.Get(), nullptr, &pixels, &pitch) != 0) return;
  const PixelView target{static_cast<Pixel*>(pixels), pitch, frame.Size()};
  // The software renderer hands out the texture's own pixels, which keep the last frame; anything else starts anew.
  // The last frame's texture is held, so that no new one can come at its place.
  const bool kept = frame.Identity() == lastTarget.Identity() && target.pixels == lastPixels &&
                    Opaque(background).Rgb() == lastBackground.Rgb();
  lastTarget = frame;
  lastPixels = target.pixels;
  lastBackground = Opaque(background);

  if (newLayer) {
    if (layer.Size() != frame.Size() || !layer.Memory()) {
      layer = Texture::InMemory(Bitmap(frame.Size()), /*opaque=*/true);
    }
    const PixelView layerView = PixelView::Of(*layer.Memory());
    blitter::Fill(layerView, layerView.Whole(), Opaque(background), blitter::Blend::None);
    for (std::size_t i = 0; i < ops.size(); ++i) {
      if (inLayer[i]) DrawInMemory(layerView, ops[i], layerView.Whole());
    }
  }
  // What differs from the last frame is all that is drawn: a picture covers the same pixels as then wherever every
  // picture over it is drawn alike and in the same order.
  MarkChanges(target.size, kept);
  const PixelView under = layerOps.empty() ? PixelView{} : PixelView::Of(*layer.Memory());
  ForChangedRuns({{0, 0}, target.size}, [&](const PixelRect& run) {
    if (under.pixels) {
      blitter::Restore(target, under, run);
    } else {
      blitter::Fill(target, run, Opaque(background), blitter::Blend::None);
    }
  });
  filtered.clear();
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (IsFiltered(ops[i])) filtered.push_back(ops[i].Reach());
  }
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (inLayer[i]) continue;
    // A backdrop is saved whole: what it holds outside the changes is never put back.
    if (ops[i].ReadsFrame()) {
      DrawInMemory(target, ops[i], target.Whole());
    } else {
      ForChangedRuns(ops[i].Reach(), [&](const PixelRect& run) { DrawInMemory(target, ops[i], run); });
    }
  }
  SDL_UnlockTexture(frame.Get());
  // What neither this frame nor the last drew stretched is let go.
  std::erase_if(stretched, [&](const auto& entry) {
    const bool unused = entry.second.frame < frameCount - 1;
    if (unused) stretchedBytes -= entry.second.pixels.Bytes();
    return unused;
  });
  Remember(inLayer);
  std::swap(lastOps, ops);
}

void Composer::MarkChanges(Pixels size, bool kept) {
  const Pixels tiles = (size + kChangeSide - 1) / kChangeSide;
  changeTiles = tiles;
  changed.assign(static_cast<std::size_t>(tiles.x * tiles.y), !kept);
  if (!kept) return;
  const auto mark = [&](const Op& op) {
    // A backdrop's place changes with its mask's shape, and the pictures over it may not.
    const PixelRect reach = (op.ReadsFrame() ? FromSdl(op.to) : op.Reach()).Within({{0, 0}, size});
    if (reach.IsEmpty()) return;
    const Pixels first = reach.min / kChangeSide, last = (reach.max - 1) / kChangeSide;
    for (int y = first.y; y <= last.y; ++y) {
      std::fill(changed.begin() + y * tiles.x + first.x, changed.begin() + y * tiles.x + last.x + 1, true);
    }
  };
  // The pictures of both frames that a walk through the two in order leaves unpaired.
  std::size_t now = 0, before = 0;
  while (now < ops.size() && before < lastOps.size()) {
    if (ops[now] == lastOps[before]) {
      ++now;
      ++before;
    } else if (lastFrame.contains(ops[now].hash)) {
      mark(lastOps[before++]);
    } else {
      mark(ops[now++]);
    }
  }
  for (; now < ops.size(); ++now) mark(ops[now]);
  for (; before < lastOps.size(); ++before) mark(lastOps[before]);
}

template <class Visit>
void Composer::ForChangedRuns(const PixelRect& reach, Visit visit) const {
  const PixelRect inside = reach.Within({{0, 0}, changeTiles * kChangeSide});
  if (inside.IsEmpty()) return;
  const Pixels first = inside.min / kChangeSide, last = (inside.max - 1) / kChangeSide;
  for (int y = first.y; y <= last.y; ++y) {
    const auto row = changed.begin() + y * changeTiles.x;
    for (int x = first.x; x <= last.x;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x <= last.x && row[x]) ++x;
      visit(PixelRect{{start * kChangeSide, y * kChangeSide}, {x * kChangeSide, (y + 1) * kChangeSide}}.Within(inside));
    }
  }
}

void Composer::DrawInMemory(const PixelView& target, const Op& op, const PixelRect& within) {
  const Bitmap* source = op.texture.Memory();
  const auto blend = [&] {
    if (op.blend == SDL_BLENDMODE_ADD) return blitter::Blend::Add;
    return op.blend == SDL_BLENDMODE_BLEND ? blitter::Blend::Blend : blitter::Blend::None;
  }();
  const PixelRect clip = op.clip.Within(within);
  const PixelRect from = FromSdl(op.from), to = FromSdl(op.to);
  switch (op.kind) {
    case Op::Kind::Fill: return blitter::Fill(target, to.Within(clip), op.tint, blend);
    case Op::Kind::Copy:
      if (!source) return;
      if (from.Size() == to.Size()) {
        return blitter::Copy(target, clip, *source, op.texture.IsOpaque(), from, to.min, op.tint, blend);
      }
      // Filtering does not depend on where a picture lands, when it lands on whole pixels.
      if (const Bitmap* pixels = Stretched(op, from, to.Size())) {
        return blitter::Copy(target, clip, *pixels, false, {{0, 0}, to.Size()}, to.min, op.tint, blend);
      }
      return blitter::CopyTransformed(target, clip, *source, op.texture.IsOpaque(), from,
                                      {Vec2(to.min), Vec2(to.Size())}, 0, false, op.tint, blend);
    case Op::Kind::CopyScaled:
    case Op::Kind::CopyTurned:
      if (!source) return;
      return blitter::CopyTransformed(target, op.Reach().Within(clip), *source, op.texture.IsOpaque(), from,
                                      {{op.toExactly.x, op.toExactly.y}, {op.toExactly.w, op.toExactly.h}},
                                      op.kind == Op::Kind::CopyTurned ? op.degrees : 0, op.flip == SDL_FLIP_VERTICAL,
                                      op.tint, blend);
    case Op::Kind::SaveBackdrop: {
      // As the renderer does it: the mask's opacity, and the frame's colours added.
      Bitmap* backdrop = op.backdrop.Memory();
      if (!source || !backdrop) return;
      const PixelView saved = PixelView::Of(*backdrop);
      const PixelRect area{{0, 0}, to.Size()};
      blitter::Copy(saved, saved.Whole(), *source, op.texture.IsOpaque(), area, {0, 0}, kWhitePixel,
                    blitter::Blend::None);
      const PixelRect inFrame = to.Within(target.Whole());
      for (int y = inFrame.min.y; y < inFrame.max.y; ++y) {
        const Pixel* row = target.Row(y);
        Pixel* into = saved.Row(y - to.min.y);
        for (int x = inFrame.min.x; x < std::min(inFrame.max.x, to.min.x + saved.size.x); ++x) {
          Pixel& pixel = into[x - to.min.x];
          pixel.r = static_cast<std::uint8_t>(std::min(pixel.r + row[x].r, 255));
          pixel.g = static_cast<std::uint8_t>(std::min(pixel.g + row[x].g, 255));
          pixel.b = static_cast<std::uint8_t>(std::min(pixel.b + row[x].b, 255));
        }
      }
      return;
    }
    case Op::Kind::RestoreBackdrop: {
      const Bitmap* backdrop = op.backdrop.Memory();
      if (!backdrop) return;
      return blitter::Copy(target, clip, *backdrop, false, from, to.min, kWhitePixel, blitter::Blend::Blend);
    }
  }
}

std::size_t Composer::StretchedHash::operator()(const StretchedKey& key) const {
  return Fingerprint()
      .With(reinterpret_cast<std::uintptr_t>(key.texture), key.from.min, key.from.max, key.size)
      .Value();
}

const Bitmap* Composer::Stretched(const Op& op, const PixelRect& from, Pixels size) {
  const std::size_t bytes = sizeof(Pixel) * size.x * size.y;
  const StretchedKey key{op.texture.Identity(), from, size};
  if (const auto found = stretched.find(key); found != stretched.end()) {
    found->second.frame = frameCount;
    return &found->second.pixels;
  }
  if (bytes > kLargestStretched || stretchedBytes + bytes > kStretchedBudget) return nullptr;
  Bitmap pixels(size);
  const PixelView view = PixelView::Of(pixels);
  blitter::CopyTransformed(view, view.Whole(), *op.texture.Memory(), op.texture.IsOpaque(), from, {Vec2(0), Vec2(size)},
                           0, false, kWhitePixel, blitter::Blend::None);
  stretchedBytes += bytes;
  return &stretched.emplace(key, StretchedPicture{op.texture, std::move(pixels), frameCount}).first->second.pixels;
}

bool Composer::LayerHolds(std::vector<bool>& inLayer) const {
  if (layerOps.empty() || layer.Size() != frame.Size() ||
      !(layerBackground.r == background.r && layerBackground.g == background.g && layerBackground.b == background.b)) {
    return false;
  }
  Above above;
  std::size_t next = 0;
  for (std::size_t i = 0; i < ops.size() && next < layerOps.size(); ++i) {
    if (ops[i] == layerOps[next]) {
      if (above.Touches(ops[i].Reach())) return false;
      inLayer[i] = true;
      ++next;
    } else {
      if (ops[i].ReadsFrame() || above.IsFull()) return false;
      above.Add(ops[i].Reach());
    }
  }
  return next == layerOps.size();
}

bool Composer::PlanLayer(std::vector<bool>& inLayer) const {
  Above above;
  int count = 0;
  for (std::size_t i = 0; i < ops.size() && !ops[i].ReadsFrame(); ++i) {
    if (lastFrame.contains(ops[i].hash) && !IsRestless(i) && !above.Touches(ops[i].Reach())) {
      inLayer[i] = true;
      ++count;
    } else {
      if (above.IsFull()) break;
      above.Add(ops[i].Reach());
    }
  }
  return count >= kFewestInLayer;
}

void Composer::DrawLayer(const std::vector<bool>& inLayer) {
  if (layer.Size() != frame.Size()) layer = Texture::Target(renderer, frame.Size(), /*opaque=*/true);
  Pen pen(renderer, /*exact=*/false, drawsBetweenPixels);
  pen.Target(layer);
  pen.Clear(background);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (inLayer[i]) pen.Draw(ops[i]);
  }
  pen.Flush();
}

bool Composer::IsRestless(std::size_t index) const {
  const PixelRect reach = ops[index].Reach();
  if (reach.IsEmpty() || unrest.empty()) return false;
  bool restless = false;
  ForSquares(reach, unrestSize, [&](int square) {
    restless = restless || (unrest[square].until >= frameCount && unrest[square].first <= index);
  });
  return restless;
}

void Composer::Remember(const std::vector<bool>& inLayer) {
  if (const Pixels size = (frame.Size() + kUnrestSide - 1) / kUnrestSide; size != unrestSize) {
    unrestSize = size;
    unrest.assign(static_cast<std::size_t>(size.x * size.y), {});
  }
  std::vector<bool> changed(ops.size());
  std::size_t changes = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) changes += changed[i] = !lastFrame.contains(ops[i].hash);
  // When most of it changed, the view moved, and nothing tells where things keep moving.
  for (std::size_t i = 0; i < ops.size() && changes <= ops.size() / 2; ++i) {
    if (inLayer[i] || !changed[i]) continue;
    ForSquares(ops[i].Reach(), unrestSize, [&](int square) {
      Unrest& place = unrest[square];
      place.first = place.until >= frameCount ? std::min(place.first, i) : i;
      place.until = frameCount + kRestlessFrames;
    });
  }
  ++frameCount;
  thisFrame.clear();
  for (const Op& op : ops) thisFrame.insert(op.hash);
  std::swap(lastFrame, thisFrame);
}

}  // namespace engine
