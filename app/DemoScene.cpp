/*
 * Fills a scene with a fixed showcase of the renderer: a curved road, gates, blocks, particle
 * bursts, animated figures, coins, scenery, a camera and a sun. DemoScene::Build makes the road
 * first, because the other builders place their objects by asking OnRoad for a distance ahead of
 * the runner and a sideways share of the road. The layout follows from constants and loop indices,
 * so it is the same on every run. Once built, scrolling, flashing and coin movement come from
 * DemoTicker components whose functions carry their own state.
 */
#include "DemoScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/WorldText.h"
#include "engine/spline/SplinePath.h"
#include "runner/CharacterAnimations.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Meshes;
using engine::MeshRenderer;
using engine::Scene;
using engine::Transform;
using engine::WorldText;

namespace {

// Runs a function with the frame's game time every frame: the demo's few moving parts.
class DemoTicker : public engine::Component {
public:
    // The function must not be empty, since Update calls it unchecked. Whatever it captures lives
    // as long as the component keeps it.
    explicit DemoTicker(std::function<void(float)> tick) : _tick(std::move(tick)) {}
    void Update() override { _tick(engine::Time::deltaTime()); }

private:
    std::function<void(float)> _tick;
};

// Given to every point of the road's spline. OnRoad uses half the sampled size, so side 1 is 3 m
// from the centre line.
constexpr float kRoadWidth = 6.0f;
// The road floats above the ground the scenery stands on.
constexpr float kGroundY = -1.0f;

// Makes a new material on each call. To share one between objects, callers keep the returned
// pointer and pass it on.
std::shared_ptr<Material> Lit(Color color, bool background = false) {
    auto m = Material::Create(color);
    m->background = background;
    return m;
}

// With a parent, position and scale are relative to it; groups therefore hang their parts on an
// unscaled node. Rotation is not set here, so callers that need one apply it to the returned
// object.
GameObject& Shape(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Material> material, const glm::vec3& position, const glm::vec3& scale,
                  Transform* parent = nullptr) {
    GameObject& o = scene.CreateGameObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// With `billboard` false the text keeps the orientation of its parent, as on the gates; the
// enemies' numbers and the coins' "+10" pass true.
WorldText& Label(Scene& scene, const std::string& text, const glm::vec3& position, float size, Color color,
                 bool billboard, Transform* parent = nullptr) {
    GameObject& o = scene.CreateGameObject("Label " + text, parent);
    o.transform().SetLocalPosition(position);
    auto& label = o.AddComponent<WorldText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.outlineWidth = 0.08f;
    label.billboard = billboard;
    return label;
}

// The road begins behind the runner so that the chase camera sees road under it.
constexpr float kRoadBehind = 12.0f;

// A place on the road: `along` metres ahead of the runner's start, `side` −1 (left edge) ..
// 1 (right edge).
struct RoadPlace {
    glm::vec3 position;
    // Turns +z along the road and +y to the road's up, so child offsets of an object with this
    // rotation read as right, up and forward on the road.
    glm::quat rotation;
};

// `side` is not clamped: values beyond 1 in either direction lie off the road at the same height,
// which the scenery relies on.
RoadPlace OnRoad(const engine::SplinePath& road, float along, float side) {
    // Distance 0 of the spline is the road's beginning, 12 m behind the runner, so `along` is
    // shifted before it is converted to the share of the path that Evaluate takes.
    const engine::SplineSample s = road.Evaluate(road.DistanceToPercent(along + kRoadBehind));
    // Right as the player sees it, with our axes (+x right, +z forward).
    const glm::vec3 right = glm::normalize(glm::cross(s.up, s.forward));
    // With up (0, 1, 0) and forward (0, 0, 1) the cross product is (1, 0, 0), so positive sides
    // lie to the right. Side 0.5 on a road of size 6 moves 1.5 m.
    return {s.position + right * (side * s.size * 0.5f), Transform::LookRotation(s.forward, s.up)};
}

// Each point holds a position, a width and an up direction. The straight lines between the points
// add up to about 133 m; the farthest scenery sits 117.5 m ahead of the runner, which is 129.5 m
// from the road's beginning. Check that distance before shortening the road.
engine::SplinePath BuildRoad(Scene& scene) {
    engine::SplinePath road({{{0, 0, -kRoadBehind}, kRoadWidth, {0, 1, 0}},
                             {{0, 0, 24}, kRoadWidth, {0, 1, 0}},
                             {{4, 0, 52}, kRoadWidth, {0, 1, 0}},
                             {{-3, 0, 82}, kRoadWidth, {0, 1, 0}},
                             {{2, 0, 120}, kRoadWidth, {0, 1, 0}}});

    auto surface = Material::Create({0.93f, 0.92f, 0.90f, 1.0f}, "Road");
    // Faint lane lines: two inner lines, the edges hide under the kerbs.
    surface->pattern = Material::Pattern::Stripes;
    surface->secondaryColor = {0.85f, 0.86f, 0.90f, 1.0f};
    // Three repeats across the 6 m width make lanes of 2 m. The zero keeps the other direction out
    // of the pattern, so the lines run unbroken along the road.
    surface->textureScale = {3.0f, 0.0f};
    surface->patternWidth = 0.05f;
    scene.CreateGameObject("Road").AddComponent<MeshRenderer>(Meshes::Road(road, {1.0f, 1.0f}), surface);
    scene.CreateGameObject("Road Edges")
        .AddComponent<MeshRenderer>(Meshes::RoadEdges(road, {}), Lit({0.44f, 0.47f, 0.58f, 1.0f}));

    // The ground far below the road, a muted tone that fog carries into the horizon.
    Shape(scene, "Ground", Meshes::Plane(), Lit({0.63f, 0.74f, 0.70f, 1.0f}, true), {0, kGroundY, 60}, {40, 1, 40});
    return road;
}

void BuildSpeedBand(Scene& scene, const engine::SplinePath& road) {
    auto band = Material::Create({0.16f, 0.74f, 0.90f, 1.0f}, "Speed Band");
    band->pattern = Material::Pattern::Stripes;
    band->secondaryColor = {0.80f, 0.96f, 1.0f, 1.0f};
    band->patternWidth = 0.35f;
    // The band's top face runs u along the road: stripes across it, scrolling forward.
    band->textureScale = {5.0f, 0.0f};
    band->unlit = true;
    // Side -0.45 is 1.35 m left of the centre, so the 2.2 m wide band covers 0.25 m to 2.45 m and
    // stays clear of the road's edge at 3 m. The 0.02 lift is half its height, which rests it on
    // the surface.
    const RoadPlace at = OnRoad(road, 7.0f, -0.45f);
    GameObject& o =
        Shape(scene, "Speed Band", Meshes::Box(), band, at.position + glm::vec3(0, 0.02f, 0), {2.2f, 0.04f, 4.5f});
    o.transform().SetRotation(at.rotation);
    // Holds the material by shared pointer and scrolls the material itself, so anything else using
    // it would scroll too. fmod keeps the sign of its first operand, so the offset stays between
    // -1 and 0 instead of growing and losing precision. At 1.5 per second it wraps every two
    // thirds of a second, unseen because the stripes repeat at each whole unit.
    o.AddComponent<DemoTicker>(
        [band](float dt) { band->textureOffset.x = std::fmod(band->textureOffset.x - dt * 1.5f, 1.0f); });
}

// The gate node carries place and rotation without scale, so the sizes of its parts are in metres.
// Both gates stand 1.5 m from the centre line with posts 1.42 m from their own middle, so the two
// inner posts nearly meet at the centre.
void BuildGate(Scene& scene, const engine::SplinePath& road, float side, const std::string& title, Color titleColor,
               const std::string& number, Color panelColor, Color postColor) {
    const RoadPlace at = OnRoad(road, 14.0f, side);
    GameObject& gate = scene.CreateGameObject("Gate " + title);
    gate.transform().SetPositionAndRotation(at.position, at.rotation);
    auto panel = Material::Create(panelColor, "Gate Panel " + title);
    // The panel colours that Build passes have alpha 0.82 and 0.85.
    panel->transparent = true;
    panel->unlit = true;
    Shape(scene, "Panel", Meshes::Box(), panel, {0, 1.7f, 0}, {2.7f, 2.1f, 0.1f}, &gate.transform());
    auto post = Lit(postColor);
    Shape(scene, "Left Post", Meshes::Cylinder(), post, {-1.42f, 1.4f, 0}, {0.2f, 1.4f, 0.2f}, &gate.transform());
    Shape(scene, "Right Post", Meshes::Cylinder(), post, {1.42f, 1.4f, 0}, {0.2f, 1.4f, 0.2f}, &gate.transform());
    // The runner comes from the -z side. The panel's face is at -0.05, so text at -0.12 stands
    // just in front of it and is not hidden.
    Label(scene, title, {0, 2.35f, -0.12f}, 0.55f, titleColor, false, &gate.transform());
    Label(scene, number, {0, 1.45f, -0.12f}, 1.25f, Color::White(), false, &gate.transform());
}

// Warm neutrals that darken as health rises, shared by every block so that a road of them
// stays one draw per shade.
struct BlockShades {
    std::shared_ptr<Material> light = Lit({0.96f, 0.80f, 0.60f, 1.0f});
    std::shared_ptr<Material> medium = Lit({0.84f, 0.66f, 0.46f, 1.0f});
    std::shared_ptr<Material> dark = Lit({0.70f, 0.52f, 0.36f, 1.0f});

    // A health on the limit takes the darker shade: 29 is light, 30 medium, 90 dark. A row
    // starting at 12 shows 12 and 24 light and 36 medium.
    const std::shared_ptr<Material>& For(int health) const { return health < 30 ? light : health < 90 ? medium : dark; }
};

// Sets one row of three blocks across the road, with one, two and three times firstHealth from
// left to right.
void BuildBlocks(Scene& scene, const engine::SplinePath& road, const BlockShades& shades, float along,
                 int firstHealth) {
    // 0.62 of the 3 m half width is 1.86 m. With blocks 1.6 m wide this leaves gaps of 0.26 m, and
    // the outer faces end at 2.66 m, still on the road.
    const float sides[] = {-0.62f, 0.0f, 0.62f};
    for (int i = 0; i < 3; ++i) {
        const RoadPlace at = OnRoad(road, along, sides[i]);
        const int health = firstHealth * (i + 1);
        GameObject& block = Shape(scene, "Block", Meshes::Box(), shades.For(health),
                                  at.position + glm::vec3(0, 0.8f, 0), glm::vec3(1.6f));
        block.transform().SetRotation(at.rotation);
        GameObject& face = scene.CreateGameObject("Health");
        face.transform().SetParent(&block.transform(), false);
        // In the block's own units, which are 1.6 m: -0.52 is 0.83 m from its centre, just in
        // front of the face at 0.8 m.
        face.transform().SetLocalPosition({0, 0, -0.52f});
        // Cancels the block's scale of 1.6, so that fontSize means the same as on unscaled labels.
        face.transform().SetLocalScale(glm::vec3(1.0f / 1.6f));
        auto& number = face.AddComponent<WorldText>();
        number.text = std::to_string(health);
        number.fontSize = 0.85f;
        number.outlineWidth = 0.08f;
        number.billboard = false;
    }
}

// Sets what both bursts share and returns the system, so that the caller can fill in speed,
// lifetime, size and colour.
engine::ParticleSystem& Burst(Scene& scene, const std::string& name, const glm::vec3& position, int count) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetPosition(position);
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.looping = true;
    // The burst at time 0 repeats with each loop, every 1.5 s. The longest lifetime set below is
    // 1.2 s, so one burst has faded before the next starts.
    p.duration = 1.5f;
    p.bursts = {{0.0f, count}};
    p.shape = {engine::ParticleSystem::ShapeKind::Cone, 40.0f, 0.6f};
    p.endSizeScale = 0.4f;
    return p;
}

// The debris starts at 33.2 m, which is the front face of the block row centred at 34 m, and at
// 1.7 m height, just above the blocks' tops at 1.6 m. Moving that row in Build means moving the
// debris as well.
void BuildBursts(Scene& scene, const engine::SplinePath& road) {
    // Debris of a breaking block, big enough to read at the far end of the framing.
    engine::ParticleSystem& debris =
        Burst(scene, "Block Debris", OnRoad(road, 33.2f, 0.0f).position + glm::vec3(0, 1.7f, 0), 40);
    debris.startSpeed = {4.0f, 7.0f};
    debris.startLifetime = {0.8f, 1.2f};
    debris.startSize = {0.35f, 0.6f};
    debris.startColor = {1.0f, 0.82f, 0.55f, 1.0f};
    // Keys are pairs of value and time, the time being a share of the particle's life. Alpha stays
    // at 1 until 0.6 and then falls to 0, so a particle living 1 s fades over its last 0.4 s.
    debris.colorOverLifetime = engine::Gradient({{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}, {{0.85f, 0.55f, 0.35f, 1.0f}, 1.0f}},
                                                {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    debris.gravityModifier = 0.8f;

    // A money blast over the coins.
    engine::ParticleSystem& money =
        Burst(scene, "Money Blast", OnRoad(road, 8.0f, 0.5f).position + glm::vec3(0, 0.8f, 0), 24);
    money.startSpeed = {2.5f, 4.5f};
    money.startLifetime = {0.6f, 1.0f};
    money.startSize = {0.16f, 0.3f};
    money.startColor = {1.0f, 0.84f, 0.2f, 1.0f};
    money.colorOverLifetime =
        engine::Gradient({{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    money.gravityModifier = 0.6f;
}

// Both enemies share one animation controller and two materials; the limbs use the head's darker
// tone.
void BuildEnemies(Scene& scene, const engine::SplinePath& road) {
    const auto controller = CharacterAnimations::Enemy();
    auto body = Lit({0.38f, 0.16f, 0.58f, 1.0f});
    auto head = Lit({0.30f, 0.12f, 0.46f, 1.0f});
    const float sides[] = {-0.5f, 0.45f};
    for (int i = 0; i < 2; ++i) {
        const RoadPlace at = OnRoad(road, 44.0f + 5.0f * static_cast<float>(i), sides[i]);
        GameObject& enemy = scene.CreateGameObject("Enemy");
        // The half turn is multiplied on the right, so it happens about the road's own up axis and
        // the enemy faces the runner even where the road bends.
        enemy.transform().SetPositionAndRotation(at.position, at.rotation * Transform::EulerToQuat({0, 180, 0}));
        auto& shadow = enemy.AddComponent<engine::BlobShadow>();
        shadow.size = {1.3f, 1.3f};
        GameObject& model = scene.CreateGameObject("Model", &enemy.transform());
        GameObject& torso =
            Shape(scene, "Body", Meshes::Capsule(), body, {0, 1.05f, 0}, {0.9f, 0.55f, 0.7f}, &model.transform());
        Shape(scene, "Head", Meshes::Sphere(), head, {0, 2.0f, 0}, glm::vec3(0.62f), &model.transform());
        for (const float x : {-1.0f, 1.0f}) {
            // The joint sits at the hip and its mesh hangs below it, so turning the joint swings
            // the whole limb. Arms are built the same way from the shoulder. Left is the enemy's
            // own left, which the player sees on the right.
            GameObject& leg = scene.CreateGameObject(x < 0 ? "LeftLeg" : "RightLeg", &model.transform());
            leg.transform().SetLocalPosition({0.22f * x, 0.6f, 0});
            Shape(scene, "Mesh", Meshes::Capsule(), head, {0, -0.3f, 0}, {0.26f, 0.3f, 0.26f}, &leg.transform());
            GameObject& arm = scene.CreateGameObject(x < 0 ? "LeftArm" : "RightArm", &model.transform());
            arm.transform().SetLocalPosition({0.5f * x, 1.45f, 0});
            Shape(scene, "Mesh", Meshes::Capsule(), head, {0, -0.3f, 0}, {0.2f, 0.3f, 0.2f}, &arm.transform());
        }
        // Shows 8 and 14. It hangs on the enemy and not on the model, so movement of the model
        // node does not carry the number along.
        Label(scene, std::to_string(8 + 6 * i), {0, 2.85f, 0}, 0.7f, Color::White(), true, &enemy.transform());
        auto& animator = enemy.AddComponent<engine::Animator>(controller);
        animator.SetTrigger(i == 0 ? "RightStrafe" : "LeftStrafe");
        if (i == 0) {
            // A hit flash to white now and then, as projectiles would give it.
            engine::Ref<MeshRenderer> flashed(torso.GetComponent<MeshRenderer>());
            // Shared so that the function has a clock it can change: values captured by a plain
            // lambda are const, and a copy of the function still counts on the same clock.
            auto clock = std::make_shared<float>(0.0f);
            enemy.AddComponent<DemoTicker>([flashed, clock](float dt) {
                *clock = std::fmod(*clock + dt, 0.5f);
                // The handle is asked every frame because the body may be gone while the ticker
                // still runs.
                if (MeshRenderer* r = flashed.get()) {
                    if (*clock < 0.1f) {
                        // White for the first 0.1 s of every 0.5 s. An override is used because
                        // the body material is shared, and changing that would flash both enemies.
                        r->SetColorOverride(Color::White());
                    } else {
                        r->ClearColorOverride();
                    }
                }
            });
        }
    }
}

void BuildCoins(Scene& scene, const engine::SplinePath& road) {
    auto gold = Lit({1.0f, 0.80f, 0.16f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        // Coins at 5, 6.6, 8.2 and 9.8 m, all 1.5 m right of the centre.
        const RoadPlace at = OnRoad(road, 5.0f + 1.6f * static_cast<float>(i), 0.5f);
        GameObject& coin =
            Shape(scene, "Coin", Meshes::Cylinder(), gold, at.position + glm::vec3(0, 0.8f, 0), {0.6f, 0.06f, 0.6f});
        const float phase = static_cast<float>(i) * 0.7f;
        // Each coin starts 0.7 s further into the motion than the one before, so the row moves
        // like a wave.
        auto time = std::make_shared<float>(phase);
        // Taken once after placing. The ticker sets the height from this point rather than adding
        // to the current one, so the coin cannot drift.
        const glm::vec3 base = coin.transform().position();
        engine::Ref<GameObject> self(coin);
        coin.AddComponent<DemoTicker>([self, time, base](float dt) {
            *time += dt;
            if (GameObject* o = self.get()) {
                o->transform().SetPosition(base + glm::vec3(0, 0.15f * std::sin(*time * 3.0f), 0));
                // The 90 degrees stand the flat cylinder on its edge, and 120 degrees per second
                // make a full turn every 3 s. This replaces the rotation as a whole, so the coins
                // do not follow the road's direction.
                o->transform().SetLocalEulerAngles({90.0f, *time * 120.0f, 0.0f});
            }
        });
    }
    const RoadPlace at = OnRoad(road, 7.4f, 0.5f);
    Label(scene, "+10", at.position + glm::vec3(0, 2.0f, 0), 0.8f, {1.0f, 0.86f, 0.2f, 1.0f}, true);
}

// The figure stays at the road's start: nothing here moves it along the road, only its animation
// is set running.
void BuildRunner(Scene& scene, const engine::SplinePath& road) {
    const RoadPlace at = OnRoad(road, 0.0f, 0.0f);
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.transform().SetPositionAndRotation(at.position, at.rotation);
    auto& shadow = runner.AddComponent<engine::BlobShadow>();
    shadow.size = {1.1f, 1.1f};

    auto suit = Lit({0.20f, 0.55f, 0.96f, 1.0f});
    auto limbs = Lit({0.14f, 0.34f, 0.72f, 1.0f});
    auto skin = Lit({1.0f, 0.83f, 0.68f, 1.0f});
    Transform& model = scene.CreateGameObject("Model", &runner.transform()).transform();
    Shape(scene, "Body", Meshes::Capsule(), suit, {0, 1.05f, 0}, {0.72f, 0.45f, 0.55f}, &model);
    Shape(scene, "Head", Meshes::Sphere(), skin, {0, 1.78f, 0}, glm::vec3(0.52f), &model);
    // Makes a joint at the pivot and hangs the capsule below it by size.y, so the limb turns about
    // its upper end. It returns the joint so that more can be attached to it.
    auto limb = [&](const std::string& name, const glm::vec3& pivot, const glm::vec3& size) -> Transform& {
        Transform& joint = scene.CreateGameObject(name, &model).transform();
        joint.SetLocalPosition(pivot);
        Shape(scene, "Mesh", Meshes::Capsule(), limbs, {0, -size.y, 0}, size, &joint);
        return joint;
    };
    limb("LeftLeg", {-0.18f, 0.62f, 0}, {0.22f, 0.3f, 0.22f});
    limb("RightLeg", {0.18f, 0.62f, 0}, {0.22f, 0.3f, 0.22f});
    limb("LeftArm", {-0.44f, 1.38f, 0}, {0.17f, 0.27f, 0.17f});
    Transform& gunArm = limb("RightArm", {0.44f, 1.38f, 0}, {0.17f, 0.27f, 0.17f});
    // A child of the arm's joint, so the gun follows the arm's swing. It sits near the lower end
    // of the arm and reaches forward.
    Shape(scene, "Gun", Meshes::Box(), Lit({0.22f, 0.22f, 0.27f, 1.0f}), {0, -0.5f, 0.22f}, {0.16f, 0.18f, 0.62f},
          &gunArm);

    auto& animator = runner.AddComponent<engine::Animator>(CharacterAnimations::Runner());
    animator.SetBool("IsMoving", true);
}

// Everything here stands beside the road on the lower ground. Meshes and materials are made once
// and reused, so more objects do not mean more materials.
void BuildScenery(Scene& scene, const engine::SplinePath& road, int extraBoxes) {
    const std::shared_ptr<const Mesh> shapes[] = {Meshes::Cone(), Meshes::Box(), Meshes::Sphere()};
    const std::shared_ptr<Material> tones[] = {Lit({0.60f, 0.67f, 0.80f, 1.0f}, true),
                                               Lit({0.74f, 0.69f, 0.80f, 1.0f}, true),
                                               Lit({0.64f, 0.77f, 0.73f, 1.0f}, true)};
    for (int i = 0; i < 36; ++i) {
        const float along = 2.0f + 3.3f * static_cast<float>(i);
        // Even indices go left and odd ones right. The size of the value runs from 2.1 to 3.0, so
        // objects stand 6.3 m to 9 m from the centre, well outside the edge at 3 m.
        const float side =
            (i % 2 == 0 ? -1.0f : 1.0f) * (2.1f + 0.9f * std::abs(std::sin(static_cast<float>(i) * 1.7f)));
        const RoadPlace at = OnRoad(road, along, side);
        const float size = 1.2f + 0.8f * std::abs(std::cos(static_cast<float>(i) * 2.3f));
        const int kind = i % 3;
        const glm::vec3 scale = kind == 0 ? glm::vec3(size, size * 1.8f, size) : glm::vec3(size);
        // Places sit at road height, so the centre is raised by half the object's height and
        // lowered to the ground. A cone 2.16 m high has its centre at 1.08 - 1 = 0.08 m and its
        // base at -1.
        Shape(scene, "Scenery", shapes[kind], tones[kind], at.position + glm::vec3(0, scale.y * 0.5f + kGroundY, 0),
              scale)
            .transform()
            .SetRotation(at.rotation * Transform::EulerToQuat({0, static_cast<float>(i) * 37.0f, 0}));
    }

    // Crates in stacks of four on both sides, all one mesh and two materials.
    const std::shared_ptr<Material> crates[] = {Lit({0.80f, 0.72f, 0.62f, 1.0f}, true),
                                                Lit({0.70f, 0.64f, 0.58f, 1.0f}, true)};
    // With zero or a negative count the loop does not run. Every eight crates fill one row, a
    // stack on the left and one on the right. Crate 9 is in stack 2, so it stands in row 1 at 2.3
    // m on the left, second from the bottom.
    for (int i = 0; i < extraBoxes; ++i) {
        const int stack = i / 4;
        const float along = 1.0f + 1.3f * static_cast<float>(stack / 2);
        const float side = stack % 2 == 0 ? -1.35f : 1.35f;
        // Keeps large counts on the road. Row 84, which starts with crate 672, would lie at 110.2
        // m and comes back to 0.2 m, among the first rows.
        const RoadPlace at = OnRoad(road, std::fmod(along, 110.0f), side);
        const glm::vec3 lift(0, kGroundY + 0.425f + 0.85f * static_cast<float>(i % 4), 0);
        Shape(scene, "Crate", Meshes::Box(), crates[i % 2], at.position + lift, glm::vec3(0.85f))
            .transform()
            .SetRotation(at.rotation);
    }
}

void BuildCameraAndLight(Scene& scene, const engine::SplinePath& road) {
    // The runner framing: behind and above the character, looking down at a point above it.
    const RoadPlace at = OnRoad(road, 0.0f, 0.0f);
    const float distance = 9.0f, height = 2.8f, tilt = 24.0f;
    const glm::vec3 lookAt = at.position + glm::vec3(0, height, 0);
    const glm::quat framing = at.rotation * Transform::EulerToQuat({tilt, 0, 0});
    GameObject& o = scene.CreateGameObject("Main Camera");
    // Steps 9 m back along the tilted view direction: about 8.2 m behind the runner and 3.7 m
    // above the point looked at, so 6.5 m above the road. That is within the 12 m of road behind
    // the start; a greater distance needs a greater kRoadBehind.
    o.transform().SetPosition(lookAt - framing * glm::vec3(0, 0, distance));
    o.transform().LookAt(lookAt);
    auto& camera = o.AddComponent<engine::Camera>();
    // Measured against this framing, the gates, about 23 m from the camera, lie before the fog
    // starts, and the road's far end lies beyond the distance where it is complete.
    camera.fogStartDistance = 30.0f;
    camera.fogEndDistance = 105.0f;

    GameObject& sun = scene.CreateGameObject("Sun");
    // Points the sun's forward axis down, slightly left and ahead along the road, away from the
    // camera.
    sun.transform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(-0.35f, -1.0f, 0.5f))));
    sun.AddComponent<engine::Light>();
}

}  // namespace

void DemoScene::Build(Scene& scene, const Settings& settings) {
    engine::RenderRegistry::Of(scene);
    // Must come before the builders below, which all place by it. No ticker captures it, so it may
    // go when Build returns.
    const engine::SplinePath road = BuildRoad(scene);
    BuildSpeedBand(scene, road);
    BuildGate(scene, road, -0.5f, "POWER", {1.0f, 0.93f, 0.86f, 1.0f}, "+10", {1.0f, 0.36f, 0.14f, 0.82f},
              {0.86f, 0.28f, 0.10f, 1.0f});
    BuildGate(scene, road, 0.5f, "RATE", {0.45f, 0.95f, 0.45f, 1.0f}, "-5", {0.34f, 0.22f, 0.24f, 0.85f},
              {0.20f, 0.62f, 0.26f, 1.0f});
    BuildCoins(scene, road);
    // One set for all three rows. Each BlockShades creates its own three materials, so a set per
    // row would undo the sharing.
    const BlockShades shades;
    BuildBlocks(scene, road, shades, 34.0f, 12);
    BuildBursts(scene, road);
    BuildEnemies(scene, road);
    // Healths 40, 80 and 120 here and 60, 120 and 180 in the next row, so medium and dark both
    // appear.
    BuildBlocks(scene, road, shades, 66.0f, 40);
    BuildBlocks(scene, road, shades, 70.0f, 60);
    BuildRunner(scene, road);
    BuildScenery(scene, road, settings.extraBoxes);
    BuildCameraAndLight(scene, road);
}
