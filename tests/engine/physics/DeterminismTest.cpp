/*
 * Runs one physics scene twice in the same process and requires equal contact logs, order
 * included. Each run resets the clock and the shared log, builds its own scene, steps it for 240
 * frames and takes the log away, so the second run starts like the first. The checks for named
 * contacts keep two empty logs from passing as equal.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;
using namespace physics_test;

namespace {

// Crates tumble through a trigger onto a floor and into each other while a controller walks
// through them; the log of every contact hook is the fingerprint of the run.
std::vector<std::string> RunScenario() {
    Time::Reset();
    ContactLog().clear();
    Scene scene;
    scene.MakeActive();
    scene.AddSystem<PhysicsWorld>();
    auto make = [&](const std::string& name, const glm::vec3& position) -> GameObject& {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<ContactRecorder>(name);
        return object;
    };
    make("Floor", {0, -0.5f, 0}).AddComponent<BoxCollider>().SetSize({20, 1, 20});
    auto& zone = make("Zone", {0, 1.5f, 0}).AddComponent<BoxCollider>();
    zone.SetSize({6, 1, 6});
    zone.SetIsTrigger(true);
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        // Staggered starts and turns make the crates land at different times and angles: crate 0
        // starts level at (-0.8, 3, 0), crate 5 at (0.7, 8.5, 1) turned by 50 and 125 degrees.
        GameObject& crate = make("Crate" + std::to_string(i), {0.3f * f - 0.8f, 3.0f + 1.1f * f, 0.2f * f});
        crate.transform().SetEulerAngles({10.0f * f, 25.0f * f, 0});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
    }
    GameObject& hero = make("Hero", {0, 0, -6});
    auto& controller = hero.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    for (int frame = 0; frame < 240; ++frame) {
        // Unhindered, 0.05 a frame over 240 frames carries the controller 12 units, from z = -6 to
        // 6, right through the zone. The downward part applies only while it is off the ground.
        controller.Move({0, controller.isGrounded() ? 0.0f : -0.05f, 0.05f});
        scene.Step(1.0f / 60.0f);
    }
    std::vector<std::string> log;
    // The swap also leaves the shared log empty.
    log.swap(ContactLog());
    return log;
}

TEST(PhysicsDeterminismTest, SameInputsGiveTheSameContactsInTheSameOrder) {
    const std::vector<std::string> first = RunScenario();
    const std::vector<std::string> second = RunScenario();
    EXPECT_EQ(first, second);
    auto heard = [&](const std::string& line) { return std::find(first.begin(), first.end(), line) != first.end(); };
    EXPECT_TRUE(heard("Floor.CollisionEnter(Crate0)"));
    EXPECT_TRUE(heard("Zone.TriggerEnter(Crate5)"));
    EXPECT_TRUE(heard("Zone.TriggerEnter(Hero)"));
}

}  // namespace
