/*
 * Ranks cases by ball count and deals replacement boards, returning places or new contents instead
 * of changing the caller's board.
 */
#include "boardmode/cases/rules/boosters.h"

#include <numeric>

#include "core/extensions/list_ext.h"

namespace Brevano {

std::string_view BoosterName(Booster booster) {
  constexpr std::array kNames{"X2 CASE", "2 HIGHEST CASES", "SHUFFLE CASE"};
  return kNames[booster];
}

std::vector<int> FullestCases(const CaseContents& cases, int count) {
  std::vector<int> places(cases.size());
  std::iota(places.begin(), places.end(), 0);
  const auto rank = [&](int place) { return std::pair(cases[place].ballCount, cases[place].isGreen); };
  // The stable sort is what keeps full ties in board order. Counts of 5 red, 7 red and 5 green
  // give the places 1, 2, 0.
  std::stable_sort(places.begin(), places.end(), [&](int a, int b) { return rank(a) > rank(b); });
  places.resize(std::min<std::size_t>(places.size(), count));
  return places;
}

CaseContents GetShuffledValisData(const GameConfigSO& config, CaseContents board,
                                  const std::vector<ChooseValiPool>& pools) {
  if (pools.empty()) throw std::invalid_argument("there is no pool to draw cases from");

  const int freshCount = Random::Range(config.boosterShuffleCaseMin, config.boosterShuffleCaseMax + 1);
  CaseContents contents;
  for (int i = 0; i < freshCount; ++i) {
    const int balls = Random::Range(config.boosterShuffleCaseBallMin, config.boosterShuffleCaseBallMax + 1);
    contents.push_back({.isGreen = true, .ballCount = balls});
  }
  for (const CaseContent& drawn : GetValiList(freshCount, pools)) contents.push_back(drawn);
  ListExt::Shuffle(contents);

  ListExt::Shuffle(board);
  contents.insert(contents.end(), board.begin(), board.end());
  // The surplus is cut from the old cases first: with 10 places and 3 fresh greens, 3 pool cases
  // and 4 old ones remain. When the new cases alone outnumber the places, the shuffle above makes
  // it random which of them are lost.
  contents.resize(board.size());
  return contents;
}

}  // namespace Brevano
