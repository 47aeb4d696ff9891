/*
 * Runs the game frame by frame without a window and times each frame, drawing into a surface in
 * memory. The constructor builds the application on a temporary data folder, installs the game,
 * makes the canvas and, if asked, steps until the boot has ended. `Step` then times one update
 * and, through `Render`, one drawing.
 */
#include "bench/lab.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>

#include "app/game.h"
#include "bench/process.h"
#include "engine/app/driver.h"
#include "engine/physics/physics.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/typeface.h"
#include "engine/render/window.h"

namespace bench {
namespace {

// When this limit runs out before `app::HasBooted` is true, the constructor throws.
constexpr double kLongestBoot = 60;

engine::AppOptions Options(const std::filesystem::path& data) {
  engine::AppOptions options = app::WithIdentity({.seed = 1, .stepped = true});
  options.dataFolder = data;
  return options;
}

}  // namespace

// A steady clock, so that a change of the system's time cannot distort a difference between two
// readings.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Lab::Canvas {
  Canvas() {
    if (!surface || !renderer) throw std::runtime_error(std::string("Cannot draw in software: ") + SDL_GetError());
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // SDL reads the hint as it creates a renderer, so it is set first. With batching, draws are
  // queued until a flush, which is why `Render` ends with one. A null surface gives a null
  // renderer, for the constructor to report.
  static SDL_Renderer* Open(SDL_Surface* surface) {
    // As the window's renderer is made.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }

  // Initialised in this order, each from the one before: the surface from the size, the renderer
  // from the surface, the scene from the renderer.
  engine::Pixels size = engine::Screen::kFirstWindowSize;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = Open(surface);
  engine::SceneRenderer scene{renderer, engine::Painter::Mode::Motion};
};

Lab::Lab(bool boot) : application(Options(data.Path())) {
  app::InstallGame();
  canvas = std::make_unique<Canvas>();
  if (boot && !engine::Driver().StepUntil(app::HasBooted, kLongestBoot)) {
    throw std::runtime_error("The game did not boot");
  }
}

// Defined here, where `Canvas` is complete, as the `unique_ptr` needs that to delete it.
Lab::~Lab() = default;

Lab::Frame Lab::Step(bool render) {
  Frame frame;
  // The counter runs on across frames, so the frame's own steps are a difference: 100 before and
  // 102 after give 2.
  const long stepsBefore = engine::Physics::StepCount();
  const double start = Now(), cpuStart = ThreadCpuSeconds();
  application.Step(engine::Application::kFrameSeconds);
  frame.updateSeconds = Now() - start;
  frame.updateCpuSeconds = ThreadCpuSeconds() - cpuStart;
  frame.physicsSteps = engine::Physics::StepCount() - stepsBefore;
  // Without drawing, the render times stay 0 and `Seconds()` is the update alone.
  if (render) {
    const double renderCpuStart = ThreadCpuSeconds();
    frame.renderSeconds = Render();
    frame.renderCpuSeconds = ThreadCpuSeconds() - renderCpuStart;
  }
  return frame;
}

// `Footprint::Take` in main.cpp sums the glyphs of the same three fonts; a font added to one list
// belongs in the other.
void Lab::ForgetCaches() {
  canvas->scene.Pictures().Forget();
  for (const engine::Font font : {engine::Font::Title, engine::Font::Body, engine::Font::BodyBold}) {
    engine::Typeface::Of(font).ForgetGlyphs();
  }
}

double Lab::CachedMegabytes() const { return static_cast<double>(canvas->scene.Pictures().CachedBytes()) / (1 << 20); }

/// What `Window::Present` does, on a surface in place of the window's.
double Lab::Render() {
  const double start = Now();
  const engine::Pixels size = engine::RasterSize(canvas->size, engine::Vec2(engine::Screen::RenderScale()));
  const engine::Texture& frame = canvas->scene.Render(size);
  engine::ShowInLetterbox(canvas->renderer, frame, {{0, 0}, canvas->size}, canvas->size);
  // Inside the timed span, or the queued drawing would be charged to whatever flushes next.
  Flush();
  return Now() - start;
}

void Lab::Flush() { SDL_RenderFlush(canvas->renderer); }

SDL_Renderer* Lab::Renderer() const { return canvas->renderer; }

}  // namespace bench
