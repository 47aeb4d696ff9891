#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/save_store.h"
#include "playerdata/local_data.h"

/// Rewrites the save of the document `name` with `edit`, as another build or a hurt disk would have left it.
inline void EditSave(std::string_view name, const std::function<void(Json& saved)>& edit) {
  const std::string key = kivra::LocalData::EncodeString(name);
  const std::string& password = kivra::LocalDataConfig::Require().password;
  Json saved = Json::Parse(engine::SaveStore::Load(key, password));
  edit(saved);
  engine::SaveStore::Save(key, saved.Dump(), password);
}
