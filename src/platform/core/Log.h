#pragma once
// Warnings and engine events. Events go to whoever listens (the console prints them when asked).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace colossal {

using Json = nlohmann::json;

class Log {
public:
    using Sink = std::function<void(const Json&)>;
    static void warn(const std::string& message);
    // Warns once per key for the whole run (missing references that would repeat every frame).
    static void warnOnce(const std::string& key, const std::string& message);
    static void event(const Json& e);
    static void setSink(Sink sink);
    static void setQuiet(bool quiet);  // no stderr echo of warnings
};

}  // namespace colossal
