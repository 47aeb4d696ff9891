/*
 * Once the web view is ready, a test page is loaded whose buttons post a request by name to the
 * game. The game answers with the screen's size as text, and the page's listener writes it into
 * its response line. The handler is connected before the page is loaded, so that no early message
 * is missed.
 */
#include "ui/widgets/web_view_communication.h"

#include "engine/render/screen.h"

namespace {

// The data-message values are posted as they stand, so each has to match a string compared in
// OnMessage.
constexpr const char* kTestPage = R"html(<!DOCTYPE html>
<html>
<head><title>Web view test</title></head>
<body>
  <h1>Web view test</h1>
  <p>Press the buttons to get the width or height from the game.</p>
  <button data-message="GetDimensions">Get Dimensions</button>
  <button data-message="GetWidth">Get Width</button>
  <button data-message="GetHeight">Get Height</button>
  <p id="response">Waiting for the game's response...</p>
  <script>
    function post(request) {
      console.log("Sending to the game: " + request);
      window.hostBridge.postMessage(request);
    }
    function listen() {
      console.log("The bridge is ready");
      window.hostBridge.addEventListener("message", (event) => {
        console.log("Received from the game: " + event.data);
        document.getElementById("response").textContent = event.data;
      });
    }
    for (const button of document.querySelectorAll("button")) button.onclick = () => post(button.dataset.message);
    if (window.hostBridge) listen();
    else window.addEventListener("hostbridgeready", listen);
  </script>
</body>
</html>)html";

}  // namespace

Task<> WebViewCommunication::Start() {
  co_await webViewPrefab->WaitUntilInitialized();
  webViewPrefab->onMessage.Connect(this, &WebViewCommunication::OnMessage);
  webViewPrefab->LoadHtml(kTestPage);
}

void WebViewCommunication::OnMessage(const std::string& request) {
  Log::Info("Message received from JavaScript: {}", request);
  const Pixels size(Screen::Size());
  if (request == "GetDimensions") {
    // Doubled braces print as single ones, so 1080 by 1920 gives { "width": "1080", "height":
    // "1920" }, with the numbers as strings.
    Reply(request, "response", Format(R"({{ "width": "{0}", "height": "{1}" }})", size.x, size.y));
  } else if (request == "GetWidth") {
    Reply(request, "width", std::to_string(size.x));
  } else if (request == "GetHeight") {
    Reply(request, "height", std::to_string(size.y));
  } else {
    // No reply goes back, so the page keeps the text it had.
    Log::Warning("Unexpected message: {}", request);
  }
}

void WebViewCommunication::Reply(std::string_view request, std::string_view subject, const std::string& reply) {
  Log::Info("Processing {} request", request);
  Log::Info("Sending {} to JavaScript: {}", subject, reply);
  webViewPrefab->PostMessage(reply);
}
