/*
 * Weighs who is playing, then the guest's progress against the cloud copy and the shelf, and
 * returns an outcome for the caller to carry out; it changes no data itself.
 */
#include "app/boot/hand_over_decision.h"

namespace app {

HandOverDecision DecideHandOver(const HandOverSources& sources) {
  switch (sources.playing) {
    case Playing::TheAccount: return {HandOverOutcome::PlaysOn};
    case Playing::AnotherAccount:
      return {sources.shelf == Shelf::Unreadable ? HandOverOutcome::SetsAsideLeavingTheShelf
                                                 : HandOverOutcome::SetsAside};
    case Playing::AGuest: break;
  }
  // A missing or unreadable copy is not counted here, so neither is written anew.
  const bool copyHoldsNothing = sources.copy == CloudCopy::Blank || sources.copy == CloudCopy::WithoutProgress;
  const bool shelfHasProgress = sources.shelf == Shelf::WithProgress;
  if (sources.guestHasProgress) {
    if (shelfHasProgress || sources.copy == CloudCopy::WithProgress) {
      return {HandOverOutcome::Asks, shelfHasProgress && copyHoldsNothing};
    }
    // An unreadable shelf was set aside, and the account's new progress takes its place.
    return {HandOverOutcome::GoesIn, copyHoldsNothing};
  }
  // Even a shelf without progress replaces a guest without any; otherwise the guest's documents go
  // in.
  if (sources.shelf == Shelf::WithProgress || sources.shelf == Shelf::WithoutProgress) {
    return {HandOverOutcome::GivesWay, shelfHasProgress && copyHoldsNothing};
  }
  return {HandOverOutcome::GoesIn};
}

}  // namespace app
