#pragma once

#include <functional>
#include <string>

#include "core/sound/soundy_player.h"
#include "engine/render/particles.h"
#include "engine/tween/animator.h"
#include "social/leaderboard/ui_leaderboard_lists.h"

namespace kivra {

/// The rows of a climb, of which two may be drawn empty. It raises `OnReady` when it starts and each time it is shown
/// again.
class UILeaderboardRankUpOSA : public Component {
 public:
  Ref<RecyclingList> list;
  std::string leaderboardId;
  LeaderboardTimespan timeSpan = LeaderboardTimespan::Daily;
  /// Rows drawn empty; -1 for none.
  int HideIndex1 = -1;
  int HideIndex2 = -1;
  ScoreRows scores;
  Signal<> OnReady;

  /// Shows the first `maxCount` rows.
  void SetScores(ScoreRows rows, int maxCount);

  void OnEnable() override;
  void OnFirstFrame() override;

 private:
  void UpdateViewsHolder(Node& row, int index) const;

  bool initialised = false;
};

/// Shows the player climbing a leaderboard from their rank at the last load of the rows near them: the player's row,
/// drawn over the list, moves up while the rows it passes move down, or, for a long climb, the list scrolls up while
/// the rank on the player's row counts down. A run starts each time the list is ready.
class RankUpAnimController : public Component {
 public:
  std::string leaderboardId;
  /// Always of the running period.
  LeaderboardTimespan timeSpan = LeaderboardTimespan::Daily;
  Ref<UILeaderboardRankUpOSA> rankUpOSA;
  /// Over the list. Its anchored Y counts rows upwards from the list's bottom row.
  Ref<UILeaderboardRecord> myScore;
  /// The tweens of the player's row, by id.
  Ref<TweenPlayer> myScoreAnimation;
  /// Waits for `PlayRankUpAnimation`.
  bool manualPlay = false;
  float startDelay = 1;
  float moveDuration = 1;
  float scrollDuration = 2;
  /// Also the limit between a short and a long climb.
  int maxVisibleRow = 4;
  std::string animationStartKey = "start";
  std::string animationEndKey = "end";
  Ref<SoundyPlayer> startSfx;
  Ref<SoundyPlayer> rankStepSfx;
  Ref<SoundyPlayer> endSfx;
  Ref<SoundyPlayer> scrollEndSfx;
  Ref<ParticleEmitter> scaleInVfx;
  Ref<ParticleEmitter> scaleOutVfx;
  /// Pretends a climb to `fakeRank` from `offset` places below it.
  bool testModeEnabled = false;
  int fakeRank = 1;
  int offset = 20;
  bool enableLog = true;
  int padTop = 3;
  int minFakeRow = 20;

  static constexpr int kMaxScores = 200;

  /// The player's row of the last run.
  ScoreRef MyScoreData;
  /// The last run found both of the player's places in its window.
  bool HaveRankUp = false;
  /// Only a long climb.
  Signal<> OnStart;
  /// At each change of the rank on the player's row.
  Signal<> OnRankStep;
  /// From the scene's animations of the player's row.
  Signal<> OnEnded;
  /// Once a run, when it has decided: hidden with nothing to show, or with the animation prepared.
  Signal<> OnReadyDone;
  /// The prepared animation, while it waits for `PlayRankUpAnimation`.
  std::function<void()> RankUpAnimationCallback;

  void PlayRankUpAnimation();
  void NotifyOnStart();
  void NotifyOnRankStep();
  void NotifyOnEnded();
  void NotifyOnScaleIn();
  void NotifyOnScaleOut();
  void EndScroll();

  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;

 private:
  /// What one run found.
  struct Climb {
    ScoreRows scores;
    int rank = 0;
    int lastRank = 0;
    int diff = 0;
    int myScoreIndex = -1;
    int myLastScoreIndex = -1;
    float rowSize = 0;
    float contentSpace = 0;
    float Pitch() const { return rowSize + contentSpace; }
  };

  Task<> Run();
  void EndWithoutClimb();
  void Animate(Climb climb);
  void ShortClimb(Climb climb);
  void LongClimb(Climb climb);
  void ShowMyRank(int rank);

  ScoreRef _myScoreData;
  bool scrollEnded = false;
};

}  // namespace kivra
