/*
 * Checks the local store review service, which plays through the two-step review flow without a
 * store. A request yields a review info, and a launch hands that info back; both complete through
 * callbacks that run in Update, with the error codes set at construction. An info is good for one
 * launch.
 */
#include "engine/services/LocalStoreReviewService.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using engine::LocalStoreReviewService;
using engine::StoreReviewService;

TEST(LocalStoreReviewServiceTest, RequestThenLaunchCompleteWithTheSetErrorCodes) {
    struct Case {
        const char* name;
        int requestCode;
        int launchCode;
    };
    const Case cases[] = {
        {"both work", StoreReviewService::NoError, StoreReviewService::NoError},
        {"request fails", -1, StoreReviewService::NoError},
        {"launch fails", StoreReviewService::NoError, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStoreReviewService review({.requestErrorCode = c.requestCode, .launchErrorCode = c.launchCode});
        std::optional<int> requestCode;
        std::optional<StoreReviewService::ReviewInfo> info;
        review.RequestReviewFlow([&](int code, std::optional<StoreReviewService::ReviewInfo> i) {
            requestCode = code;
            info = i;
        });
        EXPECT_FALSE(requestCode);
        review.Update();
        EXPECT_EQ(requestCode, c.requestCode);
        ASSERT_EQ(info.has_value(), c.requestCode == StoreReviewService::NoError);
        // A failed request delivers no info, so there is nothing to launch with and the case ends
        // here.
        if (!info) continue;

        std::optional<int> launchCode;
        review.LaunchReviewFlow(*info, [&](int code) { launchCode = code; });
        EXPECT_FALSE(launchCode);
        review.Update();
        EXPECT_EQ(launchCode, c.launchCode);
    }
}

TEST(LocalStoreReviewServiceTest, ReviewInfoServesOneLaunchOnly) {
    LocalStoreReviewService review;
    std::optional<StoreReviewService::ReviewInfo> info;
    review.RequestReviewFlow([&](int, std::optional<StoreReviewService::ReviewInfo> i) { info = i; });
    review.Update();
    ASSERT_TRUE(info);
    std::vector<int> codes;
    review.LaunchReviewFlow(*info, [&](int code) { codes.push_back(code); });
    // The first launch uses up the info at the call, before Update runs, so this one is already
    // invalid. The info made up from 12345 was never issued and is refused as well. A single
    // Update delivers all three answers in call order.
    review.LaunchReviewFlow(*info, [&](int code) { codes.push_back(code); });
    review.LaunchReviewFlow({12345}, [&](int code) { codes.push_back(code); });
    review.Update();
    EXPECT_EQ(codes, (std::vector<int>{StoreReviewService::NoError, StoreReviewService::InvalidRequest,
                                       StoreReviewService::InvalidRequest}));
}

}  // namespace
