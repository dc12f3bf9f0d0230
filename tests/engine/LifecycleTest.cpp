// The scene's lifecycle: creation, enable/disable, start, frame order,
// deferred destruction, templates and lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "tests/support/LogWatch.h"

using engine::Behaviour;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using engine::Template;

namespace {

// Records every call it gets, tagged with its name, into a shared journal.
class Recorder : public Behaviour {
 public:
  // The journal is held by reference, so recorders on different objects write into one list and
  // the order of their calls relative to each other can be compared.
  Recorder(std::vector<std::string>& journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnFrame(float) override { Note("frame"); }
  void OnLateFrame(float) override { Note("late"); }

 private:
  // An entry is the tag, a colon and the call's word, such as "a:create". Tests compare whole
  // strings, so changing a word here changes what every expected list must say.
  void Note(const char* call) { journal_.push_back(tag_ + ":" + call); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Loads the empty scene before each test body. A component then added to an active object gets its
// create and enable calls at once, which is why many tests call Take() right after setting up: it
// drops those entries before the part under test.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Load(); }
  Recorder& Record(SceneObject& o, const std::string& tag) {
    return o.AddComponent<Recorder>(journal, tag);
  }
  // Returns the entries gathered so far and leaves the journal empty, so each comparison covers
  // only the calls made since the previous Take().
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Scene scene;
  std::vector<std::string> journal;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  SceneObject& o = scene.CreateObject("o");
  o.SetActive(false);
  Record(o, "a");
  // A whole frame passes while the object is off, and not even the creation call is made.
  scene.RunFrame();
  EXPECT_EQ(Take(), Calls{});
  o.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:create", "a:enable"}));
  // Off and on again brings disable and enable but no second create. No start appears either,
  // since no frame has run since the object was first switched on.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a:disable", "a:enable"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowTheParentChain) {
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = parent.CreateChild("child");
  Recorder& r = Record(child, "c");
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInScene());
  // ActiveSelf is the child's own switch, still on. ActiveInScene also depends on the ancestors,
  // so the parent alone turned it off.
  EXPECT_TRUE(child.ActiveSelf());
  child.SetActive(false);  // no change in the scene: no call
  // The parent is on again but the child's own switch is now off, so nothing changes for the
  // recorder. The three switches since Take() leave one entry, the disable from the first.
  parent.SetActive(true);
  EXPECT_EQ(Take(), Calls{"c:disable"});
  child.SetActive(true);
  // The component's own switch gives the same disable and enable calls as switching its object,
  // while the object stays on.
  r.SetEnabled(false);
  r.SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"c:enable", "c:disable", "c:enable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstFrameAndLateAfterEveryFrame) {
  SceneObject& o = scene.CreateObject("o");
  Record(o, "a");
  Record(scene.CreateObject("p"), "b");
  Take();
  scene.RunFrame();
  scene.RunFrame();
  // Calls go in passes over all behaviours: every start, then every frame, then every late call.
  // With a and b, b:start therefore comes before a:frame. The second frame has no start pass
  // entries.
  EXPECT_EQ(Take(), (Calls{"a:start", "b:start", "a:frame", "b:frame", "a:late", "b:late",
                           "a:frame", "b:frame", "a:late", "b:late"}));
}

// Spawns a recorded object from its first frame call.
class Spawner : public Behaviour {
 public:
  explicit Spawner(std::vector<std::string>& journal) : journal_(journal) {}
  void OnFrame(float) override {
    if (spawned_) return;
    spawned_ = true;
    // The new recorder writes into the same journal. Its create and enable calls run inside this
    // frame call, while start, frame and late wait for the following frame.
    GetScene().CreateObject("spawned").AddComponent<Recorder>(journal_, "new");
  }

 private:
  std::vector<std::string>& journal_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameGetTheirFirstFrameCallNextFrame) {
  scene.CreateObject("spawner").AddComponent<Spawner>(journal);
  scene.RunFrame();
  // The first frame leaves only create and enable: the spawned object gets no late call either,
  // although the late pass comes after the frame call that made it.
  EXPECT_EQ(Take(), (Calls{"new:create", "new:enable"}));
  scene.RunFrame();
  EXPECT_EQ(Take(), (Calls{"new:start", "new:frame", "new:late"}));
}

// Switches objects on from its frame call, as a level controller building a
// level does.
class Switcher : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> targets;  // switched on, once, by the next frame call
  void OnFrame(float) override {
    for (const Ref<SceneObject>& t : targets) t->SetActive(true);
    targets.clear();
  }
};

// Whatever their place in creation order, behaviours switched on during the
// frame calls wait for the next frame; a started one needs no second start.
TEST_F(LifecycleTest, SwitchedOnDuringTheFrameCallsWaitsForTheNextFrameOlderOrNewer) {
  struct Case {
    bool startedBefore;  // it has had frames before, then was switched off
    Calls thatFrame;
    Calls nextFrame;
  };
  // In the first case the objects were created and started earlier, so switching on gives only
  // enable and the next frame has no start. In the second they were never on, so create and enable
  // come during the switching frame, and start opens the next one.
  const Case cases[] = {
      {true, {"old:enable", "new:enable"}, {"old:frame", "new:frame", "old:late", "new:late"}},
      {false,
       {"old:create", "old:enable", "new:create", "new:enable"},
       {"old:start", "new:start", "old:frame", "new:frame", "old:late", "new:late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startedBefore);
    // startedBefore doubles as the initial switch: an object made active is created now and
    // started by the next RunFrame, one made inactive gets no call at all until the switcher turns
    // it on.
    const auto make = [&](const char* name, const char* tag) -> SceneObject& {
      SceneObject& o = scene.CreateObject(name);
      o.SetActive(c.startedBefore);
      Record(o, tag);
      return o;
    };
    SceneObject& older = make("older", "old");
    auto& switcher = scene.CreateObject("controller").AddComponent<Switcher>();
    // One target is created before the controller and one after it, so the frame pass meets one on
    // each side of the switcher. Neither may get a frame call in that same pass.
    SceneObject& newer = make("newer", "new");
    scene.RunFrame();
    // Changes something only in the first case; in the second both are off already.
    for (SceneObject* o : {&older, &newer}) o->SetActive(false);
    switcher.targets = {older, newer};
    Take();
    scene.RunFrame();
    EXPECT_EQ(Take(), c.thatFrame);
    scene.RunFrame();
    EXPECT_EQ(Take(), c.nextFrame);
    // The scene is shared by the cases, so this one's objects are destroyed and a frame is run to
    // free them before the next case builds its own. The entries this leaves are dropped by the
    // next case's Take().
    for (SceneObject* o : {&older, &newer, &switcher.Object()}) o->Destroy();
    scene.RunFrame();
  }
}

// The child stays, or is moved away after its parent was destroyed: an object
// marked destroyed is freed at the frame's end wherever it went. Regression:
// one moved out stayed alive, marked destroyed, never to be destroyed again.
TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  enum class Move { Stays, ToTheTop, UnderALiveObject };
  SceneObject& keeper = scene.CreateObject("keeper");
  for (Move move : {Move::Stays, Move::ToTheTop, Move::UnderALiveObject}) {
    SCOPED_TRACE(static_cast<int>(move));
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    Record(child, "c");
    // A Ref tests false once its object is freed, so these can be checked after the frame, when
    // the plain references may no longer be used.
    Ref<SceneObject> parentRef(parent), childRef(child);
    scene.RunFrame();
    Take();
    // Counted while parent and child both exist. The frame must free exactly those two, and the
    // keeper stays for the next case.
    const size_t before = scene.ObjectCount();
    parent.Destroy();
    // The move comes after Destroy(), when the child has already been marked along with its
    // parent. Neither the top level nor a live parent takes the mark off.
    if (move != Move::Stays) child.SetParent(move == Move::ToTheTop ? nullptr : &keeper);
    EXPECT_TRUE(childRef);  // still usable until the frame ends
    EXPECT_TRUE(child.IsDestroyed());
    scene.RunFrame();
    // An object destroyed between frames still gets the frame and late calls of the next frame;
    // disable comes when it is freed at that frame's end. Its start was in the earlier frame and
    // was dropped by Take().
    EXPECT_EQ(Take(), (Calls{"c:frame", "c:late", "c:disable"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.ObjectCount(), before - 2);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(keeper.ChildCount(), 0u);
  }
}

TEST_F(LifecycleTest, AnObjectMovedUnderADoomedParentGoesWithIt) {
  SceneObject& doomed = scene.CreateObject("doomed");
  SceneObject& mover = scene.CreateObject("mover");
  mover.CreateChild("part");
  Ref<SceneObject> moverRef(mover);
  doomed.Destroy();
  // Here the order is reversed: the parent is marked first and the mover joins it later. The mark
  // must reach the mover and also the child it brings along.
  mover.SetParent(&doomed);
  EXPECT_TRUE(mover.IsDestroyed());
  EXPECT_TRUE(mover.Child(0).IsDestroyed());
  scene.RunFrame();
  EXPECT_FALSE(moverRef);
  EXPECT_EQ(scene.RootCount(), 0u);
}

class SelfDestroyer : public Behaviour {
 public:
  int frames = 0;
  void OnFrame(float) override {
    ++frames;
    // Destruction waits for the frame's end, so the object and this behaviour are still usable for
    // the rest of the call, including the second Destroy().
    Object().Destroy();
    Object().Destroy();  // twice is harmless
  }
};

TEST_F(LifecycleTest, AnObjectCanDestroyItselfFromItsOwnFrameCall) {
  SceneObject& o = scene.CreateObject("o");
  Ref<SelfDestroyer> d(o.AddComponent<SelfDestroyer>());
  scene.RunFrame();
  EXPECT_FALSE(d);
  scene.RunFrame();  // nothing left to call
}

TEST_F(LifecycleTest, DestroyingEveryChildFromTheLastToTheFirst) {
  SceneObject& container = scene.CreateObject("container");
  for (int i = 0; i < 5; ++i) container.CreateChild("child" + std::to_string(i));
  // The test i-- > 0 compares before it decrements, so with five children the body sees 4 down to
  // 0 and the unsigned index is never used after wrapping. Each index stays valid because
  // destroyed children remain in the list until the frame ends.
  for (size_t i = container.ChildCount(); i-- > 0;) container.Child(i).Destroy();
  scene.RunFrame();
  EXPECT_EQ(container.ChildCount(), 0u);
}

// Children leave from anywhere in the list and the rest keep their order,
// with the newcomers after them; so does the top level.
TEST_F(LifecycleTest, ChildrenKeepTheirOrderWhateverLeaves) {
  struct Case {
    const char* name;
    std::vector<size_t> destroyed;  // of children 0..5
    std::vector<std::string> left;  // then "new" is added
  };
  // Each expected list is the survivors in their old order followed by "new". Destroying 0, 2 and
  // 4 of six, for example, leaves c1, c3, c5, new.
  const std::vector<Case> cases = {
      {"none", {}, {"c0", "c1", "c2", "c3", "c4", "c5", "new"}},
      {"the first", {0}, {"c1", "c2", "c3", "c4", "c5", "new"}},
      {"the last", {5}, {"c0", "c1", "c2", "c3", "c4", "new"}},
      {"every other", {0, 2, 4}, {"c1", "c3", "c5", "new"}},
      {"most", {0, 1, 2, 3, 5}, {"c4", "new"}},
      {"all", {0, 1, 2, 3, 4, 5}, {"new"}},
  };
  const auto names = [](const SceneObject& parent) {
    std::vector<std::string> seen;
    for (size_t k = 0; k < parent.ChildCount(); ++k) seen.push_back(parent.Child(k).Name());
    return seen;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = scene.CreateObject("parent");
    std::vector<SceneObject*> children;
    for (int k = 0; k < 6; ++k) children.push_back(&parent.CreateChild("c" + std::to_string(k)));
    // The indexes refer to this local array, not to the parent's list, so they keep naming the
    // same children whichever of them leave.
    for (size_t k : c.destroyed) children[k]->Destroy();
    scene.RunFrame();
    parent.CreateChild("new");
    EXPECT_EQ(names(parent), c.left);
    // Places are right after the holes closed: one more can leave anywhere.
    parent.Child(0).Destroy();
    scene.RunFrame();
    // The first of the expected list has now left too: for "every other" that leaves c3, c5, new,
    // and for "all" it leaves an empty list.
    EXPECT_EQ(names(parent), std::vector<std::string>(c.left.begin() + 1, c.left.end()));
    parent.Destroy();
    scene.RunFrame();
  }
  EXPECT_EQ(scene.RootCount(), 0u);
}

// Looks at its siblings when switched off.
class SiblingCounter : public Behaviour {
 public:
  explicit SiblingCounter(std::vector<std::string>& journal) : journal_(journal) {}
  // Reads the parent's child count and first child while the parent is still walking its children
  // to switch them off. The lookups therefore happen in the middle of that walk, which is the
  // situation the test needs.
  void OnDisable() override {
    const SceneObject& parent = *Object().Parent();
    journal_.push_back(Object().Name() + " of " + std::to_string(parent.ChildCount()) + ", first " +
                       parent.Child(0).Name());
  }

 private:
  std::vector<std::string>& journal_;
};

// Regression: a call counting its siblings while their parent switched them
// off closed the gaps left by the freed ones under the parent's walk, which
// then skipped a child.
TEST_F(LifecycleTest, ACallCountingSiblingsDuringASwitchSkipsNoneOfThem) {
  SceneObject& parent = scene.CreateObject("parent");
  std::vector<SceneObject*> children;
  for (int k = 0; k < 5; ++k) children.push_back(&parent.CreateChild("c" + std::to_string(k)));
  // The counters sit on the three children that survive, so a skipped child shows up as a missing
  // entry.
  for (int k : {1, 3, 4}) children[k]->AddComponent<SiblingCounter>(journal);
  children[0]->Destroy();
  children[2]->Destroy();
  scene.RunFrame();
  // Nothing asks the parent for its children between the frame that freed c0 and c2 and this
  // switch. A count placed in between would come before the walk, and the case would no longer be
  // tested.
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Calls{"c1 of 3, first c1", "c3 of 3, first c1", "c4 of 3, first c1"}));
}

TEST_F(LifecycleTest, MovingAnObjectAwayKeepsTheOthersInOrder) {
  SceneObject& a = scene.CreateObject("a");
  SceneObject& b = scene.CreateObject("b");
  SceneObject& c = scene.CreateObject("c");
  SceneObject& x = a.CreateChild("x");
  // A moved object goes to the end of its new parent's list, so b stands after x. The top level
  // goes from a, b, c to a, c, which puts c at index 1.
  b.SetParent(&a);
  ASSERT_EQ(scene.RootCount(), 2u);
  EXPECT_EQ(&scene.Root(1), &c);
  EXPECT_EQ(&a.Child(1), &b);
  // Moving to no parent appends at the top level: x becomes the last root, after a and c, and b
  // moves up to index 0 under a.
  x.SetParent(nullptr);
  EXPECT_EQ(&a.Child(0), &b);
  EXPECT_EQ(&scene.Root(2), &x);
  EXPECT_EQ(scene.Find("x"), &x);
}

// Behaviours switched off leave the frame's calls and come back in creation
// order, whether switched on again between frames or during one.
TEST_F(LifecycleTest, FrameCallsStayInCreationOrderAcrossSwitchingOffAndOn) {
  std::vector<SceneObject*> objects;
  for (const char* tag : {"a", "b", "c", "d"}) {
    objects.push_back(&scene.CreateObject(tag));
    Record(*objects.back(), tag);
  }
  scene.RunFrame();
  objects[0]->SetActive(false);
  objects[2]->SetActive(false);
  scene.RunFrame();
  Take();
  scene.RunFrame();
  EXPECT_EQ(Take(), (Calls{"b:frame", "d:frame", "b:late", "d:late"}));
  // Switched on in the reverse of creation order, c before a, so that an engine which merely
  // appended returning behaviours would give a different list. Both were started earlier, so no
  // start appears.
  objects[2]->SetActive(true);
  objects[0]->SetActive(true);
  Take();
  scene.RunFrame();
  EXPECT_EQ(Take(), (Calls{"a:frame", "b:frame", "c:frame", "d:frame", "a:late", "b:late", "c:late",
                           "d:late"}));
}

// More found than a lookup holds in place: all of them, in scene order.
TEST_F(LifecycleTest, LookupsFindManyInSceneOrder) {
  std::vector<Recorder*> made;
  SceneObject& group = scene.CreateObject("group");
  // All forty share one name and tag, so the lookups are compared by address, which checks the
  // order as well as the number.
  for (int k = 0; k < 40; ++k) made.push_back(&Record(group.CreateChild("o"), "o"));
  const std::vector<Recorder*> found = scene.FindAll<Recorder>();
  EXPECT_EQ(found, made);
  const std::vector<Recorder*> below = group.GetComponentsInChildren<Recorder>();
  EXPECT_EQ(below, made);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  SceneObject& o = scene.CreateObject("o");
  Recorder& r = Record(o, "a");
  Take();
  // Like an object, a component destroyed between frames lives through the next one: it is even
  // started, gets its frame and late calls, and is disabled and removed at the end. Only the
  // component goes; its object is still found.
  scene.Destroy(r);
  scene.RunFrame();
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Take(), (Calls{"a:start", "a:frame", "a:late", "a:disable"}));
  EXPECT_EQ(scene.Find("o"), &o);
}

// Notes where its object is, and under whom, when it is created.
class PlaceWitness : public Behaviour {
 public:
  // The starting value matches neither position used in the test, so a creation call that never
  // ran cannot pass for a correct one.
  glm::vec3 seenPosition{-1.0f};
  std::string seenParent;
  size_t seenChildren = 0;
  bool seenActivePart = false;
  void OnCreate() override {
    seenPosition = GetTransform().Position();
    seenParent = Object().Parent() ? Object().Parent()->Name() : "";
    seenChildren = Object().ChildCount();
    // The count is checked first, so a witness on an object without children records false and
    // does not ask for child 0.
    seenActivePart = Object().ChildCount() > 0 && Object().Child(0).ActiveInScene();
  }
};

TEST_F(LifecycleTest, TemplateCreationSeesTheFinalPlaceAndInstancesAreIndependent) {
  // The witness is added before the child, yet its creation call must see one child. Creation
  // calls therefore have to wait until the whole recipe has run and the place and parent are set.
  Template recipe("Probe", [](SceneObject& root) {
    root.AddComponent<PlaceWitness>();
    root.CreateChild("part").SetLayer(9);
  });
  SceneObject& holder = scene.CreateObject("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  // The holder stands at (10, 0, 0) and the witness must still read (1, 2, 0): the parent's offset
  // is not added to the position given here. The quaternion takes w first, so this one is no
  // rotation.
  SceneObject& a = scene.Instantiate(recipe, {1, 2, 0}, glm::quat(1, 0, 0, 0), &holder);
  SceneObject& b = scene.Instantiate(recipe, {-3, 0, 0});

  auto* wa = a.GetComponent<PlaceWitness>();
  EXPECT_EQ(wa->seenPosition, glm::vec3(1, 2, 0));
  EXPECT_EQ(wa->seenParent, "holder");
  EXPECT_EQ(wa->seenChildren, 1u);
  // Once a root's creation call found its active parts switched off still.
  EXPECT_TRUE(wa->seenActivePart);
  EXPECT_EQ(a.Name(), "Probe");

  // Changes one instance in its child and in its own transform; the other must keep the values the
  // recipe gave it.
  a.Child(0).SetName("renamed");
  a.GetTransform().SetLocalScale(glm::vec3(3.0f));
  EXPECT_EQ(b.Child(0).Name(), "part");
  EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(b.GetComponent<PlaceWitness>()->seenPosition, glm::vec3(-3, 0, 0));
}

class Marker : public Behaviour {};

TEST_F(LifecycleTest, SwitchingOnLetsEveryCreationCallSeeItsWholeTreeOn) {
  SceneObject& group = scene.CreateObject("group");
  group.SetActive(false);
  // The group is off, so the witness is not created yet. Its creation call comes with the switch
  // below, by which time the part beneath it must already count as active, although the part's own
  // creation call may come later.
  auto& witness = group.AddComponent<PlaceWitness>();
  Record(group.CreateChild("part"), "part");
  group.CreateChild("off").SetActive(false);
  group.SetActive(true);
  EXPECT_TRUE(witness.seenActivePart);
  EXPECT_EQ(Take(), (Calls{"part:create", "part:enable"}));
  // A child switched off by itself stays off when its parent is switched on.
  EXPECT_FALSE(group.Child(1).ActiveInScene());
}

TEST_F(LifecycleTest, LookupsSkipInactiveObjectsUnlessAsked) {
  SceneObject& hidden = scene.CreateObject("twin");
  hidden.AddComponent<Marker>();
  SceneObject& inner = hidden.CreateChild("inner");
  inner.AddComponent<Marker>();
  SceneObject& shown = scene.CreateObject("twin");
  shown.AddComponent<Marker>();
  hidden.SetActive(false);

  EXPECT_EQ(scene.Find("twin"), &shown);
  // The inner object's own switch is on, but its parent is off, and that is enough to hide it from
  // the lookup.
  EXPECT_EQ(scene.Find("inner"), nullptr);
  EXPECT_EQ(&scene.FindFirst<Marker>()->Object(), &shown);
  EXPECT_EQ(scene.FindAll<Marker>().size(), 1u);
  EXPECT_EQ(hidden.GetComponentsInChildren<Marker>().size(), 0u);
  // With inactive objects included, the search covers the object it is called on as well as those
  // below: hidden and inner make two.
  EXPECT_EQ(hidden.GetComponentsInChildren<Marker>(true).size(), 2u);

  hidden.SetActive(true);
  EXPECT_EQ(scene.Find("twin"), &hidden);  // first in scene order
  EXPECT_EQ(scene.FindAll<Marker>().size(), 3u);
  // The search upwards starts at the object itself, so inner gets its own marker and not the one
  // on its parent.
  EXPECT_EQ(inner.GetComponentInParent<Marker>(), inner.GetComponent<Marker>());
}

TEST_F(LifecycleTest, TheMainCameraIsTheFirstActiveOneInSceneOrder) {
  using engine::Camera;
  EXPECT_EQ(Camera::Main(scene), nullptr);
  SceneObject& first = scene.CreateObject("first");
  first.SetActive(false);
  Camera& a = first.AddComponent<Camera>();
  Camera& b = scene.CreateObject("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), &b);
  first.SetActive(true);  // switched on later, but first in scene order
  EXPECT_EQ(Camera::Main(scene), &a);
  first.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), &b);
  scene.Destroy(b);  // gone from lookups at once, freed at the frame's end
  // The second camera is marked destroyed and the first is off, so there is none to return even
  // before the frame frees anything.
  EXPECT_EQ(Camera::Main(scene), nullptr);
  scene.RunFrame();
  EXPECT_EQ(Camera::Main(scene), nullptr);
  first.SetActive(true);
  EXPECT_EQ(Camera::Main(scene), &a);
  first.Destroy();
  scene.RunFrame();
  EXPECT_EQ(Camera::Main(scene), nullptr);
  scene.CreateObject("kept").AddComponent<Camera>();  // the scene's teardown frees it
}

// Builds its own scene in place of the fixture's, since it needs objects that exist before Load().
// Creation calls are held back until then, even on active objects.
TEST(SceneLoadTest, LoadRunsCreationInSceneOrderAndWaitsForInactiveObjects) {
  std::vector<std::string> journal;
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.AddComponent<Recorder>(journal, "a");
  SceneObject& b = scene.CreateObject("b");
  b.SetActive(false);
  b.AddComponent<Recorder>(journal, "b");
  a.CreateChild("a1").AddComponent<Recorder>(journal, "a1");
  EXPECT_TRUE(journal.empty());
  scene.Load();
  EXPECT_EQ(journal, (Calls{"a:create", "a:enable", "a1:create", "a1:enable"}));
}

class Thrower : public Behaviour {
 public:
  void OnFrame(float) override { throw std::runtime_error("level cannot be laid out"); }
};

TEST_F(LifecycleTest, AnExceptionEndsOnlyTheCallThatRaisedIt) {
  scene.Log().Clear();
  scene.Log().SetEcho(false);
  testsupport::AllowLoggedError("Thrower.OnFrame");
  // Created before the good object, so its exception is raised before the other's frame call is
  // due. The good one must still get that call and its late call.
  scene.CreateObject("bad").AddComponent<Thrower>();
  Record(scene.CreateObject("good"), "g");
  Take();
  scene.RunFrame();
  scene.Log().SetEcho(true);
  EXPECT_EQ(Take(), (Calls{"g:start", "g:frame", "g:late"}));
  // The logged error joins the class, the call and the exception's text. Only the beginning of
  // that text is looked for here.
  EXPECT_TRUE(scene.Log().Contains(engine::LogLevel::Error, "Thrower.OnFrame: level cannot"));
}

// A second instance removes its own component; the static clears with the scene.
class Solo : public Behaviour {
 public:
  // Shared by all scenes in the process, so a value left behind by one would make the first
  // instance in the next scene remove itself.
  static inline Solo* i = nullptr;
  void OnCreate() override {
    if (i) {
      // Destruction is deferred, so the call has to return here; otherwise the duplicate would go
      // on to replace the first instance.
      GetScene().Destroy(*this);
      return;
    }
    i = this;
    Object().SetSurvivesLoads(true);
  }
  ~Solo() override {
    // The duplicate is destroyed while the first instance is still in use. Without the comparison
    // its destructor would clear the pointer to the first.
    if (i == this) i = nullptr;
  }
};

TEST(SingletonTest, SecondInstanceRemovesItselfAndTeardownClearsTheInstance) {
  {
    Scene scene;
    scene.Load();
    SceneObject& first = scene.CreateObject("first");
    first.AddComponent<Solo>();
    SceneObject& second = scene.CreateObject("second");
    second.AddComponent<Solo>();
    // The second component only marked itself destroyed in its creation call; this frame frees it.
    // Its object stays, now without the component.
    scene.RunFrame();
    EXPECT_EQ(&Solo::i->Object(), &first);
    EXPECT_TRUE(first.SurvivesLoads());
    EXPECT_EQ(second.GetComponent<Solo>(), nullptr);
  }
  // The inner block has ended the scene's life, so the surviving instance's destructor has run and
  // cleared the pointer.
  EXPECT_EQ(Solo::i, nullptr);
}

}  // namespace
