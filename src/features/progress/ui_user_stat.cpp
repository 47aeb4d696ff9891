/*
 * Listens to one stat while enabled and writes its value between the localized prefix and suffix
 * at each notification.
 */
#include "features/progress/ui_user_stat.h"

#include "core/extensions/string_ext.h"
#include "playerdata/user_data.h"

namespace kivra {

void UIUserStat::OnCreate() {
  if (!target) target = node->Get<Text>();
}

void UIUserStat::OnEnable() {
  if (stat != kNoId) UserData::Ins()->Subscribe(this, {stat.ToString()});
}

// The user data may already be gone when this runs, hence the check.
void UIUserStat::OnDisable() {
  if (const auto profile = UserData::Ins()) profile->Unsubscribe(this);
}

// ShowValue uses `target` unchecked, so the guard belongs here.
void UIUserStat::OnNotify(Object&, const Scopes&) {
  if (target) UpdateText();
}

void UIUserStat::UpdateText() { ShowValue(UserData::Stat(stat.id)); }

void UIUserStat::ShowValue(StatValue value) {
  target->SetText(StringExt::ToLocalized(prefix) + value.ToString() + StringExt::ToLocalized(suffix));
}

}  // namespace kivra
