/*
 * Keeps one AppHooks for the whole process, built on the first get().
 */
#include "platform/console/AppHooks.h"

namespace colossal {

AppHooks& AppHooks::get() {
    static AppHooks hooks;
    return hooks;
}

}  // namespace colossal
