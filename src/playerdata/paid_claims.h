#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/prelude.h"

struct ConsumedRewards;

namespace kivra {

namespace remotedata {
class BaseFirestoreData;
}

/// What one claim gave the player, after the draws and the multiplier, so that it can be taken back.
struct Payment {
  /// By currency id.
  OrderedMap<int, int> currencies;
  /// By the player's item id.
  OrderedMap<int, int> items;
  /// By chest id.
  OrderedMap<int, int> chestKeys;
  /// By stat id, what it added to stats that are amounts. A stat that the grant set has no amount to take back, and
  /// another stat holds one value for every device, which a take-back would lower below what the other device paid.
  OrderedMap<int, double> stats;
  /// By quest id, what the quests counted of the claim and its payment: its completion, a gain that it paid, a chest
  /// that it opened (`ClaimCounts`).
  OrderedMap<int, std::int64_t> counts;
  /// What the claim added to a count of its owner's own, such as a quest's points for its group.
  int points = 0;

  /// What `granted` gave, or nothing.
  static Payment Of(const ConsumedRewards* granted);
  /// Takes it back as a spend of this device's, which the cloud copy adds on top of what it holds like any other, and
  /// saves the wallet, the inventory and the profile; the quests take their `counts` back (`ClaimCounts`), and no
  /// quest counts the take-back as a spend. Its `points` are the owner's to take back.
  void TakeBack() const;
  void Fields(Archive& a);
};

/// The quests' counts made while a claim is paid, so that a beaten claim takes them back with the rest: one is open
/// from before a claim's effects until its payment is noted, and the innermost open one hears each count, so that a
/// claim made within another's payment keeps its own.
class ClaimCounts {
 public:
  ClaimCounts();
  ~ClaimCounts();
  ClaimCounts(const ClaimCounts&) = delete;
  ClaimCounts& operator=(const ClaimCounts&) = delete;

  /// `paid`, with what was counted while this was open.
  Payment With(Payment paid) const;

  /// Notes a quest's count in the innermost open one, if any.
  static void Note(int questId, std::int64_t counted);
  /// While what a beaten claim paid is taken back: nothing that happens then is the player's action.
  static bool TakingBack();
  /// Raised with the counts of a beaten claim, by quest id, for the quests to take back.
  inline static AppLocal<Signal<const OrderedMap<int, std::int64_t>&>> onTakenBack;

 private:
  friend struct Payment;

  OrderedMap<int, std::int64_t> counted;
};

/// Of claims made on two devices, the first claimant that the cloud took stays: each that `stored` names goes into
/// `merged` over this device's.
template <typename Key>
void KeepStoredClaimants(const OrderedMap<Key, std::string>& stored, OrderedMap<Key, std::string>& merged) {
  for (const auto& [key, by] : stored) {
    if (!by.empty()) merged[key] = by;
  }
}

/// The claims that this device paid the moment they were made, until the store tells whose claim of the same reward
/// it took first. The cloud copy keeps a claim's claimant at a path of its own, and the first claimant that the store
/// takes stays there (`IsClaimant`). A claim that another run made first stands, but what it paid here is taken back,
/// so that across devices the reward is paid once.
class PaidClaims {
 public:
  /// A claim of this device that another run made first.
  struct Beaten {
    std::string path;
    std::string winner;
    Payment paid;
  };

  /// Notes this run's claim whose claimant the cloud copy keeps at `path`, and answers the name to keep there: this
  /// run's, or empty without a cloud copy, when nothing is noted.
  std::string Make(std::string path);
  /// Adds to what the claim noted at `path` paid.
  void Pay(const std::string& path, const Payment& paid);
  /// Settles the claims by what the store of `remote` is known to hold: one whose claimant there is this device's
  /// was paid here alone; one that another run made first is answered, to be taken back; one whose claimant the store
  /// lacks, with no write of this device on its way there, can no longer meet another's and stays paid.
  std::vector<Beaten> Settle(const remotedata::BaseFirestoreData& remote);
  /// Settles the claims as `Settle` does and, where any settled, in one joint save: takes back what each beaten claim
  /// paid here, hands it to `noteWinner` so that the owner shows whose claim it was, and then calls `save`.
  void SettleAndTakeBack(const remotedata::BaseFirestoreData* remote,
                         const std::function<void(const Beaten&)>& noteWinner, const std::function<void()>& save);
  std::size_t Size() const { return unsettled.size(); }

  /// An entry that cannot be read costs only itself.
  void Fields(Archive& a);

 private:
  struct Claim {
    std::string by;
    Payment paid;

    void Fields(Archive& a);
  };
  /// By the claimant's path.
  OrderedMap<std::string, Claim> unsettled;
};

}  // namespace kivra
