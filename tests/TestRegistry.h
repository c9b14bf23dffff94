#pragma once
// Component types that only tests use. The test main registers the engine's and the game's types and
// the probes that several test files share; a probe of one file registers itself, once, through
// useTestComponent before its first use.
#include "platform/core/Registry.h"

namespace colossal::test {

// The probes shared by several test files (the scene fixtures name them).
void registerTestComponents();

template <class T>
void useTestComponent(const char* name) {
    if (!Registry::has<T>()) Registry::add<T>(name);
}

}  // namespace colossal::test
