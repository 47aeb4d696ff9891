#include "engine/storage/storage_trouble.h"

#include <algorithm>

namespace engine::StorageTrouble {
namespace {

AppLocal<std::vector<Kind>> reported;

}  // namespace

void Report(Kind kind) {
  if (std::ranges::find(*reported, kind) != reported->end()) return;
  reported->push_back(kind);
  OnReported->Raise(kind);
}

const std::vector<Kind>& Reported() { return *reported; }

}  // namespace engine::StorageTrouble
