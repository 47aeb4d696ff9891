/*
 * Sends out collect units and counts them in. `Collect` places each unit at the node, `Launch` in
 * the subclass spreads them, and `FlyToTarget` carries them to the target, where `OnArrived` hides
 * the unit and reports the share so far. `count` and `expected` run on across overlapping
 * requests.
 */
#include "features/collect/anim_config.h"

#include "core/extensions/list_ext.h"
#include "core/pools/pool_system.h"
#include "engine/render/image.h"

namespace kivra {

void AnimConfig::OnFirstFrame() {
  if (cachePoint && points.empty()) GeneratePoints();
  if (target) targetScale = target->Scale();
}

float AnimConfig::Draw(const Range& range) { return Random::Cosmetic().Range(range.min, range.max); }

void AnimConfig::Collect(std::int64_t amount) {
  // A cache shorter than `maxUnit` is drawn again, since `Launch` may look up a point for each
  // unit.
  if (!cachePoint || ListExt::Count(points) < maxUnit) GeneratePoints();
  const int units = static_cast<int>(std::clamp<std::int64_t>(amount, 0, std::max(maxUnit, 0)));
  // With 10 expected, 4 arrived and 5 new units, this gives 10 + 5 - 4 = 11: the 6 still flying
  // and the 5 new ones.
  expected += units - std::exchange(count, 0);

  for (int i = 0; i < units; ++i) {
    const Ref<Node> unit = CreateUnit();
    unit->SetParent(node, /*keepWorld=*/false);
    unit->SetAnchor(Anchor::kCentre).SetPosition(Vec2(0));
    Launch(unit, i);
  }
}

Ref<Node> AnimConfig::CreateUnit() { return Prefab ? PoolSystem::RequireObject(Prefab) : CreateImageUnit(); }

Ref<Node> AnimConfig::CreateImageUnit() {
  if (!imagePrefab) imagePrefab = Template("CollectUnit", [](Node& root) { root.Add<Image>().preserveAspect = true; });
  const Ref<Image> image = PoolSystem::RequireObject<Image>(imagePrefab);
  image->sprite = Icon;
  image->SetNativeSize();
  return image->node;
}

void AnimConfig::FlyToTarget(Ref<Node> unit, float duration) {
  if (!target) return OnArrived(*unit);
  Tween::Move(unit, target->WorldPosition(), duration).Ease(Ease::InSine).OnComplete(this, [this, unit] {
    OnArrived(*unit);
  });
}

void AnimConfig::OnArrived(Node& unit) {
  ++count;
  unit.SetActive(false);
  onAnimDone(count, static_cast<float>(count) / expected);
  if (bumpTarget && target) Bump();
}

void AnimConfig::Bump() {
  // Arrivals can come faster than a pulse lasts, so each starts again from the resting scale and
  // the growth does not add up.
  Tween::KillAll(target);
  target->SetScale(targetScale);
  Tween::Sequence(target)
      .Append(Tween::Scale(target, targetScale + bumpValue, bumpDuration).Ease(bumpEase))
      .Append(Tween::Scale(target, targetScale, bumpDuration).Ease(bumpEase));
}

void AnimDropConfig::Launch(Ref<Node> unit, int) {
  const float duration = Draw(dropDuration);
  const float offset = Draw({-expandX, expandX});
  unit->SetScale(Draw(scale));
  // The sign pushes the landing place outwards: with a padding of 50, an offset of -30 lands at
  // -80.
  Tween::LocalMoveX(unit, offset + paddingX * ((offset > 0) - (offset < 0)), duration).Ease(Ease::Linear);
  Tween::LocalMoveY(unit, -dropY, duration).Ease(Ease::OutBounce).OnComplete(this, [this, unit] {
    FlyToTarget(unit, Draw(flyDuration));
  });
}

void AnimExploseConfig::GeneratePoints() {
  ListExt::Fill(points, maxUnit, [this] {
    const float angle = Draw({0, 2 * kPi});
    // The square root spreads the points evenly over the ring's area, from about 0.71 of the
    // radius to the whole of it.
    return Vec2(std::cos(angle), std::sin(angle)) * radius * std::sqrt(Draw({0.5f, 1}));
  });
}

void AnimExploseConfig::Launch(Ref<Node> unit, int index) {
  unit->SetScale(Draw(scale));
  Tween::LocalMove(unit, points[index], Draw(exploseDuration)).Ease(exploseEase).OnComplete(this, [this, unit] {
    FlyToTarget(unit, Draw(flyDuration));
  });
}

}  // namespace kivra
