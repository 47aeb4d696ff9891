#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/archive.h"
#include "engine/routines/task.h"
#include "engine/scene/template.h"

/// The files that come with the program, by their path under "assets". The application's overlays are searched first.
/// A path that would leave those folders names nothing.
namespace engine::Resources {

/// Where the executable is.
std::filesystem::path ProgramFolder();

std::optional<std::filesystem::path> Find(std::string_view relativePath);
/// Every overlay's copy in order, then the program's own.
std::vector<std::filesystem::path> FindAll(std::string_view relativePath);
/// The names of what `folder` holds, in all overlays together, sorted.
std::vector<std::string> List(std::string_view folder);

// These throw an error that names the file when it is missing or broken.
std::string ReadText(std::string_view relativePath);
Json ReadJson(std::string_view relativePath);

/// Reads the file `name` + ".json" into `record`.
template <class T>
void Load(std::string_view name, T& record) {
  const std::string file = std::string(name) + ".json";
  Archive::Read(ReadJson(file), record, {.source = file, .strict = true});
}
template <class T>
T Load(std::string_view name) {
  T record{};
  Load(name, record);
  return record;
}

/// Answers in the next frame with the template registered under `key`; fails when there is none.
Task<Template> LoadTemplateAsync(std::string key);

}  // namespace engine::Resources
