#include "app/setup.h"
#include "core/config/global_config.h"
#include "core/config/third_party_config.h"
#include "core/extensions/list_ext.h"
#include "engine/text/strings.h"

namespace app {

using namespace kivra;

void LoadContent() {
  GlobalConfig::Require();
  Profiles::Require();
  ThirdPartyConfig::Require();
}

void SelectProfile(const std::string& name) {
  const Profiles& list = Profiles::Require();
  int& selectedId = GlobalConfig::Require().selectedProfileId;
  if (const auto profile = name.empty() ? list.Find(selectedId) : list.Find(name)) {
    selectedId = profile->id;
    return;
  }
  const std::string wanted = name.empty() ? Format("with the id {0}", selectedId) : Format("named \"{0}\"", name);
  const auto names = ListExt::Map(list.profiles, [](const auto& profile) { return profile ? profile->name : "null"; });
  throw DataError(
      Format("There is no profile {0}; GameAssets/Profiles.json has {1}", wanted, Strings::Join(names, ", ")));
}

}  // namespace app
