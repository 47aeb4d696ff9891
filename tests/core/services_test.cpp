/*
 * Exercises the shared services that the game code leans on: singletons, observers, the
 * main-thread queue, tickers, object pools, templates, class creation and pictures. Each test runs
 * in an engine fixture and moves time on by hand with Frames, Seconds or Step, so queued and
 * delayed work happens only at those calls. Many checks concern state that outlives a single call,
 * such as cached instances, pool containers and logged errors.
 */
#include <thread>

#include "core/asset_reference.h"
#include "core/extensions/texture_2d_ext.h"
#include "core/game_class_factory.h"
#include "core/main_thread_dispatcher.h"
#include "core/observer_provider.h"
#include "core/pools/pool.h"
#include "core/range.h"
#include "core/serialize_helper.h"
#include "core/tick_interval.h"
#include "engine/storage/files.h"
#include "local/server/local_server.h"
#include "support/engine_test.h"

namespace kivra {

// The node name expected below spells this type with its namespace, as kivra.Lighthouse, so moving
// or renaming the struct changes that text.
struct Lighthouse : SingletonMono<Lighthouse> {};

struct TideTable : SingletonScriptObject<TideTable> {
  int height = 0;
  bool sawItselfInInit = false;

  void Fields(Archive& a) { a("height", height); }
  // Asking for the instance from inside Init works only if it is already registered when Init
  // runs.
  void Init() override { sawItselfInInit = Ins().Get() == this; }
};

namespace {

using CoreServices = EngineTest;

// An inactive instance is not found, so Ins() makes a node of its own. An active one is taken
// instead, outlives the scene change and wins over the duplicate. Once it is destroyed, Ins()
// stays empty rather than making a replacement.
TEST_F(CoreServices, ASingletonIsFoundOrMadeAndIsNotReplacedOnceOneIsDestroyed) {
  Scene::Root().AddChild("Hidden").SetActive(false).Add<Lighthouse>();
  EXPECT_EQ(Lighthouse::Ins()->node->name, "(Singleton) kivra.Lighthouse");

  Restart();
  const Ref<Lighthouse> placed = Scene::Root().AddChild("Placed").Add<Lighthouse>();
  Scene::Root().AddChild("Duplicate").Add<Lighthouse>();
  Scene::Define("Next", [](Node&) {});
  Scene::Load("Next");
  Frames(2);
  ASSERT_TRUE(placed);
  EXPECT_EQ(Lighthouse::Ins(), placed);

  placed->node->Destroy();
  Frames();
  EXPECT_FALSE(Lighthouse::Ins());
}

TEST_F(CoreServices, AnAssetLoadsWhenItAppearsAndMayAskForItselfInInit) {
  options.assetOverlays = {options.dataFolder};
  // The fixture starts again so that the overlay folder set above takes effect.
  Restart();
  EXPECT_FALSE(TideTable::Ins());
  EXPECT_THROW(TideTable::Require(), DataError);

  // The file is named after the type. It is written after a failed look-up on purpose: the miss
  // must not be remembered, or the next Ins() would stay empty.
  const auto file = options.dataFolder / "GameAssets/TideTable.json";
  Files::WriteAtomically(file, R"({"height": 3})");
  EXPECT_TRUE(TideTable::Ins()->sawItselfInInit);
  // A loaded asset is cached, so the new height of 5 shows only after Reload().
  Files::WriteAtomically(file, R"({"height": 5})");
  EXPECT_EQ(TideTable::Ins()->height, 3);
  TideTable::Reload();
  EXPECT_EQ(TideTable::Ins()->height, 5);
}

struct Listener final : Object, IObserver {
  explicit Listener(std::function<void()> hear) : hear(std::move(hear)) {}
  void OnNotify(Object&, const Scopes&) override { hear(); }
  std::function<void()> hear;
};

// An observer hears a notification once, however many of its scopes match; a handler hears it once
// for each matching scope. Subscribing again to the same scope changes nothing: "both" does not
// move ahead of "front", and the second "a" adds no extra call. A subscription without scopes
// answers only a notification without scopes, which is why "blank" is missing from the first
// result and alone in the last.
TEST_F(CoreServices, ObserversHearOnceAndHandlersOncePerScope) {
  ObserverProvider<Application> provider;
  std::string heard;
  Listener both([&] { heard += "both "; }), front([&] { heard += "front "; }), blank([&] { heard += "blank "; });
  const Callback<Application&> handler(*app, [&](Application&) { heard += "handler "; });
  provider.Subscribe(&both, {"a", "b"});
  provider.Subscribe(&front, true, {"b"});
  provider.Subscribe(&both, true, {"b"});
  provider.Subscribe(&blank);
  for (const char* scope : {"a", "a", "b"}) provider.Subcribe(scope, handler);

  provider.Notify(*app, {"b", "a"});
  EXPECT_EQ(std::exchange(heard, {}), "front both handler handler ");

  // Without a scope this removes the observer everywhere, while the handler below leaves only "a"
  // and remains under "b".
  provider.Unsubscribe(&both);
  provider.Unsubscribe("a", handler);
  provider.Notify(*app, {"a"});
  provider.Notify(*app);
  EXPECT_EQ(heard, "blank ");
}

TEST_F(CoreServices, AnObserverThatIsFreedMidWalkIsSkipped) {
  ObserverProvider<Application> provider;
  auto victim = std::make_unique<Listener>([] { ADD_FAILURE(); });
  Listener killer([&] { victim.reset(); });
  // The order matters: the killer has to run first, so that the victim is freed while the provider
  // is still walking its list.
  provider.Subscribe(&killer);
  provider.Subscribe(victim.get());
  provider.Notify(*app);
}

TEST_F(CoreServices, TheDispatcherKeepsOrderAcrossThreadsAndSurvivesErrors) {
  std::string ran;
  Task<> fromThread;
  // The thread is joined before any frame runs, so all its actions are waiting in the queue when
  // the main thread reaches them.
  std::thread([&] {
    MainThreadDispatcher::Enqueue([&] { ran += 'a'; });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("spilt"); });
    MainThreadDispatcher::Enqueue([&] { MainThreadDispatcher::Enqueue([&] { ran += 'c'; }); });
    MainThreadDispatcher::Enqueue([&] { ran += 'b'; });
    fromThread = MainThreadDispatcher::EnqueueAsync([] { throw std::invalid_argument("from a worker"); });
  }).join();
  // Queuing from a worker does not create the dispatcher object, yet the actions are kept until
  // the main thread runs them.
  EXPECT_FALSE(MainThreadDispatcher::Existing());
  const Task<> failing = MainThreadDispatcher::EnqueueAsync([] { throw std::out_of_range("kept"); });

  Frames();
  // The action that adds 'c' is queued while the queue is being worked off, so it lands behind
  // 'b'. The one that throws does not keep later ones from running.
  EXPECT_EQ(ran, "abc");
  // An error in a plain action is logged, whereas one from EnqueueAsync is held in its task and
  // thrown again, with its type, by Result().
  EXPECT_TRUE(TakeError("spilt"));
  EXPECT_THROW(failing.Result(), std::out_of_range);
  EXPECT_THROW(fromThread.Result(), std::invalid_argument);
}

TEST_F(CoreServices, ATickerRunsInRealTimeWithoutBurstsAndKeepsItsPlaceInAPause) {
  int ticks = 0;
  TickInterval& ticker = Scene::Root().AddChild("Ticker").Add<TickInterval>();
  ticker.onTick.Connect(*app, [&] { ++ticks; });
  Time::SetScale(0);
  Frames();
  app->Step(10);
  // Time is scaled to 0, yet the ticker runs. The ten-second step must not make up for every
  // interval it skipped: the total is two.
  EXPECT_EQ(ticks, 2);

  Seconds(0.5);
  ticker.Pause();
  app->Step(60);
  ticker.Resume();
  Seconds(0.4);
  // The 60 seconds of the pause do not count: 0.5 before it and 0.4 after it make 0.9 of an
  // interval. The next 0.2 brings it to 1.1 and the third tick.
  EXPECT_EQ(ticks, 2);
  Seconds(0.2);
  EXPECT_EQ(ticks, 3);
}

TEST_F(CoreServices, PooledCopiesAreReusedHoweverTheyAreGivenUp) {
  int built = 0;
  const Template ball("Ball", [&](Node&) { ++built; });
  for (int drop = 0; drop < 50; ++drop) {
    const Ref<Node> copy = PoolSystem::RequireObject(ball);
    ASSERT_TRUE(copy->IsActiveInHierarchy());
    copy->SetParent(Scene::Root());
    // Deactivating a copy gives it back just as ReturnObject does, even after it was moved to
    // another parent.
    drop % 2 == 0 ? PoolSystem::ReturnObject(copy) : void(copy->SetActive(false));
  }
  EXPECT_EQ(built, 5);

  // Destroyed copies never come back. The first five requests use up the free ones and the sixth
  // makes the pool grow by another five, from 5 built to 10.
  for (int i = 0; i < 6; ++i) PoolSystem::RequireObject(ball)->Destroy();
  EXPECT_EQ(built, 10);

  const Ref<Node> kept = PoolSystem::RequireObject(ball);
  const Ref<Node> container = kept->Parent();
  PoolSystem::Cleanup();
  Frames();
  // Cleanup drops the free copies only; the one in use stays until its pool is released.
  EXPECT_EQ(PoolSystem::FindPool(ball)->AllList(), std::vector{kept});
  PoolSystem::ReleasePool(ball);
  Frames();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(PoolSystem::FindPool(ball));
  // The node is gone and the reference tests false, but the log entry still names its template.
  PoolSystem::ReturnObject(kept);
  EXPECT_EQ(CountLogged("Object with Id: Ball does not have pool"), 1);

  // A fresh pool keeps its copies in the old container, brought back to the origin when it grows.
  container->SetWorldPosition({40, 40});
  PoolSystem::sizePreload = 3;
  const Ref<Node> fresh = PoolSystem::RequireObject(ball);
  // The preload size is static, so it is put back for whatever asks for a pool next.
  PoolSystem::sizePreload = 5;
  EXPECT_EQ(fresh->Parent(), container);
  EXPECT_EQ(container->WorldPosition(), Vec2(0));
  EXPECT_EQ(built, 13);
  PoolSystem::ReturnObject(fresh);
  // A second return is logged and refused. Three were built and one handed out, so the free count
  // goes from 2 back to 3, not to 4.
  PoolSystem::ReturnObject(fresh);
  EXPECT_EQ(CountLogged("PoolSystem: Ball does not exist"), 1);
  EXPECT_EQ(PoolSystem::FindPool(ball)->FreeCount(), 3);

  // A copy laid out on screen comes back where it stands.
  const Template card("Card", [](Node& node) { node.SetSizeDelta({100, 50}); });
  const Ref<Node> shown = PoolSystem::RequireObject(card);
  shown->SetParent(Scene::Root());
  shown->SetWorldPosition({30, 70});
  PoolSystem::ReturnObject(shown);
  EXPECT_EQ(shown->Parent()->name, "Cards");
  EXPECT_EQ(shown->WorldPosition(), Vec2(30, 70));
}

TEST_F(CoreServices, CopiesThatGoWithTheirUsersAreForgotten) {
  const Template card("Case", [](Node&) {});
  for (int game = 0; game < 50; ++game) {
    for (int i = 0; i < 20; ++i) PoolSystem::RequireObject(card, /*preloadCount=*/1)->Destroy();
    Frames();
  }
  // A thousand copies were destroyed by their users. Unless their entries were dropped along the
  // way, the count would grow with each game.
  EXPECT_LE(PoolSystem::HandedOutCount(), 100u);

  const Ref<Node> kept = PoolSystem::RequireObject(card);
  for (int i = 0; i < 200; ++i) PoolSystem::RequireObject(card)->Destroy();
  Frames();
  // Further requests give the pool occasion to drop dead entries; the entry of the copy still
  // alive must survive that, or returning it would log an error.
  PoolSystem::RequireObject(card)->Destroy();
  PoolSystem::ReturnObject(kept);
  EXPECT_EQ(CountLogged("does not exist in Prefab Object Maps"), 0);
  EXPECT_TRUE(kept->Parent()->name == "Cases" && !kept->IsActiveSelf());
}

TEST_F(CoreServices, TemplatesArePooledAndLoadedByName) {
  Template::Register({"Spark", [](Node& node) { node.tag = "spark"; }});
  // A name set by SetObject and the template's own registered name both lead to a pool. An unknown
  // name gives an empty reference and logged errors, not an exception.
  PoolSystem::SetObject("key", Template::Named("Spark"));
  EXPECT_EQ(PoolSystem::RequireObject("key")->tag, "spark");
  EXPECT_EQ(PoolSystem::RequireObject("Spark")->tag, "spark");
  EXPECT_FALSE(PoolSystem::RequireObject("Nothing"));
  EXPECT_TRUE(TakeError("DefaultPool failed to load \"Nothing\"") && TakeError("Call SetObject first"));

  const AssetReference reference("Spark");
  const auto first = AssetReferenceExt::GetOrLoadAsync(reference);
  const auto missing = AssetReferenceExt::GetOrLoadAsync(AssetReference("Nothing"));
  Frames();
  EXPECT_EQ(first.Result().Name(), "Spark");
  // The second request for a loaded reference is answered at once, with no frame in between.
  EXPECT_TRUE(AssetReferenceExt::GetOrLoadAsync(reference).IsDone());
  EXPECT_THROW(missing.Result(), std::runtime_error);
}

TEST_F(CoreServices, RecordsAndClassesComeFromText) {
  // "low" is no number, so min keeps its default of 0, but text that is not JSON at all throws.
  EXPECT_EQ(SerializeHelper::Deserialize<Range>(R"({"min": "low", "max": 4})"), Range::By(0, 4));
  EXPECT_THROW(SerializeHelper::Deserialize<Range>("<html>"), DataError);

  GameClassFactory::Register<Object, Scope>("Scope");
  EXPECT_TRUE(GameClassFactory::CreateInstance<Object>("Scope"));
  EXPECT_FALSE(GameClassFactory::CreateInstance<Object>("scope"));
  // The class was registered as an Object, so asking for it as a Range is a bad cast. An unknown
  // name, which is case-sensitive, only gives an empty result.
  EXPECT_THROW(GameClassFactory::CreateInstance<Range>("Scope"), std::bad_cast);
}

TEST_F(CoreServices, PicturesComeFromFilesAndDownloadsOrNotAtAll) {
  const Bitmap picture({4, 2}, Pixel::From(Color::Hex(0x336699)));
  Texture2DExt::WriteToFile(picture, "/cache/pic.png");
  EXPECT_EQ(Texture2DExt::CreateFromFile("/cache/pic.png").ToRgba(), picture.ToRgba());

  Service<local::LocalServer>().Route(
      "GET", "/pic", [png = picture.EncodePng()](const local::Request&) { return local::Response::FromText(png); });
  const auto download = [&](const std::string& path) {
    const auto task = Texture2DExt::CreateFromURL("http://local.quendel.test" + path);
    Frames(2);
    return task.Result();
  };
  EXPECT_EQ(Texture2DExt::CreateSprite(download("/pic")).NativeSize(), Vec2(4, 2));
  // A download that yields no picture ends in an empty texture; Result() does not throw.
  EXPECT_TRUE(download("/missing").IsEmpty());
  EXPECT_TRUE(download("/ping").IsEmpty());
}

}  // namespace
}  // namespace kivra
