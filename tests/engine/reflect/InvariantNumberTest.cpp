/*
 * Checks number text in both directions. FormatInvariant writes the shortest digits with a point
 * as separator, and ParseInvariant gives an empty optional unless the whole text is a number that
 * fits the requested type.
 */
#include "engine/reflect/InvariantNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InvariantNumberTest, FormatsShortestTextWithAPoint) {
    EXPECT_EQ(engine::FormatInvariant(1.5f), "1.5");
    EXPECT_EQ(engine::FormatInvariant(0.1f), "0.1");
    EXPECT_EQ(engine::FormatInvariant(3.0f), "3");
    EXPECT_EQ(engine::FormatInvariant(-0.75), "-0.75");
    EXPECT_EQ(engine::FormatInvariant(1000000.0f), "1000000");
    // Large and small magnitudes switch to an exponent with a sign and at least two digits, while
    // 1000000 stays plain.
    EXPECT_EQ(engine::FormatInvariant(1e15), "1E+15");
    EXPECT_EQ(engine::FormatInvariant(0.000001), "1E-06");
    EXPECT_EQ(engine::FormatInvariant(std::int64_t{-42}), "-42");
}

TEST(InvariantNumberTest, ParsesWholeTextsOnly) {
    EXPECT_EQ(engine::ParseInvariant<int>("+12"), 12);
    EXPECT_EQ(engine::ParseInvariant<int>("-12"), -12);
    EXPECT_EQ(engine::ParseInvariant<double>("1E-06"), 0.000001);
    EXPECT_EQ(engine::ParseInvariant<float>("1.5"), 1.5f);
    EXPECT_EQ(engine::ParseInvariant<std::int64_t>("9000000000"), 9000000000LL);
    // One leading plus is fine, but not alone or before another sign. Spaces, a decimal comma and
    // a hexadecimal prefix are refused too.
    for (const char* bad : {"", "+", "+-1", "1.5x", " 1", "1,5", "0x10"}) {
        EXPECT_FALSE(engine::ParseInvariant<double>(bad).has_value()) << bad;
    }
    EXPECT_FALSE(engine::ParseInvariant<int>("1.5").has_value());
    // Out of range is a failure, not a clamp: an int ends at 2147483647.
    EXPECT_FALSE(engine::ParseInvariant<int>("3000000000").has_value());
    EXPECT_FALSE(engine::ParseInvariant<float>("1e40").has_value());
    EXPECT_FALSE(engine::ParseInvariant<double>("inf").has_value());
    EXPECT_FALSE(engine::ParseInvariant<double>("nan").has_value());
}

}  // namespace
