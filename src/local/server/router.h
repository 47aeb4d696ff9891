#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "local/server/local_server.h"

namespace local {

/// Decides the server's answers, apart from all sockets. Any thread may call it.
class Router {
 public:
  /// No HTTP status, so a client sees a broken connection.
  static constexpr int kNoAnswer = 0;

  void Add(std::string method, std::string path, LocalServer::Handler handler);
  void AddPrefix(std::string method, std::string pathPrefix, LocalServer::Handler handler);
  void SetCondition(const std::string& pathPrefix, LocalServer::Condition condition);
  void AddPublic(std::string pathPrefix);

  bool IsPublic(const std::string& path);
  /// Of its own or by a prefix.
  bool HasRoute(const std::string& method, const std::string& path);

  /// Blocks while the request's path is silent.
  Response Answer(const Request& request);
  /// Lets go of the requests that are kept waiting, now and from now on.
  void Close();

 private:
  template <class Value>
  using ByPath = std::map<std::string, Value>;

  LocalServer::Condition ConditionOf(const std::string& path) const;
  const LocalServer::Handler* HandlerFor(const std::string& method, const std::string& path) const;

  /// For the tables below. Never held while a handler runs, so that the reception's questions are answered at once.
  std::mutex mutex;
  std::condition_variable conditionChanged;
  // By method.
  std::map<std::string, ByPath<LocalServer::Handler>> routes;
  std::map<std::string, ByPath<LocalServer::Handler>> prefixRoutes;
  ByPath<LocalServer::Condition> conditions;
  ByPath<bool> publicPrefixes;
  bool closed = false;
  /// Handlers run one at a time.
  std::mutex answering;
};

}  // namespace local
