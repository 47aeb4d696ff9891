#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "local/cloud/cloud_link.h"
#include "local/server/database.h"
#include "sdk/cloud/cloud_functions.h"

namespace local {

/// The callable functions: deadlines, the arena season and Sign in with Apple tokens. The server's clock and time zone
/// are this machine's.
class LocalCloudFunctions final : public sdk::CloudFunctions {
 public:
  /// From the request to the reply's data.
  using Function = std::function<Json(const Json&)>;

  explicit LocalCloudFunctions(const std::filesystem::path& file);

  /// Its operations are the functions' names.
  CloudLink link;

  /// Adds a function, or replaces the one of that name.
  void Define(const std::string& name, Function function) { functions[name] = std::move(function); }

  Task<Json> Call(std::string name, Json request) override;

 private:
  Database database;
  OrderedMap<std::string, Function> functions;
};

}  // namespace local
