#pragma once

#include <array>

#include "core/action_data.h"
#include "definitions/records.h"

namespace kivra {

enum class ActionParamType { None, Currency, Item, Chest, Quest, IntValue, Enum, QuestGroup, Tutorial };

inline constexpr std::size_t kActionArgumentCount = 3;

/// A kind of player action.
struct ActionDefinition : BaseDefinition {
  static constexpr int kLoginDay = 2004625552;
  static constexpr int kUseCurrency = 1980997796;
  static constexpr int kGainCurrency = 1980997797;
  static constexpr int kOpenChest = 234417996;
  static constexpr int kCompleteQuestInGroup = 245162442;
  static constexpr int kCompleteTutorial = 552188841;

  bool deletable = true;
  std::array<ActionParamType, kActionArgumentCount> paramTypes{};
  std::array<int, kActionArgumentCount> enumTypes{};

  using BaseDefinition::BaseDefinition;

  static ActionData LoginDayAction() { return {kLoginDay}; }
  static ActionData UseCurrencyAction(int currencyId) { return {kUseCurrency, currencyId}; }
  static ActionData GainCurrencyAction(int currencyId) { return {kGainCurrency, currencyId}; }
  static ActionData OpenChestAction(int chestId) { return {kOpenChest, chestId}; }
  static ActionData CompleteQuestAction(int questGroupId) { return {kCompleteQuestInGroup, questGroupId}; }
  static ActionData CompleteTutorial(int tutorialId) { return {kCompleteTutorial, tutorialId}; }

  void Fields(Archive& a) override;
};

/// What a pattern asks of one argument.
struct ActionParam {
  ActionParamType type = ActionParamType::None;
  /// An id of the kind that `type` names (-1 for any), or the minimum of an `IntValue`.
  int content = 0;
  std::string enumType;

  bool Satify(int value) const;
  void Fields(Archive& a);
};

/// A pattern of actions. The tests below look at the arguments only: the caller matches `id` first.
struct ActionDetail {
  int id = kNoId;
  std::array<ActionParam, kActionArgumentCount> actionParams;

  ActionDetail() = default;
  explicit ActionDetail(const ActionDefinition& definition) : id(definition.id) {}

  bool Satify(const ActionData& actionData) const;
  void Fields(Archive& a);
};

/// `count` actions that match one pattern.
struct ActionRequire {
  ActionDetail action;
  int count = 1;

  bool Satify(const ActionData& actionData) const { return action.Satify(actionData); }
  void Fields(Archive& a);
};

/// `count` actions that match any of several patterns.
struct ActionRequires {
  std::vector<ActionDetail> actions;
  int count = 1;

  bool Satify(const ActionData& actionData) const;
  void Fields(Archive& a);
};

}  // namespace kivra
