#pragma once
// The platform's in-app review prompt, in two steps as the stores want it: request the review
// flow (which may fail, e.g. without a store app), then launch it with what the request gave.
// Each step completes later, on the main thread during Update, with an error code (NoError
// when it worked). A launch that worked does not say whether the player rated: stores hide that.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class StoreReviewService {
public:
    static constexpr int NoError = 0;
    // Launching with review information that this service did not hand out, or handed out and
    // already used.
    static constexpr int InvalidRequest = -2;

    // What a successful request hands over for the launch; usable once.
    struct ReviewInfo {
        std::uint64_t id = 0;
    };

    using RequestCallback = std::function<void(int errorCode, std::optional<ReviewInfo> info)>;
    using LaunchCallback = std::function<void(int errorCode)>;

    virtual ~StoreReviewService() = default;

    virtual void RequestReviewFlow(RequestCallback callback) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, LaunchCallback callback) = 0;
    // Called once a frame; delivers the completions that are due.
    virtual void Update() = 0;
};

}  // namespace engine
