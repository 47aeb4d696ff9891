#pragma once

#include "local/auth/local_auth.h"

namespace app {

/// Shows a mail of the accounts stand-in at the top of the screen, with a button for its link. Nothing is ever sent.
void ShowTestMail(const local::Mail& mail);

}  // namespace app
