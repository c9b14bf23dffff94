#pragma once
// The game's access to the preference store: plain reads and writes by key, at the moment needed.
#include <string>

namespace colossal::prefs {

int get(const std::string& key, int defaultValue = 0);
void set(const std::string& key, int value);
bool has(const std::string& key);

}  // namespace colossal::prefs
