#pragma once

#include "core/boot/boot_step.h"
#include "sdk/auth/cloud_auth.h"

namespace kivra {

/// Waits until the player is signed in, however long that takes. A profile without sign-in gets an offline user id.
class AuthenticateUser final : public BootStep {
 public:
  /// The player has to choose a way to sign in.
  Signal<> requireAuthEvent;

  std::string ToString() const override { return "Authenticate User"; }
  static bool CheckUserHavePassword(const sdk::AuthUser& user);

 private:
  void OnStep() override;
  void WaitForBackend();
  void CheckCurrentUser();
  void DoAuth();
  void OnAuthenticateFailed();
  void OnAuthenticateSuccess(const sdk::AuthUser& user);
};

}  // namespace kivra
