#include "engine/render/window.h"

#include <filesystem>
#include <optional>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render/artwork.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr Pixels kSmallestSize{180, 320};
constexpr Pixels kIconSize{128, 128};
/// Room for the title bar.
constexpr int kDecorationHeight = 48;
/// A signal does not end a wait for events, so this is how late a paused application may notice one.
constexpr int kPausedWaitMilliseconds = 250;

/// SDL's video system. It also turns SIGINT and SIGTERM into quit events.
struct Display {
  Display() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      const std::string_view driver = SDL_GetCurrentVideoDriver();
      if (driver != "offscreen" && driver != "dummy" && driver != "evdev") return;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    throw std::runtime_error(
        "There is no display to open a window on. Start the program from a desktop session, or set DISPLAY or "
        "WAYLAND_DISPLAY.");
  }
  ~Display() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// The largest size of the screen's shape inside `room`.
Pixels Fitted(Pixels room) {
  const Vec2 scale = Vec2(room) / Screen::Size();
  return RasterSize(Screen::Size(), Vec2(std::min(scale.x, scale.y)));
}

sdl::Owned<SDL_Window> OpenWindow(const std::string& title) {
  Pixels size = Screen::kFirstWindowSize;
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0 && (desktop.w < size.x || desktop.h < size.y)) {
    size = Fitted({desktop.w, desktop.h - kDecorationHeight});
  }
  auto window =
      sdl::Require(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
                   "a window");
  SDL_SetWindowMinimumSize(window.get(), kSmallestSize.x, kSmallestSize.y);
  if (const Artwork* icon = Sprite::Find("art/icon").Load()) {
    SDL_SetWindowIcon(window.get(), sdl::View(icon->Rasterise(kIconSize)).get());
  }
  return window;
}

/// Asked first because merely loading an emulated OpenGL costs more time and memory than the whole game.
bool HasGraphicsDevice() {
  std::error_code ignored;
  const auto exists = [&](const char* device) { return std::filesystem::exists(device, ignored); };
  return exists("/dev/dri/renderD128") || exists("/dev/nvidia0") || exists("/dev/dxg");
}

/// Of the current OpenGL context.
bool IsEmulated() {
  constexpr unsigned kRendererName = 0x1F01;
  const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? getString(kRendererName) : nullptr;
  return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") || SDL_strstr(name, "Software"));
}

sdl::Owned<SDL_Renderer> OpenRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen ? std::string_view(chosen) != "software" : HasGraphicsDevice()) {
    sdl::Owned<SDL_Renderer> renderer(SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC));
    if (renderer && (chosen || !IsEmulated())) return renderer;
  }
  // Or SDL would show the software frames through OpenGL after all. Only X11 has another way.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return sdl::Require(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), "a renderer");
}

std::optional<Key> KeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_v: return key.mod & KMOD_CTRL ? std::optional(Key::Paste) : std::nullopt;
    default: return std::nullopt;
  }
}

void HandleKey(const SDL_KeyboardEvent& event) {
  const std::optional<Key> key = KeyOf(event.keysym);
  // Holding one of these must not close one dialog after another.
  if (event.repeat && (key == Key::Escape || key == Key::Enter)) return;
  if (key) Input::FeedKey(*key);
}

void HandleWindowChange(const SDL_WindowEvent& event, Application& application) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return application.SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return application.SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return application.SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return application.SetFocused(false);
  }
}

}  // namespace

void ShowInLetterbox(SDL_Renderer* renderer, const Texture& frame, const PixelRect& letterbox, Pixels size) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RendererInfo info;
  // A graphics device is told that the last frame's pixels may go. The software renderer keeps them, and clearing
  // what the frame then covers costs about as much as the copy of the frame: there, only the bars are painted.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
    SDL_RenderClear(renderer);
  } else {
    const SDL_Rect bars[] = {
        {0, 0, size.x, letterbox.min.y},
        {0, letterbox.max.y, size.x, size.y - letterbox.max.y},
        {0, letterbox.min.y, letterbox.min.x, letterbox.Size().y},
        {letterbox.max.x, letterbox.min.y, size.x - letterbox.max.x, letterbox.Size().y},
    };
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
    }
  }
  // Copied as it stands, whatever the painter last copied it with.
  SDL_SetTextureBlendMode(frame.Get(), SDL_BLENDMODE_NONE);
  frame.LastSettings().known = false;
  const SDL_Rect target = sdl::ToSdl(letterbox);
  SDL_RenderCopy(renderer, frame.Get(), nullptr, &target);
}

struct Window::Device {
  explicit Device(const std::string& title) : window(OpenWindow(title)) {}

  Display display;
  sdl::Owned<SDL_Window> window;
  sdl::Owned<SDL_Renderer> renderer = OpenRenderer(window.get());
  SceneRenderer scene{renderer.get(), Painter::Mode::Motion};
};

Window::Window(const std::string& title) : device(std::make_unique<Device>(title)) {
  SDL_ShowWindow(device->window.get());
  Screen::SetPixelSize(Letterbox().Size());
}

Window::~Window() = default;

void Window::PumpEvents(Application& application) {
  if (application.IsPaused()) SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, application);
}

void Window::Present() {
  Screen::KeepsAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  const PixelRect letterbox = Letterbox();
  Screen::SetPixelSize(letterbox.Size());
  const Texture& frame = device->scene.Render(RasterSize(letterbox.Size(), Vec2(Screen::RenderScale())));

  Pixels window;
  SDL_GetWindowSizeInPixels(device->window.get(), &window.x, &window.y);
  ShowInLetterbox(device->renderer.get(), frame, letterbox, window);
  SDL_RenderPresent(device->renderer.get());
}

/// SDL reports the first finger as the left mouse button too.
void Window::Handle(const SDL_Event& event, Application& application) const {
  switch (event.type) {
    case SDL_QUIT: return application.RequestQuit();
    case SDL_WINDOWEVENT: return HandleWindowChange(event.window, application);
    case SDL_MOUSEMOTION: return Input::FeedPointerMove(ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      const Vec2 point = ToScreen(event.button.x, event.button.y);
      return event.button.state == SDL_PRESSED ? Input::FeedPointerDown(point) : Input::FeedPointerUp(point);
    }
    case SDL_MOUSEWHEEL: return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_KEYDOWN: return HandleKey(event.key);
    case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
  }
}

PixelRect Window::Letterbox() const {
  Pixels window;
  SDL_GetWindowSizeInPixels(device->window.get(), &window.x, &window.y);
  const Pixels size = Fitted(window);
  const Pixels corner = (window - size) / 2;
  return {corner, corner + size};
}

/// A window's own coordinates are not pixels on a high-density display.
Vec2 Window::ToScreen(int windowX, int windowY) const {
  Pixels size, pixels;
  SDL_GetWindowSize(device->window.get(), &size.x, &size.y);
  SDL_GetWindowSizeInPixels(device->window.get(), &pixels.x, &pixels.y);
  const PixelRect letterbox = Letterbox();
  const Vec2 pixel = (Vec2(windowX, windowY) + 0.5f) * Vec2(pixels) / Vec2(size);
  const Vec2 share = (pixel - Vec2(letterbox.min)) / Vec2(letterbox.Size());
  return Vec2(share.x, 1 - share.y) * Screen::Size();
}

}  // namespace engine
