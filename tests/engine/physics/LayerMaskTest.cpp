/*
 * Checks the mapping between layer names, indices and mask bits, and that bad input warns without
 * changing a layer. The names are shared static state, so the fixture resets them before and after
 * each test, and it gathers warnings for the tests to count.
 */
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class LayerMaskTest : public ::testing::Test {
protected:
    LayerMaskTest() {
        LayerMask::ResetNames();
        LayerMask::SetLayerName(8, "Enemy");
        LayerMask::SetLayerName(9, "MathGate");
        _token = Log::AddListener([this](LogSeverity severity, std::string_view line) {
            if (severity == LogSeverity::Warning) warnings.emplace_back(line);
        });
    }
    ~LayerMaskTest() override {
        // The listener captures this fixture, so it has to be removed before the warnings vector
        // is destroyed.
        Log::RemoveListener(_token);
        LayerMask::ResetNames();
    }
    std::vector<std::string> warnings;

private:
    std::uint64_t _token = 0;
};

TEST_F(LayerMaskTest, NamesAndMasks) {
    struct Case {
        std::string_view name;
        int layer;
    };
    for (const Case& c : {Case{"Default", 0}, Case{"Enemy", 8}, Case{"MathGate", 9}, Case{"Nope", -1}, Case{"", -1}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    }
    EXPECT_EQ(LayerMask::LayerToName(8), "Enemy");
    // Failed lookups, by name or by index, answer with -1 or an empty name and stay silent.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Enemy", "MathGate"), (1u << 8) | (1u << 9));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(LayerMaskTest, BadNamesAndIndicesWarnAndChangeNothing) {
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Enemi"), 1u << 8);
    // Index 32 is one past the last bit of a 32-bit mask. With the unknown name above and the
    // negative index below, that makes three warnings.
    LayerMask::SetLayerName(32, "Outside");
    LayerMask::SetLayerName(-1, "Outside");
    EXPECT_EQ(LayerMask::NameToLayer("Outside"), -1);
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
