#pragma once
// Bounds how many presented frames the GL driver may still be working on. A buffer swap does
// not make every driver finish the frame: offscreen, Mesa's software rasteriser queues frame
// after frame and its memory grows for as long as the run lasts. A fence is set after each
// frame is handed over, and before the next is handed over the loop waits for the fence of the
// frame `depth` frames back, so the CPU may run ahead of the rasteriser by that much and no more.

#include <GL/gl.h>
#include <GL/glext.h>

#include <deque>

namespace platform {

class GlFrameQueue {
public:
    // 1 keeps one frame drawing while the next is built.
    explicit GlFrameQueue(int depth = 1);
    ~GlFrameQueue();
    GlFrameQueue(const GlFrameQueue&) = delete;
    GlFrameQueue& operator=(const GlFrameQueue&) = delete;

    // Called right after the frame is presented, with its context current.
    void FramePresented();

private:
    int _depth;
    std::deque<GLsync> _fences;
};

}  // namespace platform
