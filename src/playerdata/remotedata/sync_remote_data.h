#pragma once

#include <string>
#include <vector>

#include "core/boot/boot_step.h"

namespace kivra {

/// With cloud storage on, reads or creates the player's cloud document and has the mirrored documents merge it or fill
/// it. It keeps trying until that succeeds: playing on without it would be undone by the next merge.
class SyncRemoteData final : public BootStep {
 public:
  static constexpr const char* kDefaultCollection = "Users";

  std::string userCollectionName = kDefaultCollection;

  /// Adds documents to be mirrored; they merge in this order.
  template <class... Documents>
  void Mirror() {
    (relayCreators.push_back([] { Documents::Ins()->CreateRemoteUpdater(); }), ...);
  }

  std::string ToString() const override { return "Sync Remote Data"; }

 private:
  void OnStep() override;
  Task<> Synchronise();
  Task<bool> TrySynchronise();

  std::vector<void (*)()> relayCreators;
};

}  // namespace kivra
