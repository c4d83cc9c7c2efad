/*
 * Checks what a type's Describe function makes available at run time: its fields in order, their
 * kinds, their markers, and access to an object through them. The sample types each bring one
 * difficulty, such as a nested enumeration, a type that contains itself, a base class at an
 * offset, or a property behind a getter and setter. Tests fetch the shared description with
 * TypeInfoOf, pick a field by name or index, and hand it a pointer to an object. Compound fields
 * go one step further, through a kind object that works on the address of the member.
 */
#include "engine/reflect/TypeDescriptor.h"

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/ListKind.h"
#include "engine/reflect/ObjectKind.h"
#include "engine/reflect/OptionalKind.h"
#include "engine/reflect/ReferenceKind.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

enum class Tier { None = 0, Common = 1, Rare = 2 };
void DescribeEnum(engine::EnumDescriptor<Tier>& d) {
    d.Value("None", Tier::None).Value("Common", Tier::Common).Value("Rare", Tier::Rare);
}

// Serves as the target of a Ref, so the tests can tell a reference to a component from one to a
// GameObject.
class Marker : public engine::Component {};

// An enumeration nested in its owner registers through a friend, found by argument lookup.
class Follower {
public:
    // The base type is a signed short and one value is negative, so names must map to numbers
    // below zero too.
    enum class MoveDirection : short { Forward = 1, Backward = -1 };
    friend void DescribeEnum(engine::EnumDescriptor<MoveDirection>& d) {
        d.Value("Forward", MoveDirection::Forward).Value("Backward", MoveDirection::Backward);
    }

    MoveDirection direction = MoveDirection::Forward;
    static void Describe(engine::TypeDescriptor<Follower>& d) { d.Field("direction", &Follower::direction); }
};

struct Point {
    float x = 0;
    float y = 0;
    static void Describe(engine::TypeDescriptor<Point>& d) {
        d.Field("x", &Point::x);
        d.Field("y", &Point::y);
    }
};

// Holds itself through a list, as a template node holds its children.
struct Tree {
    std::string name;
    std::vector<Tree> children;
    static void Describe(engine::TypeDescriptor<Tree>& d) {
        d.Field("name", &Tree::name);
        // The element type is the type being described at this moment. Its description must
        // therefore be looked up later, on use, or building Tree would need a finished Tree.
        d.Field("children", &Tree::children);
    }
};

// Holds a member of each stored kind the tests look at. The order in Describe is the order the
// expected table in FieldsKeepDeclarationOrderAndKinds relies on, so a new field needs a row there
// at the same place.
struct Everything {
    bool b = false;
    int i = 0;
    std::int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Tier tier = Tier::None;
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    // The glm constructor takes w first by default, which makes this the identity rotation.
    glm::quat q{1, 0, 0, 0};
    engine::Color color;
    std::vector<int> ints;
    std::vector<Point> points;
    std::optional<Point> maybe;
    Point point;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Marker> marker;
    static void Describe(engine::TypeDescriptor<Everything>& d) {
        d.Field("b", &Everything::b);
        d.Field("i", &Everything::i);
        d.Field("l", &Everything::l);
        d.Field("f", &Everything::f);
        d.Field("d", &Everything::d);
        d.Field("s", &Everything::s);
        d.Field("tier", &Everything::tier);
        d.Field("v2", &Everything::v2);
        d.Field("v3", &Everything::v3);
        d.Field("v4", &Everything::v4);
        d.Field("q", &Everything::q);
        d.Field("color", &Everything::color);
        d.Field("ints", &Everything::ints);
        d.Field("points", &Everything::points);
        d.Field("maybe", &Everything::maybe);
        d.Field("point", &Everything::point);
        d.Field("object", &Everything::object);
        d.Field("marker", &Everything::marker);
    }
};

struct Base {
    int baseValue = 1;
    static void Describe(engine::TypeDescriptor<Base>& d) { d.Field("baseValue", &Base::baseValue).Category("Base"); }
};

// Only the derived class has a vtable, so its base part does not start at its own address.
struct Derived : Base {
    // Gives Derived the vtable that Base lacks. Without it baseValue would normally sit at the
    // start of the object, and the base fields would read correctly even with no pointer
    // adjustment.
    virtual ~Derived() = default;
    int ownValue = 2;
    static void Describe(engine::TypeDescriptor<Derived>& d) {
        // Brings in the fields of Base ahead of ownValue; the tests count on baseValue at index 0
        // and ownValue at index 1.
        d.Base<Base>();
        // Each call sets a marker on the field and returns something to chain on. The tests read
        // them back through Markers, except that KeyPrefix also shows in RemoteKey.
        d.Field("ownValue", &Derived::ownValue).Required().NotBound().KeyPrefix().Range(0, 10).Category("Own");
    }
};

// Level is registered as a property, so access goes through GetLevel and SetLevel instead of the
// member's address, and Press is registered as an action to invoke.
struct Options {
    int level = 3;
    int presses = 0;
    engine::FieldChangedEvent Changed;
    int GetLevel() const { return level; }
    // Raises the event on each call, even if the value stays the same. The name passed on is the
    // one the property is registered under, not the member's name.
    void SetLevel(int value) {
        level = value;
        Changed.Raise("Level");
    }
    void Press() { ++presses; }
    static void Describe(engine::TypeDescriptor<Options>& d) {
        d.Property("Level", &Options::GetLevel, &Options::SetLevel).Category("Level");
        d.Action("Press", &Options::Press).Category("Main Controls");
        d.ChangedEvent(&Options::Changed);
    }
};

TEST(TypeDescriptorTest, FieldsKeepDeclarationOrderAndKinds) {
    using engine::FieldKind;
    const auto& fields = engine::TypeInfoOf<Everything>().Fields();
    const std::vector<std::pair<std::string, FieldKind>> expected = {
        {"b", FieldKind::Bool},       {"i", FieldKind::Int},        {"l", FieldKind::Int64},
        {"f", FieldKind::Float},      {"d", FieldKind::Double},     {"s", FieldKind::Text},
        {"tier", FieldKind::Enum},    {"v2", FieldKind::Vec2},      {"v3", FieldKind::Vec3},
        {"v4", FieldKind::Vec4},      {"q", FieldKind::Quat},       {"color", FieldKind::Color},
        {"ints", FieldKind::List},    {"points", FieldKind::List},  {"maybe", FieldKind::Optional},
        {"point", FieldKind::Object}, {"object", FieldKind::Reference}, {"marker", FieldKind::Reference},
    };
    // An ASSERT, because the loop below indexes fields by the length of expected.
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fields[i].Name(), expected[i].first);
        EXPECT_EQ(fields[i].Kind(), expected[i].second) << expected[i].first;
        EXPECT_TRUE(fields[i].IsStored());
    }
    // The description is built once and shared, so its address identifies the type;
    // SelfNestingTypesBuildLazily compares addresses on that ground.
    EXPECT_EQ(&engine::TypeInfoOf<Everything>(), &engine::TypeInfoOf<Everything>());
}

TEST(TypeDescriptorTest, CompoundKindsReachTheirParts) {
    const auto& info = engine::TypeInfoOf<Everything>();
    Everything e;
    e.points = {{1, 2}, {3, 4}};

    const auto& points = info.Find("points")->Type().As<engine::ListKind>();
    EXPECT_EQ(points.Element().Kind(), engine::FieldKind::Object);
    // Address gives the member inside e as a void pointer. The kind object knows the real vector
    // type and does the work on it, so the caller needs a cast just for the elements.
    void* list = info.Find("points")->Address(&e);
    EXPECT_EQ(points.Size(list), 2u);
    EXPECT_EQ(static_cast<Point*>(points.At(list, 1))->x, 3);
    // Growing may move the elements, so pointers from At must not be kept across it. The list
    // pointer stays good, since it points at the vector itself. The added element is a default
    // Point.
    points.Resize(list, 3);
    EXPECT_EQ(e.points[2].x, 0);

    const auto& maybe = info.Find("maybe")->Type().As<engine::OptionalKind>();
    void* optional = info.Find("maybe")->Address(&e);
    // An empty optional has no value to point at, hence null. Emplace creates one in place and
    // returns its address, so the write of 7 lands in e.maybe.
    EXPECT_EQ(maybe.Value(optional), nullptr);
    static_cast<Point*>(maybe.Emplace(optional))->y = 7;
    ASSERT_TRUE(e.maybe.has_value());
    EXPECT_EQ(e.maybe->y, 7);

    const auto& tier = info.Find("tier")->Type().As<engine::EnumKind>();
    EXPECT_EQ(tier.Enum().NameList(), "None, Common, Rare");

    const auto& marker = info.Find("marker")->Type().As<engine::ReferenceKind>();
    EXPECT_FALSE(marker.TargetsGameObject());
    // The bare class name is expected, without the namespace around it.
    EXPECT_EQ(marker.TargetName(), "Marker");
    EXPECT_TRUE(info.Find("object")->Type().As<engine::ReferenceKind>().TargetsGameObject());
}

TEST(TypeDescriptorTest, NestedEnumerationsRegisterThroughAFriend) {
    const engine::FieldInfo& direction = *engine::TypeInfoOf<Follower>().Find("direction");
    Follower follower;
    EXPECT_EQ(direction.Get(&follower), engine::FieldValue(std::string("Forward")));
    // Both forms work on the same field: the name "Backward" stores -1, and the number 1 then
    // selects Forward.
    EXPECT_TRUE(direction.Set(&follower, std::string("Backward")));
    EXPECT_EQ(follower.direction, Follower::MoveDirection::Backward);
    EXPECT_TRUE(direction.Set(&follower, 1));
    EXPECT_EQ(follower.direction, Follower::MoveDirection::Forward);
}

TEST(TypeDescriptorTest, SelfNestingTypesBuildLazily) {
    const auto& children = engine::TypeInfoOf<Tree>().Find("children")->Type().As<engine::ListKind>();
    // Following the list to its element and on to the object type must end at the same description
    // it started from, not at a second copy.
    EXPECT_EQ(&children.Element().As<engine::ObjectKind>().Type(), &engine::TypeInfoOf<Tree>());
}

TEST(TypeDescriptorTest, BaseFieldsComeFirstAndReachTheBasePart) {
    const auto& fields = engine::TypeInfoOf<Derived>().Fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Name(), "baseValue");
    EXPECT_EQ(fields[0].Markers().category, "Base");
    Derived object;
    // The pointer passed in is that of the Derived object. The field has to shift it to the Base
    // part first, or it would read bytes of the vtable pointer instead of 1.
    EXPECT_EQ(fields[0].Get(&object), engine::FieldValue(1));
    EXPECT_TRUE(fields[0].Set(&object, 5));
    EXPECT_EQ(object.baseValue, 5);

    const auto& own = fields[1].Markers();
    EXPECT_TRUE(own.required);
    EXPECT_TRUE(own.notBound);
    EXPECT_TRUE(own.keyPrefix);
    ASSERT_TRUE(own.range.has_value());
    EXPECT_EQ(own.range->max, 10);
    EXPECT_EQ(own.category, "Own");
}

TEST(TypeDescriptorTest, PropertiesAndActionsForThePanel) {
    const auto& info = engine::TypeInfoOf<Options>();
    Options options;
    std::vector<std::string> changed;
    // The event belongs to the object, not to the description, so it is fetched for this one
    // instance. The listener records the name of each change.
    info.ChangedEvent(&options)->Subscribe([&](const std::string& name) { changed.push_back(name); });

    const engine::FieldInfo& level = *info.Find("Level");
    EXPECT_FALSE(level.IsStored());
    EXPECT_EQ(level.Kind(), engine::FieldKind::Int);
    EXPECT_EQ(level.Get(&options), engine::FieldValue(3));
    EXPECT_TRUE(level.Set(&options, 12));
    EXPECT_EQ(options.level, 12);
    // A text does not convert to int, and the refusal must come before SetLevel runs. That is why
    // changed holds one entry, from the write of 12.
    EXPECT_FALSE(level.Set(&options, std::string("twelve")));
    EXPECT_EQ(changed, std::vector<std::string>{"Level"});

    const engine::FieldInfo& press = *info.Find("Press");
    EXPECT_EQ(press.Kind(), engine::FieldKind::Action);
    EXPECT_EQ(press.Markers().category, "Main Controls");
    // An action has no value to read or write; Invoke calls the registered method on the object
    // given.
    press.Invoke(&options);
    EXPECT_EQ(options.presses, 1);
}

TEST(TypeDescriptorTest, RemoteKeyTakesTheInstancePrefixOnlyWhenMarked) {
    const auto& fields = engine::TypeInfoOf<Derived>().Fields();
    // Without the KeyPrefix marker the instance prefix is ignored. With it, prefix and field name
    // are joined with no separator, and an empty prefix leaves the bare name.
    EXPECT_EQ(fields[0].RemoteKey("RateUpgradeItem"), "baseValue");
    EXPECT_EQ(fields[1].RemoteKey("RateUpgradeItem"), "RateUpgradeItemownValue");
    EXPECT_EQ(fields[1].RemoteKey(""), "ownValue");
}

}  // namespace
