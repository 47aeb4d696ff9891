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
  /// in whole numbers rounded down, where SDL picks among blitters that round in ways of their own (some in 256ths, a
  /// pre-tinted copy twice), and where translucent pictures lie over each other the differences add up.
  static constexpr int kTolerance = 8;
  /// Where it turns or stretches a picture, its filtering lands apart from SDL's, and SDL places a picture turned by a
  /// right angle up to a couple of pixels off its centre: there, and `kSlack` pixels around, up to this share of the
  /// frame's pixels may differ by more.
  static constexpr double kFilteredShare = 0.02;
  static constexpr int kSlack = 3;
  /// Where a dozen translucent pictures lie on one pixel, as on balls stacked in a chute with their glows and trails,
  /// the roundings add up further: so many pixels of a frame may differ by more anywhere. A stale layer or square
  /// makes thousands.
  static constexpr int kStackedPixels = 50;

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
      const Bitmap& shown = cached.Draw(size);
      ASSERT_TRUE(Alike(shown, fresh.Draw(size), cached.scene.Pictures().Filtered())) << what << ", frame " << frame;
    }
  }

  testing::AssertionResult Alike(const Bitmap& shown, const Bitmap& wanted,
                                 const std::vector<PixelRect>& filtered) const {
    // In the pixels of the eyes, onto which a frame of another size is stretched.
    const Vec2 scale = Vec2(wanted.Size()) / Vec2(size);
    std::vector<bool> inFiltered(static_cast<std::size_t>(wanted.Size().x * wanted.Size().y));
    for (const PixelRect& rect : filtered) {
      const PixelRect inShot = PixelRect{Pixels(glm::floor(Vec2(rect.min) * scale)) - kSlack,
                                         Pixels(glm::ceil(Vec2(rect.max) * scale)) + kSlack}
                                   .Within({{0, 0}, wanted.Size()});
      for (int y = inShot.min.y; y < inShot.max.y; ++y) {
        std::fill_n(inFiltered.begin() + y * wanted.Size().x + inShot.min.x, std::max(inShot.Size().x, 0), true);
      }
    }
    int differing = 0, worst = 0, filteredDiffering = 0;
    Pixels where{0};
    for (int y = 0; y < wanted.Size().y; ++y) {
      for (int x = 0; x < wanted.Size().x; ++x) {
        const Pixel a = shown.At(x, y), b = wanted.At(x, y);
        const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (difference <= kTolerance) continue;
        if (inFiltered[y * wanted.Size().x + x]) {
          ++filteredDiffering;
          continue;
        }
        if (differing++ == 0) where = {x, y};
        worst = std::max(worst, difference);
      }
    }
    const int mostFiltered = static_cast<int>(kFilteredShare * wanted.Size().x * wanted.Size().y);
    if (differing <= kStackedPixels && filteredDiffering <= mostFiltered) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format(
               "{} pixels differ, by up to {}, the first at ({}, {}); {} where pictures were filtered, of {} allowed",
               differing, worst, where.x, where.y, filteredDiffering, mostFiltered);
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
