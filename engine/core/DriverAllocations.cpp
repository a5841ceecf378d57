/*
 * Turns LeakSanitizer off for the current thread between constructor and destructor; without
 * AddressSanitizer both do nothing.
 */
#include "engine/core/DriverAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature.
#define SF_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SF_LEAK_CHECKER 1
#endif
#endif

#if SF_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace sf {

#if SF_LEAK_CHECKER
DriverAllocations::DriverAllocations() noexcept { __lsan_disable(); }
DriverAllocations::~DriverAllocations() { __lsan_enable(); }
#else
DriverAllocations::DriverAllocations() noexcept = default;
DriverAllocations::~DriverAllocations() = default;
#endif

} // namespace sf
