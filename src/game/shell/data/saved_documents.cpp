#include "game/shell/data/saved_documents.h"

#include "features/gatcha/user_gatcha.h"
#include "features/onlinereward/user_online_reward.h"
#include "features/progress/user_progress.h"
#include "features/quests/user_achievement.h"
#include "features/quests/user_quest.h"
#include "features/rewardedads/user_rewards.h"
#include "features/seasonpass/user_arena.h"
#include "features/tutorial/user_tutorial.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/tracking_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "social/leaderboard/user_social_data.h"
#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"

namespace {

template <typename T>
constexpr SavedDocument Document(std::string_view contents, std::array<std::string_view, 3> cloudFields = {},
                                 std::string_view deviceOnly = {}) {
  return {T::kName, contents, [] { T::Ins(); }, cloudFields, deviceOnly};
}

constexpr SavedDocument kDocuments[] = {
    Document<kivra::UserData>("your money, VIP and profile", {"ProfileId", "Stats", "Attributes"},
                              "your sound and vibration settings"),
    Document<kivra::UserCurrency>("your cash and coins", {"Currencies"}),
    Document<kivra::UserInventory>("your items and keys", {"Items", "ChestKeys"}),
    // The packages of groups that are not mirrored, and the transactions that were granted, are kept on this device
    // only. A lasting purchase that the store still lists is given back apart, and told so.
    Document<kivra::UserStore>("your record of purchases", {"Stores", "TotalPurchase"},
                               "the offers bought on this device"),
    Document<kivra::UserShop>("your shop", {"Shops"}),
    Document<kivra::UserQuest>("your quests", {"QuestGroups"}),
    Document<kivra::UserAchievement>("your achievements"),
    Document<kivra::UserArena>("your season pass", {"Arena"}),
    Document<kivra::UserGatcha>("your lucky wheel"),
    Document<kivra::UserOnlineReward>("your time gifts", {"OnlineReward"}),
    Document<kivra::UserProgress>("your progress rewards", {"Progresses"}),
    Document<kivra::UserRewards>("your video rewards"),
    Document<kivra::UserTutorial>("your tutorial", {"TutorialPlayeds"},
                                  "the step reached in a tutorial not yet finished"),
    // Mirrored, but not merged in from the cloud at a start: nothing of it comes back from there.
    Document<kivra::UserSocialData>("your leaderboard"),
    Document<kivra::remotedata::CloudOutbox>("changes not yet sent to your account"),
    Document<PlayerSaveData>("your game settings"),
    Document<TrackingData>("your play statistics"),
};

}  // namespace

std::span<const SavedDocument> SavedDocuments() { return kDocuments; }

void LoadSavedDocuments() {
  for (const SavedDocument& document : kDocuments) document.load();
}
