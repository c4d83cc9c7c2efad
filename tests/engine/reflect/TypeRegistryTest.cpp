/*
 * Checks a registry that creates objects from class names. The fixture registers two unrelated
 * hierarchies, gate types and offers, giving for each class its direct base, its name and the
 * types of its constructor arguments. Tests then list the classes below a base, create objects
 * through any registered ancestor, and provoke refusals. A failed creation returns null and logs
 * one error, which LogCapture collects.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/reflect/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Declared early because ShuffleGateType stores a pointer to it.
struct Gate;

struct GateType {
    virtual ~GateType() = default;
    virtual std::string Kind() const = 0;
};
struct StatGateType : GateType {};  // abstract middle class
struct PowerGateType : StatGateType {
    std::string Kind() const override { return "power"; }
};
struct RateGateType : StatGateType {
    float percent = 0;
    std::string Kind() const override { return "rate"; }
    // Of the registered classes, this one has a Describe function, so its entry has Fields while
    // that of PowerGateType gives null.
    static void Describe(engine::TypeDescriptor<RateGateType>& d) { d.Field("percent", &RateGateType::percent); }
};
struct ShuffleGateType : GateType {
    // With this constructor there is no default one, so creation works only when a Gate pointer is
    // passed.
    explicit ShuffleGateType(Gate* owner) : gate(owner) {}
    Gate* gate;
    std::string Kind() const override { return "shuffle"; }
};
struct Gate {};

// Root of a separate hierarchy, needed to ask for a registered class through a base it does not
// have.
struct Offer {
    virtual ~Offer() = default;
};
struct NoAdsOffer : Offer {};

class TypeRegistryTest : public ::testing::Test {
protected:
    // The order matters to the listing test. RateGateType comes after ShuffleGateType on purpose
    // for that check: a listing grouped by parent would put it next to PowerGateType.
    TypeRegistryTest() {
        registry.Register<StatGateType, GateType>("StatGateType");
        registry.Register<PowerGateType, StatGateType>("PowerGateType");
        registry.Register<NoAdsOffer, Offer>("NoAdsOffer");
        registry.Register<ShuffleGateType, GateType, Gate*>("ShuffleGateType");
        registry.Register<RateGateType, StatGateType>("RateGateType");
    }

    static std::vector<std::string> Names(const std::vector<const engine::RegisteredType*>& types) {
        std::vector<std::string> names;
        for (const auto* t : types) names.push_back(t->Name());
        return names;
    }

    engine::TypeRegistry registry;
};

TEST_F(TypeRegistryTest, ListsDerivedClassesInRegistrationOrder) {
    EXPECT_EQ(Names(registry.DerivedFrom<GateType>()),
              (std::vector<std::string>{"StatGateType", "PowerGateType", "ShuffleGateType", "RateGateType"}));
    // The class asked about is not part of its own result.
    EXPECT_EQ(Names(registry.DerivedFrom<StatGateType>()), (std::vector<std::string>{"PowerGateType", "RateGateType"}));
    EXPECT_EQ(Names(registry.DerivedFrom<Offer>()), std::vector<std::string>{"NoAdsOffer"});
    // An abstract class may be registered, as a link between its children and GateType, but it
    // cannot be created.
    EXPECT_TRUE(registry.Find("StatGateType")->IsAbstract());
    EXPECT_FALSE(registry.Find("PowerGateType")->IsAbstract());
}

TEST_F(TypeRegistryTest, CreatesByNameAsAnyRegisteredAncestor) {
    // PowerGateType names StatGateType as its base, so reaching GateType takes two steps through
    // the registry.
    auto power = registry.Create<GateType>("PowerGateType");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->Kind(), "power");
    auto rate = registry.Create<StatGateType>("RateGateType");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Kind(), "rate");
    EXPECT_EQ(registry.Find("RateGateType")->Fields(), &engine::TypeInfoOf<RateGateType>());
    EXPECT_EQ(registry.Find("PowerGateType")->Fields(), nullptr);
}

TEST_F(TypeRegistryTest, PassesConstructorArguments) {
    Gate gate;
    auto shuffle = registry.Create<GateType>("ShuffleGateType", &gate);
    ASSERT_NE(shuffle, nullptr);
    // The cast holds because the object was created under the name ShuffleGateType; it shows that
    // the pointer reached the constructor unchanged.
    EXPECT_EQ(static_cast<ShuffleGateType&>(*shuffle).gate, &gate);
}

TEST_F(TypeRegistryTest, RefusesWithALoggedError) {
    Gate gate;
    struct Case {
        const char* what;
        // Creation is wrapped in a function so that it runs inside the loop, once the capture for
        // that case is listening. Run while the table is built, its error would be missed.
        std::function<bool()> created;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown", [&] { return registry.Create<GateType>("MegaGateType") != nullptr; }, "no class of that name"},
        {"empty", [&] { return registry.Create<GateType>("") != nullptr; }, "no class of that name"},
        {"wrong base", [&] { return registry.Create<Offer>("PowerGateType") != nullptr; }, "does not derive"},
        {"abstract", [&] { return registry.Create<GateType>("StatGateType") != nullptr; }, "abstract"},
        {"missing argument", [&] { return registry.Create<GateType>("ShuffleGateType") != nullptr; }, "other arguments"},
        {"extra argument", [&] { return registry.Create<GateType>("PowerGateType", &gate) != nullptr; }, "other arguments"},
    };
    for (const Case& c : cases) {
        engine::testing::LogCapture log;
        EXPECT_FALSE(c.created()) << c.what;
        EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
    }
}

TEST_F(TypeRegistryTest, RepeatedRegistrationIsIgnoredAndClashesAreErrors) {
    engine::testing::LogCapture log;
    // The same class, name and base once more is accepted silently.
    registry.Register<PowerGateType, StatGateType>("PowerGateType");
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
    // Two clashes: first a taken name for another class, then a registered class under a second
    // name. Each logs an error and adds nothing, so four gate types remain and "Power" is not
    // found.
    registry.Register<NoAdsOffer, Offer>("PowerGateType");
    registry.Register<PowerGateType, StatGateType>("Power");
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
    EXPECT_EQ(registry.DerivedFrom<GateType>().size(), 4u);
    EXPECT_EQ(registry.Find("Power"), nullptr);
}

}  // namespace
