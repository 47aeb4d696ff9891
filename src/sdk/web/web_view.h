#pragma once

#include <string>

#include "engine/prelude.h"

namespace sdk {

/// A browser in its node's rectangle. The page's script reaches the game through `window.hostBridge`, which has
/// `postMessage` and "message" events; the window gets a "hostbridgeready" event when the bridge appears.
class WebView : public Component {
 public:
  /// With each text that the page posts.
  Signal<const std::string&> onMessage;

  /// Fails when the browser cannot start.
  virtual Task<> WaitUntilInitialized() = 0;
  virtual void LoadHtml(const std::string& html) = 0;
  virtual void PostMessage(const std::string& text) = 0;
};

}  // namespace sdk
