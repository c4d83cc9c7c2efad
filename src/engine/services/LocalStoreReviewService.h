#pragma once
// A simulated review prompt: the launch is only logged. The error codes of both steps come from
// the settings, so the game's handling of a failed request or launch can be tried.

#include "engine/services/CallbackQueue.h"
#include "engine/services/StoreReviewService.h"

#include <set>

namespace engine {

class LocalStoreReviewService final : public StoreReviewService {
public:
    struct Settings {
        int requestErrorCode = NoError;
        int launchErrorCode = NoError;
    };

    LocalStoreReviewService() = default;
    explicit LocalStoreReviewService(Settings settings) : _settings(settings) {}

    void RequestReviewFlow(RequestCallback callback) override;
    void LaunchReviewFlow(ReviewInfo info, LaunchCallback callback) override;
    void Update() override { _queue.Deliver(); }

private:
    Settings _settings;
    CallbackQueue _queue;
    std::uint64_t _lastId = 0;
    std::set<std::uint64_t> _unusedInfos;
};

}  // namespace engine
