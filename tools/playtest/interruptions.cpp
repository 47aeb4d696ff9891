/*
 * Checks what may stand in front of the game in a fixed order, where the first match wins:
 * advertisement, purchase sheet, shell dialogs, then the menu's VIP offer.
 */
#include "playtest/interruptions.h"

#include "engine/screens/popup.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/avatar_choose_dialog.h"
#include "game/shell/dialogs/no_internet_popup.h"
#include "game/shell/dialogs/rating_dialog.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/dialogs/vip_dialog.h"

namespace playtest {

std::optional<Interruption> FindInterruption(bool wantsVip) {
  if (const Tap close = TapOnButton({"AdClose"})) return Interruption{"Advertisement", close};
  // The skip button only proves that an advertisement is running; without a tap, the caller waits.
  if (TapOnButton({"AdSkip"})) return Interruption{"Advertisement"};

  // Once VIP is held this is false, so a VIP dialog still open is closed by the loop below.
  const bool buying = wantsVip && UserProperty::Vip() == 0;
  if (const Tap answer = TapOnButton({buying ? "PurchaseBuy" : "PurchaseCancel"}))
    return Interruption{"PurchaseSheet", answer};
  if (buying && Popups::FindVisible(VipDialog::kPopupName))
    return Interruption{VipDialog::kPopupName, TapOnButton({"BuyVip"})};

  // Whatever a notice about the saves says, the player reads it and goes on.
  for (const char* dialog : {StorageNoticePopup::kPopupName, Brevano::NoInternetPopup::kPopupName,
                             RatingDialog::kPopupName, AvatarChooseDialog::kPopupName, VipDialog::kPopupName}) {
    if (!Popups::FindVisible(dialog)) continue;
    // A dialog whose close button cannot be reached does not end the search.
    if (const Tap close = TapOnButton({Format("{0}/Panel/Close", dialog)})) return Interruption{dialog, close};
  }

  if (const Tap offer = buying ? TapOnButton({"PlayiqVIP"}) : std::nullopt) return Interruption{"Menu", offer};
  return std::nullopt;
}

}  // namespace playtest
