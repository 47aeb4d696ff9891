/*
 * Small components that tie a widget to the application through their lifecycle hooks: version,
 * update progress, location and link.
 */
#include "ui/widgets/app_info.h"

#include "core/core_events.h"
#include "core/device/game_updator.h"
#include "engine/app/application.h"
#include "engine/widgets/button.h"

void UIVersionText::OnCreate() { versionTxt->SetText("v" + Application::Current().Options().version); }

void UIGameUpdateProgressor::OnFirstFrame() {
  progressor->ShowTargets(false);
  GameUpdator::OnUpdateProgress->Connect(this, &UIGameUpdateProgressor::OnUpdateProgress);
}

void UIGameUpdateProgressor::OnUpdateProgress(const sdk::AppUpdateRequest& request) {
  // In any status but `Downloading` the bar is hidden, though its progress is still set.
  progressor->ShowTargets(request.Status() == sdk::AppUpdateStatus::Downloading);
  progressor->SetProgress(request.DownloadProgress());
}

namespace kivra {

void UILocation::OnEnable() { CoreEvents::EnterLocation(location); }

// Reads `location` again, so changing it while enabled would leave a different location from the
// one entered.
void UILocation::OnDisable() { CoreEvents::ExitLocation(location); }

void UIOpenLinkButton::OnFirstFrame() {
  node->Get<Button>()->onClick.Connect(this, [this] { link.Open(); });
}

}  // namespace kivra
