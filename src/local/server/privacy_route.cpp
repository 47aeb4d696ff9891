/*
 * Serves one constant HTML page for every GET path under the prefix, and exempts that prefix from
 * the key check, because a browser that opens the page has no key to send.
 */
#include "local/server/privacy_route.h"

#include "local/server/local_server.h"

namespace local {
namespace {

constexpr const char* kPage = R"(<!doctype html>
<title>Privacy policy</title>
<body style="max-width: 36em; margin: 4em auto; font: 20px/1.5 sans-serif; background: #1B1450; color: #E4E7FF">
<h1 style="color: #FFE58A">Privacy policy</h1>
<p>Test page: the game is serving it from this computer.</p>
<p>Advertisements, purchases and analytics are local stand-ins. What they record stays in the game's data folder.</p>
)";

}  // namespace

void AddPrivacyRoute(LocalServer& server) {
  // The status is left at its default, 200.
  server.RoutePrefix("GET", "/privacy/",
                     [](const Request&) { return Response{.contentType = "text/html", .body = kPage}; });
  server.MakePublic("/privacy/");
}

}  // namespace local
