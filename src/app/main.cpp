/*
 * Turns the command line into application and game options, then creates the application, installs
 * the game and runs it. A failure before the run begins leads to the failure window; a later one
 * is just printed.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/game.h"
#include "app/start_failure.h"
#include "engine/storage/data_folder.h"

namespace {

/// Runs the game. One that cannot start says why, in print and in a window, and gives a failure.
int Play(AppOptions options, const app::GameOptions& game) {
  std::unique_ptr<Application> application;
  try {
    if (options.dataFolder.empty()) options.dataFolder = DataFolder::Default();
    application = std::make_unique<Application>(std::move(options));
    app::InstallGame(game);
  } catch (const std::exception& error) {
    fmt::print(stderr, "quendel: {}\n", error.what());
    // The half-started application goes first, because ShowStartFailure creates an Application of
    // its own.
    application.reset();
    app::ShowStartFailure(error.what());
    return EXIT_FAILURE;
  }
  // This stands outside the try block, so an exception from the running game reaches the handler
  // in main, which opens no window.
  application->Run();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options = app::WithIdentity();
  app::GameOptions game;

  CLI::App cli("Quendel: answer questions, drop balls through the pins and pick the right case.", "quendel");
  // The text is put together here, so WithIdentity must already have filled in name and version.
  cli.set_version_flag("--version", options.name + " " + options.version);
  cli.add_option("--profile", game.profile, "Release (the default), Online or Development")->type_name("NAME");
  cli.add_option("--data-dir", options.dataFolder, "Where saves are kept (default: ~/.local/share/quendel)")
      ->type_name("FOLDER");
  cli.add_option("--cloud-dir", game.cloudFolder, "Where the local cloud is kept (default: with the saves)")
      ->type_name("FOLDER");
  cli.add_option("--seed", options.seed, "Makes the game's random numbers repeat")->type_name("NUMBER");
  cli.add_option("--link", options.launchLink, "Starts as if this link had been followed")->type_name("URL");
  // Returns from main at once for help, version or arguments that do not parse.
  CLI11_PARSE(cli, argc, argv);

  try {
    return Play(std::move(options), game);
  } catch (const std::exception& error) {
    fmt::print(stderr, "quendel: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
