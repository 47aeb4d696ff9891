/*
 * Forwards the game's named properties to `UserData`, which holds the values; nothing is cached
 * here, so each read sees the present profile. Typed stats convert on the way out, and changes
 * reach the save only when something saves the profile.
 */
#include "game/shell/data/user_property.h"

#include "playerdata/user_data.h"

using kivra::UserData;

namespace UserProperty {

template <class Number>
Number Stat<Number>::operator()() const {
  // For an int stat the cast drops the fraction: a stored 2.7 reads as 2.
  return static_cast<Number>(UserData::Stat(key).AsDouble());
}

template <class Number>
void Stat<Number>::Set(Number value) const {
  UserData::SetStat(key, value);
}

template <class Number>
void Stat<Number>::Add(Number amount) const {
  UserData::SetStat(key, kivra::StatValue((*this)()) + amount);
}

// The bodies above are visible in this file alone, so a `Stat` of another number type needs its
// own line here or it will not link.
template struct Stat<int>;
template struct Stat<float>;

int OfflineDay() { return UserData::OfflineDay(); }
bool FirstLoginDay() { return UserData::FirstLoginDay(); }

bool Linked() { return UserData::Linked(); }
void SetLinked(bool linked) { UserData::SetLinked(linked); }
bool MusicOn() { return UserData::MusicOn(); }
void SetMusicOn(bool on) { UserData::SetMusicOn(on); }
bool SfxOn() { return UserData::SfxOn(); }
void SetSfxOn(bool on) { UserData::SetSfxOn(on); }
bool HapticOn() { return UserData::HapticOn(); }
void SetHapticOn(bool on) { UserData::SetHapticOn(on); }

std::string UserId() { return UserData::UserId(); }
void SetUserId(const std::string& userId) { UserData::SetUserId(userId); }
std::string Name() { return UserData::UserName(); }
void SetName(const std::string& name) { UserData::SetUserName(name); }
std::string Language() { return UserData::Language(); }
void SetLanguage(const std::string& language) { UserData::SetLanguage(language); }

void Save() { UserData::Ins()->Save(); }

void Subscribe(const std::string& scope, const kivra::BaseUserData::Handler& handler, bool notify) {
  UserData::Ins()->Subscribe(scope, handler, notify);
}

void Unsubscribe(const std::string& scope, const kivra::BaseUserData::Handler& handler) {
  UserData::Ins()->Unsubscribe(scope, handler);
}

Task<> AddTimeBySecond(std::shared_ptr<kivra::SynchronizableTime> time, int seconds) {
  // Waits for the extension to finish before notifying, so that listeners on the id do not read
  // the old deadline.
  co_await time->AddTimeBySecond(UserId(), seconds);
  UserData::Ins()->DirtyAndNotify({std::to_string(time->Id())});
}

}  // namespace UserProperty
