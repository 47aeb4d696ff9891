#pragma once

#include <unordered_map>

#include "core/singleton.h"
#include "definitions/properties/object_definition.h"

namespace kivra {

/// The player's stats, attributes and time stamps.
struct UserPropertyDefinition : BaseObjectDefinition {
  static constexpr const char* kVip = "Vip";
  static constexpr const char* kName = "Name";
  static constexpr const char* kUserId = "UserId";
  static constexpr const char* kLanguage = "Language";

  /// For authoring: gives a definition without stats the built-in properties, and says whether it did.
  bool Init();
};

class UserPropertyAsset : public SingletonScriptObject<UserPropertyAsset> {
 public:
  UserPropertyDefinition properties;

  /// Remembers every answer, a miss too.
  std::shared_ptr<StatDefinition> FindStat(int statId) const;
  std::shared_ptr<StatDefinition> FindStat(std::string_view statName) const;

  void Fields(Archive& a);

 private:
  mutable std::unordered_map<int, std::shared_ptr<StatDefinition>> stats;
};

}  // namespace kivra
