/*
 * Builds small scenes of nodes, captures them and checks chosen pixels against colours worked out
 * by hand. Most tests use the fixture's canvas, where one unit is one pixel, so a box's edges
 * follow directly from its size: 100 units reach from -50 to 49. A change to a node shows up only
 * after another Shoot, as Shows and PixelAt read the last capture. Raycasts and world positions
 * are asked of the scene directly, and the last two tests need no scene at all.
 */
#include "engine/render/drawing_test.h"

#include "engine/render/frame_cache.h"
#include "engine/render/mask.h"
#include "engine/render/particles.h"
#include "engine/render/raycast.h"
#include "engine/render/trail.h"

namespace {

using Drawing = DrawingTest;

/// Red on the left and green on the right, 20 x 10.
Sprite Halves() {
  return Sprite::FromSvg(R"(<svg viewBox="0 0 20 10"><rect width="10" height="10" fill="#f00"/>
                            <rect x="10" width="10" height="10" fill="#0f0"/></svg>)");
}

TEST_F(Drawing, GoesBySortingThenHierarchyAndMultipliesAlpha) {
  // Red is added first but its sorting order lifts it over its siblings. Blue comes after green in
  // the hierarchy, so it covers green. The 100-unit green box ends at pixel 49, and pixel 50 shows
  // the white one from the world.
  Box(*canvas, kRed, {20, 20}).node->sorting = Sorting{SortingLayer::Views, 1};
  Box(*canvas, kGreen, {100, 100});
  Node& blue = *Box(*canvas, kBlue, {60, 60}).node;
  Box(Scene::Root(), kWhite, {100, 100});
  Shoot();
  EXPECT_TRUE(Shows(0, 0, kRed));
  EXPECT_TRUE(Shows(20, 0, kBlue));
  EXPECT_TRUE(Shows(49, 49, kGreen));
  EXPECT_TRUE(Shows(50, 49, kWhite)) << "the world lies under the views";

  // Green at half strength over white gives 0x80FF80. Blue has 0.5 * 0.5 = 0.25 and lies on that:
  // red 0.75 * 128 = 96 (0x60), green 0.75 * 255 = 191 (0xBF), blue 64 + 96 = 160 (0xA0).
  canvas->alpha = blue.alpha = 0.5f;
  Shoot();
  EXPECT_TRUE(Shows(40, 0, 0x80FF80));
  EXPECT_TRUE(Shows(20, 0, 0x60BFA0));
}

TEST_F(Drawing, CanvasFollowsWhicheverCameraIsMain) {
  Box(*canvas, kRed, {20, 20}).node->SetAnchor(Anchor::kTopRight).SetPivot(Anchor::kTopRight);
  Node& eye = Scene::Root().AddChild("Eye").SetPosition({50, -7});
  // The size is half the height of the view. On this square screen the right edge is therefore at
  // 50 + 3 = 53, and the top edge, at -7 + 3 = -4, maps to screen height 200.
  const Camera& camera = eye.AddWith<Camera>([](Camera& added) { added.size = 3; });
  EXPECT_NEAR(canvas->WorldBounds().Max().x, 53, 1e-3) << "before any frame";
  EXPECT_NEAR(camera.WorldToScreen({50, -4}).y, kSide, 1e-2);

  eye.SetX(20).SetRotation(30);
  Shoot();
  // The canvas turns with the camera, so the box still fills the screen's corner from 80 to 100,
  // and this is its innermost pixel.
  EXPECT_TRUE(Shows(80, 80, kRed));
  // With this camera inactive, the canvas goes back to the default one, and does so without a
  // frame in between.
  eye.SetActive(false);
  EXPECT_NEAR(canvas->WorldBounds().Max().x, Camera::kDefaultSize, 1e-3);
}

TEST_F(Drawing, ACanvasFillsItsCameraAgainAfterWhateverChangedSinceTheLastFrame) {
  Node& eye = Scene::Root().AddChild("Eye");
  Camera& camera = eye.AddWith<Camera>([](Camera& added) { added.size = 3; });
  Node& holder = Scene::Root().AddChild("Holder");
  Node& views = Canvas::Create(holder, "Views", {SortingLayer::Views});
  // The changes pile up, as none is undone: the zoomed and turned camera is still there when the
  // canvas's parent turns. A single frame has to be enough to realign the canvas after each.
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"nothing", [] {}},
      {"the camera zooms", [&] { camera.size = 5; }},
      {"the camera moves and turns", [&] { eye.SetPosition({3, -4}).SetRotation(20); }},
      {"the canvas's parent moves, turns and grows", [&] { holder.SetPosition({7, 1}).SetRotation(30).SetScale(2); }},
      {"the canvas is moved", [&] { views.SetPosition({9, 9}); }},
      {"the canvas is scaled and turned", [&] { views.SetScale(0.5f).SetRotation(10); }},
      {"the screen is resized", [] { Screen::SetSize({100, 300}); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    each.change();
    Frames(1);
    EXPECT_NEAR(glm::distance(views.WorldPosition(), eye.WorldPosition()), 0, 1e-3);
    EXPECT_NEAR(views.WorldRotation(), eye.WorldRotation(), 1e-3);
    // World scale is included, so the parent's scale of 2 has to be balanced by the canvas's own
    // size or scale.
    EXPECT_NEAR(glm::distance(views.Size() * views.WorldScale(), camera.ViewSize()), 0, 1e-3);
  }
}

TEST_F(Drawing, MasksNestAndClipTapsAsTheyClipPixels) {
  Box(*canvas, kBlue, Vec2(kSide));
  // The scale of 2 passes down to the masks inside: the disc has a radius of 80 pixels, the band
  // reaches 60 above and below the centre, and the hole has a radius of 20. Red shows where a
  // point is inside the first two and outside the third. (17, 17) is about 24 from the centre and
  // shows, while (70, 55) is about 89 away and does not.
  Node& disc = canvas->AddChild("Disc").SetSize({80, 80}).SetScale(2);
  disc.Add<Mask>(MaskShape::Ellipse);
  Node& band = disc.AddChild("Band").SetSize({100, 60});
  band.Add<Mask>();
  Node& hole = band.AddChild("Hole").SetSize({20, 20});
  hole.Add<Mask>(MaskShape::Ellipse, /*inverted=*/true);
  Box(hole, kRed, Vec2(kSide)).raycastTarget = true;
  Box(*canvas, kGreen, {10, 10}).node->SetPosition({90, 90});
  Shoot();

  const struct {
    int x, y;
    bool revealed;
  } kPoints[] = {{0, 0, false},   {17, 17, true}, {76, 0, true}, {84, 0, false},
                 {70, 55, false}, {0, 58, true},  {0, 62, false}};
  for (const auto& [x, y, revealed] : kPoints) {
    EXPECT_TRUE(Shows(x, y, revealed ? kRed : kBlue));
    // Raycasts count from the screen's corner, hence the added 100. The red box is the one target,
    // so the number of hits is 1 or 0 and compares with the flag.
    EXPECT_EQ(RaycastGraphics(Vec2(x, y) + kSide / 2.f).size(), revealed) << x << ", " << y;
  }
  EXPECT_TRUE(Shows(90, 90, kGreen)) << "what follows a mask is not clipped";
  // The centre of this pixel is 79.9 from the middle of a disc of radius 80, so the edge crosses
  // it and its red must be neither none nor full.
  EXPECT_NEAR(PixelAt(69, 39).r, 128, 100) << "the edge is smooth";
}

TEST_F(Drawing, RaycastGivesTargetsFrontFirst) {
  const auto target = [&](Node& parent) -> Node& {
    Image& image = Box(parent, kRed, {50, 50});
    image.raycastTarget = true;
    return *image.node;
  };
  Node& front = target(*canvas);
  // Created first, yet reported first because of its layer; zero alpha does not stop it from being
  // hit.
  front.sorting = Sorting{SortingLayer::Popups};
  front.alpha = 0;
  Node& back = target(*canvas);
  Node& middle = target(back);
  // None of these may be reported: a box that is no target, an inactive one, one scaled to
  // nothing, and one under a node that takes no input.
  Box(*canvas, kRed, {50, 50});
  target(*canvas).SetActive(false);
  target(*canvas).SetScale(0);
  Node& deaf = canvas->AddChild("Deaf");
  deaf.takesInput = false;
  target(deaf);

  // The boxes span 75 to 125 on the screen, so 110 hits them and 130 misses. A child lies in front
  // of its parent, which puts middle before back.
  EXPECT_EQ(RaycastGraphics({110, 110}), (std::vector<Ref<Node>>{front, middle, back}));
  EXPECT_TRUE(RaycastGraphics({130, 110}).empty());
}

TEST_F(Drawing, FillsShowTheirShareOfThePicture) {
  // The quarters go clockwise from the top right.
  const struct {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    std::string_view quarters;
  } kCases[] = {{FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, "..##"},
                {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, "##.."},
                {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, ".##."},
                {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, "#..#"},
                {FillMethod::Radial, FillOrigin::Top, true, 0.25f, "#..."},
                {FillMethod::Radial, FillOrigin::Top, false, 0.75f, ".###"},
                {FillMethod::Radial, FillOrigin::Left, true, 0.5f, "#..#"},
                {FillMethod::Radial, FillOrigin::Top, true, 0, "...."}};
  Image& image = Box(*canvas, kWhite, {80, 80}, Halves());
  for (const auto& fill : kCases) {
    image.fillMethod = fill.method;
    image.fillOrigin = fill.origin;
    image.fillClockwise = fill.clockwise;
    image.fillAmount = fill.amount;
    Shoot();
    std::string quarters;
    // The points follow the order of the strings: top right, bottom right, bottom left, top left.
    // Asking for green on the right and red on the left also shows that a fill cuts the picture
    // and does not squeeze it. Radial from the top, anticlockwise, at 0.75 leaves out only the top
    // right: ".###".
    for (const Pixels at : {Pixels(20, 20), Pixels(20, -20), Pixels(-20, -20), Pixels(-20, 20)}) {
      quarters += Shows(at.x, at.y, at.x > 0 ? kGreen : kRed) ? '#' : '.';
    }
    EXPECT_EQ(quarters, fill.quarters);
  }
}

TEST_F(Drawing, ATintLooksTheSameOnItsFirstUseAndOnLaterOnes) {
  // The first copy is tinted by SDL; the later ones, once the tint has come back, carry it in their own pixels.
  const Sprite halves = Halves();
  for (const float y : {60.f, 20.f, -20.f, -60.f}) {
    Image& box = Box(*canvas, kWhite, {40, 20}, halves);
    box.color = Color::Hex(0x8080FF).WithAlpha(0.5f);
    box.node->SetPosition({0, y});
  }
  Box(*canvas, kWhite, {40, 20}, halves).node->SetPosition({60, 0});
  Shoot();
  // The tint halves red and green and the alpha halves them again over black: 255 becomes 128 and
  // then 64, which is 0x40. All four copies have to agree, whichever way they were tinted.
  for (const int y : {60, 20, -20, -60}) {
    EXPECT_TRUE(Shows(-10, y, 0x400000)) << y;
    EXPECT_TRUE(Shows(10, y, 0x004000)) << y;
  }
  EXPECT_TRUE(Shows(50, 0, kRed)) << "the untinted picture keeps its own texture";
}

TEST_F(Drawing, NineSliceKeepsItsBordersUntilTheyDoNotFit) {
  // The four numbers are left, top, right and bottom: the green part starts at (10, 5) and leaves
  // 10 on the right and 15 below.
  const Sprite frame = Sprite::FromSvg(R"(<svg width="40" height="40" data-slice="10 5 10 15">
      <rect width="40" height="40" fill="#f00"/><rect x="10" y="5" width="20" height="20" fill="#0f0"/></svg>)");
  Node& panel = *Box(*canvas, kWhite, {160, 100}, frame).node;
  Shoot();
  // The panel spans -80 to 80 and -50 to 50, and its borders keep their sizes. The left one covers
  // -80 to -71, so -71 is red and -70 green; the bottom one covers -50 to -36.
  for (const auto [x, y] : {std::pair{-71, 0}, {70, 0}, {0, 45}, {0, -36}}) EXPECT_TRUE(Shows(x, y, kRed));
  for (const auto [x, y] : {std::pair{-70, 0}, {69, 0}, {0, 44}, {0, -35}}) EXPECT_TRUE(Shows(x, y, kGreen));

  // The top and bottom borders need 5 + 15 = 20 units and have 10, so they must give way. The
  // picture still ends exactly at the panel's edges.
  panel.SetSize({160, 10});
  Shoot();
  EXPECT_TRUE(Shows(-80, 0, kRed));
  EXPECT_TRUE(Shows(-81, 0, kBlack));
  EXPECT_TRUE(Shows(0, 5, kBlack));
}

TEST_F(Drawing, PicturesTurnMirrorAndKeepTheirAspect) {
  Image& image = Box(*canvas, kWhite, {80, 80}, Halves());
  image.preserveAspect = true;
  // Takes a new shot, then wants red at the point, green opposite and black a quarter turn away.
  // The black holds because the 20 x 10 picture becomes 80 x 40 in its square box, so 30 pixels
  // off along the short side lies outside.
  const auto redShowsAt = [&](int x, int y) {
    Shoot();
    return Shows(x, y, kRed) && Shows(-x, -y, kGreen) && Shows(-y, x, kBlack);
  };
  EXPECT_TRUE(redShowsAt(-30, 0));
  image.flipX = true;
  EXPECT_TRUE(redShowsAt(30, 0));
  image.flipX = false;
  image.node->SetScale({-1, 1});
  EXPECT_TRUE(redShowsAt(30, 0));
  image.node->SetScale(1).SetRotation(90);
  // Positive angles turn anticlockwise: the red left end goes to the bottom at 90 and to the upper
  // left at -45.
  EXPECT_TRUE(redShowsAt(0, -30));
  image.node->SetRotation(-45);
  EXPECT_TRUE(redShowsAt(-22, 22));
}

TEST_F(Drawing, RotatedWhiteOnWhiteLeavesNoDarkFringe) {
  Box(*canvas, kWhite, Vec2(kSide));
  const Sprite disc =
      Sprite::FromSvg(R"(<svg width="9" height="9"><circle cx="4.5" cy="4.5" r="4.5" fill="#fff"/></svg>)");
  Box(*canvas, kWhite, {60, 60}, disc).node->SetRotation(20);
  Box(*canvas, kWhite, {90, 20}).node->SetRotation(33);
  Shoot();
  // Row(kSide) is one past the last row, so the search covers the whole picture. Edge pixels that
  // mixed in the black of transparent texels would pull the minimum down.
  const auto darkest = std::min_element(shot.Row(0), shot.Row(kSide), [](Pixel a, Pixel b) { return a.g < b.g; });
  EXPECT_GE(darkest->g, 245);
}

TEST_F(Drawing, MissingPictureIsReportedOnceAndDrawsNothing) {
  EXPECT_FALSE(Sprite::Find("art/none"));
  Box(*canvas, kRed, {50, 50}, Sprite("art/none"));
  Shoot();
  // A second frame, so that a report made for every frame would be counted twice.
  Shoot();
  EXPECT_TRUE(Shows(0, 0, kBlack));
  EXPECT_EQ(CountLogged("art/none"), 1);
  EXPECT_TRUE(TakeError("art/none"));
}

TEST_F(Drawing, SpritesSurviveEncodingAndRefuseBadBytes) {
  // The length is given because the text contains a zero byte, at which it would otherwise end.
  // The second pixel is half transparent and must still come back with its exact colour.
  const std::string rgba("\xFF\x00\x00\xFF\x10\x20\x30\x80", 8);
  const std::string png = Sprite::FromRgba({2, 1}, rgba).EncodePng();
  EXPECT_EQ(Sprite::Decode(png).ToRgba(), rgba);

  const std::string tooWide = Bitmap({Sprite::kLargestSide + 1, 1}).EncodePng();
  // Nothing at all, a PNG cut off after its header, one a pixel too wide, and SVG text: each must
  // give an empty sprite.
  for (const std::string& bytes :
       {std::string(), png.substr(0, 40), tooWide, std::string("<svg width='1' height='1'/>")}) {
    EXPECT_FALSE(Sprite::Decode(bytes));
  }
  // Four pixels need 16 bytes and there are 8.
  EXPECT_FALSE(Sprite::FromRgba({2, 2}, rgba));
}

TEST_F(Drawing, ParticlesStayBehindDieOutAndLeaveTheGamesNumbersAlone) {
  // A copy of the generator, taken before the emitter exists. If the particles drew from the
  // shared one, the two would differ in their next number at the end.
  RandomGenerator untouched = Random::Generator();
  auto& sparks = canvas->AddChild("Sparks").Add<ParticleEmitter>();
  sparks.burst = 3;
  sparks.rate = 20;
  sparks.duration = 0.5f;
  sparks.angle = {90};
  sparks.speed = {100};
  sparks.size = {10};
  sparks.startColor = sparks.endColor = Color::Hex(kRed);
  sparks.Play();
  // The burst of 3 plus 20 a second for half a second makes 13. The burst has risen 100 * 0.6 = 60
  // units, and it must stay at x = 0 although the emitter moves to 50 just before the shot.
  Seconds(0.6);
  sparks.node->SetX(50);
  Shoot();
  EXPECT_TRUE(Shows(0, 60, kRed));
  EXPECT_NEAR(sparks.ParticleCount(), 13, 1);
  Seconds(1);
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_EQ(Random::Generator().Next(), untouched.Next());
}

TEST_F(Drawing, TrailFadesBehindItsNode) {
  Node& ball = canvas->AddChild("Ball");
  ball.Add<Trail>().width = 20;
  Tween::LocalMoveX(ball, 80, 0.2f).Ease(Ease::Linear);
  Seconds(0.2);
  Shoot();
  // The ball passed 25 after about 0.06 seconds and 70 after about 0.18, so the trail is older,
  // and fainter, at 25.
  EXPECT_GT(PixelAt(70, 0).r, PixelAt(25, 0).r);
  EXPECT_GT(PixelAt(25, 0).r, 0);
  Seconds(0.3);
  Shoot();
  EXPECT_TRUE(Shows(70, 0, kBlack));
}

TEST(Sharpness, RasterisesSeldomDuringATweenAndExactlyAtRest) {
  Sharpness sharpness;
  std::set<float> chosen;
  // The scale climbs from 0.6 to 1.0 over 31 frames, and at most two different scales may be
  // chosen on the way. Once it rests at 1 for a few frames, the choice has to be exactly 1.
  for (int frame = 0; frame <= 30; ++frame) chosen.insert(sharpness.Choose(Vec2(0.6f + frame / 75.f)).x);
  EXPECT_LE(chosen.size(), 2u);
  for (int frame = 0; frame < 5; ++frame) sharpness.Choose(Vec2(1));
  EXPECT_EQ(sharpness.Choose(Vec2(1)), Vec2(1));
}

TEST(FrameCache, StaysWithinItsBudgetAndKeepsWhatIsInUse) {
  const Bitmap sample({4, 4});
  FrameCache<Bitmap> cache(5 * sample.Bytes());
  int steadyMade = 0;
  for (int frame = 0; frame < 100; ++frame) {
    // The steady entry is asked for in every frame beside one new key, 101 keys in a cache with
    // room for five. It is made once only if entries in use outlive those that are not. The comma
    // counts the call and then returns the sample.
    cache.Get(Fingerprint(), [&] { return ++steadyMade, sample; });
    cache.Get(Fingerprint().With(frame), [&] { return sample; });
    cache.EndFrame();
    ASSERT_LE(cache.Bytes(), 5 * sample.Bytes());
  }
  EXPECT_EQ(steadyMade, 1);
}

}  // namespace
