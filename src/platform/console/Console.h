#pragma once
// The automation console: one command line in, one JSON line out, {"ok":true,"value":...} or
// {"ok":false,"error":"..."}. Scripts, tests and the windowed game's console all go through it.
// A bad command, path or value is an answer, never a crash.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/ConsoleText.h"

namespace colossal {

class Engine;
class Object;

class Console {
public:
    using Output = std::function<void(const std::string& line)>;
    // Engine events, once switched on with `events on`, go to eventOut as {"event":...} lines as they
    // happen, so they come before the answer of the command that caused them. The console takes the
    // log's event sink for as long as it lives.
    Console(Engine& engine, Output eventOut);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs one command line and returns its answer; nothing for a blank line or a # comment.
    std::optional<std::string> execute(const std::string& line);

    // Advances one frame; false when the app is ending (its window closed). Default: a frame of
    // 1/60 s of the engine alone. The runner sets it to poll and render as well.
    std::function<bool()> step;
    // Saves the last rendered frame as PNG; empty while nothing renders.
    std::function<bool(const std::string& pngPath, std::string* why)> screenshot;

    bool quitRequested() const { return quit_; }
    int failedExpects() const { return failedExpects_; }
    // One "usage  what it does" line per command.
    static std::vector<std::string> help();

private:
    OrderedJson run(const std::string& line);
    OrderedJson expect(const std::string& line);
    OrderedJson frames(const CommandLine& c);
    OrderedJson runFor(const CommandLine& c);
    OrderedJson load(const CommandLine& c, bool file);
    OrderedJson pointer(const CommandLine& c);
    OrderedJson input(const CommandLine& c);
    OrderedJson call(const CommandLine& c);
    OrderedJson contact(const CommandLine& c);
    OrderedJson get(const CommandLine& c);
    OrderedJson set(const CommandLine& c);
    OrderedJson staticField(const CommandLine& c);
    OrderedJson prefs(const CommandLine& c);
    OrderedJson scene(const CommandLine& c);
    OrderedJson time(const CommandLine& c);
    OrderedJson timescale(const CommandLine& c);
    OrderedJson tree(const CommandLine& c);
    OrderedJson findTag(const CommandLine& c);
    OrderedJson events(const CommandLine& c);
    OrderedJson shot(const CommandLine& c);

    Object& object(const std::string& path) const;  // throws with "no object at PATH"
    OrderedJson sceneInfo() const;
    void printEvent(const nlohmann::json& e);

    Engine& engine_;
    Output out_;
    bool events_ = false;
    bool capturing_ = false;
    std::string lastWarning_;
    bool quit_ = false;
    int failedExpects_ = 0;
};

}  // namespace colossal
