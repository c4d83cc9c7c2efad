/*
 * Runs posted callbacks one detached batch at a time.
 */
#include "engine/services/CallbackQueue.h"

#include <utility>

namespace engine {

void CallbackQueue::Deliver() {
    // Detached first, so a callback's Post cannot invalidate the loop below.
    std::vector<std::function<void()>> due = std::exchange(_pending, {});
    for (auto& callback : due) callback();
}

}  // namespace engine
