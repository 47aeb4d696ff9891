#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "definitions/properties/stat_definition.h"
#include "playerdata/attribute_data.h"
#include "playerdata/feature.h"
#include "playerdata/remotedata/remotable_user_data.h"
#include "playerdata/synchronizable_time.h"

namespace kivra {

struct UserPropertyDefinition;

/// The player's profile: stats, attributes, features, identity, switches and the count of login days.
/// A stat or attribute notifies under two scopes, its id's decimal text and its name.
class UserData final : public remotedata::RemotableUserData<remotedata::FirestoreUserData> {
 public:
  static constexpr std::string_view kName = "UserData";
  /// The scope of changes to the profile id.
  static constexpr const char* kProfile = "Profile";
  static Ref<UserData> Ins() { return LocalData::Get<UserData>(); }

  /// With whether a new login day began.
  Signal<bool> onLogin;
  Signal<const StatData&> onStatUpdated;
  Signal<const StatData&> onSafeStatUpdated;
  Signal<const AttributeData&> onAttributeUpdated;

  /// Unscaled seconds spent in the game.
  double lifeTime = 0;

  // An unknown stat reads as 0, and writing it answers false.
  static StatValue Stat(int statId);
  /// Of this document, which need not be the one in use; nothing when it has no such stat.
  std::optional<StatValue> StatOf(int statId) const;
  static StatValue Stat(std::string_view statName);
  static bool HaveStat(int statId);
  static bool HaveStat(std::string_view statName);
  static bool SetStat(int statId, StatValue value);
  static bool SetStat(std::string_view statName, StatValue value);
  static bool AddStat(int statId, StatValue value);
  static bool AddStat(std::string_view statName, StatValue value);
  static std::string GetStatName(int statId);

  // An unknown attribute reads as empty, and writing it does nothing. The value is a text or a `Sprite`.
  static AttributeValue Attr(int attributeId);
  static AttributeValue Attr(std::string_view attributeName);
  static void SetAttr(int attributeId, const AttributeValue& value);
  static void SetAttr(std::string_view attributeName, const AttributeValue& value);

  static std::shared_ptr<SynchronizableTime> Time(int timeId) { return Ins()->times.ValueOr(timeId); }

  static std::string UserId();
  static void SetUserId(const std::string& userId);
  static std::string UserName();
  static void SetUserName(const std::string& userName);
  static std::string Language();
  static void SetLanguage(const std::string& language);
  /// The player's short public id.
  static std::string ProfileId() { return Ins()->profileId; }
  static void SetProfileId(std::string id);
  static std::string FakeId();
  /// Gives a player without a user id a random one, and a profile id with it.
  static void CreateOfflineUserIdIfNotExists();

  // Setting a switch notifies nobody.
  static bool MusicOn() { return Ins()->musicOn; }
  static void SetMusicOn(bool on) { SetSwitch(&UserData::musicOn, on); }
  static bool SfxOn() { return Ins()->sfxOn; }
  static void SetSfxOn(bool on) { SetSwitch(&UserData::sfxOn, on); }
  static bool HapticOn() { return Ins()->hapticOn; }
  static void SetHapticOn(bool on) { SetSwitch(&UserData::hapticOn, on); }
  /// The account is linked to a sign-in provider.
  static bool Linked() { return Ins()->linked; }
  static void SetLinked(bool on) { SetSwitch(&UserData::linked, on); }

  /// The number of days on which the player has played.
  static int LoginDay() { return Ins()->loginDay; }
  /// A new login day began in this run.
  static bool FirstLoginDay() { return Ins()->firstLoginDay; }
  /// The whole days that the player missed before it.
  static int OfflineDay() { return Ins()->offDay; }
  static DateTime NextDay() { return Ins()->nextDay.LocalTime(); }
  static float SecondsForNextDay() { return static_cast<float>(Ins()->nextDay.DiffSeconds()); }
  /// Raises `onLogin`, and answers whether a new login day began.
  Task<bool> UpdateLogin();

  const Records<Feature>& Features() const { return features; }
  std::shared_ptr<Feature> FindFeature(int featureId) const;

  void Fields(Archive& a) override;
  void OnRemoteDataSync(remotedata::FirestoreUserData& remote) override;
  void OnRemoteDataCreated(remotedata::FirestoreUserData& remote) override;

 private:
  using StatTable = OrderedMap<int, std::shared_ptr<StatData>>;
  template <class Entry>
  using NameMap = OrderedMap<std::string, std::shared_ptr<Entry>>;

  static void SetSwitch(bool UserData::* field, bool on);

  void OnInit() override;
  void OnLoad() override;
  void UpdateProperties(const UserPropertyDefinition& propertyDefs);
  void UpdateFeatures();
  void InitNameMaps(const UserPropertyDefinition& propertyDefs);

  std::shared_ptr<StatData> FindStat(int statId) const;
  std::shared_ptr<StatData> FindStat(std::string_view statName) const;
  bool SetValue(std::shared_ptr<StatData> stat, StatValue value);
  bool AddValue(const std::shared_ptr<StatData>& stat, StatValue value);
  void SetValue(std::shared_ptr<AttributeData> attribute, const AttributeValue& value);

  // The cloud copy
  void ConnectCloudHandlers();
  void OnLogin(bool newDay);
  void OnStatUpdated(const StatData& stat);
  void OnSafeStatUpdated(const StatData& stat) { OnStatUpdated(stat); }
  void OnAttributeUpdated(const AttributeData& attribute);
  void QueueIdentity(remotedata::FirestoreUserData& remote);
  /// `stored` is the cloud's value, if it has one.
  void MergeStat(remotedata::FirestoreUserData& remote, StatData& stat, const double* stored);
  Records<StatData> SyncedStats() const;
  Records<AttributeData> SyncedAttributes() const;

  static constexpr int kNextDayId = 1;
  static constexpr int kProfileIdLength = 6;

  std::string profileId;
  /// What this device last saw the cloud hold of each stat that is an amount.
  remotedata::SeenSums seen{*this};
  bool musicOn = false;
  bool sfxOn = false;
  bool hapticOn = false;
  bool linked = false;
  int loginDay = 0;
  SynchronizableTime nextDay{kNextDayId};
  StatTable stats;
  /// Always integers.
  StatTable safeStats;
  OrderedMap<int, std::shared_ptr<AttributeData>> attrs;
  OrderedMap<int, std::shared_ptr<SynchronizableTime>> times;
  Records<Feature> features;

  bool firstLoginDay = false;
  int offDay = 0;
  Task<> movingNextDay;
  NameMap<StatData> nameStatMap;
  NameMap<StatData> nameSafeStatMap;
  NameMap<AttributeData> nameAttrMap;
};

}  // namespace kivra
