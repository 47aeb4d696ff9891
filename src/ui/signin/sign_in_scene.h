#pragma once

#include "ui/signin/authenticate_node.h"

namespace kivra {

/// Adds the chooser, inactive until its `Show`, over all of `parent`, and registers the account popups.
AuthenticateNode& AddSignIn(Node& parent);

}  // namespace kivra
