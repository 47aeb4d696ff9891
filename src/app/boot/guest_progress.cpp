#include "app/boot/guest_progress.h"

#include "core/extensions/number_ext.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playerdata/user_currency.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using kivra::ProgressLine;

/// A number of the cloud copy's map `field` under `id`; 0 where there is none.
double Stored(const Json& account, const char* field, int id) {
  const Json& value = account[field][std::to_string(id)];
  return value.IsNumber() ? value.AsDouble() : 0;
}

std::string Winnings(double money) { return "$ " + UIMoneyMenu::FormatMoney(static_cast<float>(money)); }

}  // namespace

std::vector<ProgressLine> DescribeGuestProgress(const Json& account) {
  std::vector<ProgressLine> lines{
      {"TXT_PROGRESS_WINNINGS", kit::Art("icon_cash"), Winnings(UserProperty::Money()),
       Winnings(Stored(account, "Stats", UserProperty::kMoney))},
      {"TXT_PROGRESS_GAMES", kit::Art("glyph_play"), std::to_string(UserProperty::PlayCount()),
       std::to_string(static_cast<long long>(Stored(account, "Stats", UserProperty::kPlayCount)))},
  };
  for (const auto& currency : kivra::UserCurrency::Ins()->Currencies()) {
    const double guest = currency->Value();
    const double theirs = Stored(account, "Currencies", currency->Id());
    if (!currency->Definition()->sync || (guest == 0 && theirs == 0)) continue;
    lines.push_back({currency->Name(), currency->Definition()->icon, NumberExt::ToShortString(guest),
                     NumberExt::ToShortString(theirs)});
  }
  return lines;
}

}  // namespace app
