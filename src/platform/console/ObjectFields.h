#pragma once
// The console's built-in type "Object": what every scene object has, read and written by name.
#include <string>

#include "platform/console/ConsoleText.h"

namespace colossal {

class Engine;
class Object;

// name, tag, active, activeInHierarchy, position, rotation, scale and the component type names.
OrderedJson objectSummary(const Object& o);
// active, activeInHierarchy, name, tag, layer, position, localPosition, rotation, localRotation,
// scale, childCount. Throws DataError for another name.
OrderedJson getObjectField(const Object& o, const std::string& field);
// The same names, less the read-only activeInHierarchy and childCount. A layer may be given by name.
// Throws DataError for an unknown or read-only name, or a value of the wrong kind.
void setObjectField(Engine& engine, Object& o, const std::string& field, const nlohmann::json& value);

}  // namespace colossal
