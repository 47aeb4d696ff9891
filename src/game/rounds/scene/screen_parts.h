#pragma once

#include "ui/kit/kit.h"

namespace kivra::ads {
class ImmersiveAd;
}

// What the screens over the stage share.
namespace rounds_scene {

/// A pulsing "TAP TO CONTINUE".
Text& AddTapHint(Node& parent, float y);
/// An advertisement that is part of the screen. Taps on it are "Ads".
kivra::ads::ImmersiveAd& AddScreenAd(Node& parent, float y);

}  // namespace rounds_scene
