/*
 * Keeps settings as one JSON map in memory, filled from disk when the store is constructed.
 * Getters ask for an exact kind and otherwise return the fallback, while setters and deletions
 * change only the map and a flag. Saving writes the whole map when that flag is set.
 */
#include "engine/storage/preferences.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/data/json.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"

namespace engine::Preferences {
namespace {

class Store {
 public:
  Store() {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    try {
      // A failed read or parse leaves the map empty, since the assignment comes last. The broken
      // file stays on disk until a change is saved.
      values = Json::Parse(DataFolder::Read(file)).AsMap();
    } catch (const std::exception& problem) {
      Log::Warning("The preferences in {} are unreadable and start afresh: {}", Files::Shown(file), problem.what());
      unreadable = true;
    }
  }

  const Json* Find(std::string_view key) const { return values.Find(key); }
  const Json* Find(std::string_view key, Json::Kind kind) const {
    const Json* value = Find(key);
    return value && value->GetKind() == kind ? value : nullptr;
  }

  void Set(std::string_view key, Json value) {
    // An equal value leaves `changed` alone, so setting 5 over 5 causes no write.
    if (const Json* old = Find(key); old && *old == value) return;
    values[std::string(key)] = std::move(value);
    changed = true;
  }
  // With `|=`, an earlier change stays pending when this key is absent.
  void Delete(std::string_view key) { changed |= values.erase(key); }
  void Clear() {
    values.clear();
    changed = true;
  }

  void Save() {
    if (!changed) return;
    if (unreadable) {
      try {
        Files::BackUp(file);
      } catch (const StorageError& error) {
        // The new preferences are written all the same.
        Log::Warning("No backup of {} was made: {}", Files::Shown(file), error.what());
      }
    }
    // Cleared before the write, so a retry after a failed write makes no second backup. `changed`
    // is cleared only after success, so that retry still writes.
    unreadable = false;
    DataFolder::Write(file, Json(values).Dump(2));
    changed = false;
  }

 private:
  // Initialised before the constructor's body runs, which reads it.
  std::filesystem::path file = DataFolder::Path() / "preferences.json";
  Json::Map values;
  bool changed = false;
  bool unreadable = false;
};

AppLocal<Store> store;

}  // namespace

int GetInt(std::string_view key, int fallback) {
  const Json* value = store->Find(key, Json::Kind::Integer);
  return value ? value->AsInt() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const Json* value = store->Find(key, Json::Kind::Double);
  return value ? static_cast<float>(value->AsDouble()) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const Json* value = store->Find(key, Json::Kind::String);
  return value ? value->AsString() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { store->Set(key, value); }
void SetFloat(std::string_view key, float value) { store->Set(key, value); }
void SetString(std::string_view key, std::string_view value) { store->Set(key, value); }

// True for a value of any kind, so a getter may still return its fallback.
bool Has(std::string_view key) { return store->Find(key) != nullptr; }
void Delete(std::string_view key) { store->Delete(key); }
void DeleteAll() { store->Clear(); }

bool Save() {
  try {
    store->Save();
    return true;
  } catch (const StorageError& error) {
    Log::Warning("The preferences were not saved. {}", error.what());
    return false;
  }
}

}  // namespace engine::Preferences
