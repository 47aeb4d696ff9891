#pragma once

#include "core/boot/boot_step.h"

namespace kivra {

/// Applies what needs the player's data, and starts the services that follow the login.
class UpdatePostLogin final : public BootStep {
 public:
  std::string ToString() const override { return "Update Post Login"; }

 private:
  void OnStep() override;
};

}  // namespace kivra
