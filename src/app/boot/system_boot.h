#pragma once

#include "core/boot/boot_step.h"

/// The first step: prepares the player's id, starts analytics, waits for the player's consent and then starts the
/// cloud backend, which it does not wait for.
///
/// Numbers are read and written with "." and dates in one calendar whatever the locale, and translations load on first
/// use, so there is no culture or localisation to set up here.
class SystemBoot : public kivra::BootStep {
 public:
  SystemBoot() { calledOnce = true; }

  /// Skips the backend's check of its dependencies.
  bool alreadyInitFirebase = false;
  /// The product asks for consent itself, and then calls `InitFirebase`.
  bool useCustomConsent = false;

  std::string ToString() const override { return "System Boot"; }
  void InitFirebase();

  void OnCreate() override;

 protected:
  void OnStep() override;
  virtual bool CustomRequestConsentInfo() { return useCustomConsent; }
  void OnUpdateConsentCompleted();

 private:
  void OnBackendStarted();
};
