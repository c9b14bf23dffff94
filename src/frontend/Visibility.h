#pragma once
// Showing and hiding the objects a screen's scene data names. An object the scene left empty, or an
// index outside a list, is skipped with a warning (once) naming the screen's field.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Text;
void setShown(const Component& owner, const Ref<Object>& o, bool shown, const char* field);
void setShownAt(const Component& owner, const std::vector<Ref<Object>>& list, int i, bool shown,
                const char* field);
void setAllShown(const Component& owner, const std::vector<Ref<Object>>& list, bool shown, const char* field);
// The object of a text, as the screens show and hide their message texts.
void setShown(const Component& owner, const Ref<Text>& t, bool shown, const char* field);
void setText(const Component& owner, const Ref<Text>& t, const std::string& value, const char* field);
// True when i indexes the list (and the entry is set); otherwise warns once.
bool hasEntry(const Component& owner, const std::vector<Ref<Object>>& list, int i, const char* field);

}  // namespace colossal
