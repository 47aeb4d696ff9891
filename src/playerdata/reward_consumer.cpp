/*
 * Gives rewards to the player and records what was given. The granting calls build a `Grant`,
 * which applies the rewards one by one, notes each in its own result and flags the store it
 * touched; `Finish` saves the flagged stores and copies the result into the shared `rewardResult`.
 * Events are raised after that, so their handlers find the gains saved. What the calls return
 * refers to the shared result, which the next grant replaces: copy it to keep it.
 */
#include "playerdata/reward_consumer.h"

#include "core/config/global_config.h"
#include "core/core_events.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/action_definition.h"
#include "definitions/items/item_asset.h"
#include "engine/text/strings.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"

namespace kivra {
namespace {

/// One grant in progress. It has a result of its own because a gain can complete a quest, whose reward is then granted
/// in the middle of this one.
class Grant {
 public:
  explicit Grant(int multiply, std::string source = {}, std::string sourceContent = {})
      : multiply(multiply), result{std::move(source), std::move(sourceContent), {}} {}

  void Apply(const RewardDetail& reward) {
    ApplyAll(reward.chests);
    ApplyAll(reward.currencies);
    ApplyAll(reward.items);
    ApplyAll(reward.stats);
  }

  // The content is asked for once and its amounts are scaled, so a `multiply` of 3 gives three
  // times one content, not three separate ones.
  void ApplyContent(const ChestDetail& chest) {
    const ChestContent& content = ChestAsset::Require().GetActualChestContent(chest);
    ApplyAll(content.currencies);
    ApplyAll(content.items);
  }

  /// Saves what has changed and makes this the shared result.
  const ConsumedRewards& Finish(std::string_view scope) {
    // Chest keys live in the inventory beside the items, so either flag leads to the same single
    // save.
    if (currencyChanged) UserCurrency::Ins()->Save();
    if (itemChanged || chestKeyChanged) UserInventory::Ins()->Save();
    if (statChanged) UserData::Ins()->Save();
    if (GlobalConfig::VerboseLog()) LogResult(scope);
    // The shared result is written only here, at the end, so a grant that ran in the middle of
    // this one cannot leave its entries in it.
    return *RewardConsumer::rewardResult = result;
  }

 private:
  template <class Reward>
  void ApplyAll(const Records<Reward>& rewards) {
    for (const auto& reward : rewards) Apply(*reward);
  }

  // The product is taken as a double because two ints can overflow: 1,500,000,000 times 2 reaches
  // `Saturate` as 3,000,000,000.
  int Multiplied(int amount) const { return Saturate<int>(static_cast<double>(amount) * multiply); }

  template <class Entry, class... Args>
  Entry& Record(Args&&... args) {
    // The list holds the entry by pointer, so the returned reference stays good when later entries
    // make the list grow.
    auto entry = std::make_shared<Entry>(std::forward<Args>(args)...);
    result.list.push_back(entry);
    return *entry;
  }

  void Apply(const ChestReward& reward) {
    const auto chest = ChestAsset::Require().Find(reward.contentId);
    if (!chest) return Log::Error("Can not apply Chest Reward with id {0}", reward.contentId);
    // A chest that needs no key is opened on the spot: its content joins this grant's result,
    // without an entry for the chest or a chest event.
    if (!reward.useKey) return ApplyContent(*chest);
    const int amount = Multiplied(reward.amount.RandomInt());
    UserInventory::FindOrCreateChestKey(chest->id)->AddAmount(amount);
    Record<ChestKeyConsumedReward>(reward.Icon(), chest, amount);
    chestKeyChanged = true;
  }

  void Apply(const CurrencyReward& reward) {
    const auto currency = UserCurrency::Get(reward.contentId);
    // An unknown id costs only its own reward; the rest of the grant goes on.
    if (!currency) return Log::Error("Can not apply Currency Reward with id {0}", reward.contentId);
    const int amount = Multiplied(reward.amount.RandomInt());
    currency->AddValue(amount);
    Record<CurrencyConsumedReward>(reward.Icon(), currency, amount);
    currencyChanged = true;
  }

  void Apply(const ItemReward& reward) {
    if (!reward.RandomAbilityAdd()) return;
    // The amount is drawn before the table is rolled and goes whole to the one item that comes
    // out: an amount of 5 is five of that item, not five rolls.
    const int amount = Multiplied(reward.amount.RandomInt());
    if (reward.type == ItemRewardType::Specific) return GiveItem(reward.contentId, reward.stats, amount);
    const auto table = ItemAsset::Require().FindRandomDetail(reward.contentId);
    const auto rolled = table ? table->DoRandom() : nullptr;
    if (!rolled) return Log::Error("Can not apply Random Item Reward: table {0} gave no item", reward.contentId);
    GiveItem(rolled->contentId, rolled->stats, amount);
  }

  void GiveItem(int detailId, const DistinctStats& stats, int amount) {
    const auto detail = ItemAsset::Require().Find(detailId);
    if (!detail) return Log::Error("Can not apply Random Item Reward with Item Id {0}", detailId);
    // The stats are part of what is looked up, so one definition with different stats need not be
    // the same inventory entry.
    const auto item = UserInventory::FindOrCreate(detail, stats);
    item->AddAmount(amount);
    Record<ItemConsumedReward>(item, amount);
    itemChanged = true;
  }

  void Apply(const StatReward& reward) {
    const int statId = reward.contentId;
    // Read before the change, as `Added` below is the difference between the stored values. If 95
    // plus 10 is stored as 100, the entry is made with 10 and `Added` is 5.
    const StatValue before = UserData::Stat(statId);
    if (!UserData::SetStat(statId, reward.ApplyTo(before, multiply))) {
      return Log::Error("Can not apply Stat Reward with id {0}", statId);
    }
    auto& given = Record<StatConsumedReward>(statId, Multiplied(reward.value), reward.displayName, reward.Icon());
    if (reward.applyType == ApplyType::Addition) given.Added = UserData::Stat(statId).AsDouble() - before.AsDouble();
    statChanged = true;
  }

  void LogResult(std::string_view scope) const {
    Log::Info("{}", scope);
    for (const std::string& line : Strings::Split(result.ToString(), '\n')) Log::Info("\t{}", line);
  }

  int multiply;
  ConsumedRewards result;
  // Each flag is set only once a gain has been applied, so a grant whose rewards all failed saves
  // nothing.
  bool currencyChanged = false;
  bool itemChanged = false;
  bool statChanged = false;
  bool chestKeyChanged = false;
};

// True for exactly one keyless chest and nothing else. Such a reward goes through `OpenChest` and
// raises the chest event; the same chest beside a currency is granted as an ordinary reward.
bool IsOneChestToOpen(const RewardDetail& reward) {
  return reward.chests.size() == 1 && !reward.chests.front()->useKey && reward.currencies.empty() &&
         reward.items.empty() && reward.stats.empty();
}

// Empties the shared result, so that a missing chest does not answer with what an earlier grant
// gave.
const ConsumedRewards& Reset() {
  RewardConsumer::rewardResult->Clear();
  return *RewardConsumer::rewardResult;
}

}  // namespace

RewardConsumer::ChestOpenedEvent::ChestOpenedEvent() {
  Connect(idleHandler, [](const auto&...) {});
}

const ConsumedRewards* RewardConsumer::ConsumeReward(const RewardDetail& reward, int multiply) {
  // Nothing is touched in this case, and the shared result keeps what it held.
  if (multiply <= 0) return nullptr;
  if (IsOneChestToOpen(reward))
    return &OpenChest(ChestAsset::Require().Find(reward.chests.front()->contentId), multiply);

  Grant grant(multiply);
  grant.Apply(reward);
  onRewardConsumed->Raise(grant.Finish("Consume Reward"));
  return &*rewardResult;
}

const ConsumedRewards& RewardConsumer::ConsumeIAPPackage(const std::string& productId,
                                                         std::shared_ptr<IAPPackage> package,
                                                         const RewardDetail& reward, int multiply) {
  // A lone keyless chest is not sent to `OpenChest` here, so a purchase is always reported by its
  // own event, with the product as the result's source.
  Grant grant(multiply, "iap", productId);
  grant.Apply(reward);
  // `Finish` is an argument, so it has run and saved before any handler hears of the purchase.
  onIAPPackageConsumed->Raise(std::move(package), grant.Finish("Consume IAP Package"));
  return *rewardResult;
}

const ConsumedRewards& RewardConsumer::OpenChest(std::shared_ptr<ChestDetail> chest, int multiply,
                                                 const OnCompleted& onCompleted) {
  if (!chest) return Reset();
  Grant grant(multiply, "chest", chest->name);
  // Counts as one opening whatever `multiply` is. It comes before `Finish`, so a grant that it
  // sets off and completes meanwhile does not replace this chest's result.
  CoreEvents::DoAction(ActionDefinition::OpenChestAction(chest->id), 1);
  grant.ApplyContent(*chest);
  const ConsumedRewards& result = grant.Finish("Open Chest");
  // Handlers are given `onCompleted` to call when they are done; without any, it is called here at
  // once.
  if (onChestOpened->HasHandlers()) {
    onChestOpened->Raise(chest, result, onCompleted);
  } else {
    onCompleted(result);
  }
  return result;
}

// Adds recorded gains once more, as they stand: nothing is rolled or multiplied again. The
// parameter is a copy, so the loop keeps its list even if a gain sets off a grant that replaces
// the shared result.
void RewardConsumer::ConsumeReward(ConsumedRewards consumedRewards) {
  for (const auto& entry : consumedRewards.list) {
    if (const auto* gain = dynamic_cast<CurrencyConsumedReward*>(entry.get())) {
      gain->Currency->AddValue(gain->Amount, /*forceSave=*/true);
    } else if (const auto* item = dynamic_cast<ItemConsumedReward*>(entry.get())) {
      item->Item->AddAmount(item->Amount);
    } else if (const auto* stat = dynamic_cast<StatConsumedReward*>(entry.get())) {
      // The recorded number is converted to the type that the stat has now, so that both sides of
      // the addition are of one kind.
      UserData::AddStat(stat->StatId, StatValue(stat->Value).ConvertedTo(UserData::Stat(stat->StatId).Type()));
    }
  }
}

}  // namespace kivra
