#pragma once

#include <string>

#include "ui/kit/kit.h"

class SettingsScreen;

inline constexpr float kSettingWidth = 780;
/// Where a row has its control.
inline constexpr Vec2 kSettingControl{250, 0};

struct SettingsPanel {
  /// Its active children stack from the top, and the panel fits them.
  Node& rows;
  /// The caller connects it.
  Button& close;
};

/// Turns the root of a popup's template into the settings dialog, with all that `screen` needs: the rows for avatar,
/// name and sound, and under whatever the caller adds, the privacy link.
SettingsPanel MakeSettingsPanel(Node& root, SettingsScreen& screen);
/// A card with a glyph of the kit and a label.
Node& AddSettingRow(Node& rows, std::string label, std::string_view glyph);
