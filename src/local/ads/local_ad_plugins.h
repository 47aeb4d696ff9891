#pragma once

namespace local {

class LocalAndroid;

/// Adds both networks' plug-in classes: native ads from each, and rewarded interstitials from the mobile-ads one.
void DefineAdPlugins(LocalAndroid& android);

}  // namespace local
