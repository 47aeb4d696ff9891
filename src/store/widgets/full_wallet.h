#pragma once

#include "playerdata/currency.h"

namespace kivra {

/// Tells the player, in a toast, that a buy was refused because `currency` cannot take it all.
void TellWalletIsFull(const Currency& currency);

}  // namespace kivra
