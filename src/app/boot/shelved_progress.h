#pragma once

#include <string>
#include <string_view>

#include "playerdata/local_data.h"

namespace kivra {

/// What each account's shelf on this device held when it was put there, by the account's id, in the form that
/// `app::DeviceProgress` gives. It stays on the device whoever plays, so that an account's progress is known before its
/// shelf is brought back.
class ShelvedProgress final : public BaseUserData {
 public:
  static constexpr std::string_view kName = "ShelvedProgress";
  static Ref<ShelvedProgress> Ins() { return LocalData::Get<ShelvedProgress>(); }

  /// Null when nothing was noted: the shelf was put there by an earlier version, or this record was lost.
  Json Of(std::string_view account) const;
  /// Marked for the next save, which the hand-over makes together with the last of the account's own.
  void Note(std::string_view account, const Json& progress);
  void Forget(std::string_view account);

  void Fields(Archive& a) override { a("shelves", shelves); }

 private:
  /// As JSON text.
  OrderedMap<std::string, std::string> shelves;
};

}  // namespace kivra
