/*
 * Checks which addresses are passed on to the opening handler, using a handler that records them
 * in place of a browser. The handler is shared static state, so the test clears it after use.
 */
#include "utilities/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(UrlOpenerTest, OnlyPlainWebAddressesReachTheBrowser) {
    std::vector<std::string> opened;
    // Answers true for whatever it gets, so a false from Open means the address was refused.
    UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::pair<const char*, bool> cases[] = {
        {"https://www.vantorgames.com/privacy-policy", true},
        {"http://example.com/a?b=c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},  // would read as an option of the opener
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://", false},
        {"", false},
    };
    for (auto [url, safe] : cases) EXPECT_EQ(UrlOpener::Open(url), safe) << url;
    // Shows that refused addresses never got to the handler, and that accepted ones arrive
    // unchanged and in order.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.vantorgames.com/privacy-policy", "http://example.com/a?b=c"}));
    // The handler refers to the local list, so it must be gone before the test returns.
    UrlOpener::SetHandler({});
    EXPECT_TRUE(UrlOpener::Open("https://example.com"));  // logged without a browser
}

}  // namespace
