#include "platform/ui/UiSystem.h"

namespace colossal {

bool UiSystem::press(Object&, std::string* why) {
    if (why) *why = "no UI controls yet";
    return false;
}
bool UiSystem::release(Object&, std::string* why) {
    if (why) *why = "no UI controls yet";
    return false;
}
bool UiSystem::click(Object&, std::string* why) {
    if (why) *why = "no UI controls yet";
    return false;
}

}  // namespace colossal
