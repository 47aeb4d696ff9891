#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/prelude.h"

// The records nested in the player's cloud document. Their fields are named as they are stored, and the documents that
// own them fill them: `RemoteQuest{.Id = quest.DetailId(), .Claimed = quest.claimed}`.

namespace kivra::remotedata {

/// Records by id; the stored keys are the ids' decimal texts.
template <class Record>
using RemoteMap = OrderedMap<int, Record>;

/// An instant. It is stored in universal time, so devices in different time zones agree on it.
class Timestamp {
 public:
  Timestamp() = default;
  static Timestamp FromLocal(DateTime local);
  DateTime ToLocal() const;

  void Transfer(Archive& a) { a.Value(utc); }

 private:
  DateTime utc;
};

struct BaseRemoteEntity {};

struct RemoteArena {
  int Season = 0;
  int LeagueClaim = -1;
  bool Premium = false;
  int Level = 0;
  int Exp = 0;
  Timestamp NextRefreshTime{};
  std::vector<int> Claims{};
  std::vector<int> PremiumClaims{};
  /// By level, the run whose claim of its reward on each side the store took first.
  OrderedMap<int, std::string> ClaimedBy{};
  OrderedMap<int, std::string> PremiumClaimedBy{};
  /// The run whose claim of the league's reward the store took first.
  std::string LeagueClaimedBy;
  /// By its number in the season, from 1, the run whose claim of a final reward the store took first.
  OrderedMap<int, std::string> FinalClaimedBy{};

  void Fields(Archive& a);
};

struct RemoteShopItem {
  int Id = 0;
  int Quantity = 0;
  int ContentId = 0;

  void Fields(Archive& a);
};

struct RemoteShop {
  int Id = 0;
  Timestamp NextRefreshTime{};
  /// By detail id.
  RemoteMap<RemoteShopItem> ShopItems{};
  int LayerId = -1;

  void Fields(Archive& a);
};

struct RewardOnlineRewardData {
  int Id = 0;
  int RewardId = 0;
  bool Claimed = false;
  /// The run whose claim the store took first.
  std::string ClaimedBy;

  void Fields(Archive& a);
};

struct RemoteOnlineReward {
  int LayerId = 0;
  Timestamp NextRefreshTime = Timestamp::FromLocal(Calendar::Today());
  RemoteMap<RewardOnlineRewardData> Datas{};
  int DurationTime = 0;

  void Fields(Archive& a);
};

struct RemoteProgressGroup {
  int Id = 0;
  bool PremiumUnlocked = false;
  std::vector<int> CanClaims{};
  std::vector<int> Claimeds{};
  std::vector<int> PremiumCanClaims{};
  std::vector<int> PremiumClaimeds{};
  /// By the milestone and how often it has been claimed ("10-1"), the run whose claim on each side the store took
  /// first.
  OrderedMap<std::string, std::string> ClaimedBy{};
  OrderedMap<std::string, std::string> PremiumClaimedBy{};
  /// The track's resets: what was reached or claimed before the latest one is no part of it.
  int Period = 0;

  void Fields(Archive& a);
};

struct RemoteQuest {
  /// The quest's detail id.
  int Id = 0;
  bool Claimed = false;
  std::int64_t Progress = 0;
  /// The run whose claim the store took first; empty while unclaimed, or claimed by a build that did not say.
  std::string ClaimedBy;

  void Fields(Archive& a);
};

struct RemoteQuestGroup {
  int Id = 0;
  bool Completed = false;
  int Point = 0;
  int LayerId = 0;
  Timestamp NextRefreshTime{};
  std::vector<int> PointClaimeds{};
  std::vector<int> RemovedQuests{};
  /// By detail id.
  RemoteMap<RemoteQuest> Quests{};
  bool Removed = false;
  /// The periods begun since the deadline was set: a renewal on completion, an activation, a removal.
  int Period = 0;
  /// By milestone, the run whose claim of it the store took first.
  OrderedMap<int, std::string> PointClaimedBy{};

  void Fields(Archive& a);
};

struct RemoteItem {
  int Id = 0;
  int DetailId = 0;
  std::int64_t Amount = 0;
  bool Locked = false;
  /// By the stat id's decimal text.
  OrderedMap<std::string, int> Stats{};

  void Fields(Archive& a);
};

struct RemoteChestKey {
  int ChestId = 0;
  int Amount = 0;

  void Fields(Archive& a);
};

struct RemoteInStorePackage {
  /// The package's detail id.
  int Id = 0;
  bool Active = false;
  int Quantity = 0;
  int PurchaseCount = 0;
  Timestamp PromotionEndTime{};

  void Fields(Archive& a);
};

struct RemoteStore {
  int Id = 0;
  int LayerId = -1;
  Timestamp NextRefreshTime{};
  /// By detail id.
  RemoteMap<RemoteInStorePackage> Packages{};

  void Fields(Archive& a);
};

}  // namespace kivra::remotedata
