#pragma once

#include <functional>
#include <memory>
#include <string>

#include "definitions/game/currency_definition.h"
#include "playerdata/base_user_data.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

/// The player's balance of one currency, from 0 to its `MaxValue`, or above it where a build with a higher limit left
/// it: play then only takes from it. Changes notify the wallet under its name.
class Currency : public Object {
 public:
  /// For loading.
  Currency() = default;
  explicit Currency(const CurrencyDefinition& definition);

  /// Set by every `AddValue`; a screen clears it once it has shown the change.
  bool NewValueChanged = false;

  int Id() const { return id; }
  /// Null for a record whose currency has left the content; the wallet never hands those out.
  const std::shared_ptr<CurrencyDefinition>& Definition() const;
  const std::string& Name() const { return Definition()->name; }
  const Sprite& Icon() const { return Definition()->icon; }
  double MaxValue() const { return Definition()->maxValue; }
  int GrowValue() const { return Definition()->growValue; }
  int GrowMaxValue() const { return Definition()->growMaxValue; }
  bool GrowOverTime() const { return Definition()->growOverTime; }
  /// How much more the balance can take before it reaches `MaxValue`.
  double Room() const { return std::max(0.0, MaxValue() - Value()); }
  /// Seconds until the next growth step; negative when it is overdue.
  double LastSeconds() const { return growTime ? growTime->DiffSeconds() : 0; }

  virtual std::string ToString() const { return name; }
  virtual double Value() const { return balance; }
  /// The balance before the latest `AddValue`.
  virtual double LastValue() const { return lastValue; }
  /// What the latest `AddValue` really changed.
  virtual double Modifier() const { return modifier; }
  /// Overwrites the balance: no event, report or cloud update.
  virtual void SetValue(double value);
  /// The same for a balance merged with the cloud's, which may lie above `MaxValue`.
  void Restore(double value);
  /// A gain or, when negative, a spend, kept within the range (the log tells of a gain that was cut). `forceSave`
  /// writes the wallet at once; the sources are for analytics. What is bought must fit the `Room` before it is paid.
  virtual void AddValue(double value, bool forceSave = false, const std::string& source = {},
                        const std::string& sourceContent = {});
  virtual std::string ValueString() const;

  // A new listener is notified at once.
  void Subscribe(const ObserverRef& observer, bool first = false);
  void Subscribe(const BaseUserData::Handler& handler);
  /// From every currency.
  void Unsubscribe(const ObserverRef& observer);
  void Unsubscribe(const BaseUserData::Handler& handler);

  /// Grants the growth that is due.
  void UpdateGrow();
  void UpdateLogin();

  void Fields(Archive& a);

 private:
  /// A change from the balance `from`: a rise stops at `MaxValue`, or at `from` where that is higher.
  double Clamped(double value, double from) const { return std::max(0.0, std::min(value, std::max(MaxValue(), from))); }
  void Announce(double change, const std::string& source, const std::string& sourceContent);

  SynchronizableTime& GrowTime();
  Task<> RunGrowthWork(std::function<Task<>()> work);
  /// Sets a new deadline for a balance that fell below the cap from `from`.
  Task<> UpdateGrowTime(double from);
  Task<> Grow();

  int id = 0;
  std::string name;
  double balance = 0;
  double lastValue = 0;
  std::optional<SynchronizableTime> growTime;

  bool updatingGrowValue = false;
  /// The latest deadline that this run grew the balance from.
  DateTime grownFrom;
  double modifier = 0;
  /// The balance as this run last set it.
  double currentValue = 0;
  mutable std::shared_ptr<CurrencyDefinition> cachedDefinition;
};

}  // namespace kivra
