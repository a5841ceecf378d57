/*
 * Replaces the global operator new and delete with malloc and free so that allocations can be
 * counted. A thread's tally rises only while at least one counter is open on it; each counter
 * remembers the tally at its start and reports the difference.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocations = 0;
// A depth rather than a flag, so closing an inner counter leaves an outer one counting.
thread_local int counting = 0;

void* Allocate(std::size_t size) {
    if (counting > 0) ++allocations;
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting > 0) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace sf::test {

AllocationCounter::AllocationCounter() : start_(allocations) {
    ++counting;
}
AllocationCounter::~AllocationCounter() {
    --counting;
}
int64_t AllocationCounter::Count() const {
    return allocations - start_;
}

} // namespace sf::test
