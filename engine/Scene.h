#pragma once
// The scene owns every object and drives the behaviours. One frame runs, in
// this fixed order (RunFrame):
//   0. The frame's input snapshot, from the scene's input source (if any).
//      Then the loop's frame gate (if any) is asked: while it holds the game
//      (a video over it), nothing below runs; the frame still counts.
//   1. OnStart for every active, enabled behaviour that has not started.
//   2. Physics: one step of kFrameSeconds, then the contact calls it produced.
//   3. OnFrame for every active, enabled, started behaviour, in creation order.
//   4. OnLateFrame, in the same order.
//   5. Destruction of everything marked for destruction during the frame.
//   6. The frame's record (FrameRecord): the sound commands of the frame go
//      to the platform's audio output at once; what the frame shows, as plain
//      data, is written when a back-end first reads it (Record()), so a
//      picture costs one walk however many frames it covers, and a run that
//      draws nothing pays for none. Also after a held frame.
//
// A behaviour that becomes active and enabled after step 1 (created,
// switched on or enabled in a contact call, OnFrame or OnLateFrame) gets no
// OnFrame or OnLateFrame in that frame: they resume next frame, after its
// OnStart if it has not started. Its place in creation order does not
// matter, so a level built during the frame behaves the same whether its
// objects are older or newer than the behaviour that builds it.
//
// Switching on is immediate (SetActive, Instantiate, Load): the whole
// subtree that comes into the scene is marked active first, and then its
// creation and enable calls run, object by object in scene order, so every
// call sees its object's whole tree switched on.
//
// A destroyed object stays usable until step 5; then it is freed, with
// everything below it then, and every Ref to it reads empty. It stays marked
// destroyed wherever it is moved meanwhile: moved out of a destroyed subtree
// it is still freed at step 5; moved under a destroyed parent it is marked
// and goes with it. An exception escaping a behaviour's call ends that call
// only: it is logged as an error with the behaviour's type.

#include <cstdint>
#include <exception>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/AdService.h"
#include "engine/ArtRegistry.h"
#include "engine/AudioVoices.h"
#include "engine/Behaviour.h"
#include "engine/EngineState.h"
#include "engine/FrameGate.h"
#include "engine/FrameRecord.h"
#include "engine/Input.h"
#include "engine/InputSource.h"
#include "engine/Physics2D.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Rosters.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace engine {

class Camera;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Creates an object under `parent` (nullptr: the top level). In a loaded
  // scene it is live at once: components added to it get their calls as added.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  // Builds the template's tree, puts it under `parent`, places it at the world
  // position and rotation, and only then runs the creation and enable calls of
  // its active parts.
  SceneObject& Instantiate(const Template& recipe, const glm::vec3& position = glm::vec3(0.0f),
                           const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                           SceneObject* parent = nullptr);

  // Marks for destruction at the end of the frame (step 5).
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  // Brings the built scene to life: every active object gets its creation and
  // enable calls, in scene order.
  void Load();
  bool IsLoaded() const { return loaded_; }

  // One frame of kFrameSeconds (steps 0 to 6 above), held after step 0 when
  // `gate` (not owned; nullptr: none) says so.
  void RunFrame(FrameGate* gate = nullptr);
  uint64_t FrameCount() const { return frameCount_; }
  // What the last frame shows (step 6), written at the first look after it.
  const FrameRecord& Record() const {
    if (!recorded_) WriteRecord();
    return record_;
  }
  // Writes the record again from the scene as it is now, for those who look
  // at the scene between frames after changing it (tools and tests).
  void WriteRecord() const;
  const FrameRecord& RecordNow() const {
    WriteRecord();
    return record_;
  }
  // The art the records name by id.
  ArtRegistry& Art() const { return art_; }
  // What sounds, as the game decides it, and its clock: game seconds, the
  // sum of one frame's time a frame, as the back-ends have always counted
  // it, so that a voice's end falls in the same frame it always did.
  AudioVoices& Audio() { return voices_; }
  double AudioTime() const { return audioClock_; }
  // The scene's own engine state (see EngineState.h): its random source
  // (every draw of the game's), its log (every line of the engine's and the
  // game's in it), its slots, pool and spares.
  EngineState& Engine() { return engine_; }
  engine::Random& Random() { return engine_.random; }
  engine::Log& Log() { return engine_.log; }
  // The 2D physics world; it outlives every object of the scene.
  Physics2D& Physics() { return physics_; }
  float DeltaTime() const { return kFrameSeconds; }

  // This frame's input snapshot, the same for every behaviour.
  const Input& GetInput() const { return input_; }
  // Where the snapshots come from: asked once before every frame. Not owned;
  // nullptr: no source, and the snapshot stays what SetInput last made it
  // (tests that hold one snapshot over several frames).
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  InputSource* GetInputSource() const { return inputSource_; }
  void SetInput(const Input& input) { input_ = input; }
  // The screen's facts, set by the back-end.
  const Screen& GetScreen() const { return screen_; }
  void SetScreen(const Screen& screen) { screen_ = screen; }
  // The back-end's services (audio, quit, pictures...). Not owned: the
  // back-end outlives the scene's use of it. nullptr: the scene's own silent
  // base Platform.
  Platform& GetPlatform() const { return *platform_; }
  void SetPlatform(Platform* platform) { platform_ = platform ? platform : &ownPlatform_; }
  // The advertising service the game set, owned by the scene; nullptr: none,
  // and no video is ever ready.
  AdService* Ads() const { return ads_.get(); }
  void SetAdService(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

  // Lookups among active objects, in scene order (depth first, parents first).
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindFirst() const {
    T* found = nullptr;
    VisitActive([&](SceneObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  Found<T> FindAll() const {
    Found<T> found;
    VisitActive([&](SceneObject& o) {
      o.AddComponentsTo(found);
      return true;
    });
    return found;
  }

  // What FindAll<T>() gives, from a list the scene keeps of T's instances
  // from the first call on (see Rosters): for types searched often, such as
  // targets, in a scene of many objects. The first call must not come from
  // inside a template's recipe.
  template <class T>
  Found<T> FindAllListed() {
    const auto matches = +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    Found<T> found;
    for (const Ref<Component>& ref : rosters_.InSceneOrder(*this, typeid(T), matches)) {
      Component* c = ref.Get();
      if (c && !c->destroyed_ && VisitedActive(*c->object_)) found.push_back(dynamic_cast<T*>(c));
    }
    return found;
  }

  size_t RootCount() const { return roots_.Size(); }
  SceneObject& Root(size_t index) const { return roots_.At(index); }
  // Objects alive now (built templates included), and the most ever alive.
  size_t ObjectCount() const { return objectCount_; }
  size_t ObjectPeak() const { return objectPeak_; }

  // Runs one behaviour call, logging an exception that escapes it.
  template <class F>
  void SafeCall(Behaviour& behaviour, const char* call, F&& body) {
    try {
      body();
    } catch (const std::exception& e) {
      LogFailure(behaviour, call, e.what());
    } catch (...) {
      LogFailure(behaviour, call, "unknown exception");
    }
  }

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Camera;

  void Register(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);
  // The dispatch list holds the behaviours enabled in the scene, in
  // creation order: List puts one there (at the end if it is the newest,
  // else it waits for MergeWaiting); Prune drops the freed and disabled.
  void List(Behaviour& behaviour);
  void MergeWaiting();
  void Prune();
  void ObjectBorn();
  void ObjectGone() { --objectCount_; }

  // Brings `object`'s subtree's cached activity in line with its flags,
  // running the calls of every change.
  void RefreshActivity(SceneObject& object);
  static bool BelongsActive(const SceneObject& object);
  void SwitchOn(SceneObject& object);
  static void MarkSwitchedOn(SceneObject& object, std::vector<Ref<SceneObject>>& switched);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void MakeLive(SceneObject& object);
  void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
  // Keeps a moved object's destruction whole: see the frame-order note.
  void Moved(SceneObject& object);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);

  void LogFailure(const Behaviour& behaviour, const char* call, const char* what);
  template <class F>
  static void ForSubtree(SceneObject& object, const F& f);

  void StartPending();
  void FlushDestroyed();

  // Whether VisitActive reaches `object`: it and every ancestor marked active.
  static bool VisitedActive(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent_)
      if (!o->activeInScene_) return false;
    return true;
  }
  // Visits active objects depth first; the visitor returns false to stop.
  bool VisitActive(const std::function<bool(SceneObject&)>& visit) const;
  static bool VisitActive(SceneObject& object, const std::function<bool(SceneObject&)>& visit);

  EngineState engine_;        // first: it outlives every object
  Physics2D physics_{*this};  // before roots_: engine parts unregister as they go
  Rosters rosters_;
  ObjectList roots_{engine_.childLists};
  std::vector<Behaviour*> behaviours_;  // dispatch list, creation order; null = freed
  bool behavioursToPrune_ = false;      // holes, or behaviours disabled since
  std::vector<Behaviour*> waiting_;     // enabled, older than the list's last; null = freed
  std::vector<Behaviour*> merged_;      // MergeWaiting's buffer
  uint64_t nextOrder_ = 0;
  uint64_t lastListedOrder_ = 0;  // at least the newest listed one's order
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<Behaviour>> startRound_;  // the queue being started
  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<SceneObject>> doomedRound_;  // the objects being freed
  std::vector<Ref<Component>> doomedComponents_;
  std::vector<Ref<Component>> doomedComponentsRound_;
  std::vector<Ref<SceneObject>> switching_;  // SwitchOn's stack of marked objects
  std::vector<Camera*> cameras_;             // active in the scene; each removes itself as it goes
  Input input_;
  InputSource* inputSource_ = nullptr;
  Screen screen_;
  Platform ownPlatform_;
  Platform* platform_ = &ownPlatform_;
  std::unique_ptr<AdService> ads_;  // freed after the objects: its Refs read empty
  // Step 6: the picture to be written anew, the sounds handed over.
  void EndFrame();

  mutable ArtRegistry art_;
  AudioVoices voices_;
  double audioClock_ = 0.0;
  mutable FrameRecord record_;
  mutable bool recorded_ = false;
  bool loaded_ = false;
  uint64_t frameCount_ = 0;
  // FrameCount() + 1 from the end of step 1 to the end of the frame, else 0:
  // the stamp of behaviours enabled then, which skip this frame's calls.
  uint64_t lateEnableStamp_ = 0;
  size_t objectCount_ = 0;
  size_t objectPeak_ = 0;
};

}  // namespace engine
