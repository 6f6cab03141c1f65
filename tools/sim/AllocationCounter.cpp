/*
 * Replaces global new and delete with versions built on malloc and free, so the forms defined here
 * can be mixed freely. Each new goes through allocate, which raises a program-wide and a
 * per-thread counter; delete leaves both alone, so they tell calls made, not blocks alive.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The GL driver allocates on threads of its own, so the count of all threads is atomic.
std::atomic<uint64_t> g_allocations{0};
thread_local uint64_t t_allocations = 0;

void* allocate(std::size_t size) {
    // Counted before malloc, so a failed request counts too. Relaxed order is enough, as no other
    // data depends on the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    // malloc(0) may return null, which operator new would report as out of memory.
    return std::malloc(size ? size : 1);
}
}  // namespace

namespace sim {
uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
uint64_t threadAllocationCount() { return t_allocations; }
}  // namespace sim

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
