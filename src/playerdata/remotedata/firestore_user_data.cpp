#include "playerdata/remotedata/firestore_user_data.h"

#include "playerdata/remotedata/map_converters.h"

namespace kivra::remotedata {

void FirestoreUserData::Fields(Archive& a) {
  a("ProfileId", ProfileId).RequiredWithin("LoginDay", LoginDay, 0, INT_MAX);
  a("TutorialPlayeds", TutorialPlayeds);
  ConvertedField<StringDoubleMapConverter>(a, "Currencies", Currencies);
  ConvertedField<StringDoubleMapConverter>(a, "Stats", Stats);
  ConvertedField<StringStringMapConverter>(a, "Attributes", Attributes);
  a("Progresses", Progresses)("QuestGroups", QuestGroups)("Stores", Stores)("Shops", Shops);
  a("Items", Items)("ChestKeys", ChestKeys)("OnlineReward", OnlineReward)("Arena", Arena);
  a.RequiredWithin("TotalPurchase", TotalPurchase, 0, INT_MAX);
  a("InviteLink", InviteLink).RequiredWithin("InviteCount", InviteCount, 0, INT_MAX);
  a("InviteRewardIds", InviteRewardIds);
}

bool FirestoreUserData::MergesMemberByMember(std::string_view field) const {
  return field == "Items" || field == "ChestKeys" || field == "Stores";
}

namespace {

/// Whether `path` is `pattern`, in which "*" stands for any one name.
bool Matches(std::string_view path, std::string_view pattern) {
  while (!pattern.empty()) {
    const std::size_t patternEnd = std::min(pattern.find('.'), pattern.size());
    const std::size_t pathEnd = std::min(path.find('.'), path.size());
    if (path.empty() ||
        (pattern.substr(0, patternEnd) != "*" && pattern.substr(0, patternEnd) != path.substr(0, pathEnd))) {
      return false;
    }
    pattern.remove_prefix(std::min(patternEnd + 1, pattern.size()));
    path.remove_prefix(std::min(pathEnd + 1, path.size()));
  }
  return path.empty();
}

}  // namespace

bool FirestoreUserData::IsSum(std::string_view leaf) const {
  static constexpr std::string_view kSums[] = {"Currencies.*",
                                               "Items.*.Amount",
                                               "ChestKeys.*.Amount",
                                               "TotalPurchase",
                                               "Stores.*.Packages.*.Quantity",
                                               "Stores.*.Packages.*.PurchaseCount"};
  if (std::ranges::any_of(kSums, [&](std::string_view pattern) { return Matches(leaf, pattern); })) return true;
  return Matches(leaf, "Stats.*") && amountStats.contains(std::string(leaf.substr(leaf.find('.') + 1)));
}

std::string FirestoreUserData::ToString() const {
  const auto text = [](const auto& map) { return map ? ToString(*map) : std::string(); };
  return fmt::format("{0}|{1}|{2}|{3}|{4}|{5}", ProfileId, LoginDay, TotalPurchase, text(Currencies), text(Stats),
                     text(Attributes));
}

}  // namespace kivra::remotedata
