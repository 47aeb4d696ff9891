/*
 * Makes labelled buttons that change the player's currencies, stats or clock; the label is fixed
 * when the action is made, and the change happens when it is run.
 */
#include "gallery/sample_actions.h"

#include "app/core_handler.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/utf8.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"

namespace gallery::sample {

using namespace kivra;

namespace {

// The `+` in the format writes a sign for gains as well, so 500 gives "+500" and -500 gives
// "-500".
std::string Label(int amount, const std::string& name) { return Format("{0:+} {1}", amount, Utf8::ToUpper(name)); }

}  // namespace

Action ChangeCurrency(int currencyId, int amount) {
  return {Label(amount, UserCurrency::Get(currencyId)->Name()),
          [=] { UserCurrency::Get(currencyId)->AddValue(amount); }};
}

Action RaiseStat(int statId, int amount) {
  const auto stat = UserPropertyAsset::Require().FindStat(statId);
  return {Label(amount, stat->displayName), [=] { UserData::AddStat(statId, amount); }};
}

Action MoveClock(std::string label, double seconds) {
  return {std::move(label), [seconds] {
            Calendar::Advance(seconds);
            // Checked after the clock has moved, and exactly 0 seconds left already counts as the
            // new day. With ten hours left, a move of four does not log in.
            if (UserData::SecondsForNextDay() <= 0) CoreHandler::Ins()->DoLogin();
          }};
}

}  // namespace gallery::sample
