#pragma once
// Counts heap allocations made through operator new on this thread while a scope is open.

#include <cstdint>

namespace sf::test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    [[nodiscard]] int64_t Count() const;

private:
    int64_t start_ = 0;
};

} // namespace sf::test
