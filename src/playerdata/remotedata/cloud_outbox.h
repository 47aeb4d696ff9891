#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "playerdata/local_data.h"
#include "playerdata/remotedata/sums.h"
#include "sdk/cloud/document_store.h"

namespace kivra::remotedata {

/// Changes that are saved on the device but have not reached the cloud. Cloud values win at the next start, so without
/// this a run that was killed, or ended offline, would be undone.
class CloudOutbox final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "CloudOutbox";
  static Ref<CloudOutbox> Ins() { return LocalData::Get<CloudOutbox>(); }

  /// Saves `changes` to a document that holds `base`, or `base` with the fields of one of `writes` (each an "id" and
  /// its "fields") that have left and may have been carried out, in place of those kept so far.
  void Keep(const sdk::DocumentReference& document, const Json& base, const Json::Map& changes,
            const Json::Array& writes);
  bool Contains(const sdk::DocumentReference& document) const { return parcels.contains(document.Path()); }
  /// The kept changes, each unless the document holds a value at its path that this device neither found there nor
  /// sent: another device has changed that field since, and its value wins there.
  Json::Map Unsent(const sdk::DocumentReference& document, const Json& content) const;
  /// For each number of the kept changes, by its path: what these changes tell of the last value of the cloud's there
  /// that this device knows of, from which its change to a sum is reckoned.
  OrderedMap<std::string, KeptSum> KeptSums(const sdk::DocumentReference& document, const Json& content) const;

  /// Whether this run found no save of the outbox: a new player's, or one whose copies were both lost. Each document
  /// then reckons what it changed of its sums from what it saw of them, saved with them.
  /// It stays so for each document until that has kept what it reckoned: a run killed before then leaves the next
  /// one to reckon it again.
  bool Lost(const sdk::DocumentReference& document) const {
    return lost && std::ranges::find(reckoned, document.Path()) == reckoned.end();
  }
  /// This device's name in the field of the document where each device notes its latest write.
  const std::string& Writer();

  void Fields(Archive& a) override { a("parcels", parcels)("writer", writer)("lost", lost)("reckoned", reckoned); }

 protected:
  void OnInit() override {
    BaseUserData::OnInit();
    lost = true;
  }

 private:
  struct Opened;

  /// Base and changes, packed, by the document's path.
  OrderedMap<std::string, std::string> parcels;
  std::string writer;
  bool lost = false;
  /// Since the save was lost, the documents that have kept what they reckoned of their sums from what they saw.
  std::vector<std::string> reckoned;
};

}  // namespace kivra::remotedata
