/*
 * Fills three labels whenever they become active; the wallet also refreshes when the money
 * property changes.
 */
#include "game/shell/menu/menu_labels.h"

#include "engine/app/application.h"
#include "game/shell/data/user_property.h"

void VersionTxtUI::OnEnable() {
  verTxt = node->Get<Text>();
  verTxt->SetText("Version " + Application::Current().Options().version);
}

void UIMatchPlayed::OnEnable() {
  txtMatchPlayed->SetText(Format("<color=#9AB7FF>TOTAL MATCH</color>: {0}", UserProperty::PlayCount()));
}

// 1500 gives "1.5K" and 2500000 gives "2.50M". Anything below 1000, negative amounts included,
// gets no suffix.
std::string UIMoneyMenu::FormatMoney(float value) {
  if (value >= 1e12f) return Format("{0:.2f}T", value / 1e12f);
  if (value >= 1e9f) return Format("{0:.2f}B", value / 1e9f);
  if (value >= 1e6f) return Format("{0:.2f}M", value / 1e6f);
  if (value >= 1e3f) return Format("{0:.7g}K", value / 1e3f);
  return Format("{0:.7g}", value);
}

void UIMoneyMenu::OnCreate() {
  // No notification is needed on subscribing, since OnEnable does the first refresh.
  UserProperty::Subscribe(std::to_string(UserProperty::kMoney), {this, [this](kivra::BaseUserData&) { Refresh(); }},
                          /*notify=*/false);
}

void UIMoneyMenu::OnEnable() { Refresh(); }

void UIMoneyMenu::Refresh() { txtMoneyMenu->SetText("$ " + FormatMoney(UserProperty::Money())); }
