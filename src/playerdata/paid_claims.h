#pragma once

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
  /// What the claim added to a count of its owner's own, such as a quest's points for its group.
  int points = 0;

  /// What `granted` gave, or nothing. A stat that the grant set is not among it: it has no amount to take back.
  static Payment Of(const ConsumedRewards* granted);
  /// Takes it back as a spend of this device's, which the cloud copy adds on top of what it holds like any other, and
  /// saves the wallet and the inventory. Its `points` are the owner's to take back.
  void TakeBack() const;
  void Fields(Archive& a);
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
