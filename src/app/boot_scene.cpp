#include "app/boot/authenticate_user.h"
#include "app/boot/loading_screen.h"
#include "app/boot/system_boot.h"
#include "app/boot/update_post_login.h"
#include "app/boot/update_user_login.h"
#include "app/setup.h"
#include "core/boot/boot_loader.h"
#include "core/internet_connection_watcher.h"
#include "core/main_thread_dispatcher.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/storage/resources.h"
#include "features/onlinereward/user_online_reward.h"
#include "features/progress/user_progress.h"
#include "features/quests/user_quest.h"
#include "features/quests/widgets/quest_progress_drawer.h"
#include "features/seasonpass/user_arena.h"
#include "features/tutorial/user_tutorial.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/sync_remote_data.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "social/promotion/igp_resource_manager.h"
#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"
#include "tracking/offerwall/zivodu_redaz.h"
#include "tracking/offerwall/zivodu_redaz_init.h"
#include "tracking/tracking_manager.h"
#include "ui/signin/sign_in_scene.h"

namespace app {
namespace {

using namespace kivra;

template <class T>
T& AddService(Node& root, std::string name) {
  Node& node = root.AddChild(std::move(name));
  node.KeepAcrossScenes();
  return node.Add<T>();
}

template <class Step>
Step& AddStep(BootLoader& loader, std::string status) {
  Step& step = loader.node->AddChild(TypeName(typeid(Step))).Add<Step>();
  step.status = std::move(status);
  return step;
}

void AddServices(Node& root) {
  AddService<MainThreadDispatcher>(root, "MainThreadDispatcher");
  AddService<InternetConnectionWatcher>(root, "InternetConnectionWatcher");
  Resources::Load(kOfferWallSettings, AddService<pocket_offer::ZivoduRedaz>(root, "ZivoduRedaz"));
}

/// What the device keeps whoever plays on it: what each account's cloud copy has yet to hear, and the pictures of
/// other games. Everything else that is saved is the progress of the one who played it.
bool StaysOnDevice(std::string_view identifier) {
  return identifier == LocalData::EncodeString(remotedata::CloudOutbox::kName) ||
         identifier.starts_with(IGPResourceManager::kStoredPrefix);
}

/// In the order they run.
void AddSteps(BootLoader& loader, AuthenticateNode& signIn) {
  AddStep<SystemBoot>(loader, "TXT_BOOT_SYSTEM");
  auto& authenticate = AddStep<AuthenticateUser>(loader, "TXT_BOOT_SIGN_IN");
  authenticate.requireAuthEvent.Connect(&signIn, &AuthenticateNode::Show);
  authenticate.signInAsGuestEvent.Connect(&signIn, [&signIn] {
    signIn.node->SetActive(true);
    signIn.Login(AuthType::Anonymous);
  });
  authenticate.staysOnDevice = StaysOnDevice;
  // The cloud's values are merged in this order.
  AddStep<SyncRemoteData>(loader, "TXT_BOOT_SYNC")
      .Mirror<UserCurrency, UserData, UserProgress, UserInventory, UserQuest, UserShop, UserOnlineReward, UserArena,
              UserStore, UserTutorial>();
  AddStep<UpdateUserLogin>(loader, "TXT_BOOT_LOGIN");
  AddStep<UpdatePostLogin>(loader, "TXT_BOOT_POST_LOGIN");
  AddStep<ZivoduRedazInit>(loader, "TXT_BOOT_POST_LOGIN");
}

}  // namespace

void BuildBootScene(Node& root) {
  root.AddChild("Main Camera").Add<Camera>();
  AddServices(root);

  AuthenticateNode& signIn = AddSignIn(Canvas::Create(root, "SignInCanvas", {SortingLayer::Views, 1}));
  signIn.autoLoginAnonymous = true;

  BootLoader& loader = AddService<BootLoader>(root, "BootLoader");
  loader.bootOnStart = true;
  loader.logStep = true;
  loader.sceneLoader = SceneLoader{kMainScene};
  AddSteps(loader, signIn);
  loader.onBootStep.Connect(loader, tracking::TrackingManager::OnBootStep);
  loader.endBootEvent.Connect(loader, tracking::TrackingManager::OnBootCompleted);
  loader.endBootEvent.Connect(loader, [] { QuestProgressDrawer::Open(); });

  LoadingScreen& screen = LoadingScreen::Create(root, loader.bootStatusEvent, loader.progressEvent);
  loader.endBootEvent.Connect(&screen, &LoadingScreen::Dismiss);
}

}  // namespace app
