#include "game/rounds/board/trail_obj.h"

#include <algorithm>

namespace {

constexpr float kStartAlpha = 0.7f;
constexpr float kEndAlpha = 0.1f;
constexpr float kStartScale = 0.85f;
constexpr float kEndScale = 0.25f;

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
  }
  mTrailObjectsNotInUse = trailObjs;
  notInUseCount = trailObjs.size();
}

void TrailObj::OnFrame() {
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
  // The segments lie apart in memory: asked for together, they are fetched side by side, not one after another.
  for (TrailObjPooling* segment : trailObjs) __builtin_prefetch(segment);
  for (TrailObjPooling* segment : trailObjs) segment->Age(seconds, worldToTrail);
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
  std::erase(trailObjs, &obj);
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
