#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/driver.h"
#include "ui/kit/kit.h"

namespace gallery {

/// Plays a page without a window. A tour that throws, or logs an error, fails the run.
class Tour : public Driver {
 public:
  Tour(std::filesystem::path folder, std::string pageName) : folder(std::move(folder)), pageName(std::move(pageName)) {}

  /// Writes "<page>-<moment>.png".
  void Shoot(std::string_view moment) const;
  /// Waits for a visible text that contains `part`, and throws when none comes.
  void ExpectText(std::string_view part) const;

 private:
  std::filesystem::path folder;
  std::string pageName;
};

/// One screen of the gallery, shown in the booted game on the sample content.
struct Page {
  /// For the command line.
  std::string name;
  /// Shown at the top, and by --list.
  std::string title;
  /// Fills `body`: `kBodySize`, between the title and the banner, on the night stage. It may also add to the scene.
  void (*build)(Node& body);
  /// Optional: what --shots does after its first picture.
  void (*tour)(const Tour& tour) = nullptr;
  /// The build profile to boot with; the default one when empty.
  std::string profile;
};

inline constexpr Vec2 kBodySize{1000, 1620};

/// A file in pages/ adds its page with `const Entry kPage({"name", "Title", Build, Play});`.
struct Entry {
  explicit Entry(Page page);
};

/// By name.
const std::vector<Page>& Pages();

/// A panel across `body`, `top` pixels down, with a caption in its top `kSectionHeader` pixels. Returns the rest of it.
Node& AddSection(Node& body, std::string caption, float top, float height);
inline constexpr float kSectionHeader = 78;

/// A row of small buttons along the bottom of `body`, to try the page with. Rows count upwards from 0.
struct Action {
  std::string label;
  std::function<void()> run;
};
void AddActions(Node& body, std::vector<Action> actions, int row = 0);

}  // namespace gallery
