#include "engine/net/http.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <set>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/net/courier.h"
#include "engine/net/url.h"
#include "engine/time/calendar.h"
#include "engine/time/time.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// How long stepped mode holds up a frame for one request. After that the request goes on as it would in real time.
constexpr auto kSteppedPatience = 10s;
// At quit: how long requests have to leave, and then to be answered.
constexpr auto kTimeToLeave = 400ms;
constexpr auto kTimeToAnswer = 50ms;

struct Routing {
  std::map<std::string, std::string> addressOfHost;
  std::map<std::string, std::string> keyOfAddress;
  std::set<std::string> silentPrefixes;
  bool reachable = true;

  /// The key of the server whose own origin `url` names: its scheme, address and port exactly, followed by nothing but
  /// a path, so that "http://127.0.0.1:4711@elsewhere/" and "http://127.0.0.1:47110/" get none.
  const std::string* KeyFor(std::string_view url) const {
    for (const auto& [address, key] : keyOfAddress) {
      const std::string origin = "http://" + address;
      const std::string_view rest = url.substr(std::min(origin.size(), url.size()));
      if (url.starts_with(origin) && (rest.empty() || rest.find_first_of("/?#") == 0)) return &key;
    }
    return nullptr;
  }

  /// Maps the host of `request` and adds the headers that its address asks for.
  void Address(HttpRequest& request) const {
    if (addressOfHost.contains(Url::Parse(request.url).host)) {
      request.headers[std::string(Http::kClockHeader)] = Calendar::UtcNow().ToString();
      request.url = Http::Resolve(request.url);
    }
    if (const std::string* key = KeyFor(request.url)) request.headers[std::string(Http::kKeyHeader)] = *key;
  }

  bool IsSilent(std::string_view url) const {
    return std::ranges::any_of(silentPrefixes, [&](const std::string& prefix) { return url.starts_with(prefix); });
  }
};

AppLocal<Routing> routing;

/// The requests under way, oldest first. Made at the first one, because starting curl takes a few milliseconds.
class Client {
 public:
  Task<HttpResponse> Send(HttpRequest request) {
    std::string url = request.url;
    const double deadline = request.timeoutSeconds > 0 ? Time::Real() + request.timeoutSeconds : HUGE_VAL;
    routing->Address(request);
    Call& call = calls.emplace_back(std::move(request), std::move(url), deadline);
    if (!routing->reachable) call.transfer->Abort("The network is not reachable");
    return call.answer.GetTask();
  }

  void Poll() {
    if (calls.empty()) return;
    StartAll();

    // Waiters may send again, so the finished calls leave the list before any is answered.
    std::list<Call> finished;
    for (auto next = calls.begin(); next != calls.end();) {
      const auto call = next++;
      if (Time::Real() >= call->deadline) Abort(*call, "The request timed out");
      if (call->transfer->IsFinished()) finished.splice(finished.end(), calls, call);
    }
    for (Call& call : finished) call.answer.Resolve(call.transfer->TakeResponse());
  }

  void Flush() {
    StartAll();
    const auto holdsForAll = [this](bool (Transfer::*test)() const) {
      return [this, test] {
        return std::ranges::all_of(calls, [test](const Call& call) { return (*call.transfer.*test)(); });
      };
    };
    courier.WaitUntil(kTimeToLeave, holdsForAll(&Transfer::HasLeft));
    courier.WaitUntil(kTimeToAnswer, holdsForAll(&Transfer::IsFinished));
  }

 private:
  struct Call {
    Call(HttpRequest request, std::string url, double deadline)
        : transfer(std::make_shared<Transfer>(std::move(request))), url(std::move(url)), deadline(deadline) {}

    /// Shared with the courier while it carries it.
    std::shared_ptr<Transfer> transfer;
    bool handedOver = false;
    /// Before its host was mapped.
    std::string url;
    double deadline;
    bool mayHoldUpFrame = Application::Current().Options().stepped;
    TaskSource<HttpResponse> answer;
  };

  /// In stepped mode each call ends before the next starts, so a server always sees them in the same order.
  void StartAll() {
    for (Call& call : calls) {
      if (!std::exchange(call.handedOver, true)) courier.Carry(call.transfer);
      if (!routing->IsSilent(call.url) && std::exchange(call.mayHoldUpFrame, false)) {
        courier.WaitUntil(kSteppedPatience, [&] { return call.transfer->IsFinished(); });
      }
    }
  }

  void Abort(Call& call, std::string reason) {
    call.transfer->Abort(std::move(reason));
    courier.Wake();
  }

  std::list<Call> calls;
  /// Last, so that it stops before the calls go.
  Courier courier;
};

HttpRequest Post(std::string url, std::string contentType, std::string body) {
  return {.method = "POST",
          .url = std::move(url),
          .headers = {{"Content-Type", std::move(contentType)}},
          .body = std::move(body)};
}

}  // namespace

HttpRequest HttpRequest::Get(std::string url) { return {.url = std::move(url)}; }

HttpRequest HttpRequest::PostForm(std::string url, const Form& form) {
  return Post(std::move(url), "application/x-www-form-urlencoded", form.Encode());
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
  return Post(std::move(url), "application/json", std::move(json));
}

Task<HttpResponse> Http::Send(HttpRequest request) { return Service<Client>().Send(std::move(request)); }

Task<HttpResponse> Http::Get(std::string url) { return Send(HttpRequest::Get(std::move(url))); }

void Http::MapHost(std::string host, std::string address, std::string key) {
  if (key.empty()) {
    routing->keyOfAddress.erase(address);
  } else {
    routing->keyOfAddress[address] = std::move(key);
  }
  routing->addressOfHost[std::move(host)] = std::move(address);
}

std::string Http::Resolve(std::string_view url) {
  const Url parts = Url::Parse(url);
  const auto mapped = routing->addressOfHost.find(parts.host);
  if (mapped == routing->addressOfHost.end()) return std::string(url);
  return fmt::format("{}://{}{}", parts.scheme, mapped->second, parts.rest);
}

HttpHeaders Http::HeadersFor(std::string_view url) {
  HttpRequest request{.url = std::string(url)};
  routing->Address(request);
  return request.headers;
}

void Http::ExpectSilence(const std::string& urlPrefix, bool silent) {
  if (silent) {
    routing->silentPrefixes.insert(urlPrefix);
  } else {
    routing->silentPrefixes.erase(urlPrefix);
  }
}

void Http::Poll() {
  if (Client* client = TryUse<Client>()) client->Poll();
}

void Http::Flush() {
  if (Client* client = TryUse<Client>()) client->Flush();
}

bool Network::IsReachable() { return routing->reachable; }

void Network::SetReachable(bool reachable) { routing->reachable = reachable; }

}  // namespace engine
