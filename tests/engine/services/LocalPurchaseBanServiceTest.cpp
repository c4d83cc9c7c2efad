/*
 * Checks that a purchase ban query is answered from the configured setting during the next Update,
 * not inside the query call.
 */
#include "engine/services/LocalPurchaseBanService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(LocalPurchaseBanServiceTest, AnswersFromTheSettingOnTheNextUpdate) {
    for (bool banned : {false, true}) {
        SCOPED_TRACE(banned);
        engine::LocalPurchaseBanService service({.banned = banned});
        std::optional<bool> answer;
        std::string message;
        service.QueryPurchaseBan([&](bool isBanned, const std::string& m) {
            answer = isBanned;
            message = m;
        });
        EXPECT_FALSE(answer);
        service.Update();
        EXPECT_EQ(answer, banned);
        // A message comes with the answer only when purchases are banned.
        EXPECT_EQ(message.empty(), !banned);
    }
}

}  // namespace
