/*
 * Supplies the parts of BasicServices that need the operating system: a scan of the network
 * interfaces, and launch(), which openUrl() calls after its address check to start the browser as
 * a separate process.
 */
#include "platform/system/DesktopServices.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/core/Log.h"
#include "platform/system/Spawn.h"

namespace colossal {

bool DesktopServices::networkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        int family = i->ifa_addr->sa_family;
        up = (family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
    }
    freeifaddrs(list);
    return up;
}

bool DesktopServices::launch(const std::string& url) {
    std::string why;
    if (spawnDetached({browser, url}, &why)) return true;
    Log::warn("cannot open " + url + ": " + why);
    return false;
}

}  // namespace colossal
