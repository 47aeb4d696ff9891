#pragma once

namespace kivra {

/// Something the player did: the id of its action definition and up to three arguments.
struct ActionData {
  /// An argument that is not given.
  static constexpr int kAny = -1;

  int id = 0;
  int arg1 = kAny;
  int arg2 = kAny;
  int arg3 = kAny;

  bool operator==(const ActionData&) const = default;
};

}  // namespace kivra
