/*
 * Plays a tiny clip from a local server on a red box and watches the colour at the centre of the
 * screen. White frames take the box's tint and show red, black ones stay black, so the two colours
 * tell which frame is up. The other test counts errors for addresses that cannot be played.
 */
#include "engine/render/video.h"

#include "engine/render/drawing_test.h"
#include "local/server/local_server.h"

namespace {

/// Two frames of 4 x 4 at ten a second, white and then black, in the plainest format there is.
std::string Clip() {
  // In 4:2:0 a 4 x 4 frame has 16 bytes of brightness and two 2 x 2 planes of colour, 8 bytes,
  // here neutral.
  const auto frame = [](char brightness) { return "FRAME\n" + std::string(16, brightness) + std::string(8, '\x80'); };
  return "YUV4MPEG2 W4 H4 F10:1 Ip A1:1 C420\n" + frame('\xEB') + frame('\x10');
}

class Video : public DrawingTest {
 protected:
  VideoPlayer& Player(const std::string& path) {
    auto& server = Service<local::LocalServer>();
    server.Route("GET", "/clip", [](const local::Request&) { return local::Response::FromText(Clip()); });
    auto& player = Box(*canvas, kRed, {50, 50}).node->Add<VideoPlayer>();
    player.url = fmt::format("http://127.0.0.1:{}{}", server.Port(), path);
    return player;
  }

  bool PlaysUntil(std::uint32_t rgb) {
    return RunUntil([&] { return Shoot(), static_cast<bool>(Shows(0, 0, rgb)); }, 0.3);
  }
};

TEST_F(Video, PreparesThenLoopsOrEnds) {
  VideoPlayer& player = Player("/clip");
  player.loop = true;
  player.Prepare();
  Frames();
  ASSERT_TRUE(player.IsPrepared());
  player.Play();
  EXPECT_TRUE(PlaysUntil(kBlack));
  // Red after black means that the clip has started again.
  EXPECT_TRUE(PlaysUntil(kRed));

  player.Stop();
  player.loop = false;
  player.Play();
  EXPECT_TRUE(RunUntil([&] { return !player.IsPlaying(); }, 0.3));
}

TEST_F(Video, ReportsAddressesThatAreMissingOrNotHttp) {
  VideoPlayer& player = Player("/none");
  int errors = 0;
  player.onError.Connect(player, [&](const std::string&) { ++errors; });
  // The list copies both addresses before the loop overwrites player.url. Both must raise an
  // error, but only the second is refused for its scheme.
  for (const std::string& url : {player.url, std::string("file:///etc/hostname")}) {
    player.url = url;
    player.Play();
    Frames();
    EXPECT_FALSE(player.IsPlaying());
  }
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(CountLogged("Only http and https"), 1);
}

}  // namespace
