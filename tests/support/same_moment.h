#pragma once

#include <functional>
#include <memory>
#include <string>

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

 private:
  std::shared_ptr<bool> wrote = std::make_shared<bool>(false);
  Scope scope;
};
