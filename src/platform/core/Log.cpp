/*
 * Sends warnings to stderr and, as JSON events, to one replaceable sink; setQuiet silences the
 * first path, not the second.
 */
#include "platform/core/Log.h"

#include <iostream>
#include <unordered_set>

namespace colossal {
namespace {
// Built on first use, so logging works even during static initialization. An empty sink drops
// events.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
bool& quiet() {
    static bool q = false;
    return q;
}
}  // namespace

void Log::warn(const std::string& message) {
    if (!quiet()) std::cerr << "warning: " << message << "\n";
    event({{"event", "warning"}, {"message", message}});
}

void Log::warnOnce(const std::string& key, const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(key).second) warn(message);
}

void Log::event(const Json& e) {
    if (sink()) sink()(e);
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::setQuiet(bool q) { quiet() = q; }

}  // namespace colossal
