#pragma once

#include "core/links.h"
#include "definitions/typed_ids.h"
#include "engine/render/text.h"
#include "engine/widgets/progress_bar.h"

namespace sdk {
class AppUpdateRequest;
}

/// "v" and the application's version.
class UIVersionText : public Component {
 public:
  Ref<Text> versionTxt;

  void OnCreate() override;
};

/// Shows a bar while an update of the game downloads.
class UIGameUpdateProgressor : public Component {
 public:
  Ref<ProgressBar> progressor;

  void OnFirstFrame() override;

 private:
  void OnUpdateProgress(const sdk::AppUpdateRequest& request);
};

namespace kivra {

/// Tells the game that the player is at a location for as long as it is enabled.
class UILocation : public Component {
 public:
  LocationId location;

  void OnEnable() override;
  void OnDisable() override;
};

/// Makes the button on its node open an address.
class UIOpenLinkButton : public Component {
 public:
  LinkUrl link;

  void OnFirstFrame() override;
};

}  // namespace kivra
