#pragma once
// Counts heap allocations, for benchmarks that promise none on a hot path. Including this header
// replaces the global operator new and delete of the program, so include it from exactly one
// source file of a benchmark executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> allocationCount{0};

// Allocations made so far by operator new in this program.
inline long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

// Not inlined: the compiler would otherwise see new's memory meet free and warn.
[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] inline void* CountedAllocateOrThrow(std::size_t size) {
    if (void* memory = CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace bench

// Every plain form is replaced, so that no memory from a library's own operator new meets our free.
[[gnu::noinline]] void* operator new(std::size_t size) { return bench::CountedAllocateOrThrow(size); }
[[gnu::noinline]] void* operator new[](std::size_t size) { return bench::CountedAllocateOrThrow(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAllocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedAllocate(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
