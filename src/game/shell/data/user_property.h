#pragma once

#include <memory>
#include <string>

#include "definitions/properties/stat_value.h"
#include "playerdata/base_user_data.h"

namespace kivra {
class SynchronizableTime;
}

/// The game's names for what the player's profile holds. Nothing here saves but `Save`.
namespace UserProperty {

// The ids of the stats and attributes in the content.
inline constexpr int kVip = 367405357;
inline constexpr int kPlayCount = 1809806311;
inline constexpr int kIsFirstTimePlayingDropBall = 1855345059;
inline constexpr int kgoldenCaseRatio = 1825882341;
inline constexpr int kDropBallPlayCount = 972741135;
inline constexpr int kDropBallNextSpecialGolden = 540440698;
inline constexpr int kMoney = 1680584571;
inline constexpr int kBoosterTutorial = 783765943;
inline constexpr int kUserId = 1618348647;
inline constexpr int kName = 2131694356;
inline constexpr int kLanguage = 1225105006;

/// One stat, as the kind of number that the content gives it: `Vip() == 0`, `PlayCount.Add(1)`, `Money.Set(0)`.
template <class Number>
struct Stat {
  int key;

  /// 0 for a player who lacks the stat.
  Number operator()() const;
  void Set(Number value) const;
  void Add(Number amount) const;
};

/// 1 for a VIP, else 0.
inline constexpr Stat<int> Vip{kVip};
/// Games finished in either mode.
inline constexpr Stat<int> PlayCount{kPlayCount};
/// 0 until the first board game has reached its end, then 1.
inline constexpr Stat<int> IsFirstTimePlayingDropBall{kIsFirstTimePlayingDropBall};
/// The present chance of a golden case.
inline constexpr Stat<float> goldenCaseRatio{kgoldenCaseRatio};
/// Board games finished.
inline constexpr Stat<int> DropBallPlayCount{kDropBallPlayCount};
/// The count of board games from which the next special golden case may come.
inline constexpr Stat<int> DropBallNextSpecialGolden{kDropBallNextSpecialGolden};
/// The wallet that both modes pay into and the menus show.
inline constexpr Stat<float> Money{kMoney};
/// 1 once the booster tutorial has been shown.
inline constexpr Stat<int> BoosterTutorial{kBoosterTutorial};

int OfflineDay();
bool FirstLoginDay();

bool Linked();
void SetLinked(bool linked);
bool MusicOn();
void SetMusicOn(bool on);
bool SfxOn();
void SetSfxOn(bool on);
bool HapticOn();
void SetHapticOn(bool on);

std::string UserId();
void SetUserId(const std::string& userId);
std::string Name();
void SetName(const std::string& name);
std::string Language();
void SetLanguage(const std::string& language);

void Save();
/// A stat's scopes are its key in decimal and its name. With `notify` the handler is also called at once.
void Subscribe(const std::string& scope, const kivra::BaseUserData::Handler& handler, bool notify);
void Unsubscribe(const std::string& scope, const kivra::BaseUserData::Handler& handler);

/// Extends a deadline of the profile, then tells those who watch its id.
Task<> AddTimeBySecond(std::shared_ptr<kivra::SynchronizableTime> time, int seconds);

}  // namespace UserProperty
