#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/item.h"

/// An avatar of the item catalogue. The empty value has no `Detail`, and nothing else of it may be read.
struct AvatarDetail {
  /// The stat that holds an avatar's index.
  static constexpr int kAvatarIdx = 1938533265;

  int Id = 0;
  std::shared_ptr<kivra::ItemDetail> Detail;

  AvatarDetail() = default;
  explicit AvatarDetail(int id);
  explicit AvatarDetail(std::shared_ptr<kivra::ItemDetail> detail);

  const std::string& Name() const { return Detail->name; }
  const Sprite& Icon() const { return Detail->icon; }
  int InitAmount() const { return Detail->initAmount; }
  int Capacity() const { return Detail->capacity; }
  bool Active() const { return Detail->active; }
  Ref<Node> UIPrefab() const { return Detail->UITemplate(); }
  int AvatarIdx() const;

  /// In catalogue order.
  static const std::vector<AvatarDetail>& FindAll();
  static std::vector<AvatarDetail> FindAll(const std::function<bool(const AvatarDetail&)>& predicate);
  /// The empty value for an id that is no avatar's.
  static AvatarDetail Find(int id);

 private:
  static AppLocal<std::vector<AvatarDetail>> database;
};

/// An avatar that the player owns.
class Avatar final : public kivra::Item {
 public:
  static constexpr int kAvatarIdx = ::AvatarDetail::kAvatarIdx;

  const ::AvatarDetail& AvatarDetail() const;
  const std::string& Name() const { return AvatarDetail().Name(); }
  const Sprite& Icon() const { return AvatarDetail().Icon(); }
  int AvatarIdx() const { return AvatarDetail().AvatarIdx(); }

  static std::shared_ptr<Avatar> Find(int avatarId);
  static std::shared_ptr<Avatar> FindOrCreate(int avatarId);
  static kivra::Records<Avatar> FindAll();
  static kivra::Records<Avatar> FindAll(const std::function<bool(const Avatar&)>& predicate);

  /// The picture of the owned avatar with that index, or a silhouette when the player has none.
  static Sprite IconOf(int avatarIdx);
  /// The picture of the owned avatar with that index, or nothing when the player has none.
  static std::optional<Sprite> OwnedIconOf(int avatarIdx);
  /// The colour behind that avatar's face, for what belongs to its player.
  static Color ColorOf(int avatarIdx);

 private:
  mutable ::AvatarDetail cachedDetail;
};
