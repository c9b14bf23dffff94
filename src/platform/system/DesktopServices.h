#pragma once
// System services of the windowed game: the browser is started with xdg-open and the network is
// reachable when an interface other than loopback is up.
#include "platform/system/BasicServices.h"

namespace colossal {

class DesktopServices final : public BasicServices {
public:
    using BasicServices::BasicServices;
    bool networkReachable() const override;

    // The program that opens an address; it is given the address as its only argument.
    std::string browser = "xdg-open";

protected:
    bool launch(const std::string& url) override;
};

}  // namespace colossal
