#pragma once
// Marks calls in which the GL driver makes state it keeps for good and frees only when it is unloaded,
// after the leak checker of a sanitizer build has run: that memory is not ours to check.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace colossal {

struct DriverSetUp {
#if defined(__SANITIZE_ADDRESS__)
    DriverSetUp() { __lsan_disable(); }
    ~DriverSetUp() { __lsan_enable(); }
#else
    DriverSetUp() {}  // not trivial, so a scoped one is not an "unused variable"
    ~DriverSetUp() {}
#endif
    DriverSetUp(const DriverSetUp&) = delete;
    DriverSetUp& operator=(const DriverSetUp&) = delete;
};

}  // namespace colossal
