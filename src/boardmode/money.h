#pragma once

#include <vector>

// Arithmetic on money, which stops at the ends of an int.

namespace Brevano {

int SumOf(int a, int b);
/// A total after a gain or a loss. It never falls below 0.
int TotalAfter(int total, int change);
/// `count` shares that add up to `money`, the last with the remainder; fewer when there are fewer units of money.
std::vector<int> SplitMoney(int money, int count);

}  // namespace Brevano
