#pragma once

#include "core/boot/boot_step.h"

/// The first step: prepares the process and the player's id.
///
/// Numbers are read and written with "." and dates in one calendar whatever the locale, and translations load on first
/// use, so there is no culture or localisation to set up here.
class SystemBoot : public kivra::BootStep {
 public:
  SystemBoot() { calledOnce = true; }

  std::string ToString() const override { return "System Boot"; }

 protected:
  void OnStep() override;
};
