/*
 * Adds in double before saturating, so the sum itself cannot overflow.
 */
#include "boardmode/money.h"

#include "engine/prelude.h"

namespace Brevano {

int SumOf(int a, int b) { return Saturate<int>(static_cast<double>(a) + b); }

int TotalAfter(int total, int change) { return std::max(SumOf(total, change), 0); }

std::vector<int> SplitMoney(int money, int count) {
  count = std::min(count, Saturate<int>(std::fabs(money)));
  if (count <= 0) return {};
  // Division truncates towards 0: -7 in 3 shares gives -2, -2 and -3.
  std::vector<int> shares(count, money / count);
  shares.back() += money % count;
  return shares;
}

}  // namespace Brevano
