#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "playerdata/remotedata/own_records.h"

namespace kivra {
class BaseUserData;
}

namespace kivra::remotedata {

/// A number of the player's document that play on every device adds to and takes from, such as a balance. The merge
/// adds what this device changed since it last saw the cloud's value to whatever the cloud holds, so that no device's
/// change undoes another's.
struct Sum {
  /// The field's path, with "*" for each id: "Items.*.Amount".
  std::string_view path;
  /// Whether a fraction cannot be right.
  bool whole = true;
  /// Below it, a value cannot be right.
  double lowest = 0;
  /// Whether a new period, such as a refill or a new day, starts it over.
  bool renews = false;
};

/// Every sum of the player's document, once. Of the stats, only those that their content flags as `amount` are sums,
/// each held to its own range and kind.
std::span<const Sum> Sums();
/// The line of `Sums()` for the field at `path` ("Currencies.11"), or nothing where that is no sum.
const Sum* FindSum(std::string_view path);

/// What content says of one entry of a sum, where the table leaves it open: this build's limit, and a stat's own range
/// and kind.
struct SumLimits {
  /// What play on this device adds up to. A value beyond it that another build left is kept as it is.
  double highest = std::numeric_limits<double>::infinity();
  std::optional<double> lowest;
  std::optional<bool> whole;
};

/// What this build makes of a stored value of a sum.
enum class SumReading {
  kMissing,
  /// Negative, a fraction for a whole number, not a number: refused, and the device's own value is sent again.
  kCannotBeRight,
  /// Above what play on this device adds up to: a newer build's, kept as the cloud has it.
  kBeyondLimit,
  kFits,
};
SumReading ReadSum(const Sum& sum, const SumLimits& limits, std::optional<double> stored);
/// Why `stored` cannot be right, for the log.
std::string WhyWrong(const Sum& sum, const SumLimits& limits, double stored);

/// A sum among the changes that this device kept unsent, which every save of a document keeps first: its value there
/// is the device's latest, and the parcel tells what the cloud held when the device last knew it.
struct KeptSum {
  enum class Case {
    /// No other device has changed it since: the value read is the kept one, about to be sent again.
    kStands,
    /// The cloud holds a value that this device sent.
    kArrived,
    /// The value that this device sent last may have arrived and most likely did; one known to be lost is not kept.
    kMayHaveArrived,
    /// Only the value that the device had seen when it kept the change.
    kBase,
    /// A write that carried it arrived, though these changes may not tell of that write: the cloud holds it.
    kLanded,
  };
  Case what;
  /// The value kept.
  double mine;
  /// What the cloud held, for `kMayHaveArrived` and `kBase`.
  double since = 0;
  /// The device's own value when the change was kept, where the parcel tells: play since then, which reached no parcel
  /// (as on a start without the cloud), is this device's change as well.
  std::optional<double> own;
};

/// This device's change to a sum: its latest value less the last value of the cloud's that it knows of, from one pair
/// that was saved together:
/// - where there is a kept change (`kept`): none where a write that carried it has arrived, else the change, less the
///   value read (`stored`) where the change stands or the cloud holds a value this
///   device sent, else less the value it sent last, else less the value it had seen when it kept the change; and in
///   either case what the device changed since it kept it: the document's own value (`mine`) less the kept own one;
/// - without one, the document's own value less what it last saw there (`seen`), saved with it: the unsent changes
///   were lost, or the device played where it could not keep them;
/// - with neither, none: a device that never saw the cloud's value has changed nothing of it.
double ThisDevicesChange(double mine, double stored, const std::optional<KeptSum>& kept, std::optional<double> seen);

/// `stored` plus `change`, never below `lowest`. This device's own adding stops at `highest`, this build's limit,
/// but a value beyond it that the cloud holds stays as high as that.
double AddChange(double stored, double change, double lowest, double highest);

/// A run's mark or a change's number, as the document or a save holds it; nothing for anything else.
std::optional<std::int64_t> MarkIn(const Json& value);

/// `value` as the kind of number that `like` is.
Json NumberLike(const Json& like, double value);
/// The number `value`, or 0 where it is none.
double NumberOr0(const Json& value);
/// `to`, with each number inside it put at the same number of `base` moved on by what it added to `from`'s.
Json MovedOnFrom(const Json& base, const Json& to, const Json& from);

/// The run that made a change, and the number that its count gave the change: a document whose note of that run, its
/// own or one that a later run made as it carried the change on, is past the number holds the change.
struct Origin {
  std::string run;
  std::int64_t number = 0;
};

/// One part of a kept change at one path, of the run that made it: what the path held once that part was made. The
/// parts of several runs at one path stay apart, so that each counts once, whichever copy of it arrives first.
struct CarriedPart {
  Origin origin;
  Json value;
  /// Where inside the change's path the part was made ("Amount" of a change at "Items.5"), with `value` there; empty
  /// where it was made at the path itself.
  std::string at;
};

/// What this device last saw the cloud hold of each of the sums of one document, by path. The document saves it in
/// its own file with the sums, so that no single loss parts a sum from its base.
class SeenSums {
 public:
  explicit SeenSums(BaseUserData& owner);

  std::optional<double> At(std::string_view path) const;
  /// Notes `value` as seen at `path`, and marks the document for saving where that changes what it holds. Answers
  /// whether it did.
  bool See(std::string_view path, double value);
  /// Notes that the write `id` ("<run>#<mark>"), about to leave, carries this device's `value` to `path`. Saved with
  /// the sum before the write leaves, it tells the next start what this device saw there should the write have arrived,
  /// even when the unsent changes, and with them the name under which the device notes its writes, were lost.
  void Expect(std::string_view id, std::string_view path, double value);
  /// Forgets what the write `id` carried: it did not arrive, or what it carried has been seen.
  void Forget(std::string_view id);
  /// Settles the writes expected at the paths that begin with `prefix`, all of earlier runs: where `noted`, the
  /// document's note of each run's latest mark, or `carried`, what another run noted of it as it carried its changes
  /// on, is at or past a write's, that write or a later one carrying the same changes arrived, and what the latest of
  /// them carried to a path is seen there; the others never arrived.
  void Settle(std::string_view prefix, const Json& noted, const Json& carried);
  const Ref<BaseUserData>& Owner() const { return owner; }

  /// Saved beside the document's own fields. An entry that cannot be read is taken as never seen, and so is the whole
  /// where it is of another form.
  void Transfer(Archive& a);

 private:
  void Changed();

  Ref<BaseUserData> owner;
  OrderedMap<std::string, double> values;
  /// What each write that left carries to each sum, by the write's id, a space and the path.
  OrderedMap<std::string, double> expected;
};

}  // namespace kivra::remotedata
