#pragma once
// Showing and hiding the objects a screen's scene data names. The scene's wiring is checked when it
// loads, so a reference that points nowhere here is an optional one (or its object is gone): skipped.
// An index outside a list is the screen's own count running past the scene's list: warned once,
// naming the list's field.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Text;
void setShown(const Ref<Object>& o, bool shown);
void setAllShown(const std::vector<Ref<Object>>& list, bool shown);
// The object of a text, as the screens show and hide their message texts.
void setShown(const Ref<Text>& t, bool shown);
void setText(const Ref<Text>& t, const std::string& value);
// `list` is a field of `owner`. True when i indexes it (and the entry is set); otherwise warns once.
bool hasEntry(const Component& owner, const std::vector<Ref<Object>>& list, int i);
void setShownAt(const Component& owner, const std::vector<Ref<Object>>& list, int i, bool shown);

}  // namespace colossal
