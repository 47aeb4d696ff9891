/*
 * The command line of the gallery: it lists the pages, opens one in a window, or plays them
 * without a display and saves pictures. Both ways of showing a page go through Open, which boots
 * the game with BuildScene and then hands over the application, to its own Run or to a Tour.
 * Failures of a tour end up in the result of Shoot, and main turns the results into the exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/game.h"
#include "engine/storage/resources.h"
#include "engine/storage/temporary_folder.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

void BuildScene(Node& root, const Page& page) {
  root.AddChild("Camera").Add<Camera>();
  kit::AddStage(Canvas::Create(root, "Backdrop", {SortingLayer::Background}));
  Node& canvas = Canvas::Create(root, "Gallery", {SortingLayer::Views});
  kit::AddTitle(canvas, page.title, {{0, -90}, {kBodySize.x, 100}, Anchor::kTop}, 72);
  // The centre lies half the body's height above its lower edge, which keeps 20 pixels clear of
  // the banner.
  page.build(
      kit::AddNode(canvas, "Body", {{0, kit::kBannerHeight + 20 + kBodySize.y / 2}, kBodySize, Anchor::kBottom}));
}

/// Boots the game into `page`, on a data folder of its own, and hands the application to `play`.
void Open(const Page& page, bool stepped, const std::function<void(Application&)>& play) {
  // Declared before the application and so destroyed after it: the folder must exist for as long
  // as the application may write to it.
  const TemporaryFolder data;
  AppOptions options = app::WithIdentity();
  options.dataFolder = data.Path();
  options.assetOverlays = {Resources::ProgramFolder() / "sample"};
  options.stepped = stepped;
  if (stepped) options.seed = 1;

  Application application(std::move(options));
  // The scene builder holds `page` by reference, so the page must outlive the application. Those
  // from Pages() do, as their list is static.
  app::InstallGame({page.profile, [&page](Node& root) { BuildScene(root, page); }});
  play(application);
}

/// False when the page's tour fails or anything logs an error.
bool Shoot(const Page& page, const std::filesystem::path& folder) {
  bool passed = true;
  // Usual errors and lower levels are dropped without a trace; any other error is printed under
  // the page's name and fails it.
  Log::Redirect([&](Log::Level level, std::string_view line) {
    if (level != Log::Level::Error || app::IsUsualError(line)) return;
    fmt::print(stderr, "{}: {}\n", page.name, line);
    passed = false;
  });
  try {
    Open(page, /*stepped=*/true, [&](Application&) {
      const Tour tour(folder, page.name);
      if (!tour.StepUntil(app::HasBooted, 30)) throw DriverError("The game did not boot");
      tour.StepSeconds(1);
      tour.Shoot("");
      if (page.tour) page.tour(tour);
    });
  } catch (const std::exception& error) {
    // Logged while the redirection still stands, so an exception takes the same path as a logged
    // error and clears `passed`.
    Log::Error("{}", error.what());
  }
  // The handler refers to locals of this function, so it must be gone before they are.
  Log::Redirect(nullptr);
  return passed;
}

const Page& PageNamed(const std::string& name) {
  for (const Page& page : Pages()) {
    if (page.name == name) return page;
  }
  throw std::invalid_argument(Format("There is no page \"{}\": see --list", name));
}

}  // namespace
}  // namespace gallery

int main(int argc, char** argv) {
  bool list = false;
  std::string name;
  std::filesystem::path shots;

  CLI::App cli("Shows the framework's screens on sample content.", "gallery");
  cli.add_flag("--list", list, "Names the pages");
  cli.add_option("--page", name, "Opens one page in a window")->type_name("NAME");
  cli.add_option("--shots", shots, "Plays every page, or the one named, without a display and writes PNGs")
      ->type_name("FOLDER");
  // Two options are allowed so that --page can narrow --shots to one page. If --list is among
  // them, it wins.
  cli.require_option(1, 2);
  CLI11_PARSE(cli, argc, argv);

  bool passed = true;
  try {
    if (list) {
      for (const gallery::Page& page : gallery::Pages()) fmt::print("{:<20}{}\n", page.name, page.title);
    } else if (shots.empty()) {
      gallery::Open(gallery::PageNamed(name), /*stepped=*/false, &Application::Run);
    } else if (!name.empty()) {
      passed = gallery::Shoot(gallery::PageNamed(name), shots);
    } else {
      // `&=` still calls Shoot after a page has failed, so one run reports on all the pages; `&&`
      // would stop at the first failure.
      for (const gallery::Page& page : gallery::Pages()) passed &= gallery::Shoot(page, shots);
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "gallery: {}\n", error.what());
    passed = false;
  }
  return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
