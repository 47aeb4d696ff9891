#pragma once

#include "core/boot/boot_step.h"
#include "engine/widgets/button.h"
#include "playerdata/base_user_data.h"

namespace kivra {

/// Applies what needs the player's data, and starts the services that follow the login.
class UpdatePostLogin final : public BootStep {
 public:
  std::string ToString() const override { return "Update Post Login"; }

 private:
  void OnStep() override;

  void ReportClick(const ButtonEvent& event);
  void ReportLevel(BaseUserData& data);
};

}  // namespace kivra
