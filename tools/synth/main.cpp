// Turns the recipes of assets/sounds into WAV files and the index of the sound databases.

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "recipe.h"
#include "wave_file.h"

namespace synth {
namespace {

/// Seeding by name keeps a clip the same when others are added.
unsigned Seed(const std::string& name) { return static_cast<unsigned>(std::hash<std::string>{}(name)); }

/// Writes the recipe's clips and returns its entry in the index.
nlohmann::json Build(const Recipe& recipe, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / recipe.database);
  nlohmann::json clips;
  for (const Score& score : recipe.clips) {
    const std::string take = clips.empty() ? "" : "." + std::to_string(clips.size() + 1);
    const std::string name = recipe.database + "/" + recipe.name + take;
    const Stereo sound = Record(score, Seed(name));
    WriteWave(folder / (name + ".wav"), sound);
    clips.push_back({{"name", name}, {"length", Seconds(sound[0].size())}});
  }
  return {{"database", recipe.database},
          {"name", recipe.name},
          {"group", recipe.group},
          {"loop", recipe.loop},
          {"clips", clips}};
}

void BuildAll(const std::filesystem::path& recipes, const std::filesystem::path& folder) {
  nlohmann::json sounds;
  std::set<std::pair<std::string, std::string>> built;
  for (const Recipe& recipe : ReadRecipes(recipes)) {
    if (!built.emplace(recipe.database, recipe.name).second) throw std::runtime_error(recipe.name + " is there twice");
    sounds.push_back(Build(recipe, folder));
  }
  std::ofstream index(folder / "index.json");
  if (!(index << sounds.dump(1) << std::endl)) {
    throw std::runtime_error("cannot write the index in " + folder.string());
  }
}

}  // namespace
}  // namespace synth

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: synth RECIPE_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    synth::BuildAll(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "synth: " << error.what() << '\n';
    return 1;
  }
}
