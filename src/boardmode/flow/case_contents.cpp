/*
 * Draws the contents of the cases and turns the chosen ones into drops. GetValiList fills a game's
 * first board; after each choice WithoutChosen keeps the rest, and GetAdditionalValiList fills the
 * gaps by place. LoadsOf sums the chosen balls by colour.
 */
#include "boardmode/flow/case_contents.h"

#include "core/extensions/list_ext.h"

namespace Brevano {
namespace {

CaseContent DrawCase(int index, const ChooseValiPool& pool) { return {index, pool.isGreenPool, pool.DrawBallCount()}; }

/// Every pool that is tried gets a draw of its own, which favours those that the shuffle puts first.
ChooseValiPool DrawPool(std::vector<ChooseValiPool> pools, int totalWeight) {
  // The pools came by value, so the level's own order is untouched.
  ListExt::Shuffle(pools);
  int running = 0;
  for (const ChooseValiPool& pool : pools) {
    running += pool.valiWeight;
    if (running >= Random::Range(0, totalWeight)) return pool;
  }
  // When `totalWeight` is the sum of the weights, the last pool has already returned, as its
  // running sum lies above every draw.
  return pools.back();
}

}  // namespace

CaseContents GetValiList(int valiCount, const std::vector<ChooseValiPool>& pools) {
  CaseContents valis;
  // The list's length serves as the next place, so the places run from 0 without a gap.
  const auto add = [&](const ChooseValiPool& pool) { valis.push_back(DrawCase(std::ssize(valis), pool)); };
  for (const ChooseValiPool& pool : pools) {
    // Shares are rounded down. For 10 cases, ratios of 0.25 and 0.5 give 2 and 5, and the other 3
    // come from pools picked with equal chance, whatever their weights.
    for (int left = static_cast<int>(pool.valiRatio * valiCount); left > 0; --left) add(pool);
  }
  while (std::ssize(valis) < valiCount) add(pools.at(Random::Range(0, static_cast<int>(pools.size()))));
  ListExt::Shuffle(valis);
  return valis;
}

CaseContents GetAdditionalValiList(const CaseContents& valis, int valiCount, const std::vector<ChooseValiPool>& pools,
                                   int totalWeight) {
  CaseContents added;
  for (int index = 0; index < valiCount; ++index) {
    // With places 0, 2 and 3 kept on a board of 5, new cases are drawn for 1 and 4.
    if (ListExt::HaveAny(valis, [index](const CaseContent& kept) { return kept.Index == index; })) continue;
    added.push_back(DrawCase(index, DrawPool(pools, totalWeight)));
  }
  return added;
}

CaseContents WithoutChosen(CaseContents valiCases, const CaseContents& chosenValis) {
  // CaseContent compares place, colour and count, so a chosen case must be listed with the same
  // count in both lists.
  ListExt::RemoveAll(valiCases, chosenValis);
  return valiCases;
}

ChosenLoads LoadsOf(const CaseContents& chosenValis) {
  BallLoad green{.isGreen = true};
  BallLoad red{.isGreen = false};
  for (const CaseContent& chosen : chosenValis) (chosen.isGreen ? green : red).count += chosen.ballCount;
  // Green 5, red 3 and green 2 give a main drop of 7 green and an additional one of 3 red. With
  // one colour the additional count stays 0, which means no second drop.
  if (green.count > 0 && red.count > 0) return {green, red};
  return {.main = red.count > 0 ? red : green};
}

}  // namespace Brevano
