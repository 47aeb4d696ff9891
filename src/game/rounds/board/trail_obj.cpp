#include "game/rounds/board/trail_obj.h"

namespace {

constexpr float kStartAlpha = 0.7f;
constexpr float kEndAlpha = 0.1f;
constexpr float kStartScale = 0.85f;
constexpr float kEndScale = 0.25f;

}  // namespace

void TrailObjPooling::Initiate(float displayTime, Sprite sprite, Vec2 position, Ref<TrailObj> trail, Color color) {
  mDisplayTime = displayTime;
  mTimeDisplayed = 0;
  mPosition = position;
  mSpawner = std::move(trail);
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
  for (int i = 0; i < mTrailSegments; ++i) trailObjs.push_back(mTrailObject.Instantiate(node).Get<TrailObjPooling>());
  mTrailObjectsNotInUse.assign(trailObjs.begin(), trailObjs.end());
}

void TrailObj::OnFrame() {
  if (!mbEnabled || Time::Scale() == 0) return;
  mSpawnTimer += Time::Delta();
  if (mSpawnTimer < mSpawnInterval * Time::Scale() || mTrailObjectsNotInUse.empty()) return;

  const Ref<TrailObjPooling> segment = mTrailObjectsNotInUse.front();
  mTrailObjectsNotInUse.pop_front();
  mTrailObjectsInUse.push_back(segment);
  const Image& leader = *mLeadingSprite;
  segment->Initiate(mTrailTime * Time::Scale(), leader.sprite, node->WorldPosition(), this, leader.color);
  segment->SetFade(leader.color);
  mSpawnTimer = 0;
}

void TrailObj::OnLateFrame() {
  const float seconds = Time::Delta();
  const Affine worldToTrail = node->ToWorld().Inverse();
  for (const auto& segment : trailObjs) segment->Age(seconds, worldToTrail);
}

void TrailObj::SetEnabled(bool enabled) {
  mbEnabled = enabled;
  mSpawnTimer = mSpawnInterval;
  for (const auto& segment : trailObjs) segment->Retire();
}

void TrailObj::ForceSetColor(Color color) {
  for (const auto& segment : trailObjs) {
    segment->mRenderer->SetEnabled(false);
    segment->SetFade(color);
  }
}

void TrailObj::RemoveTrailObject(TrailObjPooling& obj) {
  // A segment stands in the list at most once, and the one handed back is nearly always the oldest.
  const auto inUse = std::ranges::find(mTrailObjectsInUse, &obj, &Ref<TrailObjPooling>::Get);
  if (inUse == mTrailObjectsInUse.end()) return;
  mTrailObjectsInUse.erase(inUse);
  mTrailObjectsNotInUse.emplace_back(obj);
}
