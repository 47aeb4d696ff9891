#pragma once

#include <string>

#include "ui/kit/kit.h"

// What the scenes of both modes take from the shell.

/// Each mode's set has its camera, under this name, before the mode builds the rest.
inline constexpr const char* kRoundsCamera = "RoundsCamera";
inline constexpr const char* kBoardCamera = "BoardCamera";

/// The strip just above the banner, where every small native advertisement shows. Screens leave it free.
inline constexpr kit::Place kSmallNativePlace{{0, -782}, {1020, 124}};
/// The large one, on loading and transition screens.
inline constexpr kit::Place kBigNativePlace{{0, -600}, {900, 420}};

/// A native advertisement that shows while the returned node, inactive at first, is active. Taps on it are "Ads".
Node& AddNativeAd(Node& parent, std::string name, kit::Place place = kSmallNativePlace);

/// A round avatar in a rim. Change the returned picture with `Avatar::IconOf`.
Image& AddAvatar(Node& parent, std::string name, int avatarIdx, Vec2 position, float diameter);

/// The application's version in small type, `height` above the bottom of `parent`.
void AddVersion(Node& parent, float height);

/// The game's name under a field of pins with balls drifting down it. The returned node is the name's centre; the pins
/// reach 480 above it.
Node& AddLogo(Node& parent, Vec2 position, Vec2 anchor = Anchor::kCentre);
/// The stage with the logo and the motto, which takes every tap: the backdrop of the loading screens.
void AddSplash(Node& parent);
/// Where a loading screen has its bar.
inline constexpr kit::Place kSplashBarPlace{{0, -230}, {760, 56}};
