#include "PhysicsTestScene.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <functional>

using namespace engine;
using namespace physics_test;

namespace {

using Lines = std::vector<std::string>;

class TriggerContactTest : public PhysicsTest {
protected:
    // A 2-unit trigger box at the origin and a plain sphere (no Rigidbody) waiting at z = −5.
    TriggerContactTest() : gate(Object("Gate", {0, 0, 0})), runner(Object("Runner", {0, 0, -5})) {
        AddBox(gate, glm::vec3(2.0f), true);
        gate.AddComponent<ContactRecorder>("gate");
        AddSphere(runner, 0.5f);
        runner.AddComponent<ContactRecorder>("runner");
        runner.AddComponent<ContactRecorder>("runner2");
        Step();
    }
    GameObject& gate;
    GameObject& runner;
};

TEST_F(TriggerContactTest, TransformMovedObjectEntersStaysAndExitsOnEveryComponent) {
    EXPECT_TRUE(TakeLog().empty());
    runner.transform().SetPosition({0, 0, 0.5f});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"gate.TriggerEnter(Runner)", "runner.TriggerEnter(Gate)", "runner2.TriggerEnter(Gate)"}));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"gate.TriggerStay(Runner)", "runner.TriggerStay(Gate)", "runner2.TriggerStay(Gate)"}));
    runner.transform().SetPosition({0, 0, 5});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"gate.TriggerExit(Runner)", "runner.TriggerExit(Gate)", "runner2.TriggerExit(Gate)"}));
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

// A pulsing gate is rebuilt at its new size every step: its contacts come and go by that size,
// and carry on while it keeps touching.
TEST_F(TriggerContactTest, TriggerRescaledEveryStepTouchesAtItsNewSize) {
    const Lines stay{"gate.TriggerStay(Runner)", "runner.TriggerStay(Gate)", "runner2.TriggerStay(Gate)"};
    const struct {
        float scale;
        Lines heard;
    } steps[] = {
        {3.0f, {}},
        {4.0f, {}},  // its face at z = -4, the sphere's at -4.5
        {5.0f, {"gate.TriggerEnter(Runner)", "runner.TriggerEnter(Gate)", "runner2.TriggerEnter(Gate)"}},
        {6.0f, stay},
        {4.6f, stay},
        {3.0f, {"gate.TriggerExit(Runner)", "runner.TriggerExit(Gate)", "runner2.TriggerExit(Gate)"}},
        {3.5f, {}},
    };
    TakeLog();
    for (const auto& step : steps) {
        gate.transform().SetLocalScale(glm::vec3(step.scale));
        Step();
        EXPECT_EQ(TakeLog(), step.heard) << "scale " << step.scale;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 20.0f, hit, LayerMask::AllLayers,
                                     QueryTriggerInteraction::Collide));
        EXPECT_NEAR(hit.point.z, std::min(-step.scale, -5.5f), 1e-3f) << "scale " << step.scale;
    }
}

TEST_F(TriggerContactTest, TriggerMadeAtRunTimeReportsWhatItOverlaps) {
    // As a gate does when it is set up during play: add the box, then size and flag it.
    GameObject& band = Object("Band", {0, 0, -5});
    band.AddComponent<ContactRecorder>("band");
    auto& box = band.AddComponent<BoxCollider>();
    box.SetCenter({0, 1, 0});
    box.SetSize({3, 4, 1});
    box.SetIsTrigger(true);
    Step();
    // The runner's collider is the older one, so its object hears first.
    EXPECT_EQ(TakeLog(), (Lines{"runner.TriggerEnter(Band)", "runner2.TriggerEnter(Band)", "band.TriggerEnter(Runner)"}));
    // A used-up gate switches its trigger off: the exits go out at once.
    box.SetEnabled(false);
    EXPECT_EQ(TakeLog(), (Lines{"runner.TriggerExit(Band)", "runner2.TriggerExit(Band)", "band.TriggerExit(Runner)"}));
    Step();
    EXPECT_TRUE(TakeLog().empty());
}

struct EndingCase {
    const char* name;
    std::function<void(Scene&, GameObject& gate, GameObject& runner)> end;
    Lines expected;  // heard when the contact ends, up to and including the next step
};

class ContactEndingTest : public TriggerContactTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ContactEndingTest, ExitIsDeliveredOnceAndNothingAfter) {
    runner.transform().SetPosition({0, 0, 0});
    Step();
    TakeLog();
    GetParam().end(scene, gate, runner);
    Step();
    EXPECT_EQ(TakeLog(), GetParam().expected);
    Step(3);
    EXPECT_TRUE(TakeLog().empty());
}

const Lines kBothExit{"gate.TriggerExit(Runner)", "runner.TriggerExit(Gate)", "runner2.TriggerExit(Gate)"};

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndingTest,
    ::testing::Values(
        EndingCase{"MovedAway", [](Scene&, GameObject&, GameObject& r) { r.transform().SetPosition({0, 0, 5}); },
                   kBothExit},
        EndingCase{"RunnerDeactivated", [](Scene&, GameObject&, GameObject& r) { r.SetActive(false); }, kBothExit},
        EndingCase{"RunnerColliderDisabled",
                   [](Scene&, GameObject&, GameObject& r) { r.GetComponent<Collider>()->SetEnabled(false); },
                   kBothExit},
        EndingCase{"GateDeactivated", [](Scene&, GameObject& g, GameObject&) { g.SetActive(false); }, kBothExit},
        EndingCase{"RunnerDestroyedImmediately", [](Scene& s, GameObject&, GameObject& r) { s.DestroyImmediate(r); },
                   kBothExit},
        // A deferred destroy silences the doomed object's components at once; the other side
        // still touches it during that frame and hears the exit when it goes at the frame's end.
        EndingCase{"RunnerDestroyed", [](Scene& s, GameObject&, GameObject& r) { s.Destroy(r); },
                   Lines{"gate.TriggerStay(Runner)", "gate.TriggerExit(Runner)"}},
        EndingCase{"ColliderComponentDestroyed",
                   [](Scene& s, GameObject&, GameObject& r) { s.DestroyImmediate(*r.GetComponent<Collider>()); },
                   kBothExit}),
    [](const auto& info) { return std::string(info.param.name); });

// Switches a collider off the first time its object hears a stay from `from`.
class SwitchOffOnStay : public Component {
public:
    SwitchOffOnStay(std::string from, Collider& target) : _from(std::move(from)), _target(&target) {}
    void OnTriggerStay(Collider& other) override {
        if (!_target || other.gameObject().name() != _from) return;
        _target->SetEnabled(false);
        _target = nullptr;
    }

private:
    std::string _from;
    Collider* _target;
};

struct StayHookCase {
    const char* name;
    const char* switchedOff;  // by the gate's hook as it hears the runner stay
    Lines expected;
};

class StayHookTest : public TriggerContactTest, public ::testing::WithParamInterface<StayHookCase> {};

// A stay hook ends a contact in the middle of the step's deliveries: the ended pair's exits go out
// at once and nothing more of it this step, whether it was being delivered or still waiting.
TEST_P(StayHookTest, ContactEndedByAStayHookHearsNoMore) {
    GameObject& late = Object("Late", {0.5f, 0, 0});
    AddSphere(late, 0.5f);
    late.AddComponent<ContactRecorder>("late");
    runner.transform().SetPosition({0, 0, 0});
    Step();
    TakeLog();
    GameObject& target = std::string(GetParam().switchedOff) == "Runner" ? runner : late;
    gate.AddComponent<SwitchOffOnStay>("Runner", *target.GetComponent<Collider>());
    Step();
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StayHookTest,
    ::testing::Values(
        StayHookCase{"PairBeingDelivered", "Runner",
                     Lines{"gate.TriggerStay(Runner)", "gate.TriggerExit(Runner)", "runner.TriggerExit(Gate)",
                           "runner2.TriggerExit(Gate)", "gate.TriggerStay(Late)", "late.TriggerStay(Gate)"}},
        StayHookCase{"PairStillWaiting", "Late",
                     Lines{"gate.TriggerStay(Runner)", "gate.TriggerExit(Late)", "late.TriggerExit(Gate)",
                           "runner.TriggerStay(Gate)", "runner2.TriggerStay(Gate)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Contacts are found at the steps, so a Transform jump across a trigger between two steps is not
// a touch. A character controller's move is swept instead, so its jump is.
struct JumpCase {
    const char* name;
    bool controller;
    Lines expected;
};

class TeleportThroughTest : public PhysicsTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TeleportThroughTest, JumpAcrossThinTrigger) {
    GameObject& gate = Object("Gate", {0, 1, 0});
    AddBox(gate, {4, 2, 0.1f}, true);
    gate.AddComponent<ContactRecorder>("gate");
    GameObject& jumper = Object("Jumper", {0, 1, -3});
    CharacterController* controller = nullptr;
    if (GetParam().controller) {
        jumper.transform().SetPosition({0, 0, -3});
        controller = &jumper.AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
    } else {
        AddSphere(jumper, 0.5f);
    }
    Step();
    if (controller) {
        controller->Move({0, 0, 6});
    } else {
        jumper.transform().SetPosition({0, 1, 3});
    }
    Step(3);
    EXPECT_EQ(TakeLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Movers, TeleportThroughTest,
                         ::testing::Values(JumpCase{"TransformJump", false, {}},
                                           JumpCase{"ControllerMove", true,
                                                    {"gate.TriggerEnter(Jumper)", "gate.TriggerExit(Jumper)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisabledLayerPairReportsNothing) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    zone.SetLayer(3);
    AddBox(zone, glm::vec3(2.0f), true);
    zone.AddComponent<ContactRecorder>("zone");
    world.SetLayerCollision(3, 4, false);
    GameObject& ghost = Object("Ghost", {0, 0, 0});
    ghost.SetLayer(4);
    AddSphere(ghost, 0.5f);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    // Allowing the pair again lets the overlap be found.
    world.SetLayerCollision(3, 4, true);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"zone.TriggerEnter(Ghost)"}));
}

// Nothing moves: the pair's contact is kept from step to step, yet a layer switched on the
// object still ends and restarts it.
TEST_F(PhysicsTest, RestingPairStaysUntilALayerChanges) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    AddBox(zone, glm::vec3(2.0f), true);
    zone.AddComponent<ContactRecorder>("zone");
    GameObject& rock = Object("Rock", {0, 0, 0});
    AddSphere(rock, 0.5f);
    world.SetLayerCollision(0, 5, false);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"zone.TriggerEnter(Rock)"}));
    Step(3);
    EXPECT_EQ(TakeLog(), (Lines{"zone.TriggerStay(Rock)", "zone.TriggerStay(Rock)", "zone.TriggerStay(Rock)"}));
    rock.SetLayer(5);
    Step(2);
    EXPECT_EQ(TakeLog(), (Lines{"zone.TriggerExit(Rock)"}));
    rock.SetLayer(0);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"zone.TriggerEnter(Rock)"}));
}

// Triggers sense solids, never one another, whether or not a body moves them.
TEST_F(PhysicsTest, TriggersNeverReportEachOther) {
    GameObject& zone = Object("Zone", {0, 0, 0});
    AddBox(zone, glm::vec3(2.0f), true);
    zone.AddComponent<ContactRecorder>("zone");
    GameObject& loose = Object("Loose", {0, 0, 5});
    AddSphere(loose, 0.5f, true);
    GameObject& carried = Object("Carried", {0, 0, 5});
    carried.AddComponent<Rigidbody>().SetIsKinematic(true);
    AddSphere(Object("Part", {0, 0, 5}), 0.5f, true).transform().SetParent(&carried.transform(), true);
    Step();
    loose.transform().SetPosition({0, 0, 0});
    carried.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
