#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "studio.h"

namespace synth {

/// One entry of a sound database, with a score for each of its clips.
struct Recipe {
  std::string database;
  std::string name;
  std::string group;
  bool loop = false;
  std::vector<Score> clips;
};

/// Reads the instruments and every table in `folder`. Throws an error that names the file and the sound.
std::vector<Recipe> ReadRecipes(const std::filesystem::path& folder);

}  // namespace synth
