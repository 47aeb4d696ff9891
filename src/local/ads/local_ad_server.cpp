/*
 * Gives test ads their timing and results: loads end after a short wait, and full-screen shows
 * take turns on one screen through `screenTaken`.
 */
#include "local/ads/local_ad_server.h"

#include "local/ads/ad_views.h"

namespace local {
namespace {

constexpr double kLoadSeconds = 0.1;

}  // namespace

Routine LocalAdServer::Load(Callback<bool> onDone) {
  co_await RealSeconds(kLoadSeconds);
  onDone(!noFill);
}

Routine LocalAdServer::Present(bool loaded, Showing showing) {
  co_await NextFrame();
  // Checked after the wait, so of two shows asked for in one frame the second finds the screen
  // taken and fails.
  if (!loaded || failShow || screenTaken) co_return showing.onFailed();

  screenTaken = true;
  const auto onClosed = [this, showing](bool watched) {
    screenTaken = false;
    if (watched && showing.rewarded) showing.onReward();
    showing.onClosed();
  };
  Use<AdViews>().ShowFullScreen(showing.rewarded, {this, onClosed});
  showing.onDisplayed();
}

Routine LocalAdServer::Later(Callback<> call) {
  co_await NextFrame();
  call();
}

void LocalAdServer::FetchAd(Node& holder) {
  // A failed load leaves the holder as it was.
  Load({holder, [&holder](bool filled) {
          if (filled) Use<AdViews>().FillHolder(holder);
        }});
}

}  // namespace local
