// Counts every allocation of this test program, to show that a steady frame of running tweens
// allocates nothing.

#include "TweenTestScene.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
}

// Not inlined: seen through, malloc/free pairs with new/delete look mismatched to the compiler.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

using TweenAllocationTest = TweenTestScene;

TEST_F(TweenAllocationTest, SteadyFramesAllocateNothing) {
    Tweens::SetCapacity(500, 500);
    std::vector<float> values(50, 0.0f);
    int ticks = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject& object = scene.CreateGameObject("Mover");
        Transform& t = object.transform();
        Tweens::LocalMove(t, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::ShakeRotation(t, 0.5f, {0, 10, 0}).SetLoops(-1);
        float& value = values[static_cast<std::size_t>(i)];
        Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.75f)
            .SetLoops(-1, LoopType::Incremental)
            .OnUpdate([&ticks] { ++ticks; });
        Sequence sequence = Tweens::CreateSequence();
        sequence.Append(Tweens::Scale(t, 1.5f, 0.25f))
            .Append(Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f))
            .AppendCallback([&ticks] { ++ticks; })
            .SetLoops(-1)
            .SetLink(object);
    }
    Run(1.0f);  // every tween has started and read its values
    const long before = allocations.load();
    Run(2.0f);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(ticks, 0);
}
