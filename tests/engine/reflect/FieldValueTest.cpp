/*
 * Checks how a described field reads, writes and clamps a value held in the variant FieldValue.
 * Tuning has one member for each kind under test, Describe registers them by name, and FieldOf
 * fetches the descriptor on which the tests call Get, Set or Clamped. The Set checks come from a
 * table, and each row runs on a fresh Tuning. A refused row is recognised by the untouched default
 * reading back, so changing a default in Tuning changes what those rows must expect.
 */
#include "engine/reflect/TypeDescriptor.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The gap between 1 and 7 leaves numbers without a registered name; the tests read 3 and try to
// write 4.
enum class Mode : unsigned char { Off = 0, On = 1, Auto = 7 };
void DescribeEnum(engine::EnumDescriptor<Mode>& d) {
    d.Value("Off", Mode::Off).Value("On", Mode::On).Value("Auto", Mode::Auto);
}

struct Tuning {
    bool flag = false;
    int count = 5;
    std::int64_t big = 0;
    float speed = 1;
    double precise = 0;
    std::string label = "x";
    Mode mode = Mode::Off;
    glm::vec3 offset{0};
    static void Describe(engine::TypeDescriptor<Tuning>& d) {
        d.Field("flag", &Tuning::flag);
        d.Field("count", &Tuning::count).Range(0, 100);
        d.Field("big", &Tuning::big);
        d.Field("speed", &Tuning::speed).Range(0.5, 2);
        d.Field("precise", &Tuning::precise);
        d.Field("label", &Tuning::label);
        d.Field("mode", &Tuning::mode);
        d.Field("offset", &Tuning::offset);
    }
};

// The name must be one registered in Tuning::Describe, since the result of Find is dereferenced
// unchecked.
const engine::FieldInfo& FieldOf(const char* name) { return *engine::TypeInfoOf<Tuning>().Find(name); }

TEST(FieldValueTest, GetGivesTheScalarAlternativeOfEachKind) {
    Tuning t;
    t.mode = Mode::Auto;
    EXPECT_EQ(FieldOf("flag").Get(&t), engine::FieldValue(false));
    EXPECT_EQ(FieldOf("count").Get(&t), engine::FieldValue(5));
    EXPECT_EQ(FieldOf("big").Get(&t), engine::FieldValue(std::int64_t{0}));
    EXPECT_EQ(FieldOf("speed").Get(&t), engine::FieldValue(1.0f));
    EXPECT_EQ(FieldOf("precise").Get(&t), engine::FieldValue(0.0));
    EXPECT_EQ(FieldOf("label").Get(&t), engine::FieldValue(std::string("x")));
    // An enumeration reads as its registered name, not its number: the stored 7 comes back as
    // "Auto".
    EXPECT_EQ(FieldOf("mode").Get(&t), engine::FieldValue(std::string("Auto")));
    // A vector has no scalar alternative, so reading it gives monostate rather than failing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(FieldOf("offset").Get(&t)));
    // A value without a registered name still reads, as its number.
    t.mode = static_cast<Mode>(3);
    EXPECT_EQ(FieldOf("mode").Get(&t), engine::FieldValue(std::int64_t{3}));
}

// One row of the Set table. For a refused row, after is what Get gives on an untouched Tuning.
struct SetCase {
    const char* field;
    engine::FieldValue value;
    bool accepted;
    engine::FieldValue after;  // read back
};

class FieldValueSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(FieldValueSetTest, ConvertsOrRefuses) {
    const SetCase& c = GetParam();
    Tuning t;
    EXPECT_EQ(FieldOf(c.field).Set(&t, c.value), c.accepted);
    // Variants holding different alternatives are unequal, so this checks the type as well: count
    // set from a 64-bit 7 must read back as an int 7.
    EXPECT_EQ(FieldOf(c.field).Get(&t), c.after);
}

// 1 << 40 overflows an int but fits big, 1e30 overflows 64 bits and 1e300 overflows a float. Speed
// takes 3 although its range ends at 2, because Set does not apply the range. Mode 7 is stored as
// Auto, while 4 has no name and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, FieldValueSetTest,
                         ::testing::Values(SetCase{"flag", true, true, true}, SetCase{"flag", 1, false, false},
                                           SetCase{"count", 42, true, 42}, SetCase{"count", std::int64_t{7}, true, 7},
                                           // Fractions round to the nearest whole number, halves to even.
                                           SetCase{"count", 2.5, true, 2}, SetCase{"count", 3.5f, true, 4},
                                           SetCase{"count", std::int64_t{1} << 40, false, 5},
                                           SetCase{"count", std::numeric_limits<double>::quiet_NaN(), false, 5},
                                           SetCase{"count", std::string("9"), false, 5},
                                           SetCase{"big", std::int64_t{1} << 40, true, std::int64_t{1} << 40},
                                           SetCase{"big", 1e30, false, std::int64_t{0}},
                                           SetCase{"speed", 3, true, 3.0f}, SetCase{"speed", 1e300, false, 1.0f},
                                           SetCase{"precise", 0.25f, true, 0.25},
                                           SetCase{"label", std::string("y"), true, std::string("y")},
                                           SetCase{"label", 3, false, std::string("x")},
                                           SetCase{"mode", std::string("On"), true, std::string("On")},
                                           SetCase{"mode", 7, true, std::string("Auto")},
                                           SetCase{"mode", std::string("Sideways"), false, std::string("Off")},
                                           SetCase{"mode", 4, false, std::string("Off")},
                                           SetCase{"offset", 1.0f, false, std::monostate{}}),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                             // The index keeps names unique, as gtest requires, where a field has
                             // several rows with the same outcome, such as count accepting 42 and
                             // 7.
                             return ::test::CaseName(fmt::format("{} {} {}", info.param.field,
                                                               info.param.accepted ? "takes" : "refuses", info.index));
                         });

TEST(FieldValueTest, ClampedKeepsTheAlternativeAndHonoursTheRange) {
    // Clamped takes a value and returns one without needing an object. The range of count is 0 to
    // 100, so 150 becomes 100 and -3 becomes 0, both still ints.
    EXPECT_EQ(FieldOf("count").Clamped(150), engine::FieldValue(100));
    EXPECT_EQ(FieldOf("count").Clamped(-3), engine::FieldValue(0));
    EXPECT_EQ(FieldOf("speed").Clamped(0.1f), engine::FieldValue(0.5f));
    EXPECT_EQ(FieldOf("speed").Clamped(1.5f), engine::FieldValue(1.5f));
    // No range: unchanged.
    EXPECT_EQ(FieldOf("precise").Clamped(1e9), engine::FieldValue(1e9));
}

}  // namespace
