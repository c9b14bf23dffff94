/*
 * Wraps showing, hiding and text changes in null and range checks, so that screens can pass
 * optional references straight from their scene data.
 */
#include "frontend/Visibility.h"

#include <string>

#include "platform/ui/Text.h"

namespace colossal {

void setShown(const Ref<Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void setAllShown(const std::vector<Ref<Object>>& list, bool shown) {
    for (const Ref<Object>& o : list) setShown(o, shown);
}

void setShown(const Ref<Text>& t, bool shown) {
    if (t) t->object().setActive(shown);
}

void setText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}

bool hasEntry(const Component& owner, const std::vector<Ref<Object>>& list, int i) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i]) return true;
    // Reached for an empty entry as well as for an index out of range; the list goes by address,
    // so pass the owner's field and not a copy.
    owner.warnIndex(&list, i);
    return false;
}

void setShownAt(const Component& owner, const std::vector<Ref<Object>>& list, int i, bool shown) {
    if (hasEntry(owner, list, i)) list[i]->setActive(shown);
}

}  // namespace colossal
