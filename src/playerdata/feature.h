#pragma once

#include <memory>
#include <string>

#include "definitions/game/feature_config.h"

namespace kivra {

/// Whether one part of the game is open to the player.
class Feature {
 public:
  Feature() = default;
  explicit Feature(const FeatureConfig& config) : id(config.id), locked(config.locked) {}

  int Id() const { return id; }
  bool Locked() const { return locked; }
  bool Unlocked() const { return !locked; }
  /// Null while the content lacks it.
  const std::shared_ptr<FeatureConfig>& Config() const;
  std::string ToString() const { return Config()->name; }

  /// Notifies the profile under the feature's name.
  void Unlock();

  void Fields(Archive& a) { a("id", id)("locked", locked); }

 private:
  int id = 0;
  bool locked = false;
  mutable std::shared_ptr<FeatureConfig> config;
};

}  // namespace kivra
