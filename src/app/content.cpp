#include "app/content_assets.h"
#include "app/setup.h"
#include "core/extensions/list_ext.h"
#include "core/fake_name.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"

namespace app {

using namespace kivra;

namespace {

/// Reads what a scene's component takes from content into one that no scene holds.
template <class T>
void CheckSettings(std::string_view file) {
  T component;
  Resources::Load(file, component);
}

}  // namespace

void LoadContent() {
  ContentAssets::ForEach([]<class T>(std::type_identity<T>) { T::Require(); });
  tracking::TrackingConfig::Load();
  PushNotificationConfig::Load();
  ThirdPartyConfig::Section<ads::AdsConfig>(&ThirdPartyConfig::adsConfig);
  FakeName::NameList();
  CheckSettings<pocket_offer::ZivoduRedaz>(kOfferWallSettings);
  CheckSettings<IGPManager>(kit::kCrossPromotionSettings);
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
