/*
 * Turns a score into the texts of a row, skipping those the scene left out, and shows or blanks a
 * row view for a recycling list.
 */
#include "social/leaderboard/ui_leaderboard_record.h"

#include <cmath>

namespace kivra {
namespace {

void Show(const Ref<Text>& text, const std::string& content) {
  if (text) text->SetText(content);
}

}  // namespace

std::string ScoreText(double value) {
  constexpr double kExactIntegers = 9007199254740992.0;
  // Up to 2^53 a double holds every whole number exactly, and the cast stays in range: 1500.0
  // gives "1500". Fractions, larger values, infinities and NaN go to the general format.
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) <= kExactIntegers) {
    return fmt::format("{}", static_cast<std::int64_t>(value));
  }
  return fmt::format("{}", value);
}

void UILeaderboardRecord::SetData(const ScoreRef& score) {
  shown = score;
  // A null score is remembered, but the texts keep their old content.
  if (!score) return;
  Show(userIdText, score->UserId());
  Show(nameText, score->UserName());
  Show(nameNormalText, score->UserName());
  Show(scoreText, ScoreText(score->Value()));
  Show(rankText, std::to_string(score->Rank()));
}

LeaderboardViewHolder::LeaderboardViewHolder(Node& root, int itemIndex)
    : UI(root.Get<UILeaderboardRecord>()), canvasGroup(root), itemIndex(itemIndex) {}

void LeaderboardViewHolder::SetData(const ScoreRef& score) const {
  // Undoes an earlier `SetEmpty`, since row views are reused.
  if (canvasGroup) canvasGroup->alpha = 1;
  if (UI) UI->SetData(score);
}

void LeaderboardViewHolder::SetEmpty() const {
  if (!canvasGroup) {
    Log::Error("CanvasGroup is missing. Add CanvasGroup to SetEmpty for UILeaderboardRecord");
    return;
  }
  canvasGroup->alpha = 0;
}

}  // namespace kivra
