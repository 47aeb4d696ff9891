#include "engine/storage/storage_trouble.h"

#include <algorithm>

namespace engine::StorageTrouble {
namespace {

AppLocal<std::vector<Trouble>> reported;

}  // namespace

void Report(Kind kind, std::string subject) {
  const Trouble trouble{kind, std::move(subject)};
  if (std::ranges::find(*reported, trouble) != reported->end()) return;
  reported->push_back(trouble);
  // Not the entry itself: a listener may report more.
  OnReported->Raise(trouble);
}

const std::vector<Trouble>& Reported() { return *reported; }

}  // namespace engine::StorageTrouble
