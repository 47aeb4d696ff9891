#include "definitions/game/action_definition.h"

#include <algorithm>

namespace kivra {
namespace {

/// One value for each argument of an action. Content may leave out the last ones.
template <class T>
void ArgumentField(Archive& a, std::string_view name, std::array<T, kActionArgumentCount>& values) {
  std::vector<T> list(values.begin(), values.end());
  a(name, list);
  if (list.size() > values.size()) a.Fail(Format("has more than {0} {1}", values.size(), name));
  std::copy(list.begin(), list.end(), values.begin());
}

}  // namespace

void ActionDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("deletable", deletable);
  ArgumentField(a, "paramTypes", paramTypes);
  ArgumentField(a, "enumTypes", enumTypes);
}

bool ActionParam::Satify(int value) const {
  switch (type) {
    case ActionParamType::None: return true;
    case ActionParamType::IntValue: return value >= content;
    default: return value == content || value == ActionData::kAny || content == ActionData::kAny;
  }
}

void ActionParam::Fields(Archive& a) { a("type", type)("content", content)("enumType", enumType); }

bool ActionDetail::Satify(const ActionData& actionData) const {
  const auto& [first, second, third] = actionParams;
  return first.Satify(actionData.arg1) && second.Satify(actionData.arg2) && third.Satify(actionData.arg3);
}

void ActionDetail::Fields(Archive& a) {
  a("id", id);
  ArgumentField(a, "actionParams", actionParams);
}

void ActionRequire::Fields(Archive& a) { a("action", action)("count", count); }

bool ActionRequires::Satify(const ActionData& actionData) const {
  return std::any_of(actions.begin(), actions.end(), [&](const ActionDetail& each) { return each.Satify(actionData); });
}

void ActionRequires::Fields(Archive& a) { a("actions", actions)("count", count); }

}  // namespace kivra
