#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/local_data.h"
#include "playerdata/remotedata/own_records.h"
#include "playerdata/remotedata/sums.h"
#include "sdk/cloud/document_store.h"

namespace kivra::remotedata {

struct KeptMeaning;

/// Changes that are saved on the device but have not reached the cloud. Cloud values win at the next start, so without
/// this a run that was killed, or ended offline, would be undone.
class CloudOutbox final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "CloudOutbox";
  static Ref<CloudOutbox> Ins() { return LocalData::Get<CloudOutbox>(); }

  /// What is kept of one document: the changes that have not reached it, and the writes that have left carrying them.
  struct Parcel {
    /// What the document held when the changes were reckoned.
    Json base;
    /// The device's values, by path, each reckoned on top of `base`, and as they stand on the device.
    Json::Map changes, own;
    /// By path, the number of this run's count that the change was given when it was made; for a change carried on
    /// from an earlier run, that run's name with its number (`{"<run>": number}`).
    Json::Map stamps;
    /// Of earlier runs whose changes these carry on, what each of their names is to be noted as in the document.
    Json::Map closes;
    /// Each write that has left and may have been carried out: its "mark" and its "fields".
    Json::Array writes;
    /// By path, for a change that holds parts of earlier runs, each part that had not arrived in the order they were
    /// made, the change's own last: its "stamp" and what it added to each number ("change").
    Json::Map parts;
    /// The numbers among `changes` that are sums, each by its path.
    Json::Array sums;
    /// By path, what each of `changes` means (`KeptMeaning`); a plain change has none.
    Json::Map meanings;
  };
  /// Saves `parcel` for `document`, or forgets what was kept of it when it holds no changes.
  void Keep(const sdk::DocumentReference& document, const Parcel& parcel);
  bool Contains(const sdk::DocumentReference& document) const { return parcels.contains(document.Path()); }
  /// The kept changes, each unless the document holds a value at its path that this device neither found there nor
  /// sent: another device has changed that field since, and its value wins there.
  Json::Map Unsent(const sdk::DocumentReference& document, const Json& content) const;
  /// For each number of the kept changes, by its path: what these changes tell of the last value of the cloud's there
  /// that this device knows of, from which its change to a sum is reckoned.
  OrderedMap<std::string, KeptSum> KeptSums(const sdk::DocumentReference& document, const Json& content) const;

  /// Of the earlier runs whose kept changes this run carries on, the mark to note for each in the document, by the
  /// run's name: every change that those runs kept is then known to have arrived, on whichever device, or from
  /// whichever copy of the data folder, it is read again.
  OrderedMap<std::string, std::int64_t> Closes(const sdk::DocumentReference& document) const;
  /// By path, the parts of each change of `unsent` (what `Unsent` gave for `content`) that have not arrived, each with
  /// the run that made it and the number it gave it, to be carried on under them; the last is the whole change.
  OrderedMap<std::string, std::vector<CarriedPart>> Origins(const sdk::DocumentReference& document, const Json& content,
                                                            const Json::Map& unsent) const;

  /// By path, the meaning of each kept change that has one which this build can read.
  OrderedMap<std::string, KeptMeaning> Meanings(const sdk::DocumentReference& document) const;

  /// This run's name in the field of the document where each run notes its latest write (`Writes.<name>`). Each run
  /// takes a new one, so that a copy of the data folder, or a backup put back, never writes under the name of the run
  /// whose changes it holds.
  const std::string& Writer();
  /// The next number of this run's count, which numbers each change as it is made and each write as it leaves: a write
  /// carries every change made before it, so a document whose note of a run is past a change's number holds it.
  std::int64_t NextMark() { return ++marks; }

  /// Notes, before this run's first write to `document` leaves, that its notes there are this folder's: the folder's
  /// next run retires them once it has settled what this one kept.
  void Enlist(const sdk::DocumentReference& document);
  /// This folder's earlier runs whose notes in `document` no later run of it has retired yet: this run has read the
  /// document and carried on what they kept, so once one of its writes arrives there, none of this folder's saves
  /// needs their notes any more.
  std::vector<std::string> Earlier(const sdk::DocumentReference& document) const;
  /// A write that retired `runs` in `document` has arrived.
  void Retired(const sdk::DocumentReference& document, const std::vector<std::string>& runs);

  /// A member or an entry that cannot be read costs only itself.
  void Fields(Archive& a) override {
    ReadLeniently(a, "parcels", parcels);
    ReadLeniently(a, "writer", writer);
    ReadRuns(a);
  }

 private:
  struct Opened;
  /// Notes this run among the folder's runs for `document`, with the runs that the parcel of an earlier run names
  /// there. Answers whether that changed what is saved.
  bool Enlisted(const sdk::DocumentReference& document);
  /// A name of another form in a document's list costs only itself.
  void ReadRuns(Archive& a);

  /// Each document's `Parcel`, packed, by the document's path.
  OrderedMap<std::string, std::string> parcels;
  /// The name under which an earlier build noted the writes of the parcels that name no run of their own.
  std::string writer;
  /// By the document's path, the runs of this folder that may have noted writes there and that no later run of the
  /// folder has retired there yet, this run among them once it writes there.
  OrderedMap<std::string, std::vector<std::string>> runs;
  std::string run;
  std::int64_t marks = 0;
};

}  // namespace kivra::remotedata
