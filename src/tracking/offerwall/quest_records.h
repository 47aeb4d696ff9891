#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tracking/offerwall/offer_records.h"

// The records of the offer service's quest API. Its quests have nothing to do with the game's own.

namespace pocket_offer {

struct QuestCondition {
  std::string key;
  int target = 0;
  std::string unit;
  std::string description;

  void Fields(Archive& a) { a("key", key)("target", target)("unit", unit)("description", description); }
};

struct QuestAction {
  std::string typeId;
  std::string intentUrl;
  std::string credentialType;

  void Fields(Archive& a) { a("typeId", typeId)("intentUrl", intentUrl)("credentialType", credentialType); }
};

struct Quest {
  std::string _id;
  std::string name;
  std::string description;
  std::string gameId;
  std::string campaignId;
  std::string questType;
  std::vector<QuestCondition> conditions;
  std::vector<QuestAction> actions;
  std::string lifecycleStatus;

  void Fields(Archive& a) {
    a("_id", _id)("name", name)("description", description)("gameId", gameId)("campaignId", campaignId);
    a("questType", questType)("conditions", conditions)("actions", actions)("lifecycleStatus", lifecycleStatus);
  }
};

struct ConditionProgress {
  std::string conditionKey;
  int currentValue = 0;
  int targetValue = 0;
  bool completed = false;
  std::optional<DateTime> completedAt;

  void Fields(Archive& a) {
    a("conditionKey", conditionKey)("currentValue", currentValue)("targetValue", targetValue);
    a("completed", completed)("completedAt", completedAt);
  }
};

struct ActionProgress {
  std::string actionTypeId;
  bool completed = false;
  std::optional<DateTime> completedAt;

  void Fields(Archive& a) { a("actionTypeId", actionTypeId)("completed", completed)("completedAt", completedAt); }
};

/// One player's progress in one quest.
struct QuestUserTracking {
  std::string _id;
  std::string userId;
  std::string gameId;
  std::string campaignId;
  std::string questId;
  std::string status;
  bool verified = false;
  std::vector<ConditionProgress> conditionProgress;
  std::vector<ActionProgress> actionProgress;
  DateTime createdAt;
  DateTime updatedAt;

  void Fields(Archive& a) {
    a("_id", _id)("userId", userId)("gameId", gameId)("campaignId", campaignId)("questId", questId);
    a("status", status)("verified", verified)("conditionProgress", conditionProgress)("actionProgress", actionProgress);
    a("createdAt", createdAt)("updatedAt", updatedAt);
  }
};

struct QuestMeta {
  int total = 0;
  int page = 0;
  int limit = 0;
  int totalPages = 0;

  void Fields(Archive& a) { a("total", total)("page", page)("limit", limit)("totalPages", totalPages); }
};

struct QuestUserTrackingListData {
  std::vector<QuestUserTracking> items;
  QuestMeta meta;

  void Fields(Archive& a) { a("items", items)("meta", meta); }
};

using QuestUserTrackingListResponse = Reply<QuestUserTrackingListData>;

struct UpdateQuestProgressRequest {
  std::string questId;
  std::string conditionKey;
  int value = 0;

  void Fields(Archive& a) { a("questId", questId)("conditionKey", conditionKey)("value", value); }
};

using UpdateQuestProgressResponse = Reply<Json>;

struct EncryptedQuestData {
  std::string data;

  void Fields(Archive& a) { a("data", data); }
};

}  // namespace pocket_offer

/// The attribution event that stands for one quest condition, on each platform.
struct EventToken {
  std::string conditionKey;
  std::string android;
  std::string ios;

  operator std::string() const { return android; }
  void Fields(Archive& a) { a("conditionKey", conditionKey)("android", android)("ios", ios); }
};
