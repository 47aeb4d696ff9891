/*
 * Mirrors player data on labels and nodes. The feature, profile id and attribute views subscribe
 * when enabled, unsubscribe when disabled, and redraw from current data at each notice; the unlock
 * text is written only by SetUnlockId.
 */
#include "ui/widgets/player_info.h"

#include "core/extensions/string_ext.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "playerdata/user_data.h"
#include "ui/text_binding.h"

namespace kivra {

void UIFeatureInfo::OnEnable() {
  feature = UserData::Ins()->FindFeature(featureId);
  // A feature without a config counts as none, so the code below and OnDisable can use Config()
  // unchecked.
  if (feature && !feature->Config()) feature = nullptr;
  if (!feature) return;
  UserData::Ins()->Subscribe(feature->Config()->name, {this, &UIFeatureInfo::OnFeatureUpdated}, /*notify=*/true);
}

void UIFeatureInfo::OnDisable() {
  const Ref<UserData> profile = UserData::Ins();
  // The profile can be null by now. The object and method pair matches the one given in OnEnable.
  if (feature && profile) profile->Unsubscribe(feature->Config()->name, {this, &UIFeatureInfo::OnFeatureUpdated});
}

void UIFeatureInfo::OnFeatureUpdated(BaseUserData&) {
  const bool locked = feature->Locked();
  // Hidden only when locked with hideOnLocked set; without it a locked feature stays in view with
  // its buttons disabled.
  if (uiNode) uiNode->SetActive(!(locked && hideOnLocked));
  if (lockNode) lockNode->SetActive(locked);
  for (const Ref<Button>& button : buttons) button->interactable = !locked;
  SetTermOrText(lockDescriptionText, feature->Config()->description);
}

void UIProfileID::OnEnable() {
  UserData::Ins()->Subscribe(UserData::kProfile, {this, &UIProfileID::OnProfileUpdated}, /*notify=*/true);
}

void UIProfileID::OnDisable() {
  if (const auto profile = UserData::Ins())
    profile->Unsubscribe(UserData::kProfile, {this, &UIProfileID::OnProfileUpdated});
}

void UIProfileID::OnProfileUpdated(BaseUserData&) { profileId->SetText(UserData::ProfileId()); }

void UIUserAttribute::OnEnable() {
  if (attribute != kNoId) UserData::Ins()->Subscribe(this, {attribute.ToString()});
}

void UIUserAttribute::OnDisable() {
  if (const auto profile = UserData::Ins()) profile->Unsubscribe(this);
}

void UIUserAttribute::OnNotify(Object&, const Scopes&) {
  const std::string text = UserData::Attr(attribute.id).AsString();
  if (target) target->SetText(text);
  if (tmTarget) tmTarget->SetText(text);
}

void UIUnlockInfo::SetUnlockId(int unlockConditionId) {
  // The lookup runs only for a new id or while no condition is held, but the text is written on
  // each call, so a changed prefix or suffix shows.
  if (!unlockCondition || unlockCondition->id != unlockConditionId) {
    unlockCondition = UnlockContentAsset::Require().FindCondition(unlockConditionId);
  }
  if (!target) return;
  target->SetText(unlockCondition
                      ? StringExt::ToLocalized(prefix) + unlockCondition->name + StringExt::ToLocalized(suffix)
                      : UnlockConditionDetail::kNoCondition);
}

}  // namespace kivra
