/*
 * Builds what serves the shell in both modes: sound, a slot for each native advertisement type,
 * the loading cover, and the handlers for internet, storage notices and purchases.
 * BuildShellServices puts each under the given root. The cover has to exist before the storage
 * notice handler is set up, since that handler is given its nodes.
 */
#include "engine/widgets/progress_bar.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/ads/ui_native_ads_controller.h"
#include "game/shell/iap_purchase_handler.h"
#include "game/shell/internet_handler.h"
#include "game/shell/menu/loading_fade_control.h"
#include "game/shell/menu/loading_view.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "game/shell/sound/sound_manager.h"
#include "game/shell/storage_notice_handler.h"

using namespace kit;

namespace {

// Each string is both the name of the track's node and its sound in the "Music" database.
constexpr std::array kTracks{"BG Music", "Ingame Music", "Ball Falling Music", "Thinking Music"};

kivra::SoundyPlayer& AddPlayer(Node& node, std::string database, std::string sound = {}) {
  auto& player = node.Add<kivra::SoundyPlayer>();
  player.soundyData.databaseName = std::move(database);
  player.soundyData.soundName = std::move(sound);
  return player;
}

void AddSound(Node& node) {
  SoundManager& sound = node.Add<SoundManager>();
  for (const char* track : kTracks) {
    MusicItem& item = node.AddChild(track).Add<MusicItem>();
    item.soundyPlayer = AddPlayer(*item.node, "Music", track);
    sound.musicItems.push_back(item);
  }
  sound.sfxPoolTrans = node.AddChild("Effects");
  // Effect players start without a sound name, because PlaySound sets it for each effect.
  sound.sfxPoolPrefab = {"Effect",
                         [](Node& effect) { effect.Add<SfxSoundPoolItem>().soundyPlayer = AddPlayer(effect, "Sfx"); }};

  // One listener serves the buttons at large, so a builder need not add the click sound itself.
  Button::AnyEvent().Connect(sound, [&sound](const ButtonEvent& event) {
    if (event.kind == ButtonEvent::Kind::Click) sound.PlaySFX("buttonClick");
  });
}

void AddNativeSlots(Node& canvas) {
  canvas.Add<UIAdsManager>();
  // NONE serves as the count, so the types must run from 0 without gaps and NONE must stay last.
  for (int i = 0; i < static_cast<int>(NATIVES::NONE); ++i) {
    const auto type = static_cast<NATIVES>(i);
    const Place place = type == NATIVES::LOADING_BIG_NATIVE ? kBigNativePlace : kSmallNativePlace;
    // A slot registers when it is first active, and then hides itself.
    AddNativeAd(canvas, EnumName(type), place).SetActive(true).Add<UINativeAdsController>(type);
  }
}

/// Looks like the boot's own screen when that has finished, so that the two seem one.
LoadingFadeControl& AddLoadingCover(Node& canvas) {
  auto& control = canvas.Add<LoadingFadeControl>();
  Node& cover = canvas.AddChild("Cover").Stretch();
  AddSplash(cover);
  // Full from the start, as the boot's loading is over by then.
  AddProgressBar(cover, "Progress", kSplashBarPlace).SetValueInstantly(1);
  cover.Add<LoadingView>();
  control.container = cover;
  // Added after the cover so as to lie over it, and fully transparent at first.
  control.fade = canvas.AddChild("Fade").Stretch().Add<Image>(Sprite(), kNight.WithAlpha(0));
  return control;
}

}  // namespace

void BuildShellServices(Node& root) {
  AddSound(root.AddChild("SoundManager"));
  AddNativeSlots(Canvas::Create(root, "NativeSlots", {SortingLayer::AbovePopups}));
  const LoadingFadeControl& loading =
      AddLoadingCover(Canvas::Create(root, "LoadingCover", {SortingLayer::Overlay, 900}));
  root.AddChild("InternetHandler").Add<InternetHandler>();
  auto& storageNotice = root.AddChild("StorageNoticeHandler").Add<StorageNoticeHandler>();
  // The handler holds its notice back while either of these two nodes is active.
  storageNotice.cover = loading.container;
  storageNotice.fade = loading.fade->node;
  root.AddChild("IAPPurchaseHandler").Add<IAPPurchaseHandler>();
}
