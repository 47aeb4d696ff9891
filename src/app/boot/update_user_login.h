#pragma once

#include "core/boot/boot_step.h"

namespace kivra {

/// Starts the core cycle and waits for its first login. A login that fails leaves the boot here.
class UpdateUserLogin final : public BootStep {
 public:
  std::string ToString() const override { return "Update User Login"; }

 private:
  void OnStep() override { LogIn(); }
  Routine LogIn();
};

}  // namespace kivra
