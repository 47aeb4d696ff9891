#pragma once

#include <functional>
#include <string>

#include "engine/prelude.h"
#include "engine/render/text.h"

/// An amount after its prefix, in full up to nine digits: "$ 25,050".
std::string MoneyText(int money, const std::string& prefix = "$ ");
/// Every digit, however large the amount: "$ 1,250,000,000".
std::string MoneyTextInFull(int money, const std::string& prefix = "$ ");

/// Counts in whole numbers, and ends exactly on `to` however large that is.
Tween CountTo(Owner owner, int from, int to, float seconds, std::function<void(int)> show);
/// Counts on a label, taking over from whatever tween it has.
Tween CountMoney(Ref<Text> label, int from, int to, float seconds, std::string prefix = "$ ");
