#pragma once

#include <string>

#include "sdk/web/web_view.h"

/// Loads a test page into a web view, and answers its questions about the size of the screen.
class WebViewCommunication : public Component {
 public:
  Ref<sdk::WebView> webViewPrefab;

  void OnFirstFrame() override { Start(); }

 private:
  Task<> Start();
  void OnMessage(const std::string& request);
  void Reply(std::string_view request, std::string_view subject, const std::string& reply);
};
