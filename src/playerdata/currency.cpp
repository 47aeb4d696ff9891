#include "playerdata/currency.h"

#include "definitions/game/game_definition_asset.h"
#include "engine/text/strings.h"
#include "playerdata/currency_reporter.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

struct Growth {
  double steps = 0;
  int secondsToNext = 0;
};

/// What is due `overdue` seconds after the deadline.
Growth CatchUp(double overdue, int period) {
  if (overdue < period) return {1, period};
  const double remainder = std::fmod(overdue, period);
  return {std::floor(overdue / period), remainder == 0 ? period : static_cast<int>(remainder)};
}

}  // namespace

Currency::Currency(const CurrencyDefinition& definition)
    : id(definition.id),
      name(definition.name),
      balance(definition.initialValue),
      lastValue(definition.initialValue),
      growTime(definition.id) {}

void Currency::Fields(Archive& a) {
  a("id", id)("name", name)("value", balance)("lastValue", lastValue)("growTime", growTime);
}

const std::shared_ptr<CurrencyDefinition>& Currency::Definition() const {
  if (!cachedDefinition) cachedDefinition = GameDefinitionAsset::Require().FindCurrency(id);
  return cachedDefinition;
}

std::string Currency::ValueString() const { return Strings::FromNumber(Value()); }

void Currency::SetValue(double value) {
  lastValue = balance = currentValue = Clamped(value, balance);
  modifier = 0;
  UserCurrency::Ins()->DirtyAndNotify({name});
}

void Currency::Restore(double value) {
  lastValue = balance = currentValue = std::max(0.0, value);
  modifier = 0;
  UserCurrency::Ins()->DirtyAndNotify({name});
}

void Currency::AddValue(double value, bool forceSave, const std::string& source, const std::string& sourceContent) {
  if (value == 0 || std::isnan(value)) return;
  lastValue = balance;
  balance = currentValue = Clamped(balance + value, balance);
  if (value > 0 && balance < lastValue + value) {
    Log::Warning("{0} is full at {1}: {2} of a gain of {3} were kept", name, MaxValue(), balance - lastValue, value);
  }
  NewValueChanged = true;
  // Listeners may change the balance again before this change has been reported.
  const double change = modifier = balance - lastValue;

  const bool fellBelowCap = GrowOverTime() && lastValue >= GrowMaxValue() && currentValue < GrowMaxValue();
  if (fellBelowCap) RunGrowthWork([this, from = lastValue] { return UpdateGrowTime(from); });
  UserCurrency::Ins()->DirtyAndNotify({name});
  Announce(change, source, sourceContent);
  if (forceSave) UserCurrency::Ins()->Save();
}

void Currency::Announce(double change, const std::string& source, const std::string& sourceContent) {
  const auto report = [&](auto send) {
    // Trouble with analytics must not cost the player the save that follows.
    if (auto* reporter = TryUse<CurrencyReporter>()) Guarded(this, [&] { send(*reporter); });
  };
  const CurrencyReporter::Change details{Saturate<std::int64_t>(std::abs(change)), name, source, sourceContent};

  report([&](CurrencyReporter& to) { to.SetUserProperty("balance_" + name, fmt::format("{:.0f}", balance)); });
  if (change < 0) {
    UserCurrency::Ins()->NotifyCurrencyUsed(*this);
    report([&](CurrencyReporter& to) { to.Spent(details); });
  } else if (change > 0) {
    UserCurrency::Ins()->NotifCurrencyAdded(*this);
    report([&](CurrencyReporter& to) { to.Earned(details); });
  }
}

void Currency::Subscribe(const ObserverRef& observer, bool first) {
  UserCurrency::Ins()->Subscribe(observer, first, {name});
}

void Currency::Subscribe(const BaseUserData::Handler& handler) {
  UserCurrency::Ins()->Subscribe(name, handler, /*notify=*/true);
}

void Currency::Unsubscribe(const ObserverRef& observer) {
  if (const auto wallet = UserCurrency::Ins()) wallet->Unsubscribe(observer);
}

void Currency::Unsubscribe(const BaseUserData::Handler& handler) {
  if (const auto wallet = UserCurrency::Ins()) wallet->Unsubscribe(name, handler);
}

SynchronizableTime& Currency::GrowTime() { return growTime ? *growTime : growTime.emplace(id); }

void Currency::UpdateLogin() { GrowTime().GetTime(UserData::UserId()); }

void Currency::UpdateGrow() {
  if (updatingGrowValue || currentValue >= GrowMaxValue() || GrowTime().DiffSeconds() > 0) return;
  RunGrowthWork([this] { return Grow(); });
}

Task<> Currency::RunGrowthWork(std::function<Task<>()> work) {
  updatingGrowValue = true;
  try {
    co_await work();
  } catch (...) {
    updatingGrowValue = false;
    throw;
  }
  updatingGrowValue = false;
  UserCurrency::Ins()->DirtyAndNotify({name});
}

Task<> Currency::UpdateGrowTime(double from) {
  // What the account's deadline made due, for a spend on another device that this one has not seen, grows before this
  // spend: the new deadline takes its place. Only a deadline that the server holds is the account's, and one that the
  // store has grown from already makes nothing due.
  if (const std::optional<DateTime> deadline = co_await GrowTime().HeldTime(UserData::UserId())) {
    if (const double overdue = Calendar::Now().SecondsSince(*deadline);
        overdue > 0 && grownFrom < *deadline && !UserCurrency::Ins()->GrownFrom(*this, *deadline)) {
      const double due = CatchUp(overdue, std::max(Definition()->growPeriod, 1)).steps * GrowValue();
      UserCurrency::Ins()->QueueGrowth(*this, *deadline, 0, due, Value() - from);
    }
  }
  co_await GrowTime().UpdateTimeBySecond(UserData::UserId(), Definition()->growPeriod);
}

Task<> Currency::Grow() {
  const double cap = GrowMaxValue();
  currentValue = Value();
  if (currentValue >= cap) co_return;

  const DateTime deadline = co_await GrowTime().GetTime(UserData::UserId());
  const double overdue = Calendar::Now().SecondsSince(deadline);
  // A gain may have passed the cap while the server was answering.
  if (overdue <= 0 || currentValue >= cap) co_return;

  const int period = std::max(Definition()->growPeriod, 1);
  // What that deadline made due is in the account already: what the store lacks grows from a new one.
  if (UserCurrency::Ins()->GrownBelowTheCap(*this, deadline)) {
    co_await GrowTime().UpdateTimeBySecond(UserData::UserId(), period);
    co_return;
  }
  const Growth growth = CatchUp(overdue, period);
  const double before = currentValue;
  grownFrom = std::max(grownFrom, deadline);
  const double due = growth.steps * GrowValue();
  SetValue(std::min(currentValue + due, cap));
  UserCurrency::Ins()->QueueGrowth(*this, deadline, currentValue - before, due);
  if (currentValue < cap) co_await GrowTime().UpdateTimeBySecond(UserData::UserId(), growth.secondsToNext);
}

}  // namespace kivra
