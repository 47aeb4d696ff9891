/*
 * Checks the scene tree: the order of component hooks, deferred destruction, scene loading, node
 * transforms, signals, and the state that ends with an application. Probes write "node.hook" lines
 * into a list that the fixture owns, and a test compares that list after each action or frame. The
 * transform tests compare world positions with values worked out by hand, often after an earlier
 * read, so that a stale stored result would show.
 */
#include "support/engine_test.h"

namespace {

using Lines = std::vector<std::string>;

/// Writes down each hook, and lets a test act inside one.
struct Probe : Component {
  explicit Probe(Lines* calls) : calls(calls) {}

  void Note(const std::string& hook) {
    calls->push_back(node->name + "." + hook);
    // The hook is written down before the action runs, so it is on record even when the action
    // throws or hides the node.
    if (hook == actIn) act();
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppQuit() override { Note("quit"); }

  Lines* calls;
  std::string actIn;
  std::function<void()> act;
};

struct SceneTest : EngineTest {
  // Empties the list as it hands it over, so each comparison covers only the hooks since the one
  // before.
  Lines Calls() { return std::exchange(calls, {}); }
  Lines calls;
};

TEST_F(SceneTest, HooksRunInOrderOnceTheWholeTemplateIsBuilt) {
  Node& parent = Scene::Root().Build("a", [&](Node& node) {
    node.Add<Probe>(&calls);
    node.AddChild("b").Add<Probe>(&calls);
    node.AddChild("hidden").SetActive(false).Add<Probe>(&calls);
    // The template function runs to its end before the first hook, so a hook can count on finding
    // its whole branch. The hidden node gets no hook at all, neither now nor when the branch is
    // destroyed.
    EXPECT_TRUE(calls.empty());
  });
  EXPECT_EQ(Calls(), (Lines{"a.create", "b.create", "a.enable", "b.enable"}));
  Frames();
  EXPECT_EQ(Calls(), (Lines{"a.first", "b.first", "a.frame", "b.frame"}));

  const Ref<Node> ref = parent;
  parent.Destroy();
  // Destroy only marks the node: references hold until the frame has run, and then become empty.
  // Using an empty one throws instead of reading freed memory.
  EXPECT_TRUE(ref);
  Frames();
  EXPECT_EQ(Calls(), (Lines{"a.disable", "a.destroy", "b.disable", "b.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->SetActive(true), std::logic_error);
}

TEST_F(SceneTest, ANodeMayHideItselfInItsCreationHook) {
  Node& node = Scene::Root().AddChild("a");
  node.Add<Probe>(&calls).SetEnabled(false);
  // Drops the create, enable and disable lines of the first probe, which stays disabled and so
  // adds nothing to the lists below.
  Calls();
  Node& shy = Scene::Root().Build("shy", [&](Node& self) {
    auto& probe = self.Add<Probe>(&calls);
    probe.actIn = "create";
    probe.act = [&self] { self.SetActive(false); };
  });
  Frames();
  EXPECT_EQ(Calls(), Lines{"shy.create"});
  // Creation already happened while the node was hiding itself, so showing it brings the enable
  // hook alone, and at once, without a frame in between.
  shy.SetActive(true);
  EXPECT_EQ(Calls(), Lines{"shy.enable"});
}

TEST_F(SceneTest, AnErrorInAHookNamesItsOwnerAndEndsOnlyThatCall) {
  auto& faulty = Scene::Root().AddChild("faulty").Add<Probe>(&calls);
  faulty.actIn = "frame";
  // An empty reference throws when used, which makes this hook fail in each frame. The sibling's
  // frame hook must still run after it.
  faulty.act = [] { Ref<Node>()->Destroy(); };
  Scene::Root().AddChild("next").Add<Probe>(&calls);
  Frames();
  EXPECT_TRUE(TakeError("Probe on \"faulty\""));
  EXPECT_EQ(calls.back(), "next.frame");
}

TEST_F(SceneTest, LoadingKeepsOnlyWhatAskedToStayAndQuitComesBeforeDestruction) {
  // Disabled already, so its destruction below comes without a disable line.
  Scene::Root().AddChild("old").Add<Probe>(&calls).SetEnabled(false);
  Scene::Root().AddChild("kept").KeepAcrossScenes();
  Scene::Define("Next", [&](Node& root) { root.AddChild("new").Add<Probe>(&calls); });
  Scene::Loaded().Connect(*app, [&](const std::string& name) { calls.push_back(name); });
  Calls();

  const Task<> load = Scene::Load("Next");
  Frames();
  EXPECT_TRUE(load.IsDone());
  EXPECT_EQ(Calls(), (Lines{"old.destroy", "new.create", "new.enable", "Next"}));
  EXPECT_TRUE(Scene::Find("kept"));

  app.reset();
  EXPECT_EQ(Calls(), (Lines{"new.quit", "new.disable", "new.destroy"}));
}

TEST(Rectangles, OverlapOnlyWhenTheyShareMoreThanAnEdge) {
  // A Rect is a corner and a size: {{2, 2}, {1, 1}} spans 2 to 3 and lies inside the square, while
  // {{10, 0}, {5, 10}} starts where the square ends and only touches it. Both directions are
  // asked, since the answer must not depend on which one is the larger.
  const Rect square{{0, 0}, {10, 10}};
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {{{{5, 5}, {10, 10}}, true},  {{{2, 2}, {1, 1}}, true},    {{{-5, -5}, {30, 30}}, true},
               {{{10, 0}, {5, 10}}, false}, {{{0, -4}, {10, 4}}, false}, {{{11, 11}, {2, 2}}, false},
               {{{3, 20}, {1, 1}}, false}};
  for (const auto& [other, overlaps] : cases) {
    EXPECT_EQ(square.Overlaps(other), overlaps) << other.min.x << "," << other.min.y;
    EXPECT_EQ(other.Overlaps(square), overlaps) << other.min.x << "," << other.min.y;
  }
}

TEST_F(SceneTest, RectanglesFollowTheirAnchorsAndReparentingKeepsThePlace) {
  Node& panel = Scene::Root().AddChild("panel").SetSize({200, 100}).SetPosition({10, 0}).SetScale(2);
  Node& corner = panel.AddChild("corner").SetAnchor(Anchor::kTopRight).SetPosition({-5, -5});
  Node& filler = panel.AddChild("filler").SetPivot(Anchor::kBottomLeft).Stretch({10, 20});
  // Positions count from the panel's centre. Its top right is (100, 50), less 5 each way is (95,
  // 45), doubled by the scale is (190, 90), and moved by the panel's (10, 0) is (200, 90).
  EXPECT_EQ(corner.WorldPosition(), Vec2(200, 90));

  panel.SetSize({400, 100});
  EXPECT_EQ(corner.WorldPosition(), Vec2(400, 90));
  // The margins come off both sides before scaling: (400 - 20) * 2 = 760 and (100 - 40) * 2 = 120.
  // The filler's pivot has no effect on the bounds.
  EXPECT_EQ(filler.WorldBounds(), Rect::Around({10, 0}, {760, 120}));

  // Leaving the scaled panel turns its scale of 2 into the node's own, so that nothing moves on
  // screen. A node cannot go under its own descendant, as the last line checks, because the tree
  // would become a loop.
  corner.SetParent(nullptr);
  EXPECT_EQ(corner.WorldPosition(), Vec2(400, 90));
  EXPECT_EQ(corner.Scale(), Vec2(2));
  EXPECT_THROW(panel.SetParent(filler), std::logic_error);
}

// A moved branch is marked once until something under it is worked out again: whichever node was read between two
// moves, everything under the moved one follows the second.
TEST_F(SceneTest, ABranchMovedTwiceFollowsWhicheverOfItsNodesWasReadInBetween) {
  Node& arm = Scene::Root().AddChild("arm");
  Node& hand = arm.AddChild("hand").SetPosition({0, 10});
  Node& finger = hand.AddChild("finger").SetPosition({0, 1});
  Node& thumb = hand.AddChild("thumb").SetPosition({1, 0});
  // Null stands for the pass in which nothing is read between the moves.
  for (const Node* read : std::initializer_list<const Node*>{nullptr, &arm, &hand, &finger, &thumb}) {
    arm.SetPosition({0, 0}).SetScale(1);
    EXPECT_EQ(finger.WorldPosition(), Vec2(0, 11));
    arm.SetPosition({100, 0});
    if (read) (void)read->ToWorld();
    arm.SetPosition({200, 0}).SetScale(2);
    const std::string after = read ? read->name : "nothing";
    // The finger is 11 above the arm, so at scale 2 it is at (200, 22); the thumb's offset (1, 10)
    // becomes (202, 20).
    EXPECT_EQ(finger.WorldPosition(), Vec2(200, 22)) << "after reading " << after;
    EXPECT_EQ(thumb.WorldPosition(), Vec2(202, 20)) << "after reading " << after;
  }
}

// A node whose children have none leaves them unmarked when it moves: each still follows it, and is marked as soon as
// the node's children may have children of their own, by a new grandchild or a branch moved in.
TEST_F(SceneTest, TheChildrenOfAMovedNodeFollowItWhenTheyHaveNoChildrenAndAfter) {
  const std::vector<std::pair<std::string, std::function<void(Node & trail, Node & segment)>>> cases = {
      {"nothing", [](Node&, Node&) {}},
      {"a grandchild", [](Node&, Node& segment) { segment.AddChild("spark"); }},
      {"a branch moved in",
       [](Node& trail, Node&) {
         Node& branch = Scene::Root().AddChild("branch");
         branch.AddChild("twig");
         branch.SetParent(trail);
       }},
  };
  for (const auto& [added, add] : cases) {
    Node& ball = Scene::Root().AddChild("ball");
    Node& trail = ball.AddChild("trail");
    Node& segment = trail.AddChild("segment").SetPosition({1, 0});
    // This read makes the segment work out its place, so the later ones would show it if a move
    // failed to reach it.
    EXPECT_EQ(segment.WorldPosition(), Vec2(1, 0));
    const std::uint32_t version = segment.TransformVersion();

    ball.SetPosition({10, 0});
    EXPECT_EQ(segment.WorldPosition(), Vec2(11, 0)) << added;
    EXPECT_NE(segment.TransformVersion(), version) << added;
    trail.SetScale(2);
    // Added after the trail was scaled but before the segment is read again, so the change is
    // still pending when the children's state changes. The segment must come out at 10 + 2 * 1 =
    // 12.
    add(trail, segment);
    EXPECT_EQ(segment.WorldPosition(), Vec2(12, 0)) << "after " << added;
    ball.SetPosition({20, 0});
    EXPECT_EQ(segment.WorldPosition(), Vec2(22, 0)) << "after " << added;
    ball.Destroy();
  }
}

struct Counter : Object {
  void Count() { ++count; }
  int count = 0;
};

TEST_F(SceneTest, ASignalSurvivesWhatItsHandlersDo) {
  auto signal = std::make_unique<Signal<>>();
  Counter twice, late;
  Node& doomed = Scene::Root().AddChild("doomed");
  signal->Connect(&twice, &Counter::Count);
  // Connecting the same method of the same object again adds nothing, so one raise counts once.
  signal->Connect(&twice, &Counter::Count);
  signal->Connect(doomed, [&] {
    doomed.Destroy();
    signal->Connect(&late, &Counter::Count);
    // The signal is destroyed while it is still being raised. The raise must end without touching
    // it again, skip the handler whose owner was just destroyed, and leave out the one connected
    // meanwhile.
    signal.reset();
  });
  signal->Connect(doomed, [] { ADD_FAILURE() << "Its owner was destroyed"; });

  signal->Raise();
  EXPECT_EQ(twice.count, 1);
  EXPECT_EQ(late.count, 0);
}

AppLocal<int> visits;

TEST_F(SceneTest, NothingIsLeftForTheNextApplication) {
  // An AppLocal has a value for each application, so the next one starts again from 0, not from
  // the 1 left here.
  ++*visits;
  Time::SetScale(0);
  Scene::Persistent().AddChild("leftover");
  const int first = Random::Range(0, 1'000'000);

  app.reset();
  Start();
  EXPECT_EQ(*visits, 0);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Scene::Find("leftover"));
  // The random sequence starts over as well, so the first number drawn is the same in both
  // applications.
  EXPECT_EQ(Random::Range(0, 1'000'000), first);
}

}  // namespace
