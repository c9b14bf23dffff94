#include "frontend/Visibility.h"

#include <string>

#include "platform/ui/Text.h"

namespace colossal {

void setShown(const Component& owner, const Ref<Object>& o, bool shown, const char* field) {
    if (o)
        o->setActive(shown);
    else
        owner.warnMissing(field);
}

bool hasEntry(const Component& owner, const std::vector<Ref<Object>>& list, int i, const char* field) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i]) return true;
    owner.warnMissing(std::string(field) + "[" + std::to_string(i) + "]");
    return false;
}

void setShownAt(const Component& owner, const std::vector<Ref<Object>>& list, int i, bool shown,
                const char* field) {
    if (hasEntry(owner, list, i, field)) list[i]->setActive(shown);
}

void setAllShown(const Component& owner, const std::vector<Ref<Object>>& list, bool shown,
                 const char* field) {
    for (const Ref<Object>& o : list) setShown(owner, o, shown, field);
}

void setShown(const Component& owner, const Ref<Text>& t, bool shown, const char* field) {
    if (t)
        t->object().setActive(shown);
    else
        owner.warnMissing(field);
}

void setText(const Component& owner, const Ref<Text>& t, const std::string& value, const char* field) {
    if (t)
        t->text = value;
    else
        owner.warnMissing(field);
}

}  // namespace colossal
