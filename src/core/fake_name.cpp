/*
 * Hands out nicknames from a list that is loaded when first asked for and kept; an empty list
 * means it is still to be loaded.
 */
#include "core/fake_name.h"

#include "core/extensions/list_ext.h"
#include "engine/prelude.h"
#include "engine/storage/resources.h"

namespace FakeName {
namespace {

AppLocal<std::vector<std::string>> nameList;

}  // namespace

const std::vector<std::string>& NameList() {
  if (nameList->empty()) Resources::Load("GameAssets/FakeNames", *nameList);
  return *nameList;
}

std::string RandomName() { return ListExt::Random(NameList()); }

}  // namespace FakeName
