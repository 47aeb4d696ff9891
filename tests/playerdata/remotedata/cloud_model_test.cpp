#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "core/core_events.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/quest_asset.h"
#include "definitions/game/action_definition.h"
#include "engine/storage/save_store.h"
#include "features/quests/user_quest.h"
#include "local/cloud/local_document_store.h"
#include "playerdata/local_data.h"
#include "playerdata/player_fixture.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "playerdata/remotedata/remote_data_manager.h"
#include "playerdata/remotedata/sync_remote_data.h"
#include "playerdata/synchronizable_time.h"
#include "sdk/cloud/document_values.h"
#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"
#include "support/other_process.h"

// Histories of play on three devices of one account, drawn from a seed and played on the real wallet, inventory, store
// and cloud copy over one local cloud, with the link failing on the way there or back, a store that fails the call
// after its commit, another device that writes before each of a run of requests, kills, restarts, lost or damaged
// unsent-changes saves, data folders copied to another device (while it still plays, too) or put back from a backup,
// saves of a newer build's form, and devices that play at the same moment in processes of their own. Every device reads
// one clock, which a day can pass on, so that an hourly shop refills, and the energy grows from the account's one
// deadline on the server, whichever device is playing. No bound is ever reached but the energy's, so at the end every
// device and the cloud must hold exactly the start plus every change that any device made, where a refill counts only
// what was bought after it and a day's growth fills the energy once.
//
// QUENDEL_MODEL_SEED=n plays that one history and prints it, and with QUENDEL_MODEL_LOG=1 the log of its shrunk form;
// QUENDEL_MODEL_HISTORIES=n plays n of them; QUENDEL_MODEL_LEAVE_OUT=busy,... plays them without those faults.

namespace kivra::remotedata {
namespace {

constexpr int kGems = 14, kGames = 26, kGroup = 81, kOffer = 82, kShop = 501, kCrownOnSale = 1;
/// A shop that refills every hour, and the crowns that it offers at each refill.
constexpr int kHourlyShop = 502, kHourlyCrown = 21, kHourlyStock = 100;
/// The fixture's energy, which grows 1 every 600 s up to the cap, from the account's one deadline.
constexpr int kEnergyId = 12, kEnergyCap = 20;
/// A group of goals that never renews: each is done by one action of `kGoalAction` and pays its stars when claimed,
/// and as many points of experience, an amount; a quest of another group counts the goals' claims.
constexpr int kStars = 15, kGoals = 90, kGoalAction = 91, kExperience = 27, kClaimsCounted = 92, kClaimCounter = 921;
constexpr int kGoalIds[] = {901, 902, 903};
constexpr int kGoalStars[] = {10, 20, 40};
constexpr double kMost = 1e9;
constexpr double kPrice = 100;
constexpr int kDevices = 3;
constexpr const char* kDeviceNames[kDevices] = {"phone", "tablet", "laptop"};
/// Real seconds until an answer comes back on a slow link.
constexpr double kSlowAnswer = 0.5;

/// What the model follows, each the same on every device and in the cloud.
enum Counter {
  kCoinsHeld,
  kGemsHeld,
  kCrownsHeld,
  kKeysHeld,
  kGamesPlayed,
  kPurchases,
  kOffersBought,
  kCrownsInStock,
  kCrownsInTheHourlyShop,
  kEnergyHeld,
  kStarsHeld,
  kGoalsClaimed,
  kExperienceHeld,
  kClaimsCountedHeld,
  kCounters
};
using Totals = std::array<double, kCounters>;

struct CounterName {
  const char* name;
  /// Where the cloud document holds it.
  const char* path;
};
constexpr CounterName kCounterNames[kCounters] = {
    {"coins", "Currencies.11"},
    {"gems", "Currencies.14"},
    {"crowns", "Items.42.Amount"},
    {"keys", "ChestKeys.51.Amount"},
    {"games", "Stats.26"},
    {"purchases", "TotalPurchase"},
    {"offers bought", "Stores.81.Packages.82.PurchaseCount"},
    {"crowns in the shop", "Shops.501.ShopItems.1.Quantity"},
    {"crowns in the hourly shop", "Shops.502.ShopItems.21.Quantity"},
    {"energy", "Currencies.12"},
    {"stars", "Currencies.15"},
    {"goals claimed", "QuestGroups.90.Quests"},
    {"experience", "Stats.27"},
    {"claims counted", "QuestGroups.92.Quests.921.Progress"},
};
/// Far enough from 0 that no history can spend it all.
/// The hourly shop has been refilled once, the energy is full, and no goal is claimed.
constexpr Totals kStart = {100'000, 10'000, 1'000, 1'000, 0, 0, 0, 1'000, kHourlyStock, kEnergyCap, 0, 0, 0, 0};

/// The same draws from a seed on every machine.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine(seed) {}
  int Below(int count) { return static_cast<int>(engine() % static_cast<std::uint64_t>(count)); }
  int Between(int lowest, int highest) { return lowest + Below(highest - lowest + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  /// An index into `weights`, each drawn in proportion to its weight.
  template <std::size_t N>
  int Weighted(const std::array<int, N>& weights) {
    int total = 0;
    for (const int weight : weights) total += weight;
    int drawn = Below(total);
    for (std::size_t i = 0; i < N; ++i) {
      if ((drawn -= weights[i]) < 0) return static_cast<int>(i);
    }
    return 0;
  }

 private:
  std::mt19937_64 engine;
};

enum class Act {
  Gain,
  Spend,
  Buy,
  ShopBuy,
  Crowns,
  Keys,
  Games,
  Send,
  LoseRequest,
  LoseAnswer,
  /// A send that the store commits, and then fails the call.
  FailAfterCommit,
  /// Another device writes the document before each of this one's next writes, adding a coin each time.
  Busy,
  /// The link comes back fast and nobody else writes: a second of ticks later nothing may be left unsent.
  Check,
  Slow,
  Fast,
  Offline,
  Online,
  Wait,
  /// The one clock of every device moves on a day: past the hourly shop's deadline and every step of growth.
  Later,
  /// The player opens the hourly shop, which refills when its deadline has passed, and buys a crown there.
  HourlyBuy,
  /// The energy grows as due, as at every tick, and some of it is spent.
  SpendEnergy,
  /// The energy grows as far as its deadline allows, as the game asks at every tick.
  Grow,
  /// The action that does every goal.
  GoalAction,
  /// The player claims a goal that the device shows done, and is paid its stars.
  Claim
};

/// One thing that the player or the link does on a running device.
struct Step {
  Act act;
  /// The currency of a gain or a spend.
  int currency = 0;
  /// Of a gain, a spend, crowns, keys, games or energy spent; tenths of a second for a wait; writes of the other device
  /// when busy; the goal claimed.
  int amount = 0;
  /// Of a claim: another device claims the same goal at the same moment, and its write lands first.
  bool raced = false;
};

/// What becomes of the first read of the cloud at a start.
enum class Boot { Plain, RequestLost, AnswerLost, Slow };
enum class Ending { Quit, Kill };
/// What becomes of the device's unsent-changes save once the sitting has ended: both copies damaged or lost, or only
/// the newest damaged, so that the previous one is read.
enum class Outbox { Kept, NewestDamaged, Damaged, Lost };
/// The device's data folder at the start: its own, a copy of another device's, or its own last backup put back. Before
/// it is replaced, the device starts once and sends what it has. A sitting alongside another may start on a copy of the
/// folder of the device that it runs beside, as that device plays on: both then hold what it had not sent.
enum class Folder { Own, CopiedFrom, Restored };

struct Alongside;

/// One run of the game on one device.
struct Sitting {
  int device = 0;
  Folder folder = Folder::Own;
  /// The device whose folder is copied.
  int from = 0;
  /// A newer build of the game ran on the device before this sitting: its saves, and the cloud document, carry members
  /// at every depth that this build does not know.
  bool newerBuild = false;
  Boot boot = Boot::Plain;
  /// Killed this many frames into the start, before any play, where not negative.
  int killedInBoot = -1;
  std::vector<Step> steps;
  Ending ending = Ending::Quit;
  Outbox outbox = Outbox::Kept;
  /// The data folder is copied aside once the sitting has ended, for a later sitting to put back.
  bool backedUp = false;
  /// Sittings of the other devices that run, start to end, while this one runs.
  std::vector<Alongside> alongside;
};

/// A sitting of another device, in a process of its own, that plays after `after` of the steps of the sitting it runs
/// beside.
struct Alongside {
  std::size_t after = 0;
  Sitting sitting;
};

struct History {
  std::uint64_t seed = 0;
  std::vector<Sitting> sittings;
  /// Whether the account has been played long before, so that its document holds twice as many retired runs as it
  /// keeps the notes of: the first retirement drops the earliest notes.
  bool longPlayed = false;
};

// Drawing a history.

Step DrawStep(Draw& draw) {
  static constexpr std::array<int, 24> kWeights = {20, 12, 5, 5, 8, 8, 8, 14, 5, 5, 4, 4,
                                                   5,  4,  2, 3, 3, 6, 3, 6,  5, 5, 3, 8};
  const auto act = static_cast<Act>(draw.Weighted(kWeights));
  const bool gems = draw.Chance(30);
  const int currency = gems ? kGems : 11;
  switch (act) {
    case Act::Gain: return {act, currency, gems ? draw.Between(1, 50) : draw.Between(1, 500)};
    case Act::Spend: return {act, currency, gems ? draw.Between(1, 20) : draw.Between(1, 300)};
    case Act::Crowns: return {act, 0, draw.Chance(60) ? draw.Between(1, 3) : -draw.Between(1, 2)};
    case Act::Keys: return {act, 0, draw.Chance(60) ? draw.Between(1, 4) : -draw.Between(1, 2)};
    case Act::Games: return {act, 0, draw.Between(1, 3)};
    case Act::Busy: return {act, 0, draw.Between(1, 8)};
    case Act::Wait: return {act, 0, draw.Between(1, 30)};
    case Act::SpendEnergy: return {act, 0, draw.Between(1, 6)};
    case Act::Claim: return {act, 0, draw.Below(static_cast<int>(std::size(kGoalIds)))};
    default: return {act};
  }
}

Sitting DrawSitting(Draw& draw, int device, bool playedHere) {
  Sitting sitting{.device = device};
  static constexpr std::array<int, 4> kBoots = {55, 15, 15, 15};
  sitting.boot = static_cast<Boot>(draw.Weighted(kBoots));
  // Only a sitting played in this process, between which and the last no game runs, changes folders.
  if (playedHere) {
    static constexpr std::array<int, 3> kFolders = {86, 7, 7};
    sitting.folder = static_cast<Folder>(draw.Weighted(kFolders));
    sitting.from = (device + draw.Between(1, kDevices - 1)) % kDevices;
    sitting.newerBuild = draw.Chance(8);
    sitting.backedUp = draw.Chance(15);
  }
  if (draw.Chance(6)) {
    sitting.killedInBoot = draw.Between(1, 90);
    sitting.ending = Ending::Kill;
    return sitting;
  }
  const int steps = draw.Between(0, 8);
  for (int i = 0; i < steps; ++i) sitting.steps.push_back(DrawStep(draw));
  sitting.ending = draw.Chance(45) ? Ending::Kill : Ending::Quit;
  static constexpr std::array<int, 4> kOutboxes = {74, 8, 9, 9};
  sitting.outbox = static_cast<Outbox>(draw.Weighted(kOutboxes));
  if (playedHere && draw.Chance(30)) {
    std::vector<int> others;
    for (int other = 0; other < kDevices; ++other) {
      if (other != device) others.push_back(other);
    }
    if (draw.Chance(50)) std::swap(others[0], others[1]);
    const int company = draw.Chance(30) ? 2 : 1;
    std::size_t after = 0;
    for (int i = 0; i < company; ++i) {
      after = static_cast<std::size_t>(draw.Between(static_cast<int>(after), steps));
      Sitting other = DrawSitting(draw, others[i], false);
      other.killedInBoot = -1;
      sitting.alongside.push_back({after, std::move(other)});
    }
  }
  return sitting;
}

/// Faults that can be left out by name, for a build that cannot survive them yet: each is then played as no fault,
/// or a step as a plain send, and every other draw of a seed stays as it was.
using LeftOut = std::set<std::string, std::less<>>;
constexpr std::string_view kFaults[] = {"busy",          "fail-after-commit", "check",       "newest-damaged",
                                        "copied-folder", "restored-folder",   "newer-build", "new-day",
                                        "hourly-shop",   "energy-spend",      "energy-grow", "server-deadlines",
                                        "goals",         "long-played",       "claim-race",  "twin-folder"};

void LeaveOut(Sitting& sitting, const LeftOut& out, bool alongside = false) {
  // Without the server's deadlines each device grows the energy from a deadline of its own.
  const auto off = [&](std::string_view fault) {
    return out.contains(fault) || (fault.starts_with("energy") && out.contains("server-deadlines"));
  };
  if (off("newer-build")) sitting.newerBuild = false;
  if (alongside ? off("twin-folder")
                : (off("copied-folder") && sitting.folder == Folder::CopiedFrom) ||
                      (off("restored-folder") && sitting.folder == Folder::Restored)) {
    sitting.folder = Folder::Own;
  }
  if (off("newest-damaged") && sitting.outbox == Outbox::NewestDamaged) sitting.outbox = Outbox::Kept;
  for (Step& step : sitting.steps) {
    if ((off("busy") && step.act == Act::Busy) || (off("fail-after-commit") && step.act == Act::FailAfterCommit) ||
        (off("check") && step.act == Act::Check) || (off("new-day") && step.act == Act::Later) ||
        (off("hourly-shop") && step.act == Act::HourlyBuy) || (off("energy-spend") && step.act == Act::SpendEnergy) ||
        (off("energy-grow") && step.act == Act::Grow) ||
        (off("goals") && (step.act == Act::GoalAction || step.act == Act::Claim))) {
      step = {Act::Send};
    }
    if (off("claim-race")) step.raced = false;
  }
  for (Alongside& other : sitting.alongside) LeaveOut(other.sitting, out, true);
}

/// QUENDEL_MODEL_LEAVE_OUT=busy,newer-build: the faults of `kFaults` that every history is played without.
LeftOut LeftOutByEnvironment();

History DrawHistory(std::uint64_t seed, const LeftOut& out = {}) {
  Draw draw(seed);
  History history{.seed = seed};
  const int sittings = draw.Between(2, 6);
  for (int i = 0; i < sittings; ++i) history.sittings.push_back(DrawSitting(draw, draw.Below(kDevices), true));
  // Drawn last, so that each seed's sittings stay as they were before it.
  history.longPlayed = draw.Chance(40) && !out.contains("long-played");
  for (Sitting& sitting : history.sittings) {
    for (Alongside& other : sitting.alongside) {
      if (!draw.Chance(25)) continue;
      other.sitting.folder = Folder::CopiedFrom;
      other.sitting.from = sitting.device;
    }
  }
  // From draws of their own, for the same reason.
  Draw races(seed ^ 0x9e3779b97f4a7c15);
  const std::function<void(Sitting&)> race = [&](Sitting& sitting) {
    for (Step& step : sitting.steps) step.raced = step.act == Act::Claim && races.Chance(40);
    for (Alongside& other : sitting.alongside) race(other.sitting);
  };
  for (Sitting& sitting : history.sittings) race(sitting);
  for (Sitting& sitting : history.sittings) LeaveOut(sitting, out);
  return history;
}

// Telling a history.

std::string Tell(const Step& step) {
  const char* currency = step.currency == kGems ? "gems" : "coins";
  switch (step.act) {
    case Act::Gain: return fmt::format("gain {} {}", step.amount, currency);
    case Act::Spend: return fmt::format("spend {} {}", step.amount, currency);
    case Act::Buy: return fmt::format("buy a crown in the store for {} coins", kPrice);
    case Act::ShopBuy: return fmt::format("buy a crown in the shop for {} coins", kPrice);
    case Act::Crowns: return fmt::format("crowns {:+}", step.amount);
    case Act::Keys: return fmt::format("keys {:+}", step.amount);
    case Act::Games: return fmt::format("games {:+}", step.amount);
    case Act::Send: return "send";
    case Act::LoseRequest: return "send, request lost";
    case Act::LoseAnswer: return "send, answer lost";
    case Act::FailAfterCommit: return "send, the store commits it and fails the call";
    case Act::Busy: return fmt::format("another device writes before each of the next {} writes", step.amount);
    case Act::Check: return "online and fast, nobody else writing: nothing unsent a second later";
    case Act::Slow: return "slow link";
    case Act::Fast: return "fast link";
    case Act::Offline: return "offline";
    case Act::Online: return "online";
    case Act::Wait: return fmt::format("wait {:.1f} s", step.amount / 10.0);
    case Act::Later: return "a day passes";
    case Act::HourlyBuy: return fmt::format("open the hourly shop and buy a crown there for {} coins", kPrice);
    case Act::SpendEnergy: return fmt::format("the energy grows as due, spend {} energy", step.amount);
    case Act::Grow: return "the energy grows as due";
    case Act::GoalAction: return "do the goals' action";
    case Act::Claim:
      return fmt::format("claim goal {} for {} stars{}", kGoalIds[step.amount], kGoalStars[step.amount],
                         step.raced ? ", which another device claims at the same moment" : "");
  }
  return "?";
}

std::string Tell(const Sitting& sitting, const std::string& indent) {
  static constexpr const char* kBootNames[] = {"start", "start, first read lost", "start, first read's answer lost",
                                               "start on a slow link"};
  const char* device = kDeviceNames[sitting.device];
  std::string told = fmt::format("{}{}: ", indent, device);
  if (sitting.folder == Folder::CopiedFrom)
    told += fmt::format("folder copied from the {}'s{}, ", kDeviceNames[sitting.from],
                        indent.empty() ? "" : " as it plays");
  if (sitting.folder == Folder::Restored) told += "folder put back from its last backup, ";
  if (sitting.newerBuild) told += "after a newer build, ";
  told += kBootNames[static_cast<int>(sitting.boot)];
  if (sitting.killedInBoot >= 0) return told + fmt::format(", killed {} frames in\n", sitting.killedInBoot);
  bool lineBegun = false;
  for (std::size_t i = 0; i <= sitting.steps.size(); ++i) {
    bool company = false;
    for (const Alongside& other : sitting.alongside) {
      if (other.after != i) continue;
      told += (company ? "" : "\n") + Tell(other.sitting, indent + "    meanwhile ");
      company = true;
    }
    if (company) {
      told += fmt::format("{}  {} goes on", indent, device);
      lineBegun = false;
    }
    if (i == sitting.steps.size()) break;
    told += (lineBegun ? ", " : " | ") + Tell(sitting.steps[i]);
    lineBegun = true;
  }
  told += sitting.ending == Ending::Kill ? " | killed" : " | quit";
  if (sitting.outbox == Outbox::NewestDamaged) told += ", the newest copy of its unsent-changes save damaged";
  if (sitting.outbox == Outbox::Damaged) told += ", both copies of its unsent-changes save damaged";
  if (sitting.outbox == Outbox::Lost) told += ", both copies of its unsent-changes save lost";
  if (sitting.backedUp) told += ", folder backed up";
  return told + "\n";
}

std::string Tell(const History& history) {
  std::string told = history.longPlayed ? "(an account played long before)\n" : "";
  for (const Sitting& sitting : history.sittings) told += Tell(sitting, "");
  return told;
}

// The model.

/// What the model knows of the account's periods and claims, kept between the steps of every device in the order they
/// are played.
struct Periods {
  /// Since the clock last passed the hourly shop's deadline, a device has opened the shop, and so refilled it.
  bool refilled = true;
  /// A day passed while the energy was below its cap, and no device has grown it since.
  bool growthDue = false;
  /// The goals that a device has claimed, each paid once, wherever it was claimed again.
  std::set<int> claimed;
};

/// What a device could do of a step.
enum Done : char {
  kNothing = 'n',
  kDone = 'y',
  /// Of an energy spend: the device held less than the cap and so grew first, but not enough to spend.
  kGrewOnly = 'g',
  /// Grew first and spent; or spent from the cap, which first grows what the account's deadline made due for a spend
  /// that this device has not seen.
  kGrewAndDone = 'G',
};

/// Counts a step that was played, as far as the device could do it: sell a crown in the hourly shop, grow from less
/// than the cap, spend the energy that it held, claim a goal that it showed done.
void Count(const Step& step, Done done, Totals& totals, Periods& periods) {
  switch (step.act) {
    case Act::Gain: totals[step.currency == kGems ? kGemsHeld : kCoinsHeld] += step.amount; break;
    case Act::Spend: totals[step.currency == kGems ? kGemsHeld : kCoinsHeld] -= step.amount; break;
    case Act::Buy:
      totals[kCoinsHeld] -= kPrice;
      totals[kCrownsHeld] += 1;
      totals[kPurchases] += 1;
      totals[kOffersBought] += 1;
      break;
    case Act::ShopBuy:
      totals[kCoinsHeld] -= kPrice;
      totals[kCrownsHeld] += 1;
      totals[kCrownsInStock] -= 1;
      break;
    case Act::Crowns: totals[kCrownsHeld] += step.amount; break;
    case Act::Keys: totals[kKeysHeld] += step.amount; break;
    case Act::Games: totals[kGamesPlayed] += step.amount; break;
    case Act::Later:
      periods.refilled = false;
      periods.growthDue = totals[kEnergyHeld] < kEnergyCap;
      break;
    case Act::HourlyBuy:
      // Of a refill's stock, only what is bought after it comes off.
      if (!std::exchange(periods.refilled, true)) totals[kCrownsInTheHourlyShop] = kHourlyStock;
      if (done != kDone) break;
      totals[kCoinsHeld] -= kPrice;
      totals[kCrownsHeld] += 1;
      totals[kCrownsInTheHourlyShop] -= 1;
      break;
    // A day is more than every step up to the cap, and each step grows once however many devices grow. Two devices
    // may each spend what they held: the account's count stops at 0, as the merge keeps it.
    case Act::SpendEnergy:
    case Act::Grow: {
      const bool grew = done == kGrewOnly || done == kGrewAndDone || (step.act == Act::Grow && done == kDone);
      if (grew && std::exchange(periods.growthDue, false)) totals[kEnergyHeld] = kEnergyCap;
      const bool spent = step.act == Act::SpendEnergy && (done == kDone || done == kGrewAndDone);
      if (spent) totals[kEnergyHeld] = std::max(0.0, totals[kEnergyHeld] - step.amount);
      break;
    }
    case Act::Claim:
      if (done == kDone && periods.claimed.insert(step.amount).second) {
        totals[kStarsHeld] += kGoalStars[step.amount];
        totals[kGoalsClaimed] += 1;
        totals[kExperienceHeld] += kGoalStars[step.amount];
        totals[kClaimsCountedHeld] += 1;
      }
      break;
    default: break;
  }
}

/// What each place holds, by name.
using Found = std::vector<std::pair<std::string, Totals>>;

/// The differences from what the model expects, or nothing.
std::string Compare(const Found& found, const Totals& expected) {
  std::string wrong;
  for (int i = 0; i < kCounters; ++i) {
    // By value, the places that hold it.
    std::map<double, std::vector<std::string>> held;
    for (const auto& [place, totals] : found) {
      if (totals[i] != expected[i]) held[totals[i]].push_back(place);
    }
    for (const auto& [value, places] : held) {
      wrong += fmt::format("  {} {}: {} ({:+}, expected {})\n", fmt::join(places, ", "), kCounterNames[i].name, value,
                           value - expected[i], expected[i]);
    }
  }
  return wrong;
}

/// The saves of the documents that the model plays on, and of the unsent changes.
constexpr std::string_view kSaves[] = {UserCurrency::kName, UserData::kName,  UserInventory::kName, UserStore::kName,
                                       UserShop::kName,     UserQuest::kName, CloudOutbox::kName};

/// Adds members that this build does not know at every depth of `value`, as a newer build writes them: a field of
/// another form to every record, and an entry to every map that is not one by id, of another form where the map is a
/// record of what the device saw of the cloud ("document:path") or a list of documents. Maps by id and empty maps, of
/// whose keys nothing is known, get none.
void Widen(Json& value) {
  if (value.IsArray()) {
    for (Json& element : value.AsArray()) Widen(element);
    return;
  }
  if (!value.IsMap() || value.AsMap().empty()) return;
  Json::Map& members = value.AsMap();
  bool byId = true, numbers = true, bookkeeping = false;
  for (auto& [name, member] : members) {
    Widen(member);
    byId = byId && !name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
    numbers = numbers && member.IsNumber();
    bookkeeping = bookkeeping || name.find_first_of(":/") != std::string::npos;
  }
  if (byId) return;
  const Json later = Json::Map{{"since", 2}, {"notes", Json::Array{"later", 1}}};
  if (bookkeeping) {
    members["Later/7:Field.1"] = later;
  } else {
    members["laterField"] = numbers ? Json(7) : later;
  }
}

class CloudModel : public PlayerFixture, public testing::WithParamInterface<int> {
 protected:
  CloudModel() {
    // The server keeps the account's deadlines, so that every device grows the energy and refills the hourly shop from
    // the same ones, unless they are left out.
    profile->authenticateUser = profile->storeRemoteData = true;
    profile->syncDate = !LeftOutByEnvironment().contains("server-deadlines");
    root = options.dataFolder;
    editContent = [] {
      GameDefinitionAsset& game = GameDefinitionAsset::Require();
      for (const auto& currency : game.currencies) currency->maxValue = kMost;
      for (const auto& [id, name] : {std::pair(kGems, "Gems"), std::pair(kStars, "Stars")}) {
        CurrencyDefinition& added = *game.currencies.emplace_back(std::make_shared<CurrencyDefinition>());
        added.id = id;
        added.name = name;
        added.maxValue = kMost;
      }
      QuestAsset::Install(std::make_unique<QuestAsset>());
      Json::Array goals;
      for (std::size_t i = 0; i < std::size(kGoalIds); ++i) {
        goals.push_back(Json::Parse(fmt::format(
            R"({{"id": {}, "groupId": {}, "require": {{"action": {{"id": {}}}}},
                 "reward": {{"currencies": [{{"contentId": {}, "amount": {{"min": {}, "max": {}}}}}],
                            "stats": [{{"contentId": {}, "applyType": "Addition", "value": {}}}]}}}})",
            kGoalIds[i], kGoals, kGoalAction, kStars, kGoalStars[i], kGoalStars[i], kExperience, kGoalStars[i])));
      }
      goals.push_back(Json::Parse(fmt::format(
          R"({{"id": {}, "groupId": {}, "require": {{"action": {{"id": {}, "actionParams": [{{"type": "QuestGroup",
               "content": {}}}]}}, "count": 1000}}}})",
          kClaimCounter, kClaimsCounted, ActionDefinition::kCompleteQuestInGroup, kGoals)));
      Archive::Read(Json::Map{{"groups", Json::Array{Json::Map{{"id", kGoals}, {"name", "Goals"}},
                                                     Json::Map{{"id", kClaimsCounted}, {"name", "Claims"}}}},
                              {"datas", std::move(goals)}},
                    QuestAsset::Require());

      IAPPackageAsset::Install(std::make_unique<IAPPackageAsset>());
      Archive::Read(Json::Parse(fmt::format(R"({{"groups": [{{"id": {}, "sync": true}}],
                                                 "datas": [{{"id": {}, "groupId": {}}}]}})",
                                            kGroup, kOffer, kGroup)),
                    IAPPackageAsset::Require());
      ShopAsset::Install(std::make_unique<ShopAsset>());
      Archive::Read(Json::Parse(fmt::format(R"({{"groups": [{{"id": {}, "sync": true}},
          {{"id": {}, "sync": true, "refreshConfig": {{"enabled": true, "maxSlot": 0, "period": 60}}}}],
          "datas": [{{"id": {}, "shopId": {}, "type": "Item", "contentId": 42, "contentValue": 1, "quantity": {},
                      "price": {{"currencyId": 11, "value": {}}}}},
                    {{"id": {}, "shopId": {}, "type": "Item", "contentId": 42, "contentValue": 1, "quantity": {},
                      "price": {{"currencyId": 11, "value": {}}}}}]}})",
                                            kShop, kHourlyShop, kCrownOnSale, kShop, kStart[kCrownsInStock], kPrice,
                                            kHourlyCrown, kHourlyShop, kHourlyStock, kPrice)),
                    ShopAsset::Require());

      for (const auto& [id, name] : {std::pair{kGames, "Games"}, std::pair{kExperience, "Experience"}}) {
        StatDefinition& amount =
            *UserPropertyAsset::Require().properties.stats.emplace_back(std::make_shared<StatDefinition>());
        amount.id = id;
        amount.name = name;
        amount.initValue = 0;
        amount.minValue = 0;
        amount.amount = true;
      }
    };
  }

  void MirrorDocuments(SyncRemoteData& step) override {
    step.Mirror<UserCurrency, UserData, UserInventory, UserStore, UserShop, UserQuest>();
  }

  /// Plays `history` from a new account, and answers how its end differs from the model, or nothing.
  std::string Play(const History& history);
  /// Plays and shrinks a failing history, and answers the story of the smallest one that still fails.
  std::string Shrink(History history, History* smallest = nullptr);
  /// Plays `history` again, and answers what the game logged of the cloud copy meanwhile.
  std::string LogOf(const History& history);

 private:
  /// Starts the game on the sitting's device and reads the cloud, as its boot says. False when it was killed there.
  bool Begin(const Sitting& sitting);
  /// Answers what the device could do of the step (see `Count`).
  Done Apply(const Step& step);
  /// Grows the energy as due, as at every tick, and answers whether the device's balance grew.
  bool Grow();
  void End(const Sitting& sitting);
  /// The sitting start to end, with those alongside it in processes of their own, counted into `expected` in the
  /// order in which they are played.
  void Run(const Sitting& sitting, Totals& expected);
  /// In a process of its own: the sitting, and what it tells the parent (see `Told`).
  std::string RunAlone(const Sitting& sitting);
  /// Opens the hourly shop, which refills when it is due, and waits for it.
  void OpenHourlyShop();
  /// Every device grows what is due and sends what it has, and then reads what the cloud has, which must be the
  /// model's.
  void Settle(Totals expected);
  /// Sends what the running device has, a tick at a time as the game does, and notes anything left unsent a second
  /// later.
  void SendAll(int device);
  /// Sends the waiting writes once with `fault`, a switch of the link, on.
  void SendWith(bool& fault);
  /// Gives the sitting's device the data folder that the sitting names, once the device has sent what it had.
  void ReplaceFolder(const Sitting& sitting);
  /// Before a start: rewrites the device's saves as a newer build writes them, and has it write the cloud document so.
  /// Answers the names of the saves rewritten: a damaged one is left as it is.
  std::vector<std::string_view> WriteAsANewerBuild();
  /// As another device: adds a coin to the cloud document.
  void WriteAsAnotherDevice();
  /// As another device: claims the goal, unless the cloud holds it claimed, and is paid for it.
  void ClaimAsAnotherDevice(int goal);
  /// Has `write` reach the store as another device's write, past this device's link and its faults.
  void AsAnotherDevice(const std::function<void(local::LocalDocumentStore&)>& write);
  std::filesystem::path FolderOf(int device) const { return folder / kDeviceNames[device]; }
  std::filesystem::path BackupOf(int device) const { return folder / fmt::format("{}-backup", kDeviceNames[device]); }
  /// Notes the errors that were not expected.
  void NoteErrors(int device);

  static Totals OnDevice();
  Totals InCloud();

  std::filesystem::path root;
  /// Of the history being played.
  std::filesystem::path folder;
  std::string account;
  int runs = 0;
  std::string trouble;
  /// Whether the history's account was played long before.
  bool longPlayed = false;
  /// What is wrong with the retired runs of an account played long before: more of them than the bound, or the notes
  /// of one that left the list still there.
  std::string RetiredWithinBound();
  /// The device of the sitting under way.
  int playing = 0;
  /// Writes of this device before each of which another device writes first.
  int busyWrites = 0;
  /// The goal that another device claims just before this device's next write, or -1.
  int racedGoal = -1;
  /// Coins that another device added in the sitting under way, with those alongside it.
  int meddled = 0;
  Periods periods;
  Scope meddling;
  Scope counting;
  /// While another device writes.
  bool writingAsAnother = false;
};

Totals CloudModel::OnDevice() {
  const auto key = UserInventory::FindChestKey(51);
  const auto offer = UserStore::Ins()->Find(kOffer);
  const auto shop = UserShop::Ins()->Find(kShop);
  const auto onSale = shop ? shop->FindShopItem(kCrownOnSale) : nullptr;
  const auto hourly = UserShop::Ins()->Find(kHourlyShop);
  const auto hourlyOnSale = hourly ? hourly->FindShopItem(kHourlyCrown) : nullptr;
  const auto counter = UserQuest::Ins()->Find(kClaimCounter);
  return {UserCurrency::Get(11)->Value(),
          UserCurrency::Get(kGems)->Value(),
          static_cast<double>(UserInventory::Find(42)->Amount()),
          key ? static_cast<double>(key->Amount()) : 0,
          UserData::Stat(kGames).AsDouble(),
          static_cast<double>(UserStore::Ins()->TotalBuy()),
          offer ? static_cast<double>(offer->PurchaseCount()) : -1,
          onSale ? static_cast<double>(onSale->Quantity()) : -1,
          hourlyOnSale ? static_cast<double>(hourlyOnSale->Quantity()) : -1,
          UserCurrency::Get(kEnergyId)->Value(),
          UserCurrency::Get(kStars)->Value(),
          static_cast<double>(std::ranges::count_if(kGoalIds,
                                                    [](int id) {
                                                      const auto goal = UserQuest::Ins()->Find(id);
                                                      return goal && goal->claimed;
                                                    })),
          UserData::Stat(kExperience).AsDouble(),
          counter ? static_cast<double>(counter->progress.value) : -1};
}

Totals CloudModel::InCloud() {
  const Json stored = Store().Read({"Users", account});
  Totals totals;
  for (int i = 0; i < kCounters; ++i) {
    const Json& value = sdk::FieldAt(stored, kCounterNames[i].path);
    totals[i] = value.IsNumber() ? value.AsDouble() : std::numeric_limits<double>::quiet_NaN();
  }
  totals[kGoalsClaimed] = 0;
  for (const int id : kGoalIds) {
    if (sdk::FieldAt(stored, fmt::format("QuestGroups.{}.Quests.{}.Claimed", kGoals, id)) == Json(true)) {
      ++totals[kGoalsClaimed];
    }
  }
  return totals;
}

void CloudModel::NoteErrors(int device) {
  // A read that the link lost, or a store that failed a call after its commit, is told as it should be.
  static constexpr const char* kExpected[] = {"cannot be reached", "the connection broke", "disk I/O error"};
  for (const std::string& error : TakeErrors()) {
    const auto isIn = [&](const char* expected) { return error.find(expected) != std::string::npos; };
    if (std::ranges::none_of(kExpected, isIn))
      trouble += fmt::format("  the {} logged: {}\n", kDeviceNames[device], error);
  }
}

bool CloudModel::Begin(const Sitting& sitting) {
  options.dataFolder = FolderOf(sitting.device);
  if (options.seed) ++*options.seed;
  playing = sitting.device;
  Start();
  // As the game's core cycle does: a claim counts towards the quests that count claims.
  CoreEvents::onCountAction->Connect(
      counting, [](const ActionData& action, std::int64_t value) { UserQuest::DoAction(action, value); });
  const std::size_t logged = Logged().size();
  const std::vector<std::string_view> widened =
      sitting.newerBuild ? WriteAsANewerBuild() : std::vector<std::string_view>();
  UserData::SetUserId(account);
  local::LocalDocumentStore& store = Store();
  local::CloudLink& link = store.link;
  link.onRequest.Connect(meddling, [this](const std::string& operation, const Json&) {
    if (writingAsAnother || operation != "update") return;
    if (racedGoal >= 0) ClaimAsAnotherDevice(std::exchange(racedGoal, -1));
    if (busyWrites == 0) return;
    --busyWrites;
    WriteAsAnotherDevice();
  });
  link.offline = sitting.boot == Boot::RequestLost;
  link.answersLost = sitting.boot == Boot::AnswerLost;
  link.latency = sitting.boot == Boot::Slow ? kSlowAnswer : 0;
  int requests = 0;
  link.onRequest.Connect(scope, [&](const std::string&, const Json&) { ++requests; });
  const std::shared_ptr<bool> synced = StartSyncWithCloud();
  if (sitting.killedInBoot >= 0) {
    Frames(sitting.killedInBoot);
    link.onRequest.Disconnect(scope);
    return false;
  }
  if (link.offline || link.answersLost) {
    static_cast<void>(RunUntil([&] { return requests > 0; }, 2));
    link.offline = link.answersLost = false;
  }
  link.onRequest.Disconnect(scope);
  if (!RunUntil([&] { return *synced; }, 10)) {
    trouble += fmt::format("  the start of the {} never read the cloud\n", kDeviceNames[sitting.device]);
  }
  // As the login does, before anything asks for a deadline.
  Task<> deadlines = SynchronizableTime::CacheTimes(account);
  if (!RunUntil([&] { return deadlines.IsDone(); }, 2)) {
    trouble += fmt::format("  the {} never learned the account's deadlines\n", kDeviceNames[sitting.device]);
  }
  if (sitting.newerBuild) {
    // Each save that the newer build wrote must still read; the previous copy, of this build's form, is no answer.
    const std::vector<std::string> lines = Logged();
    for (std::size_t i = logged; i < lines.size(); ++i) {
      const auto names = [&](std::string_view name) {
        return lines[i].find(fmt::format("LocalData failed to {} data", name)) != std::string::npos;
      };
      if (std::ranges::any_of(widened, names)) {
        trouble +=
            fmt::format("  the {} could not read a newer build's save: {}\n", kDeviceNames[sitting.device], lines[i]);
      }
    }
  }
  return *synced;
}

void CloudModel::AsAnotherDevice(const std::function<void(local::LocalDocumentStore&)>& write) {
  // Through the game's own connection to the cloud's file: a second one in this process, beside the game's, leaves the
  // game's reading an old state of the file once a process beside it has written, which no device ever meets.
  local::LocalDocumentStore& store = Store();
  local::CloudLink& link = store.link;
  const bool offline = std::exchange(link.offline, false), answersLost = std::exchange(link.answersLost, false);
  const bool failsAfterServing = std::exchange(link.failsAfterServing, false);
  const double latency = std::exchange(link.latency, 0);
  writingAsAnother = true;
  try {
    write(store);
  } catch (const std::exception& error) {
    trouble += fmt::format("  another device could not write: {}\n", error.what());
  }
  writingAsAnother = false;
  link.offline = offline;
  link.answersLost = answersLost;
  link.failsAfterServing = failsAfterServing;
  link.latency = latency;
}

std::vector<std::string_view> CloudModel::WriteAsANewerBuild() {
  std::vector<std::string_view> widened;
  const std::string password = LocalData::useEncode ? LocalDataConfig::Require().password : "";
  for (const std::string_view name : kSaves) {
    const std::string key = LocalData::EncodeString(name);
    if (!engine::SaveStore::Exists(key)) continue;
    Json saved;
    try {
      saved = Json::Parse(engine::SaveStore::Load(key, password));
    } catch (const std::exception&) {
      // A damaged save is read from its previous copy, which this build wrote.
      continue;
    }
    Widen(saved);
    engine::SaveStore::Save(key, saved.Dump(), password);
    widened.push_back(name);
  }
  AsAnotherDevice([&](local::LocalDocumentStore& store) {
    const sdk::DocumentReference document{"Users", account};
    sdk::Snapshot stored = store.ReadSnapshot(document);
    if (!stored.content.IsMap()) return;
    Widen(stored.content);
    store.Set(document, std::move(stored.content)).Result();
  });
  return widened;
}

void CloudModel::WriteAsAnotherDevice() {
  AsAnotherDevice([&](local::LocalDocumentStore& store) {
    const sdk::DocumentReference document{"Users", account};
    const sdk::Snapshot stored = store.ReadSnapshot(document);
    const Json& coins = sdk::FieldAt(stored.content, kCounterNames[kCoinsHeld].path);
    if (!coins.IsNumber()) throw std::runtime_error("it found no coins in the cloud to add to");
    const Json more = coins.GetKind() == Json::Kind::Integer ? Json(coins.AsInt64() + 1) : Json(coins.AsDouble() + 1);
    const Json::Map fields{{kCounterNames[kCoinsHeld].path, more},
                           {fmt::format("{}.busy", BaseFirestoreData::kWritesField), fmt::format("w{}", meddled)}};
    const std::int64_t version = store.UpdateAt(document, stored.version, fields).Result();
    Log::Info("Another device adds a coin: {} at version {}", more.Dump(), version);
    ++meddled;
  });
}

void CloudModel::ClaimAsAnotherDevice(int goal) {
  AsAnotherDevice([&](local::LocalDocumentStore& store) {
    const sdk::DocumentReference document{"Users", account};
    const sdk::Snapshot stored = store.ReadSnapshot(document);
    const std::string quest = fmt::format("QuestGroups.{}.Quests.{}", kGoals, kGoalIds[goal]);
    if (sdk::FieldAt(stored.content, quest + ".Claimed") == Json(true)) return;
    Json::Map fields{{quest + ".Claimed", true},
                     {quest + ".ClaimedBy", "another-device"},
                     {fmt::format("{}.busy", BaseFirestoreData::kWritesField), fmt::format("c{}", goal)}};
    for (const auto [counter, paid] :
         {std::pair(kStarsHeld, kGoalStars[goal]), std::pair(kExperienceHeld, kGoalStars[goal]),
          std::pair(kClaimsCountedHeld, 1)}) {
      const Json& held = sdk::FieldAt(stored.content, kCounterNames[counter].path);
      // A document that no device has written the goals into yet: the other device has nothing to claim.
      if (!held.IsNumber()) return;
      fields[kCounterNames[counter].path] =
          held.GetKind() == Json::Kind::Integer ? Json(held.AsInt64() + paid) : Json(held.AsDouble() + paid);
    }
    const std::int64_t version = store.UpdateAt(document, stored.version, fields).Result();
    Log::Info("Another device claims goal {} at version {}", kGoalIds[goal], version);
  });
}

void CloudModel::SendAll(int device) {
  const auto record = RemoteDataManager::Find<FirestoreUserData>();
  // Sixty ticks, and long enough for an answer that was under way on a slow link.
  const auto enough = std::chrono::steady_clock::now() + std::chrono::duration<double>(3 * kSlowAnswer);
  for (int tick = 0; record && record->HasUnsent() && (tick < 60 || std::chrono::steady_clock::now() < enough);
       ++tick) {
    RemoteDataManager::Update();
    Frames(1);
  }
  if (record && record->HasUnsent()) {
    trouble +=
        fmt::format("  the {} still had changes unsent after a second of ticks online with nobody else writing\n",
                    kDeviceNames[device]);
  }
}

void CloudModel::SendWith(bool& fault) {
  const bool was = std::exchange(fault, true);
  RemoteDataManager::Update();
  fault = was;
  Frames(1);
}

void CloudModel::OpenHourlyShop() {
  UserShop::Ins()->UpdateLogin();
  const auto shop = UserShop::Ins()->Find(kHourlyShop);
  static_cast<void>(RunUntil([&] { return !shop || !shop->Refreshing(); }, 2));
}

bool CloudModel::Grow() {
  Currency& energy = *UserCurrency::Get(kEnergyId);
  const double before = energy.Value();
  if (before >= kEnergyCap) return false;
  energy.UpdateGrow();
  Frames(3);
  return energy.Value() > before;
}

Done CloudModel::Apply(const Step& step) {
  local::CloudLink& link = Store().link;
  switch (step.act) {
    case Act::Gain:
    case Act::Spend: {
      const double change = step.act == Act::Gain ? step.amount : -step.amount;
      LocalData::SaveTogether([&] { UserCurrency::Get(step.currency)->AddValue(change, /*forceSave=*/true); });
      break;
    }
    case Act::Buy:
      LocalData::SaveTogether([] {
        UserCurrency::Get(11)->AddValue(-kPrice, /*forceSave=*/true);
        UserInventory::Find(42)->AddAmount(1);
        UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(kOffer));
      });
      break;
    case Act::ShopBuy:
      // As the shop's screen sells an offer.
      LocalData::SaveTogether([] {
        UserCurrency::Get(11)->AddValue(-kPrice, /*forceSave=*/true);
        UserShop::Ins()->Find(kShop)->FindShopItem(kCrownOnSale)->AddQuantity(-1);
        UserInventory::Find(42)->AddAmount(1);
      });
      break;
    case Act::Crowns: LocalData::SaveTogether([&] { UserInventory::Find(42)->AddAmount(step.amount); }); break;
    case Act::Keys:
      LocalData::SaveTogether([&] { UserInventory::FindOrCreateChestKey(51)->AddAmount(step.amount); });
      break;
    case Act::Games: LocalData::SaveTogether([&] { UserData::AddStat(kGames, step.amount); }); break;
    case Act::Send:
      RemoteDataManager::Update();
      Frames(1);
      break;
    case Act::LoseRequest: SendWith(link.offline); break;
    case Act::LoseAnswer: SendWith(link.answersLost); break;
    case Act::FailAfterCommit: SendWith(link.failsAfterServing); break;
    case Act::Busy:
      busyWrites = step.amount;
      RemoteDataManager::Update();
      Frames(1);
      break;
    case Act::Check:
      link.offline = false;
      link.latency = 0;
      busyWrites = 0;
      SendAll(playing);
      break;
    case Act::Slow: link.latency = kSlowAnswer; break;
    case Act::Fast: link.latency = 0; break;
    case Act::Offline: link.offline = true; break;
    case Act::Online: link.offline = false; break;
    case Act::Wait: Seconds(step.amount / 10.0); break;
    case Act::Later: Calendar::Advance(24 * 60 * 60); break;
    case Act::HourlyBuy: {
      OpenHourlyShop();
      const auto shop = UserShop::Ins()->Find(kHourlyShop);
      const auto item = shop ? shop->FindShopItem(kHourlyCrown) : nullptr;
      if (!item || item->Quantity() <= 0) return kNothing;
      LocalData::SaveTogether([&] {
        UserCurrency::Get(11)->AddValue(-kPrice, /*forceSave=*/true);
        item->AddQuantity(-1);
        UserInventory::Find(42)->AddAmount(1);
      });
      break;
    }
    case Act::SpendEnergy: {
      const bool grew = Grow();
      Currency& energy = *UserCurrency::Get(kEnergyId);
      if (energy.Value() < step.amount) return grew ? kGrewOnly : kNothing;
      const bool fromTheCap = energy.Value() >= kEnergyCap;
      LocalData::SaveTogether([&] { energy.AddValue(-step.amount, /*forceSave=*/true); });
      // Where it fell below the cap, the new deadline is set meanwhile.
      Frames(3);
      return grew || fromTheCap ? kGrewAndDone : kDone;
    }
    case Act::Grow: return Grow() ? kDone : kNothing;
    case Act::GoalAction: UserQuest::DoAction(ActionData{.id = kGoalAction}, 1); break;
    case Act::Claim: {
      const auto goal = UserQuest::Ins()->Find(kGoalIds[step.amount]);
      if (!goal || !goal->AwaitsClaim()) return kNothing;
      UserQuest::DoClaim(goal, 1);
      if (step.raced) racedGoal = step.amount;
      break;
    }
  }
  return kDone;
}

void CloudModel::End(const Sitting& sitting) {
  const std::string outbox = LocalData::EncodeString(CloudOutbox::kName);
  const std::filesystem::path copies[] = {engine::SaveStore::PathOf(outbox),
                                          engine::SaveStore::PathOf(outbox, engine::SaveStore::Copy::Previous)};
  options.steppedStart = Calendar::Now();
  busyWrites = 0;
  racedGoal = -1;
  Store().link.onRequest.Disconnect(meddling);
  if (sitting.ending == Ending::Kill) app->Abandon();
  app.reset();
  NoteErrors(sitting.device);
  for (const std::filesystem::path& copy : copies) {
    if (!std::filesystem::exists(copy)) continue;
    if (sitting.outbox == Outbox::Lost) std::filesystem::remove(copy);
    if (sitting.outbox == Outbox::Damaged || (sitting.outbox == Outbox::NewestDamaged && copy == copies[0])) {
      const auto size = std::filesystem::file_size(copy);
      std::ofstream(copy, std::ios::binary | std::ios::trunc) << std::string(size / 2 + 1, '\x7f');
    }
  }
  if (sitting.backedUp) {
    std::filesystem::remove_all(BackupOf(sitting.device));
    std::filesystem::copy(FolderOf(sitting.device), BackupOf(sitting.device), std::filesystem::copy_options::recursive);
  }
}

void CloudModel::ReplaceFolder(const Sitting& sitting) {
  const std::filesystem::path from =
      sitting.folder == Folder::CopiedFrom ? FolderOf(sitting.from) : BackupOf(sitting.device);
  if (!std::filesystem::exists(from)) return;
  const std::filesystem::path to = FolderOf(sitting.device);
  if (std::filesystem::exists(to)) {
    // What the device has not sent is lost with its folder, and no model could count it.
    const Sitting before{.device = sitting.device};
    if (Begin(before)) SendAll(sitting.device);
    End(before);
  }
  std::filesystem::remove_all(to);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

/// What a child's sitting tells on the first line of its answer: the coins that another device added there, the time
/// on the one clock when it ended, and a letter for each step that it played, "y" where it could do it; and the rest.
struct Told {
  int meddled = 0;
  std::int64_t end = 0;
  std::string done;
  std::string trouble;
};

Told TakeTold(const std::string& answer) {
  const std::size_t line = answer.find('\n');
  Told told;
  std::istringstream first(answer.substr(0, line));
  if (line == std::string::npos || !(first >> told.meddled >> told.end >> told.done)) {
    told.trouble = fmt::format("  the other process told no end: {}\n", answer);
    return told;
  }
  told.done.erase(0, 1);
  told.trouble = answer.substr(line + 1);
  return told;
}

void CloudModel::Run(const Sitting& sitting, Totals& expected) {
  if (sitting.folder != Folder::Own) ReplaceFolder(sitting);
  std::vector<std::unique_ptr<OtherProcess>> others;
  for (const Alongside& other : sitting.alongside) {
    others.push_back(std::make_unique<OtherProcess>([this, &other](DateTime now) {
      options.steppedStart = now;
      return RunAlone(other.sitting);
    }));
  }
  if (Begin(sitting)) {
    for (std::size_t i = 0; i <= sitting.steps.size(); ++i) {
      for (std::size_t j = 0; j < sitting.alongside.size(); ++j) {
        if (sitting.alongside[j].after != i) continue;
        const Told told = TakeTold(others[j]->Play(Calendar::Now()));
        trouble += told.trouble;
        meddled += told.meddled;
        // This device's clock stood still meanwhile: it goes on from where the other's ended.
        const double behind = DateTime::FromUnixMilliseconds(told.end).SecondsSince(Calendar::Now());
        if (behind > 0) Calendar::Advance(behind);
        const std::vector<Step>& played = sitting.alongside[j].sitting.steps;
        for (std::size_t k = 0; k < std::min(played.size(), told.done.size()); ++k) {
          Count(played[k], static_cast<Done>(told.done[k]), expected, periods);
        }
      }
      if (i < sitting.steps.size()) Count(sitting.steps[i], Apply(sitting.steps[i]), expected, periods);
    }
  }
  End(sitting);
}

std::string CloudModel::RunAlone(const Sitting& sitting) {
  trouble.clear();
  meddled = 0;
  // A letter for each step played, after one that stands for none.
  std::string done = "-";
  if (sitting.folder != Folder::Own) ReplaceFolder(sitting);
  if (Begin(sitting)) {
    for (const Step& step : sitting.steps) done += static_cast<char>(Apply(step));
  }
  End(sitting);
  return fmt::format("{} {} {}\n{}", meddled, options.steppedStart.UnixMilliseconds(), done, trouble);
}

std::string CloudModel::RetiredWithinBound() {
  const Json stored = Store().Read({"Users", account});
  const Json& retired = stored["Retired"];
  if (!retired.IsArray() || retired.AsArray().size() > 2 * BaseFirestoreData::kRetiredKept) {
    return fmt::format("  the cloud holds more retired runs than it keeps: {}\n", retired.Dump());
  }
  for (std::size_t i = 0; i < 2 * BaseFirestoreData::kRetiredKept; ++i) {
    const std::string name = fmt::format("long-ago-{}", i);
    if (std::ranges::count(retired.AsArray(), Json(name)) == 0 && !stored["Writes"][name].IsNull()) {
      return fmt::format("  the note of {}, no longer retired, is still in the cloud\n", name);
    }
  }
  return {};
}

void CloudModel::Settle(Totals expected) {
  // Each device in turn grows what is due, as the game does at every tick, and sends what it has, so the last one
  // finds all of it; the others then read it.
  Found found;
  for (int device = 0; device < 2 * kDevices - 1; ++device) {
    const Sitting sitting{.device = device % kDevices};
    if (!Begin(sitting)) return;
    if (device < kDevices) {
      const Step grow{Act::Grow};
      Count(grow, Apply(grow), expected, periods);
      SendAll(sitting.device);
    }
    if (device >= kDevices - 1) found.emplace_back(kDeviceNames[sitting.device], OnDevice());
    if (device == kDevices - 1) found.emplace_back("cloud", InCloud());
    if (device == 2 * kDevices - 2 && longPlayed) trouble += RetiredWithinBound();
    End(sitting);
  }
  trouble += Compare(found, expected);
}

std::string CloudModel::Play(const History& history) {
  if (app) {
    options.steppedStart = Calendar::Now();
    app.reset();
  }
  ++runs;
  folder = root / fmt::format("run{}", runs);
  account = fmt::format("ann{}", runs);
  trouble.clear();
  longPlayed = history.longPlayed;
  // The account begins on the phone, far from every bound.
  const Sitting opening{.device = 0};
  if (Begin(opening)) {
    const Totals blank = OnDevice();
    LocalData::SaveTogether([&] {
      UserCurrency::Get(11)->AddValue(kStart[kCoinsHeld] - blank[kCoinsHeld], /*forceSave=*/true);
      UserCurrency::Get(kGems)->AddValue(kStart[kGemsHeld] - blank[kGemsHeld], /*forceSave=*/true);
      UserInventory::Find(42)->AddAmount(static_cast<int>(kStart[kCrownsHeld] - blank[kCrownsHeld]));
      UserInventory::FindOrCreateChestKey(51)->AddAmount(static_cast<int>(kStart[kKeysHeld] - blank[kKeysHeld]));
    });
    OpenHourlyShop();
    RemoteDataManager::Update();
    Seconds(0.1);
    trouble += Compare({{"opening phone", OnDevice()}}, kStart);
    if (history.longPlayed) {
      constexpr std::size_t kRetired = 2 * BaseFirestoreData::kRetiredKept;
      Json::Map fields;
      Json::Array names;
      for (std::size_t i = 0; i < kRetired; ++i) {
        names.emplace_back(fmt::format("long-ago-{}", i));
        fields[fmt::format("Writes.long-ago-{}", i)] = 3;
      }
      fields["Retired"] = std::move(names);
      Store().Update({"Users", account}, std::move(fields));
    }
  }
  End(opening);
  if (!trouble.empty()) return trouble;

  Totals expected = kStart;
  periods = {};
  for (const Sitting& sitting : history.sittings) {
    meddled = 0;
    Run(sitting, expected);
    expected[kCoinsHeld] += meddled;
  }
  Settle(expected);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return trouble;
}

/// Each takes one fault away from a sitting, and answers whether it had it.
using Plaining = bool (*)(Sitting&);
constexpr Plaining kPlainings[] = {
    [](Sitting& s) { return std::exchange(s.boot, Boot::Plain) != Boot::Plain; },
    [](Sitting& s) { return std::exchange(s.folder, Folder::Own) != Folder::Own; },
    [](Sitting& s) { return std::exchange(s.newerBuild, false); },
    [](Sitting& s) { return std::exchange(s.outbox, Outbox::Kept) != Outbox::Kept; },
    [](Sitting& s) { return std::exchange(s.backedUp, false); },
    [](Sitting& s) {
      s.killedInBoot = -1;
      return std::exchange(s.ending, Ending::Quit) != Ending::Quit;
    },
};

std::string CloudModel::Shrink(History history, History* smallest) {
  constexpr int kMostTries = 40;
  int tries = 0;
  std::string failure = Play(history);
  // Each smaller history that still fails takes the place of the last.
  const auto fails = [&](const History& smaller) {
    if (++tries > kMostTries) return false;
    std::string found = Play(smaller);
    if (found.empty()) return false;
    history = smaller;
    failure = std::move(found);
    return true;
  };
  for (bool smaller = true; smaller && tries < kMostTries;) {
    smaller = false;
    for (std::size_t i = 0; i < history.sittings.size() && !smaller; ++i) {
      History without = history;
      without.sittings.erase(without.sittings.begin() + static_cast<std::ptrdiff_t>(i));
      smaller = fails(without);
    }
    for (std::size_t i = 0; i < history.sittings.size() && !smaller; ++i) {
      const Sitting& sitting = history.sittings[i];
      for (std::size_t j = 0; j < sitting.alongside.size() && !smaller; ++j) {
        History without = history;
        auto& alongside = without.sittings[i].alongside;
        alongside.erase(alongside.begin() + static_cast<std::ptrdiff_t>(j));
        smaller = fails(without);
      }
      for (std::size_t j = 0; j < sitting.steps.size() && !smaller; ++j) {
        History without = history;
        Sitting& changed = without.sittings[i];
        changed.steps.erase(changed.steps.begin() + static_cast<std::ptrdiff_t>(j));
        for (Alongside& other : changed.alongside) other.after = std::min(other.after, changed.steps.size());
        smaller = fails(without);
      }
      // One fault of the sitting fewer.
      for (const auto& plain : kPlainings) {
        if (smaller) break;
        History plainer = history;
        if (plain(plainer.sittings[i])) smaller = fails(plainer);
      }
    }
  }
  if (smallest) *smallest = history;
  return fmt::format("{}{}", Tell(history), failure);
}

std::string CloudModel::LogOf(const History& history) {
  const std::size_t before = Logged().size();
  static_cast<void>(Play(history));
  const std::vector<std::string> lines = Logged();
  std::string told;
  for (std::size_t i = before; i < lines.size(); ++i) told += fmt::format("  {}\n", lines[i]);
  return told;
}

std::optional<std::uint64_t> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::stoull(value);
}

LeftOut LeftOutByEnvironment() {
  LeftOut out;
  const char* value = std::getenv("QUENDEL_MODEL_LEAVE_OUT");
  for (std::string_view rest = value ? value : ""; !rest.empty();) {
    const std::string_view name = rest.substr(0, rest.find(','));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    if (name.empty()) continue;
    if (std::ranges::find(kFaults, name) == std::end(kFaults)) {
      throw std::invalid_argument(fmt::format("QUENDEL_MODEL_LEAVE_OUT names no fault \"{}\": the faults are {}", name,
                                              fmt::join(kFaults, ", ")));
    }
    out.emplace(name);
  }
  return out;
}

/// The histories are played in parts side by side.
constexpr int kParts = 10;
constexpr std::uint64_t kHistories = 1000;

TEST_P(CloudModel, EveryDeviceAndTheCloudEndAtTheStartPlusEveryChangeMade) {
  constexpr std::size_t kFailuresTold = 5;
  const auto part = static_cast<std::uint64_t>(GetParam());
  const LeftOut out = LeftOutByEnvironment();
  const std::string without = out.empty() ? "" : fmt::format(" without {}", fmt::join(out, ", "));
  if (const std::optional<std::uint64_t> seed = FromEnvironment("QUENDEL_MODEL_SEED")) {
    if (part != 0) GTEST_SKIP() << "The one history is played in the first part";
    const History history = DrawHistory(*seed, out);
    fmt::print("History {}{}:\n{}", *seed, without, Tell(history));
    const std::string wrong = Play(history);
    if (wrong.empty()) return;
    History shrunk = history;
    const std::string story = Shrink(history, &shrunk);
    ADD_FAILURE() << "History " << *seed << " ends wrong:\n"
                  << wrong << "The smallest history found from it that still ends wrong:\n"
                  << story;
    if (FromEnvironment("QUENDEL_MODEL_LOG")) fmt::print("The log of its last play:\n{}", LogOf(shrunk));
    return;
  }
  const std::uint64_t histories = FromEnvironment("QUENDEL_MODEL_HISTORIES").value_or(kHistories);
  const std::uint64_t first = histories * part / kParts + 1, last = histories * (part + 1) / kParts;
  std::vector<std::uint64_t> failed;
  std::string told;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    const History history = DrawHistory(seed, out);
    const std::string wrong = Play(history);
    if (wrong.empty()) continue;
    failed.push_back(seed);
    if (failed.size() == 1) {
      told += fmt::format("The smallest history found from seed {} that still ends wrong:\n{}", seed, Shrink(history));
    } else if (failed.size() <= kFailuresTold) {
      told += fmt::format("History {}:\n{}{}", seed, Tell(history), wrong);
    }
  }
  EXPECT_TRUE(failed.empty()) << fmt::format(
      "{} of the histories {} to {}{} end wrong: {}.\nRerun one alone with QUENDEL_MODEL_SEED=n.\n{}", failed.size(),
      first, last, without, fmt::join(failed, " "), told);
}

INSTANTIATE_TEST_SUITE_P(Histories, CloudModel, testing::Range(0, kParts));

}  // namespace
}  // namespace kivra::remotedata
