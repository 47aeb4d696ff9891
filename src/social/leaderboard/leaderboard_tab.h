#pragma once

#include <string>

#include "engine/widgets/button.h"
#include "social/leaderboard/ui_leaderboard_lists.h"
#include "ui/widgets/radio_button.h"

namespace Brevano {

using namespace kivra;

/// A test page for the leaderboard views: a practice score raised in tens and reported to one leaderboard, the top list
/// or the rows near the player, and the period and time form of the views. Not for players.
class LeaderboardTab : public Component {
 public:
  std::string leaderboardId;
  Ref<Text> scoreText;
  Ref<Button> addScoreButton;
  Ref<Button> submitButton;
  Ref<Button> centerLeaderboardButton;
  Ref<Button> topLeaderboardButton;
  Ref<UITopLeaderboardOSA> topLeaderboard;
  Ref<UICenterLeaderboard> centerLeaderboard;
  Ref<UIMyLeaderboardRecord> myLeaderboard;
  Ref<UIRadioButton> periodTypeButton;
  Ref<UIRadioButton> timeTypeButton;
  /// For the scene; the page does not use it.
  Ref<UIRadioButton> upRankAnimToggle;

  /// Shared by every tab of the run, and not saved.
  struct PracticeScore {
    int value = 10;
  };
  inline static AppLocal<PracticeScore> score;

  void AddScore();
  /// Without override, and without waiting.
  void SubmitScore();
  void ShowTopLeaderboard();
  void ShowCenterLeaderboard();
  void OnRadioChanged(int value);
  void OnTimeTypeChanged(int value);
  /// Gives the player a new random user id.
  void ChangeUserId();

  void OnFirstFrame() override;

 private:
  void HideLists();
};

}  // namespace Brevano
