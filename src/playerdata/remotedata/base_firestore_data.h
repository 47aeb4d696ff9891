#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/remotedata/base_remote_data.h"
#include "playerdata/remotedata/sums.h"
#include "sdk/cloud/document_store.h"
#include "sdk/cloud/document_values.h"

namespace kivra::remotedata {

class CloudOutbox;

/// What a queued write means for what the store holds at its path, chosen where the change is made.
class Meaning {
 public:
  enum class Kind {
    kChange,
    kValue,
    kUnion,
  };
  /// How a union meets the store: `stored` is what the store holds at the path, `mine` the device's own value and
  /// `before` what the store last took from this device there (null where it took nothing).
  using Merge = std::function<Json(const Json& stored, const Json& mine, const Json& before)>;

  /// A change of play: each sum inside it (`IsSum`) is added on top of what the store holds, as this device's change
  /// since the store last took its value, within the lowest and highest values of its merge; the rest is written as it
  /// stands. Made within the period whose deadline is at `period` (a buy of a shop's stock), it is not added where
  /// another device has begun a later period: it was made of the one before.
  static Meaning Change(std::string period = {}) { return {Kind::kChange, std::move(period)}; }
  /// Written as it stands, under the version check: a reset, a record made anew.
  static Meaning Value() { return {Kind::kValue}; }
  /// The value that begins a period, such as a refill or a new day. `period` is the path of its deadline
  /// ("Shops.502.NextRefreshTime"). Where another device has begun a later period than the one this device left, the
  /// value is not written: this device's later changes are added on top of the other's.
  static Meaning NewPeriod(std::string period) { return {Kind::kValue, std::move(period)}; }
  /// Claims, milestones, lists of what is done, a bought premium: merged with what the store holds, so that within
  /// the period whose deadline is at `period` (none: one that never ends) it never shrinks. By default a flag stays
  /// set, a list keeps every member of both, a map merges member by member and a sum inside is added on top; `merge`
  /// puts a document's own rule in place of that. Where another device has begun a later period, it is not written.
  static Meaning Union(std::string period = {}, Merge merge = {}) {
    return {Kind::kUnion, std::move(period), std::move(merge)};
  }
  /// Growth over time of a balance from the account's deadline `from` (an instant), by `due`, up to `cap`: it counts
  /// once for each deadline, however many devices grow from it, and what it adds is reckoned from what the store
  /// holds, not from what this device last saw there. `grew` is what the device's own balance gained by it; the rest
  /// of the balance's change is this device's own, added on top as a change is. The document notes the latest
  /// deadline grown from at `mark`, and at `unused` that deadline again with what the growth left of `due` (`from`
  /// and `left`), for the changes made before it that reach the store later (`MadeAt`). `then` is what the device's
  /// later changes added once it had grown (a spend that was made before the growth was queued): it comes after the
  /// fill.
  static Meaning Growth(std::string mark, std::string unused, Json from, double grew, double due, double cap,
                        double then = 0) {
    Meaning meaning{Kind::kChange};
    meaning.growth = {std::move(mark), std::move(from), grew, due, cap, std::move(unused), then};
    return meaning;
  }

  /// Marks the period further by `count`, the path of the number of periods begun since its deadline was set, or
  /// ever where it has none: a reset, a renewal, an activation or a removal each begins one. Of two periods of one
  /// deadline, the one of the higher count is the later, and a record that holds no count is at 0.
  Meaning Counted(std::string count) && {
    this->count = std::move(count);
    return std::move(*this);
  }

  /// Made at the moment `at` (an instant), of a balance that grows over time. The latest growth that the store took
  /// notes at `unused` the deadline that it grew from and what it left unused. A change made before that deadline came
  /// before that growth in play, so what it takes from the balance is drawn first on what the growth left unused, as
  /// if it had reached the store first.
  Meaning MadeAt(std::string unused, Json at) && {
    made = Made{std::move(unused), std::move(at)};
    return std::move(*this);
  }

  Kind kind = Kind::kChange;
  std::string period;
  Merge merge;
  std::string count;
  struct Grown {
    std::string mark;
    Json from;
    double grew = 0;
    double due = 0;
    double cap = 0;
    /// Empty for a growth that an earlier build kept, which notes nothing there.
    std::string unused;
    /// What this device's later changes at the path added once it had grown, such as a spend: kept with the growth
    /// through a quit, they come on top of the fill, not under it.
    double then = 0;
  };
  std::optional<Grown> growth;
  struct Made {
    std::string unused;
    Json at;
  };
  /// For a change of several made one after another, the moment of the first.
  std::optional<Made> made;
  /// The deadline at `period` and the count at `count` that the store held for this device when the write was made:
  /// for a write carried on from an earlier run, whose period the store's content of this run no longer tells.
  struct Left {
    Json deadline;
    Json count;
  };
  std::optional<Left> left;
};

/// Whether the period of the deadline `deadline` and count `count` begins after that of `since` and `sinceCount`: by
/// the deadline first (both instants, or both numbers such as a day), then by the count, where none counts as 0.
bool LaterPeriod(const Json& deadline, const Json& count, const Json& since, const Json& sinceCount);

/// A write's meaning as the unsent changes keep it. A document's own rule of a union is code: only that there was one
/// is kept, and the document gives it again (`BaseFirestoreData::MergeWith`).
struct KeptMeaning {
  Meaning meaning;
  bool ownMerge = false;

  Json Write() const;
  /// Nothing where `kept` is of another form, or of a kind that this build does not know: the write is then carried
  /// on as a change, as one that an earlier build kept.
  static std::optional<KeptMeaning> Read(const Json& kept);
};

/// A document of the document store, with the field updates that have yet to reach it.
///
/// A request copies its value, which is anything an `Archive` writes, and says what it means (`Meaning`). It replaces
/// earlier requests of the same meaning for its path and for the paths inside it, and a value replaces every one of
/// them; it is sent again and again until the store confirms it. The requests reach the store in the order they were
/// made, each on top of what those before it wrote.
class BaseFirestoreData : public BaseRemoteData {
 public:
  virtual void Fields(Archive& a) = 0;

  const sdk::DocumentReference& Document() const { return document; }
  /// Binds the record to a document that now holds `content`, at `version` where it is known.
  void SetDocument(sdk::DocumentReference reference, Json content, std::int64_t version = 0);
  /// Whether the stored document held a readable value at `path` ("InviteCount", "Items.5.Amount") when it was read.
  /// Where it did not, the record keeps its own default, which the documents that merge it must not take for the
  /// player's value.
  bool Holds(std::string_view path) const;
  /// Notes what was read of the document: `content`, all of it readable.
  void SetHeld(Json content) { held = std::move(content); }
  /// Whether the documents that merge the entries of `field`, a map by id, read each member apart, so that one that is
  /// missing or unreadable costs only itself. The entries of other fields are read whole.
  virtual bool MergesMemberByMember(std::string_view /*field*/) const { return false; }
  /// For a stored value that cannot be taken, which leaves the device's own: that is then written over it as it
  /// stands, since nothing can be added to it.
  void LogUnreadable(std::string_view path, std::string_view complaint) const;

  /// Notes what the changes that this device kept unsent tell of the sums, by path.
  void SetKept(OrderedMap<std::string, KeptSum> sums) { kept = std::move(sums); }
  /// Notes the earlier runs whose kept changes this record carries on, each with the mark that the first write to
  /// arrive notes for it.
  void SetCloses(OrderedMap<std::string, std::int64_t> runs) { closes = std::move(runs); }
  /// What the changes that this device kept unsent tell of the number at `path`, for a document that reckons a sum of
  /// its own from several stored numbers; null where they hold none there.
  const KeptSum* Kept(std::string_view path) const { return kept.Find(std::string(path)); }
  /// Keeps `seen` up to date with what reaches the store at the sums inside `field`.
  void TrackSums(std::string_view field, SeenSums& seen);
  /// Notes in `seen` the stored `value` of the sum at `path`, taken as it stands in place of a merge.
  void SeeSum(SeenSums& seen, std::string_view path, double value);
  /// Notes `start` in `seen` as what this device saw at `path` where it has seen nothing there yet: the value from
  /// which every device's record of a sum that never starts over began, so that what this device did before it first
  /// read the store is its change.
  void SeeStart(SeenSums& seen, std::string_view path, double start);

  /// The record's `stored` value at `path`, where the document held a readable one.
  template <class Value>
  std::optional<Value> Held(std::string_view path, const Value& stored) const {
    return Holds(path) ? std::optional(stored) : std::nullopt;
  }
  /// Takes the `stored` value, where the document held a readable one; else sends the device's `value` to `path`.
  template <class Value>
  void TakeOrSend(std::string_view path, const std::optional<Value>& stored, Value& value) {
    if (stored) {
      value = *stored;
    } else {
      AddRequest(Meaning::Value(), path, value);
    }
  }
  /// The same for the record's field at `path`, which is given the device's value where that is sent.
  template <class Value>
  void TakeOrSend(std::string_view path, Value& field, Value& value) {
    TakeOrSend(path, Held(path, field), value);
    field = value;
  }
  /// Sends each member of `entry`, the device's record at `path`, that the document did not hold readably.
  template <class Entry>
  void SendWhatIsNotHeld(std::string_view path, const Entry& entry) {
    const Json written = Archive::Write(entry);
    for (const auto& [name, value] : written.AsMap()) {
      std::string member = fmt::format("{}.{}", path, name);
      if (!Holds(member)) Queue(std::move(member), value, Meaning::Change());
    }
  }
  /// The merge of a sum (`Sums()`): the stored value plus this device's change since the last value of the cloud's
  /// that it knows of, which is sent where that is not what the document holds. A stored value that cannot be right
  /// is logged and the device's `value` is sent in its place, as where there is none (`stored` empty); one beyond
  /// this build's limit stays. What this device saw there is noted in `seen`, saved beside the sum.
  template <class Number>
  Number MergeSum(SeenSums& seen, std::string_view path, std::optional<Number> stored, Number value,
                  SumLimits limits = {}) {
    if constexpr (std::integral<Number>) {
      limits.highest = std::min(limits.highest, static_cast<double>(std::numeric_limits<Number>::max()));
      if (!limits.whole) limits.whole = true;
    }
    const std::optional<double> sum =
        Merged(seen, path, stored ? std::optional(static_cast<double>(*stored)) : std::nullopt, value, limits);
    const Number merged = sum ? static_cast<Number>(*sum) : value;
    if (!sum || merged != *stored) AddRequest(Meaning::Change(), path, merged);
    return merged;
  }
  template <class Value>
  void AddRequest(Meaning meaning, std::string_view field, const Value& value) {
    Queue(std::string(field), Archive::Write(value), std::move(meaning));
  }
  /// For the path "field.key"; the key is a text or an integer.
  template <class Key, class Value>
  void AddRequest(Meaning meaning, std::string_view field, const Key& entryKey, const Value& value) {
    AddRequest(std::move(meaning), fmt::format("{}.{}", field, entryKey), value);
  }
  /// One request for each entry, which leaves the field's other entries alone.
  template <class Key, class Value>
  void AddRequests(const Meaning& meaning, std::string_view field, const OrderedMap<Key, Value>& values) {
    for (const auto& [entryKey, value] : values) AddRequest(meaning, field, entryKey, value);
  }
  void AddRequests(const Meaning& meaning, const Json::Map& valuesByPath);
  /// Queues the changes that an earlier run kept unsent, each with the meaning that it was kept with (`meanings`, by
  /// path; a change where none was kept), and each change keeping the name and number of each run that made a part of
  /// it (`parts`, by path, the whole change last): whichever copy of a part reaches the store first, the note of its
  /// run there tells every other copy that it has arrived. A growth notes its deadline itself.
  void Carry(const Json::Map& valuesByPath, const OrderedMap<std::string, std::vector<CarriedPart>>& parts,
             const OrderedMap<std::string, KeptMeaning>& meanings = {});
  /// Gives `merge`, a document's own rule for its union at `path`, to a union there that an earlier run kept unsent.
  void MergeWith(std::string path, Meaning::Merge merge) { merges[std::move(path)] = std::move(merge); }
  /// Whether `content`, a document, notes that the change `origin` has reached it, whichever run's write carried it.
  static bool Notes(const Json& content, const Origin& origin);

  /// Sends the waiting requests as one write, without waiting for the answer. The write is made for the version of the
  /// document that this device last knew, and the store refuses it if another device has written since: the document
  /// is then read again and the write made anew on top of it, so that no write undoes another device's change. A sum is
  /// written as the stored value plus what this device added since its last write that arrived.
  void UploadData() override;
  void KeepUnsent() override;
  /// Whether changes wait to be sent, or are on their way.
  bool HasUnsent() const { return !requests.empty(); }
  /// Replaces the stored document with this record.
  Task<> UploadAll();

  /// The union of `Meaning::Union` for the device's `mine` at `path`, where the store holds `stored` and last took
  /// `before` from this device: a document's own rule may start from it.
  Json UnionOf(const std::string& path, const Json& stored, const Json& mine, const Json& before) const;

  /// Whether the number at `leaf` ("Currencies.11", "Items.5.Amount") is a sum that devices add to and take from.
  virtual bool IsSum(std::string_view /*leaf*/) const { return false; }
  /// Whether the text at `leaf` names the run that made a claim. The first claimant that the store takes stays: a
  /// change or a union never writes another over it, and only a value (a new period, a reset) clears it.
  virtual bool IsClaimant(std::string_view /*leaf*/) const { return false; }

  /// What the store is known to hold: what was read, with this device's writes that it took since.
  const Json& Stored() const { return confirmed; }
  /// The record that the store is known to hold at `path`, or nothing where it holds none that reads as one.
  template <class Record>
  std::optional<Record> StoredRecord(std::string_view path) const {
    const Json& stored = sdk::FieldAt(confirmed, path);
    if (!stored.IsMap()) return std::nullopt;
    Record record;
    try {
      Archive::Read(stored, record);
    } catch (const DataError&) {
      return std::nullopt;
    }
    return record;
  }
  /// The record that the store holds at `path`, where this device's value that begins a period there will not be
  /// written, since another device began a later one (`PeriodBegunElsewhere`); nothing otherwise.
  template <class Record>
  std::optional<Record> RecordOfAPeriodBegunElsewhere(std::string_view path) const {
    if (!PeriodBegunElsewhere(path)) return std::nullopt;
    return StoredRecord<Record>(path);
  }
  /// Whether a write waits to reach `path`, or inside it, or has left for it and is not settled yet.
  bool Sends(std::string_view path) const;
  /// Raised whenever more is known of what the store holds: a write of this device arrived, or the document was read.
  Signal<> onStoreKnown;
  /// Raised once a write of a growth at `path` has arrived, where the store now holds there what differs by `change`
  /// from the device's own value: another device grew from the same deadline first, the fill reached further than the
  /// device's own growth, or a growth carried on from an earlier run found either. The device takes it, with its
  /// later changes on top, as this record does for the writes that wait.
  Signal<const std::string&, double> onGrowthTaken;
  /// Whether a value that begins a period waits at `path`, and the store holds a later period there than the one that
  /// this device left, which another device began: the value will not be written. One that the store notes as come,
  /// carried by a copy of this data folder, began it here.
  bool PeriodBegunElsewhere(std::string_view path) const;
  /// Takes what the store holds at `path` for the device's own there, where another device began a later period than
  /// every write that waits at it or inside it: those are dropped, and the device's later changes there are reckoned
  /// from the stored value.
  void TakeStored(std::string_view path);
  /// The field of the document where each run notes the mark of its latest write, in the same commit as the write.
  static constexpr std::string_view kWritesField = "Writes";
  /// The field where a run that carried on an earlier run's kept changes notes, for that run, the number below which
  /// they all were: apart from the run's own note, which tells which of its writes arrived.
  static constexpr std::string_view kCarriedField = "Carried";
  /// The runs retired in the document, the earliest first: a later run of the data folder in which each ran has settled
  /// what it kept, and its notes in the two fields above are left only for a copy or a backup of that folder.
  static constexpr std::string_view kRetiredField = "Retired";
  /// How many later runs a retired run's notes outlive: once twice as many are retired, the notes of the earliest
  /// beyond this many go. A copy or a backup of a data folder that is put back after that may count again a change
  /// that it held unsent.
  static constexpr std::size_t kRetiredKept = 100;

 private:
  /// Writes made anew on one tick when other devices keep writing in between; the rest wait for the next tick.
  static constexpr int kAttemptsATick = 5;
  /// How many of this run's own kept changes at one path a later change there keeps apart until a write of this run
  /// arrives. A copy of the data folder taken before the earliest of them counts again what it carried on of this run.
  static constexpr std::ptrdiff_t kOwnPartsKept = 8;

  struct Request {
    std::string path;
    Json value;
    Meaning meaning;
    /// The number of this run's count that it was given when it was made: every write that leaves after it carries it.
    /// For a change carried on from an earlier run, that run's number.
    std::int64_t stamp;
    /// The earlier run that made it, for a change carried on; empty for this run's own.
    std::string run;
    /// The parts of earlier runs that a change holds, in the order they were made, before its own: a change at a path
    /// where one was carried on keeps that one apart, so that each part counts once, however its copies arrive.
    std::vector<CarriedPart> carried;
    /// A union carried on from an earlier run that merged by a document's own rule, which `merges` gives.
    bool ownMerge = false;
    /// Whether the unsent changes have kept it: a copy of the data folder taken since may carry it on under this run's
    /// name, so a change that replaces it keeps it apart as a part of this run.
    bool kept = false;
  };
  /// What the store took from this device at a request's path, with the parts of it that some run's write has
  /// already brought there: the request adds only the rest.
  struct Taken {
    Json value;
    /// Whether every part of the request is there.
    bool whole = false;
  };
  Taken TakenOf(const Request& request, const Json& before) const;
  /// The run that made `request` and the number it gave it: this run's own where it was made here.
  static Origin OriginOf(const Request& request);
  /// By path, the parts of each kept change that have not arrived, each with what it added: the unsent changes keep
  /// them so that the next start carries each on under its own run's name.
  Json::Map PartsToKeep() const;
  /// By path, the meaning of what is written there, for the unsent changes: a value among the requests at a path makes
  /// the whole field a value, a growth makes it a growth that keeps the changes after it apart, and otherwise the
  /// latest request tells.
  Json::Map MeaningsToKeep() const;
  /// What the requests, one after another, make of the store's content and of what it took from this device.
  struct Projection {
    Json stored;
    Json own;
    /// By path, what reaches the store, in order.
    Json::Map fields;
    /// For the unsent changes: what a growth left unused is neither drawn on nor noted, since the store that the
    /// changes reach after a restart is to tell.
    bool keeping = false;
  };
  /// A write that has left and whose fate is not known yet: a failed call does not tell, only a read of the store or a
  /// write that the store takes. Every one of them was made for the same version, so at most one of them can have been
  /// carried out.
  struct Attempt {
    /// Of this run's count: it carries every request stamped below it.
    std::int64_t mark;
    /// "<run>#<mark>", under which the documents expect what it carries to their sums.
    std::string id;
    /// As sent, with the device's own values of the requests it carried.
    Json::Map fields;
    Json::Map own;
    /// The data folder's earlier runs that it retires, or that are retired already.
    std::vector<std::string> retires;
    /// The paths of the growths that it carries.
    std::vector<std::string> grown;
  };

  void Queue(std::string path, Json value, Meaning meaning);
  static std::int64_t NextMark();
  /// The waiting requests and those in flight, in order, on top of what the store is known to hold.
  Projection Project(bool keeping = false) const;
  /// Adds what `request` writes to `projection`.
  void Project(const Request& request, Projection& projection) const;
  /// Puts back into `written`, a change or a union at `path`, each claimant that `stored` holds there.
  void KeepClaimants(const std::string& path, Json& written, const Json& stored) const;
  /// What a growth `request` writes on top of `projection`, whose deadline it notes there where it is the first
  /// to grow from it.
  Json GrownOnTop(const Request& request, const Meaning::Grown& growth, Projection& projection) const;
  /// `written`, what the change `request` writes at its path on top of `projection`, with what it takes from the
  /// stored number drawn first on what the store's latest growth left unused, where the change was made before that
  /// growth's deadline (`Meaning::MadeAt`).
  Json DrawnOnUnused(const Request& request, Json written, Projection& projection) const;
  /// `value`, the device's own at `path`, with each sum inside it as the stored value plus this device's change.
  Json OnTopOfStored(const std::string& path, const Json& value, const Json& stored, const Json& before) const;
  /// Whether another device has begun a later period than the one that this device left, by the deadline at
  /// `meaning.period` and then the count at `meaning.count`, and `request` begins none later still by the count: two
  /// devices that begin a period from the same one begin the same period, and one that begins two in a row is past the
  /// other's.
  static bool LaterPeriodElsewhere(const Request& request, const Projection& projection);
  /// The merged value of the sum at `path`, or nothing where the device's own must be sent.
  std::optional<double> Merged(SeenSums& seen, std::string_view path, std::optional<double> stored, double value,
                               const SumLimits& limits);
  Attempt Compose();
  /// Retires in `attempt` the data folder's earlier runs, and drops the notes of the earliest retired runs once there
  /// are more than twice as many as are kept.
  void Retire(Attempt& attempt, CloudOutbox& outbox) const;
  Task<> Send();
  /// Reads the document again after a refused write, or before a write when an earlier one's call failed, and settles
  /// the writes that left by what it holds. Answers false when it cannot be read.
  Task<bool> ReadAgain();
  void OnDelivered(const Attempt& attempt, std::int64_t newVersion);
  /// Notes, in the saves of the documents whose sums `attempt` carries, what it carries to each, before it leaves.
  void ExpectSums(const Attempt& attempt);
  /// Forgets, of the write `id`, what its sums expected: it did not arrive, or has been seen.
  void Forget(std::string id);
  /// Notes each sum inside `value`, the device's own that the store has taken in at `path`, as seen.
  void SeeSums(const std::string& path, const Json& value, std::vector<Ref<BaseUserData>>& changed);
  SeenSums* SeenFor(std::string_view path);
  /// Where a document notes what it saw at `path`: apart for each cloud document, since what one account's document
  /// held says nothing of another's after a sign-in.
  std::string SeenAt(std::string_view path) const;
  void OnUndelivered(std::string_view reason);

  sdk::DocumentReference document;
  /// What the store is known to hold, at `version` (0: not known).
  Json confirmed;
  std::int64_t version = 0;
  /// The device's own values that the store has taken in: a sum is written as the stored value plus the device's
  /// change since.
  Json own;
  Json held;
  /// By path, the limits of each sum as its merge gave them.
  OrderedMap<std::string, SumLimits> limitsOf;
  OrderedMap<std::string, KeptSum> kept;
  struct Tracker {
    std::string field;
    Ref<BaseUserData> owner;
    SeenSums* seen;
  };
  /// Where what reaches the store at each field's sums is noted.
  std::vector<Tracker> trackers;
  std::vector<Request> requests;
  std::vector<Attempt> unresolved;
  OrderedMap<std::string, std::int64_t> closes;
  OrderedMap<std::string, Meaning::Merge> merges;
  /// Paths whose stored values this device could not take, until it has written its own there.
  mutable std::set<std::string, std::less<>> unreadable;
  bool sending = false;
  bool failing = false;
};

}  // namespace kivra::remotedata
