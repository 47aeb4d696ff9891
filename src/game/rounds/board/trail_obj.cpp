#include "game/rounds/board/trail_obj.h"

#include <algorithm>

namespace {

constexpr float kStartAlpha = 0.7f;
constexpr float kEndAlpha = 0.1f;
constexpr float kStartScale = 0.85f;
constexpr float kEndScale = 0.25f;

/// Asks for every cache line that `items` lie in to be brought into the cache.
template <class T>
void Prefetch(const std::vector<T>& items) {
  if (items.empty()) return;
  const auto* first = reinterpret_cast<const char*>(items.data());
  const char* last = first + items.size() * sizeof(T) - 1;
  for (const char* line = first; line < last; line += 64) __builtin_prefetch(line);
  __builtin_prefetch(last);
}

}  // namespace

TrailObjPooling::~TrailObjPooling() {
  if (mSpawner) mSpawner->Forget(*this);
}

void TrailObjPooling::Initiate(float displayTime, Sprite sprite, Vec2 position, Color color) {
  mDisplayTime = displayTime;
  mTimeDisplayed = 0;
  mPosition = position;
  mbInUse = true;
  mRenderer->sprite = std::move(sprite);
  mRenderer->color = color;
  mRenderer->SetEnabled(true);
}

void TrailObjPooling::SetFade(Color color) {
  mStartColor = color.WithAlpha(kStartAlpha);
  mEndColor = color.WithAlpha(kEndAlpha);
}

void TrailObjPooling::Retire() {
  if (mbInUse && mSpawner) mSpawner->RemoveTrailObject(*this);
  mbInUse = false;
  mRenderer->SetEnabled(false);
}

void TrailObjPooling::Age(float seconds, const Affine& worldToTrail) {
  if (!mbInUse || !IsActiveAndEnabled()) return;
  mTimeDisplayed += seconds;
  if (mTimeDisplayed >= mDisplayTime) return Retire();

  const float age = mTimeDisplayed / mDisplayTime;
  mRenderer->color = Lerp(mStartColor, mEndColor, age);
  // Its node is the trail's child, so this is its world position.
  node->SetLocalPosition(worldToTrail.Point(mPosition)).SetScale(Lerp(kStartScale, kEndScale, age));
}

void TrailObj::OnFirstFrame() {
  mSpawnTimer = mSpawnInterval = mTrailTime / static_cast<float>(mTrailSegments);
  for (int i = 0; i < mTrailSegments; ++i) {
    TrailObjPooling& segment = *mTrailObject.Instantiate(node).Get<TrailObjPooling>();
    segment.mSpawner = this;
    trailObjs.push_back(&segment);
    reach.push_back({segment.node, segment.mRenderer});
  }
  mTrailObjectsNotInUse = trailObjs;
  notInUseCount = trailObjs.size();
}

void TrailObj::OnFrame() {
  // The late hook finds the segments' reads in these lists, and would wait for them first: asked for now, they are in
  // by then.
  Prefetch(trailObjs);
  Prefetch(reach);
  if (!mbEnabled || Time::Scale() == 0) return;
  mSpawnTimer += Time::Delta();
  if (mSpawnTimer < mSpawnInterval * Time::Scale() || notInUseCount == 0) return;

  TrailObjPooling& segment = *mTrailObjectsNotInUse[firstNotInUse];
  firstNotInUse = (firstNotInUse + 1) % mTrailObjectsNotInUse.size();
  --notInUseCount;
  mTrailObjectsInUse.push_back(&segment);
  const Image& leader = *mLeadingSprite;
  segment.Initiate(mTrailTime * Time::Scale(), leader.sprite, node->WorldPosition(), leader.color);
  segment.SetFade(leader.color);
  mSpawnTimer = 0;
}

void TrailObj::OnLateFrame() {
  if (mTrailObjectsInUse.empty()) return;
  const float seconds = Time::Delta();
  const Affine worldToTrail = node->ToWorld().Inverse();
  // The segments, their nodes and their pictures lie apart in memory, so each segment's reads are asked for a few
  // segments ahead of its turn. Asked for all at once, ten segments' reads came in hardly sooner than one by one.
  constexpr std::size_t kReadAhead = 3;
  const auto askFor = [this](std::size_t i) {
    const auto* segment = reinterpret_cast<const char*>(trailObjs[i]);
    __builtin_prefetch(segment);
    __builtin_prefetch(segment + 64);
    reach[i].node->Prefetch();
    reach[i].picture.Prefetch();
  };
  for (std::size_t i = 0; i < kReadAhead && i < trailObjs.size(); ++i) askFor(i);
  for (std::size_t i = 0; i < trailObjs.size(); ++i) {
    if (i + kReadAhead < trailObjs.size()) askFor(i + kReadAhead);
    trailObjs[i]->Age(seconds, worldToTrail);
  }
}

void TrailObj::SetEnabled(bool enabled) {
  mbEnabled = enabled;
  mSpawnTimer = mSpawnInterval;
  for (TrailObjPooling* segment : trailObjs) segment->Retire();
}

void TrailObj::ForceSetColor(Color color) {
  for (TrailObjPooling* segment : trailObjs) {
    segment->mRenderer->SetEnabled(false);
    segment->SetFade(color);
  }
}

void TrailObj::RemoveTrailObject(TrailObjPooling& obj) {
  // A segment stands in the list at most once, and the one handed back is nearly always the oldest.
  const auto inUse = std::ranges::find(mTrailObjectsInUse, &obj);
  if (inUse == mTrailObjectsInUse.end()) return;
  mTrailObjectsInUse.erase(inUse);
  mTrailObjectsNotInUse[(firstNotInUse + notInUseCount) % mTrailObjectsNotInUse.size()] = &obj;
  ++notInUseCount;
}

void TrailObj::Forget(const TrailObjPooling& obj) {
  const auto place = std::ranges::find(trailObjs, &obj);
  if (place != trailObjs.end()) {
    reach.erase(reach.begin() + (place - trailObjs.begin()));
    trailObjs.erase(place);
  }
  // The ring in the order it hands them out, less this one, with room for what is left.
  std::vector<TrailObjPooling*> notInUse;
  for (std::size_t i = 0; i < notInUseCount; ++i) {
    TrailObjPooling* each = mTrailObjectsNotInUse[(firstNotInUse + i) % mTrailObjectsNotInUse.size()];
    if (each != &obj) notInUse.push_back(each);
  }
  std::erase(mTrailObjectsInUse, &obj);
  notInUseCount = notInUse.size();
  notInUse.resize(trailObjs.size());
  mTrailObjectsNotInUse = std::move(notInUse);
  firstNotInUse = 0;
}
