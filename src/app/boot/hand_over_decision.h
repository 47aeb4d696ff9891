#pragma once

namespace app {

/// Who plays on this device when an account signs in.
enum class Playing {
  /// Nobody yet, or the account that signs in.
  TheAccount,
  /// Another account, whose progress is its own wherever it goes.
  AnotherAccount,
  /// A guest, whose progress may go into the account.
  AGuest,
};

/// The account's cloud copy, as it was read.
enum class CloudCopy {
  Missing,
  /// All that a new copy holds: its first upload never arrived.
  Blank,
  Unreadable,
  WithoutProgress,
  WithProgress,
};

/// What the account left on this device's shelf when someone else signed in after it.
enum class Shelf {
  None,
  WithoutProgress,
  WithProgress,
  /// It cannot be listed: a link, a file or another user's folder is there. It is set aside, and never brought back.
  Unreadable,
};

/// Every source of the progress that may be played once the account has signed in.
struct HandOverSources {
  Playing playing = Playing::TheAccount;
  /// Judged by the same rule as the account's copy and shelf.
  bool guestHasProgress = false;
  CloudCopy copy = CloudCopy::Missing;
  Shelf shelf = Shelf::None;
};

enum class HandOverOutcome {
  /// The documents in play are already the account's.
  PlaysOn,
  /// The other account's progress goes to its shelf, and this account's comes back from its own.
  SetsAside,
  /// The same, but the account's shelf cannot be read: it is set aside, and the account starts from its copy.
  SetsAsideLeavingTheShelf,
  /// The guest's progress becomes the account's, merged with its cloud copy.
  GoesIn,
  /// The account's shelf comes back in place of the guest's progress, which had nothing to lose or was given up.
  GivesWay,
  /// Both sides have progress: the guest chooses between `GivesWay` and staying a guest.
  Asks,
};

struct HandOverDecision {
  HandOverOutcome outcome = HandOverOutcome::PlaysOn;
  /// The cloud copy holds nothing of the player's, and its values would replace the progress that goes into the
  /// account at the merge: it is written anew first, so that the device's progress fills it. For `Asks`, when the
  /// guest gives way.
  bool writesTheCopyAnew = false;
};

/// What becomes of each side's progress. Nothing is lost: a side without progress gives way without a word, and the
/// guest is asked only when both sides hold progress, be it in the cloud copy or on the shelf.
HandOverDecision DecideHandOver(const HandOverSources& sources);

}  // namespace app
