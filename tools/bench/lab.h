#pragma once

#include <memory>

#include "engine/app/application.h"
#include "engine/storage/temporary_folder.h"

struct SDL_Renderer;

namespace bench {

/// Wall-clock seconds since some fixed moment.
double Now();

/// The real game, booted in stepped mode on a fresh data folder, whose frames are drawn at the first window size by
/// SDL's software renderer, as the window draws them where there is no graphics device.
class Lab {
 public:
  struct Frame {
    /// All that `Application::Step` does.
    double updateSeconds = 0;
    /// Drawing the scene and putting it on the window's surface.
    double renderSeconds = 0;
    long physicsSteps = 0;
    /// The same on the main thread's clock of CPU time.
    double updateCpuSeconds = 0;
    double renderCpuSeconds = 0;

    double Seconds() const { return updateSeconds + renderSeconds; }
    double CpuSeconds() const { return updateCpuSeconds + renderCpuSeconds; }
  };

  /// `boot` waits for the welcome view.
  explicit Lab(bool boot = true);
  ~Lab();

  Frame Step(bool render = true);
  double Render();
  /// Finishes what the renderer has been asked to draw, as presenting would.
  void Flush();
  SDL_Renderer* Renderer() const;
  /// Of the pictures that the renderer keeps from frame to frame.
  double CachedMegabytes() const;
  /// Lets go of those pictures and of the glyphs of the fonts.
  void ForgetCaches();

 private:
  struct Canvas;

  engine::TemporaryFolder data;
  engine::Application application;
  std::unique_ptr<Canvas> canvas;
};

}  // namespace bench
