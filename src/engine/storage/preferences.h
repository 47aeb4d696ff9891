#pragma once

#include <string>
#include <string_view>

/// Small values that outlast a run. They are written by `Save`, and when the application pauses or quits.
/// A key that is missing or holds another kind of value gives the fallback.
namespace engine::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool Has(std::string_view key);
void Delete(std::string_view key);
void DeleteAll();

/// Writes what has changed. A failure is logged and answered with false; the next call tries again.
bool Save();

}  // namespace engine::Preferences
