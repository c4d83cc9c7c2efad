/*
 * Checks type lookup, creation by name and field collection against a small class family. The
 * family is registered once for the suite in the shared registry, and the lookup and creation
 * tests read it from there. The field test instead builds a scene and relies on the field list
 * that Holder describes itself. Expected lists are compared with their order, so the order of
 * registration and of field description matters.
 */
#include "utilities/ReflectionUtilities.h"

#include "engine/core/Scene.h"
#include "engine/reflect/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A small family registered once in the shared registry, as the game registers its own.
struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
};
struct Square : Shape {
    explicit Square(int size) : size(size) {}
    int Corners() const override { return 4; }
    int size;
};
struct Triangle : Shape {
    explicit Triangle(int) {}
    int Corners() const override { return 3; }
};
struct Sticker {
    virtual ~Sticker() = default;
};
// Registered with Square as its base and never with Sticker, so it is found below Shape through
// two steps: SquareSticker to Square to Shape.
struct SquareSticker : Square, Sticker {
    explicit SquareSticker(int size) : Square(size) {}
};

struct Skill : engine::Component {};
struct FireSkill : Skill {};
struct Holder : engine::Component {
    engine::Ref<FireSkill> fire;
    engine::Ref<Skill> anySkill;  // declared as the base itself: not "derived from" it
    engine::Ref<engine::GameObject> object;
    // Left unset by the test, to show that an empty reference still takes a place in the result.
    engine::Ref<FireSkill> missing;
    static void Describe(engine::TypeDescriptor<Holder>& d) {
        d.Field("fire", &Holder::fire);
        d.Field("anySkill", &Holder::anySkill);
        d.Field("object", &Holder::object);
        d.Field("missing", &Holder::missing);
    }
};

class ReflectionUtilitiesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The order of these calls is the order the
    // lookup test expects, so moving a line changes its lists.
    static void SetUpTestSuite() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Shared();
        registry.Register<Square, Shape, int>("Square");
        registry.Register<Triangle, Shape, int>("Triangle");
        registry.Register<SquareSticker, Square, int>("SquareSticker");
        registry.Register<Skill, engine::Component>("Skill");
        registry.Register<FireSkill, Skill>("FireSkill");
    }
};

// Turns the descriptors into names, so that a failed comparison prints readable text instead of
// pointers.
std::vector<std::string> Names(const std::vector<const engine::RegisteredType*>& types) {
    std::vector<std::string> names;
    for (const auto* type : types) names.push_back(type->Name());
    return names;
}

TEST_F(ReflectionUtilitiesTest, DerivedClassesComeInRegistrationOrder) {
    EXPECT_EQ(Names(ReflectionUtilities::FindDerivedTypes(typeid(Shape))),
              (std::vector<std::string>{"Square", "Triangle", "SquareSticker"}));
    EXPECT_EQ(Names(ReflectionUtilities::FindDerivedTypes(typeid(Square))), std::vector<std::string>{"SquareSticker"});
    // A class below two of the given bases is listed for each.
    EXPECT_EQ(Names(ReflectionUtilities::GetInheritedClassTypes({typeid(Shape), typeid(Square)})),
              (std::vector<std::string>{"Square", "Triangle", "SquareSticker", "SquareSticker"}));
}

TEST_F(ReflectionUtilitiesTest, InstancesAreMadeFromTheNameContentGives) {
    auto square = ReflectionUtilities::CreateInstanceFromTypeName<Shape>("SquareSticker", 3);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->Corners(), 4);
    // The cast to a reference throws if the object is not a Square, and the size of 3 shows that
    // the constructor argument was passed on.
    EXPECT_EQ(dynamic_cast<Square&>(*square).size, 3);
    EXPECT_FALSE(ReflectionUtilities::CreateInstanceFromTypeName<Shape>("", 3));
    // Installed after the call with the empty name, so the single error counted below comes from
    // the unknown name "Circle".
    engine::testing::LogCapture log;
    EXPECT_FALSE(ReflectionUtilities::CreateInstanceFromTypeName<Shape>("Circle", 3));
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
}

TEST_F(ReflectionUtilitiesTest, FieldsPointingAtDerivedClassesAreCollectedInDeclarationOrder) {
    engine::Scene scene;
    engine::GameObject& skills = scene.CreateGameObject("Skills");
    FireSkill& fire = skills.AddComponent<FireSkill>();
    Holder& holder = scene.CreateGameObject("Holder").AddComponent<Holder>();
    holder.fire.Reset(&fire);
    holder.anySkill.Reset(&fire);
    holder.object.Reset(&skills);
    // Of the four fields two are returned: fire with its target and missing as null. The field
    // anySkill is left out although it points at the same FireSkill, since the declared type
    // decides, and object is no Skill at all.
    EXPECT_EQ(ReflectionUtilities::GetAllPublicFieldsWithBase<Skill>(holder), (std::vector<Skill*>{&fire, nullptr}));
}

}  // namespace
