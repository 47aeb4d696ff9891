/*
 * Fills two cards with randomly chosen promoted games and passes taps on their buttons to IGP.
 * UIGameSelection decides when: on enabling it fills the cards at once, or hides them and waits
 * for the signal that the fetch is done. Each card then sets its name and stars directly, while
 * two separate tasks bring in its pictures.
 */
#include "social/promotion/ui_game_selection.h"

#include "core/extensions/list_ext.h"
#include "core/extensions/texture_2d_ext.h"
#include "social/promotion/igp.h"

namespace kivra {
namespace {

constexpr const char* kStoreName = "Google Play";

/// A picture that is missing leaves the view empty rather than showing the last game's.
Sprite SpriteOf(const Bitmap& picture) { return picture.IsEmpty() ? Sprite() : Texture2DExt::CreateSprite(picture); }

}  // namespace

void UIGameSelectionInfo::OnCreate() {
  openButton->onClick.Connect(this, &UIGameSelectionInfo::OpenStore);
  policyButton->onClick.Connect(this, &UIGameSelectionInfo::OpenPolicy);
  if (storeText) storeText->SetText(kStoreName);
  if (androidNode) androidNode->SetActive(true);
  if (iOSNode) iOSNode->SetActive(false);
}

void UIGameSelectionInfo::SetData(std::shared_ptr<IGPGameInfo> game) {
  gameInfo = game;
  nameText->SetText(game->Name);
  // Neither picture task is awaited, so the name and stars do not wait for them.
  ShowImage(game);
  ShowIcon(game);
  if (rankPoint) rankPoint->SetValue(game->AndroidRankPoint);
}

// A picture that comes after the card has moved on to another game is still shown: the next one replaces it.
Task<> UIGameSelectionInfo::ShowImage(std::shared_ptr<IGPGameInfo> game) {
  gameImage->sprite = SpriteOf(co_await IGP::GetGameImageAsync(game));
}

Task<> UIGameSelectionInfo::ShowIcon(std::shared_ptr<IGPGameInfo> game) {
  gameIcon->sprite = SpriteOf(co_await IGP::GetGameIconAsync(game));
}

void UIGameSelectionInfo::OpenStore() {
  // Until SetData has run there is no game, and a tap does nothing.
  if (gameInfo) IGP::OpenStore(*gameInfo);
}

void UIGameSelectionInfo::OpenPolicy() {
  if (gameInfo) IGP::OpenPolicy(*gameInfo);
}

void UIGameSelection::OnEnable() {
  if (!IGP::Fetching()) return Fill();
  // Already connected, so a second connection, which would fill the cards twice, is not made.
  if (fechtDoneListenning) return;
  ShowCards(false);
  fechtDoneListenning = true;
  IGP::OnFetchDone().Connect(this, &UIGameSelection::OnFetchDone);
}

void UIGameSelection::OnDisable() {
  // Cleared so that the next OnEnable can connect again if the fetch is still running.
  fechtDoneListenning = false;
  if (IGP::Fetching()) IGP::OnFetchDone().Disconnect(this, &UIGameSelection::OnFetchDone);
}

void UIGameSelection::OnFetchDone() {
  fechtDoneListenning = false;
  IGP::OnFetchDone().Disconnect(this, &UIGameSelection::OnFetchDone);
  Fill();
}

void UIGameSelection::Fill() {
  if (!IGP::HaveGameSelection()) return ShowCards(false);
  ShowCards(true);
  const IGP::Games& games = *IGP::GameSelectionInfos();
  const std::shared_ptr<IGPGameInfo> first = ListExt::Random(games);
  game1->SetData(first);
  // The first pick is left out of this draw, so that the cards show different games.
  game2->SetData(ListExt::Random(games, {first}));
}

void UIGameSelection::ShowCards(bool show) {
  for (const Ref<UIGameSelectionInfo>& card : {game1, game2}) card->node->SetActive(show);
}

}  // namespace kivra
