/*
 * Both steps work out their result at once but hand it over through the callback queue, so Update
 * delivers it; ids link a launch to its request.
 */
#include "engine/services/LocalStoreReviewService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalStoreReviewService::RequestReviewFlow(RequestCallback callback) {
    const int error = _settings.requestErrorCode;
    std::optional<ReviewInfo> info;
    if (error == NoError) {
        info = ReviewInfo{++_lastId};
        _unusedInfos.insert(info->id);
    }
    if (callback) _queue.Post([callback = std::move(callback), error, info] { callback(error, info); });
}

void LocalStoreReviewService::LaunchReviewFlow(ReviewInfo info, LaunchCallback callback) {
    int error = InvalidRequest;
    // An id is spent by its first launch, even one that reports the configured error; launching it
    // again finds nothing to erase and gives InvalidRequest.
    if (_unusedInfos.erase(info.id) == 1) {
        error = _settings.launchErrorCode;
        if (error == NoError) Log::Info("store review: the review prompt would show now (simulated)");
    }
    if (callback) _queue.Post([callback = std::move(callback), error] { callback(error); });
}

}  // namespace engine
