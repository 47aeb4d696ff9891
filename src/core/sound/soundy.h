#pragma once

#include <string>

/// The mixer's volume parameters, in decibels.
namespace kivra::Soundy {

inline constexpr float kDefaultFade = 0.5f;

std::string MusicParam();
std::string SfxParam();
std::string IngameSfxParam();

// A fade takes over from the one that is running on its parameter. With duration 0 it lands on the next update.
void ToMute(const std::string& volumeParam, float duration = kDefaultFade);
void ToUnmute(const std::string& volumeParam, float duration = kDefaultFade);

/// A running fade goes on writing afterwards.
void SetVolume(const std::string& volumeParam, float volume);
/// 0 for a parameter that the mixer lacks.
float GetVolume(const std::string& volumeParam);

}  // namespace kivra::Soundy
