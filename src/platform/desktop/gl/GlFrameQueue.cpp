#include "platform/desktop/gl/GlFrameQueue.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// Long enough for any real frame; a driver that never signals must not hang the game.
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;

}  // namespace

GlFrameQueue::GlFrameQueue(int depth) : _depth(std::max(depth, 0)) {}

GlFrameQueue::~GlFrameQueue() {
    for (GLsync fence : _fences) glDeleteSync(fence);
}

void GlFrameQueue::FramePresented() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) _fences.push_back(fence);
    while (static_cast<int>(_fences.size()) > _depth) {
        // The flush bit makes sure the fence itself reaches the driver before the wait.
        glClientWaitSync(_fences.front(), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        glDeleteSync(_fences.front());
        _fences.pop_front();
    }
}

}  // namespace platform
