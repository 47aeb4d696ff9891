#include "app/game.h"

#include "app/boot/loading_screen.h"
#include "app/setup.h"
#include "core/boot/boot_loader.h"
#include "engine/storage/data_folder.h"
#include "game/rounds/tutorial/round_one_pages.h"
#include "game/shell/menu/loading_view.h"
#include "tracking/offerwall/zivodu_redaz.h"

namespace app {

AppOptions WithIdentity(AppOptions options) {
  options.name = "Quendel";
  options.identifier = "com.kivras.quendel";
  options.version = QUENDEL_VERSION;
  options.versionCode = 1;
  return options;
}

void InstallGame(const GameOptions& options) {
  LoadContent();
  SelectProfile(options.profile);
  ProvideStandIns(options.cloudFolder.empty() ? DataFolder::Path() / "cloud"
                                              : std::filesystem::absolute(options.cloudFolder));
  ConnectLayers();

  Scene::Define(kBootScene, BuildBootScene);
  Scene::Define(kMainScene, options.mainScene ? options.mainScene : BuildMainScene);
  Scene::Load(kBootScene);
}

bool HasBooted() {
  const Ref<kivra::BootLoader> loader = kivra::BootLoader::Ins();
  // The loader is tested before it is used, so the answer is false while none exists.
  return loader && loader->HasBooted() && !Scene::FindComponent<LoadingScreen>() && !*LoadingView::Instance;
}

bool IsUsualError(std::string_view line) {
  // The start line must match in full, while the offer message may stand anywhere in the line.
  return line == Round13::kStartLine || line.find(pocket_offer::ZivoduRedaz::kNoTokenForRevenue) != line.npos;
}

}  // namespace app
