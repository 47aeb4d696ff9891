/*
 * Looks up avatars in the item catalogue and in the player's inventory, and finds the picture and
 * colour for an avatar index. AvatarDetail wraps a catalogue entry and Avatar an owned item, which
 * reaches its entry through a cached AvatarDetail. An avatar's item id and its index are different
 * numbers: Find takes the id, while IconOf, OwnedIconOf and ColorOf take the index, which is a
 * stat of the entry.
 */
#include "game/shell/data/avatar.h"

#include <array>

#include "definitions/items/item_asset.h"
#include "game/shell/data/player_save_data.h"
#include "playerdata/user_inventory.h"
#include "ui/kit/kit.h"

using namespace kivra;

namespace {

/// The backgrounds of the pictures in assets/art/avatars.
constexpr std::array<std::uint32_t, PlayerSaveData::kAvatarCount> kColors{
    0x3FC1C9, 0xFFC93C, 0xFF8FB1, 0x7C6CF2, 0x4DA3FF, 0xFF9A4D, 0x59D499, 0xC77DFF,
    0x6FD3FF, 0xF76C8A, 0xA5D94F, 0x5470F0, 0xFFB37A, 0x2FB59B, 0xE86FD0};

}  // namespace

AppLocal<std::vector<AvatarDetail>> AvatarDetail::database;

AvatarDetail::AvatarDetail(int id) : Id(id), Detail(ItemAsset::Require().Find(id)) {}

// Id is declared before Detail, so the id is read before the pointer is moved from. Swapping the
// two members would break this.
AvatarDetail::AvatarDetail(std::shared_ptr<ItemDetail> detail) : Id(detail->id), Detail(std::move(detail)) {}

int AvatarDetail::AvatarIdx() const { return Detail->Stat(kAvatarIdx)->value.AsInt(); }

const std::vector<AvatarDetail>& AvatarDetail::FindAll() {
  // The catalogue is read on first use and kept. An empty result is not remembered, so the next
  // call looks again.
  if (database->empty()) {
    for (const auto& detail : ItemAsset::Require().FindByDefinition("Avatar")) database->emplace_back(detail);
  }
  return *database;
}

std::vector<AvatarDetail> AvatarDetail::FindAll(const std::function<bool(const AvatarDetail&)>& predicate) {
  // A copy, so that filtering leaves the shared list whole.
  std::vector<AvatarDetail> found = FindAll();
  std::erase_if(found, std::not_fn(predicate));
  return found;
}

AvatarDetail AvatarDetail::Find(int id) {
  const auto found = std::ranges::find(FindAll(), id, &AvatarDetail::Id);
  return found == FindAll().end() ? AvatarDetail() : *found;
}

const AvatarDetail& Avatar::AvatarDetail() const {
  // Id 0 marks a detail that has not been looked up yet. The leading :: names the type, which the
  // method of the same name hides here.
  if (cachedDetail.Id == 0) cachedDetail = ::AvatarDetail(Detail());
  return cachedDetail;
}

std::shared_ptr<Avatar> Avatar::Find(int avatarId) { return UserInventory::Find<Avatar>(avatarId); }

std::shared_ptr<Avatar> Avatar::FindOrCreate(int avatarId) { return UserInventory::FindOrCreate<Avatar>(avatarId); }

// When the inventory gives no records at all, callers get an empty set and need no check of their
// own.
Records<Avatar> Avatar::FindAll() { return UserInventory::FindAll<Avatar>().value_or(Records<Avatar>()); }

Records<Avatar> Avatar::FindAll(const std::function<bool(const Avatar&)>& predicate) {
  return UserInventory::FindAll<Avatar>(predicate).value_or(Records<Avatar>());
}

Sprite Avatar::IconOf(int avatarIdx) { return OwnedIconOf(avatarIdx).value_or(kit::Art("glyph_user")); }

std::optional<Sprite> Avatar::OwnedIconOf(int avatarIdx) {
  const Records<Avatar> owned = FindAll([=](const Avatar& each) { return each.AvatarIdx() == avatarIdx; });
  if (owned.empty()) return std::nullopt;
  // If several owned avatars share the index, the first one supplies the picture.
  return owned.front()->Icon();
}

Color Avatar::ColorOf(int avatarIdx) {
  // Indices start at 0, so -1 or one past the last colour falls back to the rim colour instead of
  // reading outside the table.
  return avatarIdx >= 0 && avatarIdx < std::ssize(kColors) ? Color::Hex(kColors[avatarIdx]) : kit::kRim;
}
