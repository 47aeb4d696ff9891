/*
 * Maps the player's cloud document to its stored fields and tells a merge how to treat its parts.
 * One field list serves both reading and writing. The other queries take a field name or a dotted
 * leaf path, and sums are looked up in the shared table.
 */
#include "playerdata/remotedata/firestore_user_data.h"

#include "playerdata/remotedata/map_converters.h"

namespace kivra::remotedata {

void FirestoreUserData::Fields(Archive& a) {
  a("ProfileId", ProfileId).RequiredWithin("LoginDay", LoginDay, 0, INT_MAX);
  a("TutorialPlayeds", TutorialPlayeds);
  // When reading, a map missing from the store leaves the field as it was, while a stored null
  // clears it.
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

bool FirestoreUserData::IsSum(std::string_view leaf) const {
  if (!FindSum(leaf)) return false;
  // "Stats.7" matches the table's pattern, yet counts as a sum only if `amountStats` holds "7";
  // any other stat is no sum.
  return !leaf.starts_with("Stats.") || amountStats.contains(std::string(leaf.substr(leaf.find('.') + 1)));
}

bool FirestoreUserData::IsClaimant(std::string_view leaf) const {
  const std::size_t last = leaf.rfind('.');
  if (last == std::string_view::npos) return false;
  if (leaf.substr(last + 1).ends_with("ClaimedBy")) return true;
  const std::string_view parent = leaf.substr(0, last);
  // With no dot left in the parent, `rfind` gives npos and adding 1 wraps to 0, so the whole
  // parent is tested.
  return parent.substr(parent.rfind('.') + 1).ends_with("ClaimedBy");
}

std::string FirestoreUserData::ToString() const {
  const auto text = [](const auto& map) { return map ? ToString(*map) : std::string(); };
  return fmt::format("{0}|{1}|{2}|{3}|{4}|{5}", ProfileId, LoginDay, TotalPurchase, text(Currencies), text(Stats),
                     text(Attributes));
}

}  // namespace kivra::remotedata
