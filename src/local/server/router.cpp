/*
 * Turns a request into a response from tables of handlers, conditions and public prefixes. Answer
 * lets the condition of the path hold back, fail or pass the request, then looks up a handler and
 * runs it. The tables share one mutex, and the private lookups count on their caller to hold it.
 * Where several prefixes match a path, the longest wins.
 */
#include "local/server/router.h"

namespace local {
namespace {

using Condition = LocalServer::Condition;

// With "/a" and "/a/b" stored, the path "/a/b/c" meets "/a/b" first, coming from the back. The
// match is by characters alone, so "/a" also covers "/ab". The result points into the map and
// holds only while the caller keeps the mutex.
template <class Value>
const Value* ByLongestPrefix(const std::map<std::string, Value>& values, const std::string& path) {
  // A prefix sorts before everything that extends it.
  for (auto entry = values.rbegin(); entry != values.rend(); ++entry) {
    if (path.starts_with(entry->first)) return &entry->second;
  }
  return nullptr;
}

}  // namespace

void Router::Add(std::string method, std::string path, LocalServer::Handler handler) {
  const std::scoped_lock lock(mutex);
  routes[std::move(method)][std::move(path)] = std::move(handler);
}

void Router::AddPrefix(std::string method, std::string pathPrefix, LocalServer::Handler handler) {
  const std::scoped_lock lock(mutex);
  prefixRoutes[std::move(method)][std::move(pathPrefix)] = std::move(handler);
}

void Router::SetCondition(const std::string& pathPrefix, Condition condition) {
  const std::scoped_lock lock(mutex);
  // Up is kept as the lack of an entry, so the path then takes the condition of a shorter prefix
  // if one matches.
  if (condition == Condition::Up) {
    conditions.erase(pathPrefix);
  } else {
    conditions[pathPrefix] = condition;
  }
  conditionChanged.notify_all();
}

void Router::AddPublic(std::string pathPrefix) {
  const std::scoped_lock lock(mutex);
  publicPrefixes[std::move(pathPrefix)] = true;
}

bool Router::IsPublic(const std::string& path) {
  const std::scoped_lock lock(mutex);
  return ByLongestPrefix(publicPrefixes, path) != nullptr;
}

bool Router::HasRoute(const std::string& method, const std::string& path) {
  const std::scoped_lock lock(mutex);
  return HandlerFor(method, path) != nullptr;
}

void Router::Close() {
  const std::scoped_lock lock(mutex);
  closed = true;
  conditionChanged.notify_all();
}

Response Router::Answer(const Request& request) {
  LocalServer::Handler handler;
  {
    std::unique_lock lock(mutex);
    conditionChanged.wait(lock, [&] { return closed || ConditionOf(request.path) != Condition::Silent; });
    // A path that is still Silent here got past the wait because of Close, and ends in the default
    // case. Other paths are answered as usual even after Close.
    switch (ConditionOf(request.path)) {
      case Condition::Up: break;
      case Condition::Failing: return Response::FromText("The server is failing", 500);
      default: return {.status = kNoAnswer};
    }
    const LocalServer::Handler* found = HandlerFor(request.method, request.path);
    if (!found) return Response::FromText("Not found", 404);
    // Copied, because the lock ends with this block and a later Add may replace the handler in the
    // table while this one runs.
    handler = *found;
  }
  // Taken only after the wait, so that a request held on a silent path keeps no other from its
  // handler.
  const std::scoped_lock oneAtATime(answering);
  try {
    return handler(request);
  } catch (const DataError& error) {
    return Response::FromText(error.what(), 400);
  } catch (const std::exception& error) {
    Log::Error("The local server failed on {} {}: {}", request.method, request.path, error.what());
    return Response::FromText("Internal error", 500);
  }
}

Condition Router::ConditionOf(const std::string& path) const {
  const Condition* condition = ByLongestPrefix(conditions, path);
  return condition ? *condition : Condition::Up;
}

const LocalServer::Handler* Router::HandlerFor(const std::string& method, const std::string& path) const {
  // An exact route wins over any prefix, however long.
  if (const auto exact = routes.find(method); exact != routes.end()) {
    if (const auto route = exact->second.find(path); route != exact->second.end()) return &route->second;
  }
  const auto prefixed = prefixRoutes.find(method);
  return prefixed != prefixRoutes.end() ? ByLongestPrefix(prefixed->second, path) : nullptr;
}

}  // namespace local
