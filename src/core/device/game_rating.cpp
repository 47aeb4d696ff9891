/*
 * Runs the review flow as a coroutine: without a ticket it stops, and the store page opens only
 * after a launch that reports true.
 */
#include "core/device/game_rating.h"

#include "core/device/application_ext.h"
#include "sdk/device/app_store.h"

Routine GameRating::Show_Internal() {
  sdk::ReviewManager& reviewManager = Use<sdk::ReviewManager>();
  const std::optional<std::string> ticket = co_await reviewManager.RequestReviewFlow();
  if (!ticket) co_return;
  if (co_await reviewManager.LaunchReviewFlow(*ticket)) ApplicationExt::OpenStoreReview();
}
