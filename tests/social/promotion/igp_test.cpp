/*
 * Runs the promotion client against a local HTTP server and checks the game list, the picture
 * cache, the cards, the links it opens and the star rating. Tests that need the list raise the
 * backend's start event by hand and step the application until the fetch has ended. Picture tests
 * call the resource manager directly with a made-up game, so they need no list. Stored pictures
 * outlive a restart, while the profile and the promotion have to be installed again after one.
 */
#include "social/promotion/igp.h"

#include "core/config/global_config.h"
#include "engine/data/crypto.h"
#include "engine/platform/platform.h"
#include "engine/render/canvas.h"
#include "engine/storage/save_store.h"
#include "local/promotion/local_promotion_server.h"
#include "local/server/local_server.h"
#include "social/promotion/igp_resource_manager.h"
#include "social/promotion/scene/promotion_templates.h"
#include "support/engine_test.h"
#include "tracking/cloud/firebase_manager.h"

namespace {

using namespace kivra;
using local::LocalServer;
using Manager = IGPResourceManager;
using Client = kivra::IGP;

// In seconds, the unit that Calendar::Advance takes.
constexpr double kDay = 24 * 60 * 60;

/// The framework's promotion against the stand-in's selection of three games.
class CrossPromotion : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Install();
  }

  // Kept apart from SetUp because a test that restarts has to run it again before Client::Init. On
  // such a second call, emplace destroys the promotion of the earlier run before it builds the new
  // one.
  void Install() {
    GlobalConfig::SetSelectedProfile(std::make_shared<ProfileConfig>());
    promotion.emplace(Server(), "", "Global");
  }

  static LocalServer& Server() { return Service<LocalServer>(); }

  /// Reads the list once the backend has started.
  void Fetch() {
    // Init comes before the event, which the test raises itself in place of the backend. Fetching
    // turns false when the read has ended, whether or not it succeeded, so callers check the list
    // themselves. ASSERT_TRUE leaves only this helper, not the test that called it.
    Client::Init();
    FirebaseManager::onInitialized->Raise();
    ASSERT_TRUE(RunUntil([] { return !Client::Fetching(); }));
  }
  /// And waits until the pictures of the last game are stored.
  void FetchAndPrecache() {
    // A stored key is "igp_" before the cache key, which joins the kind of picture and the id:
    // "ic" for the icon and "img" for the image.
    Fetch();
    ASSERT_TRUE(RunUntil([] { return SaveStore::Exists("igp_ic_mossmere"); }));
  }

  // Steps the application until the task is done, then takes its result. It uses EXPECT because
  // GoogleTest's ASSERT macros need a function that returns void.
  template <class T>
  T Await(Task<T> task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    return task.Result();
  }

  // The cache key comes from the id and the download from ImageUrl, so the two can be varied
  // apart. By default any id, however odd, gets a picture that the local server does have.
  static std::shared_ptr<IGPGameInfo> Game(std::string id,
                                           std::string imageUrl = fmt::format("{}/igp/pictures/orbiloo_img.png",
                                                                              LocalServer::kUrl)) {
    auto game = std::make_shared<IGPGameInfo>();
    game->Id = std::move(id);
    game->ImageUrl = std::move(imageUrl);
    return game;
  }

  std::optional<local::LocalPromotionServer> promotion;
  Scope scope;
};

TEST_F(CrossPromotion, CardsShowTwoDifferentGamesAndKeepTheirPicturesAfterARestart) {
  FetchAndPrecache();
  ASSERT_TRUE(Client::HaveGameSelection());
  EXPECT_EQ(Client::GameSelectionInfos()->size(), 3u);

  // The next run finds the pictures on the disk, with the picture server gone.
  Restart();
  Install();
  // Only the picture path goes down. The list can still be read, so a sprite that appears on a
  // card must have come from the disk.
  Server().SetCondition(std::string(local::LocalPromotionServer::kPicturePath), LocalServer::Condition::Down);
  Node& canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  UIGameSelection& selection = kit::AddGameSelection(canvas, {{}, kit::kGameSelectionSize});
  // Kept inactive over Init and the event, so that the selection wakes up after the fetch was
  // started.
  selection.node->SetActive(false);
  Client::Init();
  FirebaseManager::onInitialized->Raise();
  selection.node->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return selection.game1->gameImage->sprite && selection.game2->gameIcon->sprite; }));

  EXPECT_TRUE(selection.game1->node->IsActiveSelf());
  EXPECT_NE(selection.game1->gameInfo, selection.game2->gameInfo);
  EXPECT_EQ(selection.game1->nameText->GetText(), selection.game1->gameInfo->Name);
  // Star i shows what the rating has above i, so the fifth shows the part above 4: a rating of 4.6
  // fills it by 0.6. The check holds only for ratings from 4 to 5.
  EXPECT_FLOAT_EQ(selection.game1->rankPoint->stars[4]->fillAmount, selection.game1->gameInfo->AndroidRankPoint - 4);
  // However the cards were filled, the selection must not stay subscribed to the end of a fetch.
  EXPECT_FALSE(selection.fechtDoneListenning);
}

TEST_F(CrossPromotion, ASelectionOfFewerThanTwoGamesHidesBothCards) {
  // Answers with one game in place of the usual three. Two different games cannot be shown then,
  // so neither card appears, not even the one that could be filled.
  Server().Route("GET", "/igp/game-selections", [](const local::Request&) {
    return local::Response::FromText(R"({"result": 0, "data": [{"id": "only", "name": "Only"}]})");
  });
  Fetch();
  Node& canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  UIGameSelection& selection = kit::AddGameSelection(canvas, {{}, kit::kGameSelectionSize});
  EXPECT_FALSE(selection.game1->node->IsActiveSelf());
  EXPECT_FALSE(selection.game2->node->IsActiveSelf());
}

TEST_F(CrossPromotion, AFailedReadKeepsTheListAndStillEndsTheFetch) {
  Fetch();
  Server().SetCondition("/igp/game-selections", LocalServer::Condition::Failing);
  int done = 0;
  // Connected after the first fetch, so the counter sees only the failing one. It must still reach
  // 1, or whoever waits for the end of a fetch would wait on after a failure.
  Client::OnFetchDone().Connect(scope, [&] { ++done; });
  Client::Init();
  FirebaseManager::onInitialized->Raise();
  ASSERT_TRUE(RunUntil([] { return !Client::Fetching(); }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Client::GameSelectionInfos()->size(), 3u);
  EXPECT_TRUE(TakeError("HTTP ERROR"));
}

TEST_F(CrossPromotion, ADamagedPictureRecordIsDownloadedAgainAndReleasesEveryWaiter) {
  const std::string stored = "igp_img_orbiloo";
  // A picture of 2 by 2 pixels with four bytes each, 16 bytes in all. Each damage below breaks one
  // thing: substr(3) leaves 13 bytes, and a width of 3 would need 3 * 2 * 4 = 24.
  const std::string rgba(4 * 2 * 2, '\x7F');
  // The far expiry date keeps age out of the test, so a record is refused for its contents alone.
  // Doubled braces come out of fmt::format as single ones.
  const auto record = [](std::string base64, int width, int format) {
    return fmt::format(
        R"({{"base64": "{}", "expiredTime": "2999-01-01T00:00:00", "width": {}, "height": 2, "format": {}}})", base64,
        width, format);
  };
  const std::string damages[] = {
      "not a record",
      record(Crypto::ToBase64(rgba.substr(3)), 2, TextureData::kRgba32),  // cut short
      record(Crypto::ToBase64(rgba), 3, TextureData::kRgba32),            // another size
      record(Crypto::ToBase64(rgba), 2, 7),                               // another format
      record("%%%", 2, TextureData::kRgba32),
  };
  for (const std::string& damage : damages) {
    SaveStore::Save(stored, damage);
    const auto game = Game("orbiloo");
    // No step of the application lies between the two calls, so the second arrives while the first
    // is still loading. Both tasks have to finish with the picture.
    const Task<Bitmap> first = Manager::LoadTextureAsync(game, "img");
    const Task<Bitmap> joined = Manager::LoadTextureAsync(game, "img");
    const Bitmap picture = Await(first);
    // The served picture has this size, so a 2 by 2 result would mean that the damaged record had
    // been used.
    EXPECT_EQ(picture.Size(), Pixels(640, 360)) << damage;
    EXPECT_EQ(Await(joined).Size(), picture.Size()) << damage;
    Bitmap reread;
    // Takes the cache key, without the "igp_" of the stored one. Success shows that the download
    // replaced the damaged record, and equal pixels that nothing is lost in storing.
    EXPECT_TRUE(Manager::TryReadFromFile("img_orbiloo", reread)) << damage;
    EXPECT_EQ(reread.ToRgba(), picture.ToRgba()) << damage;
  }
}

TEST_F(CrossPromotion, AFailedDownloadGivesNothingToEveryoneAndStoresNothing) {
  const auto game = Game("orbiloo", fmt::format("{}/igp/pictures/none.png", LocalServer::kUrl));
  const Task<Bitmap> first = Manager::LoadTextureAsync(game, "img");
  const Task<Bitmap> joined = Manager::LoadTextureAsync(game, "img");
  EXPECT_TRUE(Await(first).IsEmpty());
  EXPECT_TRUE(Await(joined).IsEmpty());
  EXPECT_FALSE(SaveStore::Exists("igp_img_orbiloo"));

  // None of these is a full web address: a local file, a path without a host, and nothing at all.
  // Each load must still end, with an empty picture.
  for (const std::string address : {"file:///etc/hostname", "/igp/pictures/orbiloo_img.png", ""}) {
    EXPECT_TRUE(Await(Manager::LoadTextureAsync(Game("orbiloo", address), "img")).IsEmpty()) << address;
  }
}

TEST_F(CrossPromotion, AnIdNamesOneRecordInsideTheSaveFolder) {
  const std::filesystem::path folder = SaveStore::PathOf("igp_img_plain").parent_path();
  std::set<std::string> keys;
  // The ids hold parent steps, separators, a drive and a line break. "a/b" and "a%2Fb" belong
  // together: if the slash were escaped but the percent sign left alone, both would get the same
  // key and share one record.
  for (const std::string id : {"../../outside", "a/b", "a%2Fb", "..", "c:\\d", "x\ny"}) {
    const std::string key = Manager::CacheKey(*Game(id), "img");
    keys.insert(key);
    const Bitmap picture = Await(Manager::LoadTextureAsync(Game(id), "img"));
    ASSERT_FALSE(picture.IsEmpty()) << id;
    const std::filesystem::path file = SaveStore::PathOf(Manager::StoredKey(key));
    EXPECT_EQ(file.parent_path(), folder) << id;
    EXPECT_TRUE(std::filesystem::exists(file)) << id;
    EXPECT_EQ(key.find_first_of("/\\\n"), key.npos) << id;
  }
  EXPECT_EQ(keys.size(), 6u);
  // Counts every entry of the folder, so this test must store nothing else there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 6);
}

TEST_F(CrossPromotion, AStaleImageIsDownloadedAgainButAnIconIsKeptWhateverItsAge) {
  FetchAndPrecache();
  // The projection reads Id through the shared pointer, and the leading star copies that pointer
  // out of the list. The game has to be in the list, as the iterator is not checked.
  const auto mossmere = *std::ranges::find(*Client::GameSelectionInfos(), "mossmere", &IGPGameInfo::Id);
  EXPECT_TRUE(Manager::IsAvailableCached(*mossmere, "img"));
  // One day past the limit makes the image stale. The question asked next does more than answer:
  // afterwards the stale record is gone from the disk, while the icon is still there.
  Calendar::Advance((Manager::kKeepDays + 1) * kDay);
  EXPECT_FALSE(Manager::IsAvailableCached(*mossmere, "img"));
  EXPECT_FALSE(SaveStore::Exists("igp_img_mossmere"));
  EXPECT_TRUE(SaveStore::Exists("igp_ic_mossmere"));

  // With the picture server down, the icon can only come from the disk, and the image, already
  // dropped, has no source left.
  Server().SetCondition(std::string(local::LocalPromotionServer::kPicturePath), LocalServer::Condition::Down);
  EXPECT_FALSE(Await(Manager::LoadTextureAsync(mossmere, "ic")).IsEmpty());
  EXPECT_TRUE(Await(Manager::LoadTextureAsync(mossmere, "img")).IsEmpty());
}

TEST_F(CrossPromotion, OnlyWebPoliciesAndEscapedStorePagesAreOpened) {
  IGPGameInfo game;
  // Only the last of these links may open. The one before it has the right scheme but a line break
  // inside, so a check of the beginning alone would let it through.
  for (const std::string link : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.test", "sh -c reboot",
                                 "https://policy.test/x\nInjected", "https://policy.test/privacy"}) {
    game.PolicyLink = link;
    Client::OpenPolicy(game);
  }
  // The "&", "=" and space must come out as %26, %3D and %20. Unescaped, the text after "&" would
  // be read as a second parameter of the store link. The empty identifier opens nothing, so two
  // addresses are expected in all.
  game.Identifier = "com.kivras.x&id=evil y";
  Client::OpenStore(game);
  game.Identifier = "";
  Client::OpenStore(game);
  EXPECT_EQ(Platform::OpenedUrls(), (std::vector<std::string>{"https://policy.test/privacy",
                                                              "market://details?id=com.kivras.x%26id%3Devil%20y"}));
}

TEST(GameRankPoint, FillsEachStarByItsShareOfTheRating) {
  Application app({.stepped = true});
  Node& row = Scene::Root().AddChild("Stars");
  // The test never assigns rank.stars, so the component has to find these children itself. That is
  // why they exist before it is added.
  for (int i = 0; i < 5; ++i) row.AddChild("Star").Add<Image>();
  UIGameRankPoint& rank = row.Add<UIGameRankPoint>();
  // Star i is filled by the value less i, held between 0 and 1: 3.5 gives 1, 1, 1, 0.5 and 0. The
  // ratings 7 and -1 show that values outside 0 to 5 are cut off at both ends.
  const std::pair<float, std::vector<float>> cases[] = {{3.5f, {1, 1, 1, 0.5f, 0}},
                                                        {0, {0, 0, 0, 0, 0}},
                                                        {5, {1, 1, 1, 1, 1}},
                                                        {7, {1, 1, 1, 1, 1}},
                                                        {-1, {0, 0, 0, 0, 0}}};
  for (const auto& [value, fills] : cases) {
    rank.SetValue(value);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(rank.stars[i]->fillAmount, fills[i]) << value << " star " << i;
  }
  EXPECT_EQ(rank.stars[0]->fillMethod, FillMethod::Horizontal);
}

}  // namespace
