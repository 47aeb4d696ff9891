#include "app/boot/shelved_progress.h"

namespace kivra {

Json ShelvedProgress::Of(std::string_view account) const {
  const std::string* noted = shelves.Find(std::string(account));
  if (!noted) return {};
  try {
    return Json::Parse(*noted);
  } catch (const std::exception& error) {
    Log::Warning("What the shelf of {} holds cannot be read: {}", account, error.what());
    return {};
  }
}

void ShelvedProgress::Note(std::string_view account, const Json& progress) {
  shelves[std::string(account)] = progress.Dump();
  dirty = true;
}

void ShelvedProgress::Forget(std::string_view account) {
  if (shelves.erase(std::string(account))) Save();
}

}  // namespace kivra
