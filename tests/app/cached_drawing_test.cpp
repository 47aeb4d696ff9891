#include <SDL.h>

#include "bench/extra_balls.h"
#include "engine/render/scene_renderer.h"
#include "engine/screens/popup.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/tutorial/round_one_pages.h"
#include "game/shell/menu/welcome_view.h"
#include "playtest/session.h"
#include "support/game_test.h"

namespace {

/// A painter that caches and one that draws every picture anew, each on a software renderer of its own, both drawing
/// every frame of the real game; the one that caches must show what the other shows.
class CachedDrawing : public GameTest {
 protected:
  /// The greatest difference in any channel of a pixel. On the software renderer the painter blends in memory itself,
  /// in whole numbers rounded down, where SDL's blitters round in ways of their own: a level or two apart.
  static constexpr int kTolerance = 2;
  /// Pictures that are turned are filtered by the painter's own sampling, which lands a little apart from SDL's along
  /// their edges: of the frame's pixels, up to this share may differ by more.
  static constexpr double kResampledShare = 0.002;

  /// Draws onto a window's worth of pixels, whatever the size of the frame.
  struct Eye {
    explicit Eye(bool caching) { scene.Pictures().SetCaching(caching); }
    ~Eye() { SDL_DestroyRenderer(renderer); }

    const Bitmap& Draw(Pixels size) {
      SDL_RenderCopy(renderer, scene.Render(size).Get(), nullptr, nullptr);
      SDL_RenderFlush(renderer);
      return shot;
    }

    Bitmap shot{Screen::kFirstWindowSize};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormatFrom(shot.Row(0), shot.Size().x, shot.Size().y, 32, shot.Pitch(),
                                           SDL_PIXELFORMAT_BGRA32),
        SDL_FreeSurface};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    SceneRenderer scene{renderer, Painter::Mode::Still};
  };

  /// Steps and draws `frames` frames, and fails at the first whose pictures differ; after one that did, nothing.
  void Compare(int frames, const std::string& what) {
    for (int frame = 0; frame < frames && !HasFatalFailure(); ++frame) {
      Frames(1);
      ASSERT_TRUE(Alike(cached.Draw(size), fresh.Draw(size))) << what << ", frame " << frame;
    }
  }

  testing::AssertionResult Alike(const Bitmap& shown, const Bitmap& wanted) const {
    int differing = 0, worst = 0;
    Pixels where{0};
    for (int y = 0; y < wanted.Size().y; ++y) {
      for (int x = 0; x < wanted.Size().x; ++x) {
        const Pixel a = shown.At(x, y), b = wanted.At(x, y);
        const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (difference <= kTolerance) continue;
        if (differing++ == 0) where = {x, y};
        worst = std::max(worst, difference);
      }
    }
    if (std::getenv("SHOW_DIFF")) fmt::print(stderr, "differing {} worst {}\n", differing, worst);
    if (differing <= kResampledShare * wanted.Size().x * wanted.Size().y) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} pixels differ, by up to {}, the first at ({}, {})", differing,
                                                      worst, where.x, where.y);
  }

  /// Into the second round of the rounds mode, as the bench's drop goes: the seven balls fall.
  void PlayToTheDrop() {
    const std::unique_ptr<playtest::Player> player = playtest::MakePlayer("iq115");
    playtest::Session session(*player, {});
    const auto dropping = [] { return GameManager::Ins()->Phase() == GameDefine::GamePhase::SECONDROUND_GREENDROP; };
    for (double start = Time::Unscaled(); !dropping();) {
      ASSERT_LT(Time::Unscaled() - start, 300) << "The second round did not begin";
      session.TakeTurn();
    }
    // The first round's tutorial logs it on purpose.
    static_cast<void>(TakeError(Round13::kStartLine));
  }

  Pixels size = Screen::kFirstWindowSize;
  Eye cached{true};
  Eye fresh{false};
};

TEST_F(CachedDrawing, ShowsTheWelcomeViewAndAPopupThatOpensAndCloses) {
  Compare(90, "the welcome view");
  WelcomeView::Ins()->OpenSettings();
  Compare(90, "the settings opening over it");
  Popups::HideAll();
  Compare(60, "after the settings closed");
  size = RasterSize(Vec2(Screen::kFirstWindowSize), Vec2(1.5f));
  Compare(10, "at a finer scale");
  Screen::SetSize({600, 800});
  size = {600, 800};
  Compare(20, "in a window of another shape");
}

TEST_F(CachedDrawing, ShowsABoardAsItsSlotsLockAndAHundredBallsFall) {
  PlayToTheDrop();
  Compare(120, "the seven balls");
  // Two high slots close, as a wrong answer closes them.
  for (const int slot : {1, 3}) GameManager::Ins()->listLockCell[slot]->node->SetActive(true);
  Compare(60, "two slots locked");

  bench::ExtraBalls extra(93);
  for (int frame = 0; frame < 180; ++frame) {
    extra.Release();
    Compare(1, fmt::format("a hundred balls, after {} frames", frame));
  }
}

}  // namespace
