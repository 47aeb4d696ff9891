#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "playerdata/base_user_data.h"

namespace kivra {

class LocalDataConfig final : public SingletonScriptObject<LocalDataConfig> {
 public:
  /// Every save file is encoded under it, so changing it makes them all unreadable.
  std::string password;

  void Fields(Archive& a) { a("password", password); }
};

/// Holds the player-data documents, and saves them every so often, on pause and on quit.
class LocalData final : public SingletonMono<LocalData> {
 public:
  static constexpr bool useEncodeFileName = true;
  static constexpr bool useEncode = true;

  /// While false, only a document's own `Save` writes.
  bool s_allowSave = true;
  /// Seconds between autosaves.
  float SaveDataFrequency = 20;
  /// The unscaled time at which the next autosave is due.
  double LastSaveTime = 0;

  /// The document of class `T`; nothing once the store has gone at shutdown.
  template <std::derived_from<BaseUserData> T>
  static Ref<T> Get() {
    const Ref<LocalData> store = Ins();
    return store ? &store->Load<T>() : nullptr;
  }

  /// Reads the document on first use. One whose file is missing, or unreadable and backed up, starts afresh.
  template <std::derived_from<BaseUserData> T>
  T& Load() {
    return dynamic_cast<T&>(Load(T::kName, []() -> Document { return std::make_shared<T>(); }));
  }

  static void Save(BaseUserData& data);
  /// Runs `change` and saves every document that it touches as one, so that a crash leaves all of it or none.
  /// False, after logging why, when that could not be written; the next autosave tries again.
  static bool SaveTogether(const std::function<void()>& change);
  /// Every document when `forced`, else the dirty ones.
  void SaveAll(bool forced);
  /// Deletes the loaded documents and their files, but for those with `preventDelete`.
  static void DeleteAll();
  /// The save identifier of a document's name.
  static std::string EncodeString(std::string_view id);

  void OnCreate() override;
  void OnLateFrame() override;
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

 private:
  using Document = std::shared_ptr<BaseUserData>;
  using Constructor = Document (*)();

  BaseUserData& Load(std::string_view name, Constructor construct);
  BaseUserData& Read(std::string_view name, Document data);
  BaseUserData& CreateNew(std::string_view name, Document data);
  void Start(std::string_view name, const Document& data, bool isNew);
  void _Save(BaseUserData& data);
  void SaveDirty();
  void PrepareToLeave(void (BaseUserData::*hook)());

  OrderedMap<std::string, Document> userDatas;
  std::string password = LocalDataConfig::Require().password;
};

}  // namespace kivra
