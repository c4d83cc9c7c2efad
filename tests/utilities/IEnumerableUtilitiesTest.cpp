/*
 * Checks the sequence helpers for median, mode, standard deviation, partition and emptiness, with
 * results small enough to work out by hand.
 */
#include "utilities/IEnumerableUtilities.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(IEnumerableUtilitiesTest, MedianOfOddAndEvenCounts) {
    // Sorted, the values are 1, 2, 3, 4, and the middle pair averages to 2.5, so the mean must not
    // be taken in integers.
    EXPECT_DOUBLE_EQ(IEnumerableUtilities::Median(std::vector<int>{1, 3, 2, 4}), 2.5);
    EXPECT_DOUBLE_EQ(IEnumerableUtilities::Median(std::vector<float>{9.0f, 1.0f, 5.0f}), 5.0);
}

TEST(IEnumerableUtilitiesTest, ModeListsEveryMostFrequentValueInFirstSeenOrder) {
    EXPECT_EQ(IEnumerableUtilities::Mode(std::vector<int>{1, 2, 2, 3, 3}), (std::vector<int>{2, 3}));
    // Both 3 and 1 occur twice; 3 comes first because it was seen first, not because of its size.
    EXPECT_EQ(IEnumerableUtilities::Mode(std::vector<int>{3, 1, 3, 1, 2}), (std::vector<int>{3, 1}));
    EXPECT_TRUE(IEnumerableUtilities::Mode(std::vector<int>{}).empty());
}

TEST(IEnumerableUtilitiesTest, PopulationStandardDeviation) {
    // The mean is 5 and the squared differences add up to 32. Dividing by the count of 8, not by
    // 7, gives 4 and a root of 2.
    EXPECT_DOUBLE_EQ(IEnumerableUtilities::StandardDeviation(std::vector<int>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0);
    EXPECT_DOUBLE_EQ(IEnumerableUtilities::StandardDeviation(std::vector<double>{3.5}), 0.0);
}

TEST(IEnumerableUtilitiesTest, StatisticsOfAnEmptySequenceAreAnError) {
    const std::vector<int> empty;
    // The two instantiations share one function type, which lets a single loop call both.
    for (auto statistic : {&IEnumerableUtilities::Median<int>, &IEnumerableUtilities::StandardDeviation<int>}) {
        try {
            statistic(empty);
            ADD_FAILURE() << "no error for an empty sequence";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "The source sequence is empty.");
        }
    }
}

TEST(IEnumerableUtilitiesTest, PartitionKeepsSourceOrderOnBothSides) {
    const auto [even, odd] =
        IEnumerableUtilities::Partition(std::vector<int>{5, 2, 8, 1, 4}, [](int v) { return v % 2 == 0; });
    EXPECT_EQ(even, (std::vector<int>{2, 8, 4}));
    EXPECT_EQ(odd, (std::vector<int>{5, 1}));
}

TEST(IEnumerableUtilitiesTest, NullOrEmpty) {
    const std::vector<std::string> empty;
    const std::vector<std::string> one{"x"};
    // A bare nullptr carries no element type, so the template argument is spelled out.
    EXPECT_TRUE(IEnumerableUtilities::IsNullOrEmpty<std::vector<std::string>>(nullptr));
    EXPECT_TRUE(IEnumerableUtilities::IsNullOrEmpty(&empty));
    EXPECT_FALSE(IEnumerableUtilities::IsNullOrEmpty(&one));
}

}  // namespace
