/*
 * Checks lists of numbers written as one text with underscores between the pieces. Tables
 * describes four number lists and one list of strings, and the tests go through FieldInfo to print
 * a list with NumberListText or replace it with SetNumberListText. Replacement is all or nothing:
 * a bad piece leaves the old list standing and logs one warning naming the field, which LogCapture
 * picks up.
 */
#include "engine/reflect/TypeDescriptor.h"

#include "engine/reflect/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tables {
    std::vector<int> MathGateLimits{20, 30, 40};
    std::vector<float> Multipliers{3, 2, 1.5f};
    std::vector<std::int64_t> Big{9000000000LL, -1};
    std::vector<double> Precise{0.1, 2.5};
    std::vector<std::string> Names{"a"};
    static void Describe(engine::TypeDescriptor<Tables>& d) {
        d.Field("MathGateLimits", &Tables::MathGateLimits);
        // On a list the range applies to each element, not to the length.
        d.Field("Multipliers", &Tables::Multipliers).Range(0.5, 10);
        d.Field("Big", &Tables::Big);
        d.Field("Precise", &Tables::Precise);
        d.Field("Names", &Tables::Names);
    }
};

// The name must be registered in Tables::Describe, as the result of Find is dereferenced
// unchecked.
const engine::FieldInfo& FieldOf(const char* name) { return *engine::TypeInfoOf<Tables>().Find(name); }

TEST(NumberListTextTest, CurrentValuesAsRemoteText) {
    Tables t;
    EXPECT_EQ(FieldOf("MathGateLimits").NumberListText(&t), "20_30_40");
    EXPECT_EQ(FieldOf("Multipliers").NumberListText(&t), "3_2_1.5");
    EXPECT_EQ(FieldOf("Big").NumberListText(&t), "9000000000_-1");
    EXPECT_EQ(FieldOf("Precise").NumberListText(&t), "0.1_2.5");
    // An empty list prints as empty text, which SetNumberListText in turn reads as an empty list,
    // so the two stay inverse.
    t.MathGateLimits.clear();
    EXPECT_EQ(FieldOf("MathGateLimits").NumberListText(&t), "");
    EXPECT_FALSE(FieldOf("Names").IsNumberList());
}

TEST(NumberListTextTest, DefaultTextReadsBackToTheSameValues) {
    Tables t;
    // Stays untouched as the reference, while t is written with its own printed text.
    const Tables original;
    for (const char* name : {"MathGateLimits", "Multipliers", "Big", "Precise"}) {
        const engine::FieldInfo& field = FieldOf(name);
        EXPECT_TRUE(field.SetNumberListText(&t, field.NumberListText(&t))) << name;
    }
    EXPECT_EQ(t.MathGateLimits, original.MathGateLimits);
    EXPECT_EQ(t.Multipliers, original.Multipliers);
    EXPECT_EQ(t.Big, original.Big);
    EXPECT_EQ(t.Precise, original.Precise);
}

TEST(NumberListTextTest, WhiteSpaceIsRemovedFromEachPiece) {
    Tables t;
    EXPECT_TRUE(FieldOf("MathGateLimits").SetNumberListText(&t, "20_ 35 _50"));
    EXPECT_EQ(t.MathGateLimits, (std::vector<int>{20, 35, 50}));
    // A tab counts as white space and a leading plus is allowed, so the pieces read as 1.25 and 4.
    EXPECT_TRUE(FieldOf("Multipliers").SetNumberListText(&t, " 1.25\t_+4 "));
    EXPECT_EQ(t.Multipliers, (std::vector<float>{1.25f, 4}));
}

TEST(NumberListTextTest, EmptyTextEmptiesTheList) {
    Tables t;
    EXPECT_TRUE(FieldOf("MathGateLimits").SetNumberListText(&t, ""));
    EXPECT_TRUE(t.MathGateLimits.empty());
}

TEST(NumberListTextTest, MalformedTextKeepsTheValueWithAWarning) {
    // A doubled, trailing or leading underscore makes an empty piece. The single space is one
    // piece that is empty once trimmed, so unlike "" it is refused. 1.5 is no int, and 3000000000
    // does not fit one.
    for (const char* text : {"20__50", "20_", "_20", "20_abc", "1.5_2", "20;30", " ", "3000000000"}) {
        // A new capture and a new Tables per text keep the count of one warning from including
        // earlier rounds.
        engine::testing::LogCapture log;
        Tables t;
        EXPECT_FALSE(FieldOf("MathGateLimits").SetNumberListText(&t, text)) << text;
        EXPECT_EQ(t.MathGateLimits, (std::vector<int>{20, 30, 40})) << text;
        EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u) << text;
        EXPECT_TRUE(log.Contains("MathGateLimits")) << text;
    }
}

// A remote list is held to the field's declared range like the authored one: one piece outside
// it keeps the whole list.
TEST(NumberListTextTest, APieceOutsideTheDeclaredRangeKeepsTheValueWithAWarning) {
    // The range is 0.5 to 10, so 0, 10.5 and -1 fall outside, and nan is refused as well. In the
    // first two texts the leading 3 is valid, yet it must not be stored either.
    for (const char* text : {"3_0_1.5", "3_2_10.5", "-1", "nan"}) {
        engine::testing::LogCapture log;
        Tables t;
        EXPECT_FALSE(FieldOf("Multipliers").SetNumberListText(&t, text)) << text;
        EXPECT_EQ(t.Multipliers, (std::vector<float>{3, 2, 1.5f})) << text;
        EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 1u) << text;
        EXPECT_TRUE(log.Contains("Multipliers")) << text;
    }
    Tables t;
    // Both ends of the range belong to it.
    EXPECT_TRUE(FieldOf("Multipliers").SetNumberListText(&t, "0.5_10"));
    EXPECT_EQ(t.Multipliers, (std::vector<float>{0.5f, 10}));
}

TEST(NumberListTextTest, OtherListsAreNotTouched) {
    Tables t;
    // The text would parse as numbers, but Names holds strings, so the call returns false and
    // changes nothing.
    EXPECT_FALSE(FieldOf("Names").SetNumberListText(&t, "1_2"));
    EXPECT_EQ(t.Names, std::vector<std::string>{"a"});
}

}  // namespace
