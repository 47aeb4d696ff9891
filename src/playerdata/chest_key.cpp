/*
 * Looks up a key's chest, again after a miss, and applies changes to its amount.
 */
#include "playerdata/chest_key.h"

#include "definitions/catalogues/chest_asset.h"

namespace kivra {

const std::shared_ptr<ChestDetail>& ChestKey::ChestDetail() const {
  if (!chest) chest = ChestAsset::Require().Find(chestId);
  return chest;
}

void ChestKey::AddAmount(int value) {
  const int before = amount;
  SetAmount(Saturate<int>(static_cast<double>(amount) + value));
  // Reports the change after clamping: 3 keys and -5 give -3.
  OnAmountChanged.Raise(*this, amount - before);
}

}  // namespace kivra
