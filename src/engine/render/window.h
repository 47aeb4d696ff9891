#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.h"

union SDL_Event;
struct SDL_Renderer;

namespace engine {

class Application;
class Texture;

/// Puts `frame` into `letterbox` of the `size` pixels that `renderer` draws on, and paints the rest black.
void ShowInLetterbox(SDL_Renderer* renderer, const Texture& frame, const PixelRect& letterbox, Pixels size);

/// The resizable window that shows the reference screen, letterboxed, and the source of the player's input.
class Window {
 public:
  /// Throws, with a message for the player, when there is no display.
  explicit Window(const std::string& title);
  ~Window();

  /// Hands what has happened to `Input` and the application. While that is paused, it first waits a while for an event.
  void PumpEvents(Application& application);
  /// Draws the scene and shows it.
  void Present();

 private:
  struct Device;

  void Handle(const SDL_Event& event, Application& application) const;
  /// The part of the window, in pixels, that shows the screen.
  PixelRect Letterbox() const;
  Vec2 ToScreen(int windowX, int windowY) const;

  std::unique_ptr<Device> device;
};

}  // namespace engine
