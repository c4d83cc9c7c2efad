#include "engine/core/StableHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::StableHash;

// Pinned values: a hash that changed between builds or machines would break every comparison
// of recorded runs, so the exact numbers are part of the contract.
TEST(StableHashTest, KnownValuesAreFixed) {
    EXPECT_EQ(StableHash().Hex(), "cbf29ce484222325");
    // 1 as eight little-endian bytes, 2.5f's four, then the text's length and bytes.
    EXPECT_EQ(StableHash().Add(1).Add(2.5f).Add("gun").Hex(), "1a19a50fb7548453");
}

// Each pair must hash apart (order, type widths, text boundaries, nearby floats) or together
// (the zero and NaN foldings).
TEST(StableHashTest, TellsApartWhatDiffersAndFoldsWhatIsTheSame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        StableHash left;
        StableHash right;
        bool same;
    };
    const Case cases[] = {
        {"order", StableHash().Add(1).Add(2), StableHash().Add(2).Add(1), false},
        {"text split", StableHash().Add("ab").Add("c"), StableHash().Add("a").Add("bc"), false},
        {"float neighbour", StableHash().Add(1.0f), StableHash().Add(std::nextafter(1.0f, 2.0f)), false},
        {"float vs double", StableHash().Add(1.0f), StableHash().Add(1.0), false},
        {"bool vs int", StableHash().Add(true), StableHash().Add(1), false},
        {"signed zero", StableHash().Add(-0.0f), StableHash().Add(0.0f), true},
        {"nan payloads", StableHash().Add(nan), StableHash().Add(-nan), true},
        {"double zero", StableHash().Add(-0.0), StableHash().Add(0.0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left.Value() == c.right.Value(), c.same) << c.name;
    }
}

}  // namespace
