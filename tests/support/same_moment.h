#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "local/cloud/local_document_store.h"

/// Another device of the same account, playing at the same moment as this one: right before this device's next write
/// to `document` that `picks` accepts, it writes the same fields under a name of its own, as though it had done the
/// same thing at that moment, or, changed by `edit`, something else. The store then refuses this device's write for
/// the version that moved, and the device writes anew on top of the other's.
class AtTheSameMoment {
 public:
  using Fields = Json::Map;

  AtTheSameMoment(local::LocalDocumentStore& store, sdk::DocumentReference document,
                  std::function<bool(const Fields&)> picks, std::function<void(Fields&)> edit = {}) {
    store.link.onRequest.Connect(
        scope, [&store, document = std::move(document), picks = std::move(picks), edit = std::move(edit),
                wrote = wrote](const std::string& operation, const Json& sent) {
          if (*wrote || operation != "update" || !sent["fields"].IsMap() || !picks(sent["fields"].AsMap())) return;
          *wrote = true;
          Fields theirs;
          for (const auto& [path, value] : sent["fields"].AsMap()) {
            theirs[path.starts_with("Writes.") ? std::string("Writes.another-device") : path] = value;
          }
          if (edit) edit(theirs);
          store.Update(document, std::move(theirs)).Result();
        });
  }

  bool Wrote() const { return *wrote; }

  /// Picks a write with a field at or inside `path`.
  static std::function<bool(const Fields&)> Touching(std::string path) {
    return [path = std::move(path)](const Fields& fields) {
      return std::ranges::any_of(fields, [&](const auto& field) { return field.first.starts_with(path); });
    };
  }
  /// Makes the other device write `theirs`, with those fields of this device's write whose path `keep` accepts.
  static std::function<void(Fields&)> Writes(Fields theirs, std::function<bool(std::string_view)> keep) {
    return [theirs = std::move(theirs), keep = std::move(keep)](Fields& fields) {
      Fields written = theirs;
      for (const auto& [path, value] : fields) {
        if (keep(path)) written[path] = value;
      }
      fields = std::move(written);
    };
  }
  /// The other device's own note of its write, and nothing of the notes of this device's runs.
  static bool OwnNote(std::string_view path) { return path.starts_with("Writes."); }

 private:
  std::shared_ptr<bool> wrote = std::make_shared<bool>(false);
  Scope scope;
};
