#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "playerdata/remotedata/base_firestore_data.h"
#include "playerdata/remotedata/remote_entities.h"

namespace kivra::remotedata {

/// The player's cloud document. Its fields are named as they are stored; an absent one was never written, which is not
/// the same as an empty one. Setting a field sends nothing: queue it with `AddRequest`.
class FirestoreUserData final : public BaseFirestoreData {
 public:
  /// Both by the id's decimal text.
  using Numbers = OrderedMap<std::string, double>;
  using Texts = OrderedMap<std::string, std::string>;

  std::string ProfileId;
  int LoginDay = 0;
  std::optional<std::vector<int>> TutorialPlayeds;
  std::optional<Numbers> Currencies = Numbers();
  std::optional<Numbers> Stats = Numbers();
  std::optional<Texts> Attributes = Texts();
  std::optional<RemoteMap<RemoteProgressGroup>> Progresses;
  std::optional<RemoteMap<RemoteQuestGroup>> QuestGroups;
  std::optional<RemoteMap<RemoteStore>> Stores;
  std::optional<RemoteMap<RemoteShop>> Shops;
  std::optional<RemoteMap<RemoteItem>> Items;
  std::optional<RemoteMap<RemoteChestKey>> ChestKeys;
  std::optional<RemoteOnlineReward> OnlineReward;
  std::optional<RemoteArena> Arena;
  int TotalPurchase = 0;
  std::optional<std::string> InviteLink;
  int InviteCount = 0;
  std::optional<std::vector<int>> InviteRewardIds;

  void Fields(Archive& a) override;
  /// The items, the chest keys and the store's packages.
  bool MergesMemberByMember(std::string_view field) const override;
  /// The sums of `Sums()`; of the stats, those that `amountStats` names.
  bool IsSum(std::string_view leaf) const override;
  /// A member whose name ends in "ClaimedBy", or a member of a map so named: "QuestGroups.4.Quests.41.ClaimedBy",
  /// "Arena.PremiumClaimedBy.3".
  bool IsClaimant(std::string_view leaf) const override;
  /// The ids of the stats that play adds to and takes from, which the profile document names.
  std::set<std::string> amountStats;

  std::string ToString() const;
  /// "[1,2.5][4,3]"
  template <class Key, class Value>
  static std::string ToString(const OrderedMap<Key, Value>& map) {
    std::string text;
    for (const auto& [entryKey, value] : map) text += fmt::format("[{0},{1}]", entryKey, value);
    return text;
  }
};

}  // namespace kivra::remotedata
