/*
 * Rolls a weighted table for one item outcome that the player may have. Each roll leaves out
 * locked items, draws one of the remaining outcomes by weight, and either returns it or goes on
 * into the table it names, one level deeper.
 */
#include "definitions/items/random_detail.h"

#include "core/extensions/list_ext.h"
#include "definitions/items/item_asset.h"
#include "definitions/player_view.h"

namespace kivra {
namespace {

/// Far deeper than any authored nesting, so only tables that lead to each other reach it.
constexpr int kMaxDepth = 32;

// Nested tables stay in unchecked, since what they can give shows only once they are rolled.
bool IsCandidate(const std::shared_ptr<RandomContentDetail>& outcome) {
  return outcome->type == RandomContentType::SubRandom || Use<PlayerView>().IsItemUnlocked(outcome->contentId);
}

// Weights are shares of their sum, not percentages. With weights 10, 30 and 60, a draw of 35
// passes 10 and stops at 40, so the second outcome wins. The list must not be empty.
std::shared_ptr<RandomContentDetail> DrawByWeight(Records<RandomContentDetail> candidates) {
  ListExt::SortAsc(candidates, &RandomContentDetail::weight);
  float total = 0;
  for (const auto& candidate : candidates) total += static_cast<float>(candidate->weight);

  const float draw = Random::Range(0.f, total);
  float reached = 0;
  for (const auto& candidate : candidates) {
    reached += static_cast<float>(candidate->weight);
    if (draw < reached) return candidate;
  }
  return candidates.front();
}

}  // namespace

std::shared_ptr<ItemDetail> RandomContentDetail::Item() const { return ItemAsset::Require().Find(contentId); }

void RandomContentDetail::Fields(Archive& a) {
  a("itemDefinitionId", itemDefinitionId)("contentId", contentId)("type", type)("stats", stats);
  a("weight", weight)("probability", probability);
}

std::shared_ptr<RandomContentDetail> RandomDetail::Roll(int depth) const {
  auto candidates = ListExt::FindAll(randoms, IsCandidate);
  if (candidates.empty() || depth > kMaxDepth) return nullptr;

  const auto outcome = DrawByWeight(std::move(candidates));
  if (outcome->type != RandomContentType::SubRandom) return outcome;

  const auto nested = ItemAsset::Require().FindRandomDetail(outcome->contentId);
  // A nested table that gives nothing ends the whole roll with null; the other outcomes are not
  // tried.
  return nested ? nested->Roll(depth + 1) : nullptr;
}

void RandomDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("displayName", displayName)("icon", icon)("randoms", randoms)("itemFilter", itemFilter);
}

}  // namespace kivra
