#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}
    void Awake() override { calls.push_back(_tag + ".Awake"); }
    void OnEnable() override { calls.push_back(_tag + ".OnEnable"); }
    void Start() override { calls.push_back(_tag + ".Start"); }
    void Update() override { calls.push_back(_tag + ".Update"); }
    void LateUpdate() override { calls.push_back(_tag + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(_tag + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Time::Reset();
    }
    Scene scene;
};

TEST_F(CoreTest, LifecycleRunsInOrderAndStartOnlyOnce) {
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(CoreTest, InactiveObjectDefersAwakeAndParentControlsChildren) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    parent.SetActive(false);
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(CoreTest, DeferredDestroyKeepsRefAliveUntilFrameEndAndSkipsHooks) {
    GameObject& go = scene.CreateGameObject("A");
    GameObject& child = scene.CreateGameObject("B", &go.transform());
    Ref<Recorder> rec = &child.AddComponent<Recorder>();
    scene.Step(1.0f / 60.0f);
    calls.clear();
    scene.Destroy(go);
    EXPECT_TRUE(rec.alive());
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(rec.alive());
    EXPECT_EQ(rec.get(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(CoreTest, DelayedDestroyWaitsForGameTime) {
    GameObject& go = scene.CreateGameObject("A");
    Ref<GameObject> ref = &go;
    scene.Destroy(go, 0.5f);
    for (int i = 0; i < 29; ++i) scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(ref.alive());
    scene.Step(1.0f / 60.0f);
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref.alive());
}

TEST_F(CoreTest, DestroyImmediateEndsLifetimeAtOnce) {
    GameObject& go = scene.CreateGameObject("A");
    Ref<Recorder> rec = &go.AddComponent<Recorder>();
    scene.DestroyImmediate(*rec);
    EXPECT_FALSE(rec.alive());
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
}

class Manager : public Singleton<Manager> {};

TEST_F(CoreTest, SingletonFindsCreatesAndRejectsDuplicates) {
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "Manager");
    EXPECT_EQ(Manager::Instance(), created);

    GameObject& second = scene.CreateGameObject("Second");
    Ref<GameObject> secondRef = &second;
    second.AddComponent<Manager>();
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(secondRef.alive());
    EXPECT_EQ(Manager::Instance(), created);
}

TEST_F(CoreTest, FindObjectsOfTypeRespectsActivity) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    a.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    b.SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), a.GetComponent<Recorder>());
}

// A type that is not a Component: the lookup has to cross-cast to it.
class Tagged {
public:
    virtual ~Tagged() = default;
};
class TaggedRecorder : public Recorder, public Tagged {};

// Lookups are remembered between calls; whatever changes in between must still show.
TEST_F(CoreTest, RepeatedFindsSeeChangesSinceTheLastFind) {
    GameObject& a = scene.CreateGameObject("A");
    auto& first = a.AddComponent<TaggedRecorder>();
    ASSERT_EQ(scene.FindObjectsOfType<Tagged>().size(), 1u);
    EXPECT_EQ(scene.FindObjectOfType<Tagged>(), static_cast<Tagged*>(&first));

    GameObject& b = scene.CreateGameObject("B");
    auto& second = b.AddComponent<TaggedRecorder>();
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{&first, &second}));

    a.SetActive(false);
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{&second}));
    a.SetActive(true);

    scene.Destroy(a);  // deferred, but gone for lookups at once
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{&second}));
    scene.Step(1.0f / 60.0f);
    scene.DestroyImmediate(b);
    EXPECT_TRUE(scene.FindObjectsOfType<Tagged>(true).empty());
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
}

// A remembered lookup is mended as components come and go rather than rebuilt: it must keep
// creation order through removals from its middle, the frame's compaction of the list, and
// components that came and went between two finds.
TEST_F(CoreTest, RememberedFindsStayInCreationOrderAsComponentsComeAndGo) {
    std::vector<TaggedRecorder*> made;
    auto make = [&] {
        made.push_back(&scene.CreateGameObject("T").AddComponent<TaggedRecorder>());
        scene.CreateGameObject("plain").AddComponent<Recorder>();  // of the base type only
        return made.back();
    };
    auto tagged = [](std::vector<TaggedRecorder*> of) {
        std::vector<Tagged*> out;
        for (TaggedRecorder* t : of) out.push_back(t);
        return out;
    };
    TaggedRecorder* a = make();
    TaggedRecorder* b = make();
    TaggedRecorder* c = make();
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), tagged({a, b, c}));
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 6u);

    scene.DestroyImmediate(b->gameObject());  // out of the middle; its slot stays empty this frame
    TaggedRecorder* d = make();
    TaggedRecorder* gone = make();
    scene.DestroyImmediate(*gone);  // came and went without a find in between
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), tagged({a, c, d}));

    scene.Step(1.0f / 60.0f);  // compacts the list
    TaggedRecorder* e = make();
    scene.DestroyImmediate(*a);
    EXPECT_EQ(scene.FindObjectsOfType<Tagged>(), tagged({c, d, e}));
    EXPECT_EQ(scene.FindObjectOfType<Tagged>(), static_cast<Tagged*>(c));
    // The base type's lookup was last asked before all of that.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 9u);
}

TEST_F(CoreTest, RepeatedGetComponentsSeeChangesSinceTheLastCall) {
    GameObject& a = scene.CreateGameObject("A");
    // ForEachComponent walks the same remembered list without copying it.
    auto visited = [&a] {
        std::vector<Tagged*> out;
        a.ForEachComponent<Tagged>([&](Tagged* t) { out.push_back(t); });
        return out;
    };
    auto& first = a.AddComponent<TaggedRecorder>();
    EXPECT_EQ(visited(), (std::vector<Tagged*>{&first}));
    EXPECT_EQ(a.GetComponents<Tagged>(), (std::vector<Tagged*>{&first}));
    auto& second = a.AddComponent<TaggedRecorder>();
    EXPECT_EQ(a.GetComponents<Tagged>(), (std::vector<Tagged*>{&first, &second}));
    EXPECT_EQ(visited(), (std::vector<Tagged*>{&first, &second}));
    scene.Destroy(first);
    EXPECT_EQ(visited(), (std::vector<Tagged*>{&second}));
    EXPECT_EQ(a.GetComponents<Tagged>(), (std::vector<Tagged*>{&second}));
    scene.DestroyImmediate(second);
    EXPECT_TRUE(a.GetComponents<Tagged>().empty());
    EXPECT_TRUE(visited().empty());
}

// Only the hooks a type has: the frame passes learn to pass this one by for Update and
// FixedUpdate, and must keep calling its LateUpdate through every change of state.
class LateOnly : public Component {
public:
    explicit LateOnly(std::string tag) : _tag(std::move(tag)) {}
    void LateUpdate() override { calls.push_back(_tag + ".LateUpdate"); }

private:
    std::string _tag;
};

// Switches others on and off from inside the Update pass.
class Switcher : public Component {
public:
    std::vector<std::function<void()>> onUpdate;
    void Update() override {
        calls.push_back("s.Update");
        for (auto& action : onUpdate) action();
        onUpdate.clear();
    }
};

// The passes skip what cannot be called, but what they call, and in which order, is decided
// just before each call: a change made during a pass shows later in the same pass.
TEST_F(CoreTest, FramePassesFollowChangesMadeDuringThem) {
    GameObject& first = scene.CreateGameObject("S");
    auto& switcher = first.AddComponent<Switcher>();
    GameObject& b = scene.CreateGameObject("B");
    auto& late = b.AddComponent<LateOnly>("late");
    auto& disabled = b.AddComponent<Recorder>("d");
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    GameObject& doomed = scene.CreateGameObject("X");
    doomed.AddComponent<Recorder>("x");
    scene.Step(1.0f / 60.0f);

    disabled.SetEnabled(false);
    parent.SetActive(false);
    scene.Step(1.0f / 60.0f);
    calls.clear();
    switcher.onUpdate = {[&] { disabled.SetEnabled(true); }, [&] { parent.SetActive(true); },
                         [&] { scene.Destroy(doomed); }};
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.FixedUpdate", "s.Update", "d.OnEnable", "c.OnEnable", "d.Update",
                                               "c.Update", "late.LateUpdate", "d.LateUpdate", "c.LateUpdate",
                                               "x.OnDisable", "x.OnDestroy"}));

    // A slot freed by the destroyed object moves the others down; they keep their hooks.
    calls.clear();
    late.SetEnabled(false);
    late.SetEnabled(true);
    switcher.onUpdate = {[&] { parent.SetActive(false); }};
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.FixedUpdate", "c.FixedUpdate", "s.Update", "c.OnDisable", "d.Update",
                                               "late.LateUpdate", "d.LateUpdate"}));
}

TEST_F(CoreTest, TimeScaleStopsGameClockButNotRealClock) {
    Time::SetTimeScale(0.0f);
    scene.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
