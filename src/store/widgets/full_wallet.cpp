/*
 * Words the toast for a refused buy by how many whole units the currency can still take.
 */
#include "store/widgets/full_wallet.h"

#include "core/extensions/number_ext.h"
#include "ui/scene/notices.h"

namespace kivra {
namespace {

constexpr int kRoomDigits = 12;

}  // namespace

void TellWalletIsFull(const Currency& currency) {
  // Rounded down so that no part of a unit is promised: 7.9 reads as 7 more, and 0.6 as full.
  const double room = std::floor(currency.Room());
  Log::Info("A buy was refused: {0} has room for {1} more", currency.Name(), room);
  kit::ShowToast(room < 1
                     ? Format("Not bought: your {0} is full.", currency.Name())
                     : Format("Not bought: you can hold only {0} more {1}.",
                              NumberExt::ToShortString(static_cast<std::int64_t>(room), kRoomDigits), currency.Name()));
}

}  // namespace kivra
