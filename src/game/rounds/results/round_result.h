#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/rounds/results/avatar_fun.h"
#include "game/rounds/results/standings.h"

/// The board after each round, which ranks the player among four simulated opponents. It shows while its node is
/// active; deactivating the node closes it without going on.
class RoundResult final : public Component {
 public:
  /// The badge, which flies to `moveUpPos` and then rolls to `rotatePos`.
  Ref<Node> circleRound;
  Ref<Node> moveUpPos, rotatePos;
  Ref<Image> roundSprite;
  Ref<Image> topLine, midLine;
  Ref<Node> roundResultTitle;

  /// The five rows, which slide in from `rankLineOutPos`.
  Ref<Node> rankLine;
  Ref<Node> rankLineOutPos;
  Ref<AvatarFun> mainProfile;
  std::array<Ref<AvatarFun>, Standings::kOpponentCount> profile;
  /// From the last place to the first.
  std::array<Ref<Node>, Standings::kPlayerCount> rankPos;
  /// By avatar index.
  std::vector<Sprite> avatar;
  std::vector<Color> avatarColor;

  Ref<Node> txtCorrectAnswerGroup, txtMoneyWinGroup, txtRankingGroup, txtTimeGroup;
  Ref<Text> txtCorrectAnswer, txtMoneyWin, txtRanking, txtTime;
  Ref<Text> txtTapToContinue;
  /// Shows when the player has come first.
  Ref<Node> winnerFx;
  Ref<Node> roundResultImmersiveAds;

  /// `time` is the round's length in game seconds, `winMoney` the running total, and `cb` what follows the board.
  void Show(int round, Sprite sprite, int correctAnswer, float time, int beginMoney, int winMoney, Callback<> cb);
  void Hide();
  /// Whether a tap would close it.
  bool IsWaitingForTap() const;

  void InitProfiler(int round, int userWinMoney);
  static int GetWinMoney(int round);

  void OnCreate() override { initPos = rankLine->Position(); }
  void OnFrame() override;

 private:
  void DrawOpponents();
  void SeatPlayer(AvatarFun& row, int avatarIdx, std::string name) const;
  void ResetLayout();
  std::array<Ref<Node>, 4> FigureGroups() const;
  Routine ShowAnim();
  void DORankingAnim();

  Vec2 initPos{0};
  Callback<> cb;
  Standings standings;
  /// The game time at which the board opened.
  double shownAt = 0;
  /// The name of the board's analytics event.
  std::string textRound;
};
