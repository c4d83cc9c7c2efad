/*
 * Exercises the template library from JSON files on disk to finished object trees in a scene. A
 * test writes small template files into its own folder, has the library load them, then
 * instantiates one by name and inspects the tree. Loading is where faults in the files are
 * expected to surface, as a ContentError carrying file and path, while an unknown name or a
 * reference that cannot be checked beforehand shows at instantiation as a null result and a log
 * entry. Some component classes at the top record what had been read and bound when Awake ran.
 */
#include "engine/content/TemplateLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/core/Scene.h"
#include "engine/reflect/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace {

// A probe for the moment Awake runs: it copies maxHealth as it stands then. -1 means that Awake
// has not run, and differs from both the default of 1 and the authored 10.
class Health : public engine::Component {
public:
    int maxHealth = 1;
    int healthSeenByAwake = -1;
    void Awake() override { healthSeenByAwake = maxHealth; }
    static void Describe(engine::TypeDescriptor<Health>& d) { d.Field("maxHealth", &Health::maxHealth); }
};

class Gun : public engine::Component {
public:
    float rate = 1;
    engine::Ref<engine::GameObject> muzzle;
    static void Describe(engine::TypeDescriptor<Gun>& d) {
        d.Field("rate", &Gun::rate);
        d.Field("muzzle", &Gun::muzzle);
    }
};

// Refers to a component and to objects. The gun is authored as the path of the object that carries
// it, so binding has to look up the Gun component there, while body takes the object at its path
// as it is.
class Shooter : public engine::Component {
public:
    engine::Ref<Gun> gun;
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::GameObject> self;
    bool gunBoundAtAwake = false;
    // gun.alive() holds here only if references were bound before Awake was called; binding them
    // afterwards would leave the flag false.
    void Awake() override { gunBoundAtAwake = gun.alive(); }
    static void Describe(engine::TypeDescriptor<Shooter>& d) {
        d.Field("gun", &Shooter::gun);
        d.Field("body", &Shooter::body);
        d.Field("self", &Shooter::self);
    }
};

// Has no Describe, which makes a "fields" key on it a fault. It also marks the nested gun object,
// to show that a nesting node can add a component.
class Plain : public engine::Component {};

// A caption of a reusable widget, changed per instance by overrides.
class Caption : public engine::Component {
public:
    // These defaults differ from the values in the test templates, so a test can tell an untouched
    // caption ("?", 10) from the button's own ("OK", 40) and from an overridden one.
    std::string text = "?";
    int size = 10;
    engine::Ref<engine::GameObject> target;
    static void Describe(engine::TypeDescriptor<Caption>& d) {
        d.Field("text", &Caption::text);
        d.Field("size", &Caption::size);
        d.Field("target", &Caption::target);
    }
};

struct Slot {
    std::string id;
    // Required inside a list element: an entry written as {} is reported at its own index, as in
    // slots/0/id.
    static void Describe(engine::TypeDescriptor<Slot>& d) { d.Field("id", &Slot::id).Required(); }
};

// Lists of references and a reference it cannot do without.
class Squad : public engine::Component {
public:
    engine::Ref<Gun> leader;
    std::vector<engine::Ref<Gun>> guns;
    std::vector<engine::Ref<engine::GameObject>> posts;
    // The fixture does not register RectTransform, yet a path to an object without one is expected
    // to be caught at loading, unlike Radar's reference to an Unlisted.
    engine::Ref<engine::RectTransform> banner;
    std::vector<Slot> slots;
    static void Describe(engine::TypeDescriptor<Squad>& d) {
        // Required means that a path must be given: a missing key and an explicit null are both
        // reported as a missing value.
        d.Field("leader", &Squad::leader).Required();
        d.Field("guns", &Squad::guns);
        d.Field("posts", &Squad::posts);
        d.Field("banner", &Squad::banner);
        d.Field("slots", &Squad::slots);
    }
};

// A class the registry does not know: references to it are only checked when bound.
class Unlisted : public engine::Component {};

class Radar : public engine::Component {
public:
    engine::Ref<Unlisted> dish;
    static void Describe(engine::TypeDescriptor<Radar>& d) { d.Field("dish", &Radar::dish); }
};

// The pure virtual Break makes this class abstract. It is registered all the same, so that a node
// naming it is reported as abstract rather than as an unknown type.
class Part : public engine::Component {
public:
    virtual void Break() = 0;
};

struct Offer {
    virtual ~Offer() = default;
};
// Serves from both sides: it is a valid value for an OfferShelf, and a registered type that a node
// must not accept as a component.
struct NoAdsOffer : Offer {};

// Names the class of the offer it shows.
class OfferShelf : public engine::Component {
public:
    std::string offerType;
    static void Describe(engine::TypeDescriptor<OfferShelf>& d) {
        // The field stores a class name as text. The selector ties it to classes registered under
        // Offer, so "Gun" is refused although it is registered, and the message lists the names
        // that would do.
        d.Field("offerType", &OfferShelf::offerType).TypeSelector<Offer>();
    }
};

// Gives no name, so an instance goes by the template's name: Gunner reaches it as Body/Gun. The
// muzzle path starts at this template's root, wherever the template is nested.
const char* const GunJson = R"({
    "layer": 2,
    "components": [{"type": "Gun", "fields": {"rate": 2.5, "muzzle": "Barrel"}}],
    "children": [{"name": "Barrel", "position": [0, 0, 1]}]
})";

// Nests Gun and changes it from the outside: the node sets a new position and adds a Plain, but
// leaves the layer out. Hidden is inactive and carries a Health, to show that Awake does not run
// there.
const char* const GunnerJson = R"({
    "name": "Gunner",
    "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [
        {"type": "Health", "fields": {"maxHealth": 10}},
        {"type": "Shooter", "fields": {"gun": "Body/Gun", "body": "Body", "self": ""}}
    ],
    "children": [
        {"name": "Body", "children": [{"template": "Gun", "position": [0, 1, 0], "components": [{"type": "Plain"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Health"}]}
    ]
})";

// The root caption has authored values and the one on Label has none, so overrides can be tested
// against both. Label stretches, which leaves its size at zero.
const char* const ButtonJson = R"({
    "rect": {"anchor": [0.5, 0.5], "size": [300, 120]},
    "components": [{"type": "Caption", "fields": {"text": "OK", "size": 40}}],
    "children": [{"name": "Label", "rect": {"stretch": true}, "components": [{"type": "Caption"}]}]
})";

// The members are built in the order of their declaration before the constructor body runs. So
// folder is set before the body clears it, and the library already exists when the classes are
// registered; it has to see registrations made after its own construction.
class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest() {
        registry.Register<Health, engine::Component>("Health");
        registry.Register<Gun, engine::Component>("Gun");
        registry.Register<Shooter, engine::Component>("Shooter");
        registry.Register<Plain, engine::Component>("Plain");
        registry.Register<Caption, engine::Component>("Caption");
        registry.Register<Squad, engine::Component>("Squad");
        registry.Register<Radar, engine::Component>("Radar");
        registry.Register<Part, engine::Component>("Part");
        registry.Register<NoAdsOffer, Offer>("NoAdsOffer");
        registry.Register<OfferShelf, engine::Component>("OfferShelf");
        // Files left by an earlier run would be loaded along with the new ones, as the library
        // reads the folder's .json entries, so each test starts with an empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void Write(const std::map<std::string, std::string>& files) {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before the next load. A file of the same name is replaced; other files stay, which
        // lets a test add a broken file next to a good one.
        for (const auto& [name, text] : files) std::ofstream(folder / (name + ".json")) << text;
    }

    std::string File(const std::string& name) const { return (folder / (name + ".json")).generic_string(); }

    // Turns the outcome into text so that tests can compare it directly. An exception of another
    // type is not caught here and fails the test.
    std::string LoadError() {
        try {
            library.LoadFolder(folder);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return "(loaded)";
    }

    // One folder per test: ctest may run the tests of this file side by side.
    static std::filesystem::path TestFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Names of parameterised tests contain slashes, which would make nested folders:
        // Cases/TemplateFaultTest with IsReportedAtLoadingWithFileAndPath/0 becomes the single
        // folder Cases_TemplateFaultTest.IsReportedAtLoadingWithFileAndPath_0.
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::path(VR_BINARY_DIR) / "test_content_templates" / name;
    }

    const std::filesystem::path folder = TestFolder();
    engine::TypeRegistry registry;
    engine::TemplateLibrary library{registry};
    engine::Scene scene;
};

TEST_F(TemplateLibraryTest, InstantiatesTheAuthoredTree) {
    Write({{"Gun", GunJson}, {"Gunner", GunnerJson}});
    library.LoadFolder(folder);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Gun", "Gunner"}));

    engine::GameObject* gunner = library.Instantiate("Gunner", scene);
    ASSERT_NE(gunner, nullptr);
    EXPECT_EQ(gunner->name(), "Gunner");
    EXPECT_EQ(gunner->transform().parent(), nullptr);
    EXPECT_EQ(gunner->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(gunner->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_NEAR(glm::dot(gunner->transform().localRotation(), engine::Transform::EulerToQuat({0, 90, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(scene.RootObjects(), std::vector<engine::GameObject*>{gunner});  // the build holder is gone

    engine::Transform* gunObject = gunner->transform().Find("Body/Gun");
    ASSERT_NE(gunObject, nullptr);
    EXPECT_EQ(gunObject->localPosition(), glm::vec3(0, 1, 0));  // the nesting node's pose wins
    EXPECT_EQ(gunObject->gameObject().layer(), 2);              // the nested template's own value stays
    EXPECT_NE(gunObject->gameObject().GetComponent<Plain>(), nullptr);
    Gun* gun = gunObject->gameObject().GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->rate, 2.5f);
    // The nested template's path is relative to its own root.
    EXPECT_EQ(gun->muzzle.get(), &gunObject->Find("Barrel")->gameObject());

    auto* shooter = gunner->GetComponent<Shooter>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->gun.get(), gun);
    EXPECT_EQ(shooter->body.get(), &gunner->transform().Find("Body")->gameObject());
    EXPECT_EQ(shooter->self.get(), gunner);
    // Awake ran once the tree was complete: authored fields read, references bound.
    EXPECT_TRUE(shooter->gunBoundAtAwake);
    EXPECT_EQ(gunner->GetComponent<Health>()->healthSeenByAwake, 10);

    engine::GameObject& hidden = gunner->transform().Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden.activeSelf());
    // Still the initial -1: Awake was not called on an object that is inactive from the start. A
    // value of 1 would mean that it had run with the default.
    EXPECT_EQ(hidden.GetComponent<Health>()->healthSeenByAwake, -1);
}

TEST_F(TemplateLibraryTest, EachInstanceIsAnIndependentTree) {
    Write({{"Gun", GunJson}, {"Gunner", GunnerJson}});
    library.LoadFolder(folder);
    engine::GameObject& parent = scene.CreateGameObject("Level");
    engine::GameObject* first = library.Instantiate("Gunner", scene, &parent.transform());
    engine::GameObject* second = library.Instantiate("Gunner", scene, &parent.transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(parent.transform().children(),
              (std::vector<engine::Transform*>{&first->transform(), &second->transform()}));

    Gun* firstGun = first->transform().Find("Body/Gun")->gameObject().GetComponent<Gun>();
    Gun* secondGun = second->transform().Find("Body/Gun")->gameObject().GetComponent<Gun>();
    EXPECT_NE(firstGun, secondGun);
    EXPECT_EQ(first->GetComponent<Shooter>()->gun.get(), firstGun);
    EXPECT_EQ(second->GetComponent<Shooter>()->gun.get(), secondGun);
    EXPECT_EQ(secondGun->muzzle.get(), &second->transform().Find("Body/Gun/Barrel")->gameObject());

    // Changes to the first tree, a field and a pose, must not show in the second, which keeps the
    // template's 2.5 and Body's unset position of zero.
    firstGun->rate = 9;
    first->transform().Find("Body")->SetLocalPosition({5, 5, 5});
    EXPECT_EQ(secondGun->rate, 2.5f);
    EXPECT_EQ(second->transform().Find("Body")->localPosition(), glm::vec3(0));

    scene.DestroyImmediate(*first);
    EXPECT_TRUE(second->GetComponent<Shooter>()->gun.alive());
}

TEST_F(TemplateLibraryTest, UnknownNameGivesNothingAndAnError) {
    Write({{"Gun", GunJson}});
    library.LoadFolder(folder);
    engine::testing::LogCapture log;
    EXPECT_EQ(library.Instantiate("Cannon", scene), nullptr);
    EXPECT_TRUE(log.Contains("no template named \"Cannon\""));
    EXPECT_TRUE(scene.RootObjects().empty());
}

// message is appended to the full path of file, so it starts with the separator: ":1:14: " for a
// syntax error, which has a line and a column, and ": /" with a JSON path for a fault in the
// content.
struct FaultCase {
    const char* what;
    std::map<std::string, std::string> files;  // besides a valid Gun
    const char* file;                          // where the fault is reported
    const char* message;
};

// TemplateLibraryTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in Test a second time.
class TemplateFaultTest : public TemplateLibraryTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TemplateFaultTest, IsReportedAtLoadingWithFileAndPath) {
    std::map<std::string, std::string> files = GetParam().files;
    // emplace leaves an existing entry alone, so a case that brought its own Gun would keep it.
    files.emplace("Gun", GunJson);
    Write(files);
    EXPECT_EQ(LoadError(), File(GetParam().file) + GetParam().message);
}

// In {"name": "A",} the closing brace is the 14th character, which gives 1:14. Numbers in a path
// are list positions from 0, so guns/1 is the second gun. When A includes B and B includes A, the
// walk starts at A and the fault is reported in B's file, at the node that closes the circle: A ->
// B -> A. A broken reference is reported in the file that wrote it, even if another template nests
// that one: Other exists in A, but B's paths see B's own tree.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFaultTest,
    ::testing::Values(
        FaultCase{
            "malformed",
            {{"A", R"({"name": "A",})"}},
            "A",
            ":1:14: malformed JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
        FaultCase{"unknown key",
                  {{"A", R"({"children": [{"colour": "red"}]})"}},
                  "A",
                  ": /children/0/colour: unknown key; the known keys are name, template, layer, active, position, "
                  "rotation, scale, rect, components, overrides, children"},
        FaultCase{"layer out of range", {{"A", R"({"layer": 40})"}}, "A", ": /layer: 40 is outside the range 0 to 31"},
        FaultCase{"component without type",
                  {{"A", R"({"components": [{"fields": {}}]})"}},
                  "A",
                  ": /components/0/type: missing required value"},
        FaultCase{"unknown component",
                  {{"A", R"({"components": [{"type": "Laser"}]})"}},
                  "A",
                  ": /components/0/type: unknown component type \"Laser\""},
        FaultCase{"not a component",
                  {{"A", R"({"components": [{"type": "NoAdsOffer"}]})"}},
                  "A",
                  ": /components/0/type: NoAdsOffer is not a component"},
        FaultCase{"abstract component",
                  {{"A", R"({"children": [{"components": [{"type": "Part"}]}]})"}},
                  "A",
                  ": /children/0/components/0/type: Part is abstract"},
        FaultCase{"bad field",
                  {{"A", R"({"components": [{"type": "Health", "fields": {"maxHealth": "ten"}}]})"}},
                  "A",
                  ": /components/0/fields/maxHealth: expected a whole number"},
        FaultCase{"unknown field",
                  {{"A", R"({"components": [{"type": "Health", "fields": {"health": 3}}]})"}},
                  "A",
                  ": /components/0/fields/health: unknown key; the known keys are maxHealth"},
        FaultCase{"fields of an undescribed component",
                  {{"A", R"({"components": [{"type": "Plain", "fields": {"x": 1}}]})"}},
                  "A",
                  ": /components/0/fields: Plain has no authored fields"},
        FaultCase{"a class name of the wrong kind",
                  {{"A", R"({"components": [{"type": "OfferShelf", "fields": {"offerType": "Gun"}}]})"}},
                  "A",
                  ": /components/0/fields/offerType: \"Gun\" names no Offer class; expected one of NoAdsOffer"},
        FaultCase{"unknown nested template",
                  {{"A", R"({"children": [{"template": "Cannon"}]})"}},
                  "A",
                  ": /children/0/template: unknown template \"Cannon\""},
        FaultCase{"includes itself",
                  {{"A", R"({"children": [{"children": [{"template": "A"}]}]})"}},
                  "A",
                  ": /children/0/children/0/template: a template cannot include itself: A -> A"},
        FaultCase{"includes itself through another",
                  {{"A", R"({"template": "B"})"}, {"B", R"({"children": [{"template": "A"}]})"}},
                  "B",
                  ": /children/0/template: a template cannot include itself: A -> B -> A"},
        FaultCase{
            "reference to nothing",
            {{"A",
              R"({"components": [{"type": "Shooter", "fields": {"gun": "Body/Cannon"}}], "children": [{"name": "Body"}]})"}},
            "A",
            ": /components/0/fields/gun: no object \"Body/Cannon\" in this template"},
        FaultCase{
            "reference to an object without the component",
            {{"A",
              R"({"components": [{"type": "Shooter", "fields": {"gun": "Body"}}], "children": [{"name": "Body"}]})"}},
            "A",
            ": /components/0/fields/gun: \"Body\" has no Gun component"},
        FaultCase{"reference outside the nested template's own tree",
                  {{"A", R"({"name": "Holder", "children": [{"name": "Other"}, {"template": "B"}]})"},
                   {"B", R"({"components": [{"type": "Shooter", "fields": {"body": "Other"}}]})"}},
                  "B",
                  ": /components/0/fields/body: no object \"Other\" in this template"},
        FaultCase{"missing required reference",
                  {{"A", R"({"components": [{"type": "Squad", "fields": {"guns": []}}]})"}},
                  "A",
                  ": /components/0/fields/leader: missing required value"},
        FaultCase{"required reference left null",
                  {{"A", R"({"components": [{"type": "Squad", "fields": {"leader": null}}]})"}},
                  "A",
                  ": /components/0/fields/leader: missing required value"},
        FaultCase{"broken path in a list of references",
                  {{"A", R"({"components": [{"type": "Squad", "fields": {"leader": "Gun", "guns": ["Gun", "Gone"]}}],
                             "children": [{"template": "Gun"}]})"}},
                  "A",
                  ": /components/0/fields/guns/1: no object \"Gone\" in this template"},
        FaultCase{"rectangle reference to an object without a rectangle",
                  {{"A", R"({"components": [{"type": "Squad", "fields": {"leader": "Gun", "banner": "Gun"}}],
                             "children": [{"template": "Gun"}]})"}},
                  "A",
                  ": /components/0/fields/banner: \"Gun\" has no RectTransform component"},
        FaultCase{"contradicting anchors",
                  {{"A", R"({"children": [{"rect": {"anchor": [0, 1], "anchorMin": [0, 0]}}]})"}},
                  "A",
                  ": /children/0/rect/anchor: anchor sets both anchors; write either anchor or anchorMin and anchorMax"},
        FaultCase{"stretch with anchors",
                  {{"A", R"({"rect": {"stretch": true, "anchorMax": [1, 1]}})"}},
                  "A",
                  ": /rect/stretch: stretch sets both anchors; it cannot go with anchor, anchorMin or anchorMax"},
        FaultCase{"unknown rectangle key",
                  {{"A", R"({"rect": {"width": 3}})"}},
                  "A",
                  ": /rect/width: unknown key; the known keys are stretch, anchor, anchorMin, anchorMax, pivot, "
                  "position, size"},
        FaultCase{"overrides without a template",
                  {{"A", R"({"overrides": [{"type": "Gun"}]})"}},
                  "A",
                  ": /overrides: overrides change a nested template's instance; this node names none"},
        FaultCase{"override of a missing object",
                  {{"A", R"({"children": [{"template": "Gun", "overrides": [{"object": "Stock", "type": "Gun"}]}]})"}},
                  "A",
                  ": /children/0/overrides/0/object: no object \"Stock\" in the nested template"},
        FaultCase{"override of a missing component",
                  {{"A", R"({"children": [{"template": "Gun", "overrides": [{"object": "Barrel", "type": "Gun"}]}]})"}},
                  "A",
                  ": /children/0/overrides/0/type: \"Barrel\" has no Gun component"},
        FaultCase{"override of an unknown class",
                  {{"A", R"({"template": "Gun", "overrides": [{"type": "Laser"}]})"}},
                  "A",
                  ": /overrides/0/type: unknown component type \"Laser\""},
        FaultCase{"override with a bad field",
                  {{"A", R"({"template": "Gun", "overrides": [{"type": "Gun", "fields": {"rate": "fast"}}]})"}},
                  "A",
                  ": /overrides/0/fields/rate: expected a number"},
        // The override may leave the required leader out (the instance has one), not what it adds.
        FaultCase{"override adding an incomplete value",
                  {{"A", R"({"children": [{"template": "B", "overrides": [{"type": "Squad", "fields": {"slots": [{}]}}]}]})"},
                   {"B", R"({"components": [{"type": "Squad", "fields": {"leader": "Gun"}}], "children": [{"template": "Gun"}]})"}},
                  "A",
                  ": /children/0/overrides/0/fields/slots/0/id: missing required value"},
        FaultCase{"override reference to nothing in the nesting template",
                  {{"A", R"({"template": "Gun", "overrides": [{"type": "Gun", "fields": {"muzzle": "Stock"}}]})"}},
                  "A",
                  ": /overrides/0/fields/muzzle: no object \"Stock\" in this template"}));

TEST_F(TemplateLibraryTest, AClassNameFieldTakesItsBasesClassesOrNothing) {
    Write({{"Shelf", R"({"components": [{"type": "OfferShelf", "fields": {"offerType": "NoAdsOffer"}}],
                         "children": [{"components": [{"type": "OfferShelf", "fields": {"offerType": ""}}]}]})"}});
    EXPECT_EQ(LoadError(), "(loaded)");
}

// The nesting node names its instance Main, and paths go by that name instead of Gun. From there
// they run on into the nested tree, where Barrel keeps the name its own template gave it.
TEST_F(TemplateLibraryTest, ReferencesReachIntoNestedTemplatesByTheirNames) {
    Write({{"Gun", GunJson},
           {"Tank",
            R"({"components": [{"type": "Shooter", "fields": {"gun": "Turret/Main", "body": "Turret/Main/Barrel"}}],
                        "children": [{"name": "Turret", "children": [{"template": "Gun", "name": "Main"}]}]})"}});
    library.LoadFolder(folder);
    engine::GameObject* tank = library.Instantiate("Tank", scene);
    ASSERT_NE(tank, nullptr);
    auto* shooter = tank->GetComponent<Shooter>();
    EXPECT_EQ(shooter->gun.get(), tank->transform().Find("Turret/Main")->gameObject().GetComponent<Gun>());
    EXPECT_EQ(shooter->body.get(), &tank->transform().Find("Turret/Main/Barrel")->gameObject());
}

TEST_F(TemplateLibraryTest, AFailedLoadKeepsTheEarlierTemplates) {
    Write({{"Gun", GunJson}});
    library.LoadFolder(folder);
    // Gun.json is still in the folder, so this load meets one good and one broken file. The set is
    // replaced as a whole or not at all: Broken must not appear and Gun must still instantiate.
    Write({{"Broken", R"({"layer": "front"})"}});
    EXPECT_THAT(LoadError(), ::testing::HasSubstr("Broken.json: /layer: expected a whole number"));
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Gun"});
    EXPECT_NE(library.Instantiate("Gun", scene), nullptr);
}

TEST_F(TemplateLibraryTest, AMissingFolderIsAnError) {
    // An empty folder is no fault; it loads with no templates. The error is for a folder that does
    // not exist.
    EXPECT_THAT(LoadError(), ::testing::Eq("(loaded)"));
    std::filesystem::remove_all(folder);
    EXPECT_THAT(LoadError(), ::testing::StartsWith(folder.generic_string() + ": cannot read the folder"));
}

// A *.json entry that is no readable file is a fault to name, never a crash, a hang (a FIFO
// waits for a writer) or an endless read (/dev/zero), and never skipped unseen.
TEST_F(TemplateLibraryTest, AnEntryThatIsNoFileIsAnError) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    // The loop is a link named Odd.json whose relative target is its own name, so following it
    // never arrives at a file. The device link does resolve, which is why the kind of the target
    // has to be checked and not just whether it can be reached.
    const Case cases[] = {
        {"a symlink loop", [](const auto& path) { std::filesystem::create_symlink(path.filename(), path); },
         ": cannot open the file: "},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, ": not a regular file"},
        {"a link to a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         ": not a regular file"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }, ": not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the last case's entry. remove_all deletes a link itself and does not follow it,
        // so /dev/zero is left alone.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A valid file beside the odd one: a loader that skipped Odd.json would succeed, and
        // LoadError would return "(loaded)" instead of the fault.
        Write({{"Gun", GunJson}});
        c.make(folder / "Odd.json");
        // The web build's tests run on node's file layer, which makes a FIFO as a plain file.
        if (std::string_view(c.what) == "a FIFO" && !std::filesystem::is_fifo(folder / "Odd.json")) continue;
        EXPECT_THAT(LoadError(), ::testing::StartsWith(File("Odd") + c.message));
    }
}

}  // namespace

namespace {

TEST_F(TemplateLibraryTest, SeveralFoldersLoadAsOneSetAndNamesMustBeUnique) {
    // levels lies inside folder and both are passed. If folder were read with its subfolders,
    // Level.json would be met twice and refused as a duplicate, so a folder stands for its direct
    // entries.
    const std::filesystem::path levels = folder / "levels";
    std::filesystem::create_directories(levels);
    Write({{"Gun", GunJson}});
    // A level nests a template of the other folder.
    std::ofstream(levels / "Level.json") << R"({"children": [{"template": "Gun", "name": "Turret"}]})";
    library.LoadFolders({folder, levels});
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Gun", "Level"}));
    engine::GameObject* level = library.Instantiate("Level", scene);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->transform().Find("Turret")->gameObject().GetComponent<Gun>(), nullptr);

    // Now both folders hold a Gun.json. The name alone decides, so the same content under the same
    // name is still a clash.
    std::ofstream(levels / "Gun.json") << GunJson;
    try {
        library.LoadFolders({folder, levels});
        ADD_FAILURE() << "a duplicate name loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("levels/Gun.json: a template named \"Gun\" is already loaded from"));
    }
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Gun", "Level"}));
}

}  // namespace

namespace {

// A nesting node's rect is laid over the template's. For Play the anchor changes from (0.5, 0.5)
// to (0.5, 0.2) and a position is added, while size, which the node leaves out, stays at 300 by
// 120.
TEST_F(TemplateLibraryTest, RectanglesPlaceUiObjectsAndNestingNodesChangeThemKeyByKey) {
    Write({{"Button", ButtonJson},
           {"Menu", R"({"children": [
               {"template": "Button", "name": "Play", "rect": {"anchor": [0.5, 0.2], "position": [0, 10]}},
               {"name": "Corner", "rect": {"anchorMin": [0, 1], "anchorMax": [0.5, 1], "pivot": [0, 1], "size": [-20, 90]}}
           ]})"}});
    library.LoadFolder(folder);
    engine::GameObject* menu = library.Instantiate("Menu", scene);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetComponent<engine::RectTransform>(), nullptr);

    const engine::GameObject& play = menu->transform().Find("Play")->gameObject();
    const auto& playRect = *play.GetComponent<engine::RectTransform>();
    EXPECT_EQ(play.components().front().get(), &playRect);  // the rectangle comes first
    EXPECT_EQ(playRect.anchorMin(), glm::vec2(0.5f, 0.2f));
    EXPECT_EQ(playRect.anchorMax(), glm::vec2(0.5f, 0.2f));
    EXPECT_EQ(playRect.anchoredPosition(), glm::vec2(0, 10));
    EXPECT_EQ(playRect.sizeDelta(), glm::vec2(300, 120));  // the template's own size stays

    const auto& label = *play.transform().Find("Label")->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(label.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(label.anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(label.sizeDelta(), glm::vec2(0, 0));

    const auto& corner = *menu->transform().Find("Corner")->gameObject().GetComponent<engine::RectTransform>();
    // Written with anchorMin and anchorMax, since the two differ here: x runs from 0 to 0.5 while
    // y is 1 in both. The negative width of -20 is accepted and comes through unchanged.
    EXPECT_EQ(corner.anchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(corner.anchorMax(), glm::vec2(0.5f, 1));
    EXPECT_EQ(corner.pivot(), glm::vec2(0, 1));
    EXPECT_EQ(corner.sizeDelta(), glm::vec2(-20, 90));
}

// An override works with two roots. Its "object" path starts at the nested template, so Label is
// the one inside Button, while a reference among its fields starts at the nesting template, which
// is how the button gets to point at Target, an object outside Button's own tree. Without "object"
// the override goes to the nested root.
TEST_F(TemplateLibraryTest, OverridesChangeOneInstanceAndWireItToTheNestingTemplate) {
    Write({{"Button", ButtonJson},
           {"Menu", R"({"children": [
               {"name": "Target"},
               {"template": "Button", "name": "Play", "overrides": [
                   {"type": "Caption", "fields": {"size": 60, "target": "Target"}},
                   {"object": "Label", "type": "Caption", "fields": {"text": "PLAY"}}]},
               {"template": "Button", "name": "Quit"}
           ]})"}});
    library.LoadFolder(folder);
    engine::GameObject* menu = library.Instantiate("Menu", scene);
    ASSERT_NE(menu, nullptr);

    const auto* play = menu->transform().Find("Play")->gameObject().GetComponent<Caption>();
    EXPECT_EQ(play->text, "OK");  // what the override leaves out keeps the template's value
    EXPECT_EQ(play->size, 60);
    EXPECT_EQ(play->target.get(), &menu->transform().Find("Target")->gameObject());
    EXPECT_EQ(menu->transform().Find("Play/Label")->gameObject().GetComponent<Caption>()->text, "PLAY");

    // Quit is a second instance of the same template without overrides; its values show that
    // Play's override changed the instance and not the template.
    const auto* quit = menu->transform().Find("Quit")->gameObject().GetComponent<Caption>();
    EXPECT_EQ(quit->size, 40);
    EXPECT_FALSE(quit->target.alive());
    EXPECT_EQ(menu->transform().Find("Quit/Label")->gameObject().GetComponent<Caption>()->text, "?");
}

// guns and posts are both lists of object paths but bind differently: guns to the Gun component on
// the object, posts to the object itself.
TEST_F(TemplateLibraryTest, ListsOfReferencesBindToObjectsAndToComponentsOnThem) {
    Write({{"Gun", GunJson},
           {"Button", ButtonJson},
           {"Platoon", R"({
               "components": [{"type": "Squad", "fields": {
                   "leader": "Left", "guns": ["Left", "Right", "Left"], "posts": ["", "Right/Barrel"], "banner": "Flag"}}],
               "children": [{"template": "Gun", "name": "Left"}, {"template": "Gun", "name": "Right"},
                            {"template": "Button", "name": "Flag"}]
           })"}});
    library.LoadFolder(folder);
    engine::GameObject* platoon = library.Instantiate("Platoon", scene);
    ASSERT_NE(platoon, nullptr);
    const auto& squad = *platoon->GetComponent<Squad>();
    Gun* left = platoon->transform().Find("Left")->gameObject().GetComponent<Gun>();
    Gun* right = platoon->transform().Find("Right")->gameObject().GetComponent<Gun>();
    EXPECT_EQ(squad.leader.get(), left);
    // The list keeps its order and its repeats: Left, Right, Left gives three entries, the first
    // and last being the same Gun. The size is asserted first because the lines below index into
    // the list.
    ASSERT_EQ(squad.guns.size(), 3u);
    EXPECT_EQ(squad.guns[0].get(), left);
    EXPECT_EQ(squad.guns[1].get(), right);
    EXPECT_EQ(squad.guns[2].get(), left);
    ASSERT_EQ(squad.posts.size(), 2u);
    EXPECT_EQ(squad.posts[0].get(), platoon);
    EXPECT_EQ(squad.posts[1].get(), &platoon->transform().Find("Right/Barrel")->gameObject());
    EXPECT_EQ(squad.banner.get(), platoon->transform().Find("Flag")->gameObject().GetComponent<engine::RectTransform>());
}

TEST_F(TemplateLibraryTest, PreparationSeesTheBoundTreeBeforeAnyHookRuns) {
    Write({{"Gun", GunJson}, {"Gunner", GunnerJson}});
    library.LoadFolder(folder);
    bool gunBound = false;
    // Starts at 0 so that the expected -1 can come only from the callback; had it not run, the 0
    // would remain.
    int healthSeenByAwake = 0;
    // Runs after references are bound and before Awake, so a caller can still change fields: Awake
    // finds the 99 written here, not the authored 10.
    engine::GameObject* gunner = library.Instantiate("Gunner", scene, nullptr, [&](engine::GameObject& root) {
        gunBound = root.GetComponent<Shooter>()->gun.alive();
        healthSeenByAwake = root.GetComponent<Health>()->healthSeenByAwake;
        root.GetComponent<Health>()->maxHealth = 99;
    });
    ASSERT_NE(gunner, nullptr);
    EXPECT_TRUE(gunBound);
    EXPECT_EQ(healthSeenByAwake, -1);
    EXPECT_EQ(gunner->GetComponent<Health>()->healthSeenByAwake, 99);
}

// The checker cannot know an unregistered class, so the miss shows when the tree is bound:
// the instance is refused whole rather than left half wired.
TEST_F(TemplateLibraryTest, AReferenceThatCannotBeBoundRefusesTheWholeInstance) {
    // Mast exists but carries no component, so the file loads and the miss shows in Instantiate.
    Write({{"Site", R"({"components": [{"type": "Radar", "fields": {"dish": "Mast"}}], "children": [{"name": "Mast"}]})"}});
    library.LoadFolder(folder);
    engine::testing::LogCapture log;
    EXPECT_EQ(library.Instantiate("Site", scene), nullptr);
    EXPECT_TRUE(log.Contains(File("Site") + ": /components/0/fields/dish: \"Mast\" has no Unlisted component"));
    // Nothing of the half-built tree, nor the object that held it during building, may remain in
    // the scene.
    EXPECT_TRUE(scene.RootObjects().empty());
}

}  // namespace
