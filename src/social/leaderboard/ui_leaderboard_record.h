#pragma once

#include <string>

#include "engine/render/text.h"
#include "social/leaderboard/leaderboard.h"
#include "ui/list_binder.h"

namespace kivra {

/// A score as the rows show it: a whole one without a decimal point, however large.
std::string ScoreText(double value);

/// The view of one row. Every text is optional.
class UILeaderboardRecord : public BaseUIData<ScoreRef> {
 public:
  Ref<Text> userIdText;
  Ref<Text> nameText;
  /// The name again, in a second style.
  Ref<Text> nameNormalText;
  Ref<Text> scoreText;
  Ref<Text> rankText;
  /// For the scene.
  Ref<Node> friendNode;

  void SetData(const ScoreRef& score) override;
  Node& RectTransform() const { return *node; }
  /// The row shown last.
  const ScoreRef& LeaderboardScore() const { return shown; }

 private:
  ScoreRef shown;
};

/// What a recycling list knows of one of its row views.
struct LeaderboardViewHolder {
  /// Finds the views on the row's root.
  explicit LeaderboardViewHolder(Node& root, int itemIndex);

  Ref<UILeaderboardRecord> UI;
  /// The node whose alpha shows or hides the row.
  Ref<Node> canvasGroup;
  int itemIndex;

  void SetData(const ScoreRef& score) const;
  /// Keeps the row's place but shows nothing there.
  void SetEmpty() const;
};

}  // namespace kivra
