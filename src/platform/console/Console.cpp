/*
 * Turns a line of text into work on the engine and the outcome into one JSON answer. execute()
 * drops blank lines and comments, run() picks a handler by the first word, and the handler either
 * returns okAnswer() or throws; run() is the one place where exceptions become error answers.
 * Handlers reach objects by path and components by registered type name. expect() goes back
 * through run() for the command it checks. The log sink set in the constructor feeds printEvent(),
 * which prints events and also keeps the warning that load() gives as its reason.
 */
#include "platform/console/Console.h"

#include <climits>
#include <filesystem>
#include <stdexcept>

#include "platform/console/ObjectFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiSystem.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

// A command that cannot be done; its message is the answer's error.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Tidies the value before it is wrapped, so a field that holds 10.0 is answered as 10 and a script
// can compare it in that form.
OrderedJson okAnswer(OrderedJson value) {
    tidyNumbers(value);
    OrderedJson a = OrderedJson::object();
    a["ok"] = true;
    a["value"] = std::move(value);
    return a;
}

OrderedJson errorAnswer(const std::string& message) {
    OrderedJson a = OrderedJson::object();
    a["ok"] = false;
    a["error"] = message;
    return a;
}

// The command word counts too: "frames [N]" is checked as 1 to 2 words, "prefs set KEY INT" as
// exactly 4.
void needWords(const CommandLine& c, size_t min, size_t max, const char* usage) {
    if (c.size() < min || c.size() > max) throw Refusal(std::string("usage: ") + usage);
}

// The library's exception is swapped for a Refusal, so the answer quotes the text that did not
// parse instead of the parser's own message.
OrderedJson parseJson(const std::string& text) {
    if (text.empty()) throw Refusal("expected a JSON value");
    try {
        return OrderedJson::parse(text);
    } catch (const nlohmann::json::exception&) {
        throw Refusal("bad JSON value: " + text);
    }
}

bool upOrDown(const std::string& word) {
    if (word == "down") return true;
    if (word == "up") return false;
    throw Refusal("expected down or up, not \"" + word + "\"");
}

// Splits "Type.member".
std::pair<std::string, std::string> typeAndMember(const std::string& word) {
    // The first dot splits, so "A.b.c" gives "A" and "b.c". A dot at either end would leave one
    // half empty, so ".x" and "A." are refused.
    size_t dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
        throw Refusal("expected Type.name, not \"" + word + "\"");
    return {word.substr(0, dot), word.substr(dot + 1)};
}

const TypeInfo& typeNamed(const std::string& name) {
    const TypeInfo* t = Registry::find(name);
    if (!t) throw Refusal("unknown type " + name);
    return *t;
}

// Two different refusals come from here: the type name is not registered at all, or it is
// registered but this object has no such component.
Component& componentOf(Object& o, const std::string& typeName) {
    Component* c = o.getComponent(typeNamed(typeName));
    if (!c) throw Refusal(o.path() + " has no " + typeName);
    return *c;
}

// Calls itself for each child, so one answer holds the whole subtree and the recursion goes as
// deep as the hierarchy below the object.
OrderedJson treeNode(const Object& o) {
    OrderedJson n = OrderedJson::object();
    n["name"] = o.name;
    n["active"] = o.activeSelf();
    OrderedJson types = OrderedJson::array();
    for (auto& c : o.components()) types.push_back(c->type().name);
    n["components"] = std::move(types);
    OrderedJson kids = OrderedJson::array();
    for (auto& ch : o.children()) kids.push_back(treeNode(*ch));
    n["children"] = std::move(kids);
    return n;
}

// The lookups a field write needs: paths in the open scene, prefab files in the data.
class ConsoleContext final : public ValueContext {
public:
    explicit ConsoleContext(Engine& e) : engine_(e) {}
    Object* resolve(const std::string& path) override {
        // The scene root resolves to null, just as Console::object() refuses it, so a written
        // field cannot be pointed at the root by path.
        Object* o = engine_.find(path);
        return o && !o->isSceneRoot() ? o : nullptr;
    }
    // The document itself is dropped; the lookup is made only as a check that the library can
    // supply it.
    void checkTemplate(const std::string& path) override { engine_.library().document(path); }

private:
    Engine& engine_;
};

// One line of the help text; it takes no part in choosing a handler.
struct CommandHelp {
    const char* usage;
    const char* does;
};

// Text only: run() has its own chain of names, so a new command needs both a branch there and an
// entry here.
const CommandHelp kHelp[] = {
    {"frames [N]", "advance N frames (1 when left out)"},
    {"run SECONDS", "advance frames until SECONDS of real time have passed"},
    {"load NAME|INDEX", "load a scene of the build list at once"},
    {"load-file PATH", "load a scene file at once (relative to here, else to the data directory)"},
    {"click PATH", "press, release and click the UI control at PATH, then one frame"},
    {"press PATH", "pointer down on the UI control at PATH, then one frame"},
    {"release PATH", "pointer up on the UI control at PATH, then one frame"},
    {"axis NAME V", "set a named axis (held until changed)"},
    {"button NAME down|up", "set a named on-screen button"},
    {"key NAME down|up", "set a keyboard key"},
    {"pad NAME down|up", "press or release a button of the first gamepad (SDL's names: a, b, start...)"},
    {"call PATH Type.op [ARG]", "run a registered operation now, as a binding would"},
    {"contact PATH_A PATH_B", "deliver a contact-begin to both objects"},
    {"trigger PATH_VOLUME PATH_OTHER", "deliver a trigger-enter to the volume"},
    {"get PATH", "the object: name, tag, active, activeInHierarchy, position, rotation, scale, components"},
    {"get PATH Type.field", "read a registered field (Type Object: active, activeInHierarchy, name, tag, layer, "
                            "position, localPosition, rotation, localRotation, scale, childCount)"},
    {"set PATH Type.field JSON", "write a registered field"},
    {"static Type.field [= JSON]", "read or write a registered static"},
    {"prefs get KEY | set KEY INT | has KEY | dump", "the preference store"},
    {"scene [name|index]", "the open scene"},
    {"time [frame|time|realtime|timeScale]", "the clock"},
    {"timescale V", "set the time scale"},
    {"tree [PATH]", "the hierarchy below PATH (the whole scene when left out)"},
    {"find-tag TAG", "paths of the active objects with a tag"},
    {"events on|off", "print engine events as {\"event\":...} lines"},
    {"screenshot FILE.png", "save the last rendered frame (offscreen or windowed only)"},
    {"expect COMMAND == JSON", "run COMMAND and compare its value with JSON (numbers within 1e-4)"},
    {"help", "this list"},
    {"quit", "end"},
};

}  // namespace

Console::Console(Engine& engine, Output eventOut) : engine_(engine), out_(std::move(eventOut)) {
    // This default step reports true each time, so a loop in frames() ends by its count alone. A
    // replacement may return false to end such loops early.
    step = [this] {
        engine_.frame(1.0 / 60);
        return true;
    };
    // Both lambdas hold this, so the console must stay at one address; the deleted copy operations
    // keep it there.
    Log::setSink([this](const nlohmann::json& e) { printEvent(e); });
}

// Without this the log would go on calling a lambda whose console is gone.
Console::~Console() { Log::setSink(nullptr); }

std::vector<std::string> Console::help() {
    std::vector<std::string> lines;
    for (const CommandHelp& h : kHelp) lines.push_back(std::string(h.usage) + "  " + h.does);
    return lines;
}

void Console::printEvent(const nlohmann::json& e) {
    // Comes before the events_ test on purpose: load() needs the warning text even while event
    // printing is off. A later warning overwrites an earlier one, so the last one is reported.
    if (capturing_ && e.is_object() && e.value("event", "") == "warning") lastWarning_ = e.value("message", "");
    if (!events_ || !out_) return;
    OrderedJson line = OrderedJson::object();
    // OrderedJson keeps insertion order, so putting "event" in first makes it the first key of the
    // printed line. The loop below then skips it to avoid adding it twice.
    if (e.is_object() && e.contains("event")) line["event"] = e["event"];
    if (e.is_object())
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "event") line[it.key()] = OrderedJson(it.value());
    tidyNumbers(line);
    out_(oneLine(line));
}

std::optional<std::string> Console::execute(const std::string& line) {
    std::string text = trim(line);
    // A # counts only as the first character after trimming; further along the line it is part of
    // the command's words.
    if (text.empty() || text[0] == '#') return std::nullopt;
    return oneLine(run(text));
}

OrderedJson Console::run(const std::string& line) {
    // The order of the handlers below matters: Refusal is itself a std::exception, so it has to be
    // caught before the general case or its message would gain the "failed: " prefix. Refusal and
    // DataError texts are passed on as they are.
    try {
        CommandLine c(line);
        if (c.size() == 0) throw Refusal("empty command");
        if (c.unterminatedQuote()) throw Refusal("a quote is not closed");
        const std::string& cmd = c[0];
        // expect gets the raw line rather than the words, because it has to find "==" outside
        // quotes and hand both halves on unchanged.
        if (cmd == "expect") return expect(line);
        if (cmd == "frames") return frames(c);
        if (cmd == "run") return runFor(c);
        if (cmd == "load") return load(c, false);
        if (cmd == "load-file") return load(c, true);
        if (cmd == "click" || cmd == "press" || cmd == "release") return pointer(c);
        if (cmd == "axis" || cmd == "button" || cmd == "key" || cmd == "pad") return input(c);
        if (cmd == "call") return call(c);
        if (cmd == "contact" || cmd == "trigger") return contact(c);
        if (cmd == "get") return get(c);
        if (cmd == "set") return set(c);
        if (cmd == "static") return staticField(c);
        if (cmd == "prefs") return prefs(c);
        if (cmd == "scene") return scene(c);
        if (cmd == "time") return time(c);
        if (cmd == "timescale") return timescale(c);
        if (cmd == "tree") return tree(c);
        if (cmd == "find-tag") return findTag(c);
        if (cmd == "events") return events(c);
        if (cmd == "screenshot") return shot(c);
        if (cmd == "help") {
            OrderedJson lines = help();
            return okAnswer(lines);
        }
        if (cmd == "quit") {
            // Only sets a flag: the command is still answered, and whoever feeds the console has
            // to ask quitRequested() before the next line.
            quit_ = true;
            return okAnswer(nullptr);
        }
        throw Refusal("unknown command \"" + cmd + "\" (try help)");
    } catch (const Refusal& e) {
        return errorAnswer(e.what());
    } catch (const DataError& e) {
        return errorAnswer(e.what());
    } catch (const std::exception& e) {
        return errorAnswer(std::string("failed: ") + e.what());
    } catch (...) {
        return errorAnswer("failed");
    }
}

// ---------------------------------------------------------------- expect

OrderedJson Console::expect(const std::string& line) {
    // The first "==" outside a quoted string splits the command from the expected value.
    size_t split = std::string::npos;
    bool quoted = false;
    // Starts at 6, just past the word "expect" of the trimmed line. For expect scene name ==
    // "a==b" the split is at 18: the command is "scene name" and the expected text is "a==b" with
    // its quotes, whose inner "==" was never reached.
    for (size_t i = 6; i + 1 < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line[i] == '=' && line[i + 1] == '=') {
            split = i;
            break;
        }
    }
    ++failedExpects_;  // until it passes: a malformed expect is a failed one
    if (split == std::string::npos) throw Refusal("usage: expect COMMAND == JSON");
    std::string command = trim(line.substr(6, split - 6));
    if (command.empty()) throw Refusal("usage: expect COMMAND == JSON");
    // The command is not empty here, so word 0 exists. Refusing a nested expect keeps the
    // recursion through run() one level deep and the failure count at one per line.
    if (CommandLine(command)[0] == "expect") throw Refusal("expect cannot check another expect");
    OrderedJson expected = parseJson(trim(line.substr(split + 2)));
    // The expected value gets the same tidying as the answer, so both sides of the comparison have
    // the same number forms.
    tidyNumbers(expected);
    OrderedJson answer = run(command);
    OrderedJson result = OrderedJson::object();
    // "ok" says that the check could be made, "pass" how it came out. A mismatch, or a checked
    // command that failed, is therefore ok with pass false; only a malformed expect is answered
    // with ok false.
    result["ok"] = true;
    if (answer["ok"] == true && approxEqual(answer["value"], expected)) {
        // Takes back the count made ahead of the checks, so a passing expect leaves the total as
        // it was.
        --failedExpects_;
        result["pass"] = true;
        return result;
    }
    result["pass"] = false;
    if (answer["ok"] == true)
        result["value"] = answer["value"];
    else
        result["error"] = answer["error"];
    result["expected"] = expected;
    return result;
}

// ---------------------------------------------------------------- frames and scenes

OrderedJson Console::frames(const CommandLine& c) {
    needWords(c, 1, 2, "frames [N]");
    long long n = 1;
    if (c.size() == 2) {
        auto v = parseInteger(c[1]);
        // Zero is allowed: "frames 0" advances nothing and answers the current frame count.
        if (!v || *v < 0) throw Refusal("frames needs a whole number of frames, not \"" + c[1] + "\"");
        n = *v;
    }
    // step() returns false when the app is ending, which cuts the loop short. The answer is the
    // engine's own frame counter, not N, so it shows how far the run really got.
    for (long long i = 0; i < n; ++i)
        if (!step()) break;
    return okAnswer(engine_.time().frameCount);
}

OrderedJson Console::runFor(const CommandLine& c) {
    needWords(c, 2, 2, "run SECONDS");
    auto seconds = parseNumber(c[1]);
    if (!seconds || *seconds < 0) throw Refusal("run needs a number of seconds, not \"" + c[1] + "\"");
    const double start = engine_.time().realtime;
    // Elapsed time is a sum of rounded steps: sixty steps of 1/60 s can land a hair under 1. The
    // 1e-9 of slack stops "run 1" from adding a 61st frame in that case.
    while (engine_.time().realtime - start + 1e-9 < *seconds) {
        double before = engine_.time().realtime;
        // The second test ends the loop when a step leaves the clock where it was; otherwise the
        // target would never be reached and the command would hang.
        if (!step() || engine_.time().realtime <= before) break;
    }
    return okAnswer(engine_.time().frameCount);
}

OrderedJson Console::sceneInfo() const {
    Scene* s = engine_.scene();
    // Throws instead of returning an empty object, so scene() and load() both answer with an error
    // when nothing is open.
    if (!s) throw Refusal("no scene is open");
    OrderedJson v = OrderedJson::object();
    v["name"] = s->name;
    v["index"] = s->buildIndex;
    return v;
}

OrderedJson Console::load(const CommandLine& c, bool file) {
    if (c.size() < 2) throw Refusal(file ? "usage: load-file PATH" : "usage: load NAME|INDEX");
    // name(1) lets a name with blanks go unquoted: load Main Menu asks for "Main Menu".
    std::string what = c.name(1);
    // Capturing is on only around the request, and the old text is cleared first, so a refusal
    // cannot quote a warning left by an earlier command.
    capturing_ = true;
    lastWarning_.clear();
    bool requested;
    if (file) {
        // Scripts name their fixtures relative to where they run; scene files otherwise live in the data.
        std::error_code ec;
        fs::path p(what);
        // A relative path that is a file in the working directory is made absolute. Otherwise it
        // is passed on unchanged for the engine to look up.
        if (p.is_relative() && fs::is_regular_file(p, ec)) what = fs::absolute(p, ec).lexically_normal().string();
        requested = engine_.loadSceneFile(what);
    } else if (auto index = parseInteger(what)) {
        // The range is tested before the cast because parseInteger() gives 64 bits: 4294967296
        // would narrow to 0 and load the wrong scene. A name made only of digits is taken as an
        // index too.
        requested = *index >= INT_MIN && *index <= INT_MAX && engine_.loadScene(static_cast<int>(*index));
        // Fills in a reason when the range test kept the engine from being asked, or when the
        // engine logged no warning.
        if (!requested && lastWarning_.empty()) lastWarning_ = "scene index " + what + " is not in the build list";
    } else {
        requested = engine_.loadScene(what);
    }
    capturing_ = false;
    if (!requested) throw Refusal(lastWarning_.empty() ? "cannot load " + what : lastWarning_);
    // The request only leaves a switch pending. It has to be carried out here, before sceneInfo(),
    // so that the answer describes the scene just loaded.
    engine_.applyPendingSwitch();
    return okAnswer(sceneInfo());
}

OrderedJson Console::scene(const CommandLine& c) {
    needWords(c, 1, 2, "scene [name|index]");
    OrderedJson info = sceneInfo();
    if (c.size() == 1) return okAnswer(info);
    // The keys of info double as the list of accepted words, so a key added in sceneInfo() can be
    // asked for at once.
    if (!info.contains(c[1])) throw Refusal("scene has no \"" + c[1] + "\" (name, index)");
    return okAnswer(info[c[1]]);
}

OrderedJson Console::time(const CommandLine& c) {
    needWords(c, 1, 2, "time [frame|time|realtime|timeScale]");
    const Time& t = engine_.time();
    // Built afresh from the clock for each command; as in scene(), its keys are the words that may
    // follow.
    OrderedJson info = OrderedJson::object();
    info["frame"] = t.frameCount;
    info["time"] = t.time;
    info["realtime"] = t.realtime;
    info["timeScale"] = t.timeScale;
    if (c.size() == 1) return okAnswer(info);
    if (!info.contains(c[1])) throw Refusal("time has no \"" + c[1] + "\" (frame, time, realtime, timeScale)");
    return okAnswer(info[c[1]]);
}

OrderedJson Console::timescale(const CommandLine& c) {
    needWords(c, 2, 2, "timescale V");
    auto v = parseNumber(c[1]);
    if (!v || !(*v >= 0 && *v <= Engine::kMaxTimeScale))
        throw Refusal("timescale needs a number from 0 to " + std::to_string(static_cast<int>(Engine::kMaxTimeScale)) +
                      ", not \"" + c[1] + "\"");
    // The answer is read back from the engine after narrowing to float. For 0.1 the nearest float
    // is not exactly 0.1, but tidyNumbers() still prints it as 0.1.
    engine_.setTimeScale(static_cast<float>(*v));
    return okAnswer(engine_.time().timeScale);
}

// ---------------------------------------------------------------- input

OrderedJson Console::pointer(const CommandLine& c) {
    if (c.size() < 2) throw Refusal("usage: " + c[0] + " PATH");
    // The path is the last argument, so name(1) accepts one with blanks and no quotes.
    Object& o = object(c.name(1));
    UiSystem* ui = engine_.system<UiSystem>();
    if (!ui) throw Refusal("no UI system is installed");
    std::string why;
    bool done = c[0] == "click" ? ui->click(o, &why) : c[0] == "press" ? ui->press(o, &why) : ui->release(o, &why);
    if (!done) throw Refusal(why.empty() ? "cannot " + c[0] + " " + o.path() : why);
    // One frame runs before the answer, so the next command sees the scene after the frame that
    // follows the pointer event. A refused event throws above and costs no frame.
    step();
    return okAnswer(nullptr);
}

OrderedJson Console::input(const CommandLine& c) {
    const bool isAxis = c[0] == "axis";
    const std::string usage = isAxis ? "axis NAME V" : c[0] + " NAME down|up";
    // Exactly three words, so a name with blanks has to be quoted here, unlike the path of click.
    needWords(c, 3, 3, usage.c_str());
    std::optional<double> value;
    bool down = false;
    if (c[1].empty()) throw Refusal(c[0] + " needs a name, not an empty one");
    // Only key names are checked against a known list; axis, button and pad names go to the input
    // system as typed.
    if (c[0] == "key" && !InputSystem::isKey(c[1])) throw Refusal("unknown key \"" + c[1] + "\"");
    if (isAxis) {
        value = parseNumber(c[2]);
        if (!value) throw Refusal("axis needs a number, not \"" + c[2] + "\"");
    } else {
        down = upOrDown(c[2]);
    }
    // Looked up after the arguments are parsed, so a bad number or a word other than down or up is
    // reported even where no input system is installed.
    InputSystem* in = engine_.system<InputSystem>();
    if (!in) throw Refusal("no input system is installed");
    if (isAxis)
        in->setAxis(c[1], static_cast<float>(*value));
    else if (c[0] == "button")
        in->setButton(c[1], down);
    else if (c[0] == "pad")
        in->setPadButton(c[1], down);
    else
        in->setKey(c[1], down);
    return okAnswer(nullptr);
}

// ---------------------------------------------------------------- objects

Object& Console::object(const std::string& path) const {
    if (!engine_.scene()) throw Refusal("no scene is open");
    Object* o = engine_.find(path);
    // The root counts as missing, which keeps commands from changing or deactivating it; tree()
    // handles "/" itself for this reason.
    if (!o || o->isSceneRoot()) throw Refusal("no object at " + path);
    return *o;
}

OrderedJson Console::call(const CommandLine& c) {
    if (c.size() < 3) throw Refusal("usage: call PATH Type.op [ARG]");
    Object& o = object(c[1]);
    auto [typeName, opName] = typeAndMember(c[2]);
    // Taken from the raw line, not from c[3]: the word has lost its quotes, and a JSON string such
    // as "a b" needs them to parse.
    std::string argText = c.rest(3);
    std::optional<nlohmann::json> arg;
    if (!argText.empty()) arg = nlohmann::json(parseJson(argText));
    // "Object" is no component, so it is handled before componentOf() looks for one. SetActive is
    // its one operation here.
    if (typeName == "Object") {
        if (opName != "SetActive") throw Refusal("Object has no operation " + opName + " (SetActive)");
        if (!arg || !arg->is_boolean()) throw Refusal("Object.SetActive needs true or false");
        o.setActive(arg->get<bool>());
        return okAnswer(nullptr);
    }
    Component& comp = componentOf(o, typeName);
    const OpInfo* op = comp.type().findOp(opName);
    if (!op) throw Refusal(typeName + " has no operation " + opName);
    // Both mismatches are refused, so an operation that takes an argument is never called with a
    // null pointer, and a surplus argument is not silently dropped.
    if (op->takesArg && !arg) throw Refusal(typeName + "." + opName + " needs an argument");
    if (!op->takesArg && arg) throw Refusal(typeName + "." + opName + " takes no argument");
    try {
        op->call(comp, arg ? &*arg : nullptr);
    } catch (const DataError& e) {
        throw Refusal(typeName + "." + opName + ": " + e.what());
    }
    return okAnswer(nullptr);
}

OrderedJson Console::contact(const CommandLine& c) {
    bool isContact = c[0] == "contact";
    needWords(c, 3, 3, isContact ? "contact PATH_A PATH_B" : "trigger PATH_VOLUME PATH_OTHER");
    // Both paths are resolved before anything is delivered, so a wrong second path has no effect
    // on the first object. For trigger the order matters: the volume comes first.
    Object& a = object(c[1]);
    Object& b = object(c[2]);
    if (isContact)
        engine_.deliverContact(a, b);
    else
        engine_.deliverTrigger(a, b);
    return okAnswer(nullptr);
}

OrderedJson Console::get(const CommandLine& c) {
    needWords(c, 2, 3, "get PATH [Type.field]");
    Object& o = object(c[1]);
    if (c.size() == 2) return okAnswer(objectSummary(o));
    auto [typeName, field] = typeAndMember(c[2]);
    if (typeName == "Object") return okAnswer(getObjectField(o, field));
    Component& comp = componentOf(o, typeName);
    // enabled belongs to the component itself, so it is answered ahead of the registered fields
    // and would hide one of the same name.
    if (field == "enabled") return okAnswer(comp.enabled());
    const FieldInfo* f = comp.type().findField(field);
    if (!f) throw Refusal(typeName + " has no field " + field);
    return okAnswer(OrderedJson(f->get(comp)));
}

OrderedJson Console::set(const CommandLine& c) {
    if (c.size() < 4) throw Refusal("usage: set PATH Type.field JSON");
    Object& o = object(c[1]);
    auto [typeName, field] = typeAndMember(c[2]);
    // The value is everything after the field name, so it may hold blanks, as in [1, 2, 3]. It is
    // parsed before anything is written, so bad JSON changes nothing.
    nlohmann::json value = parseJson(c.rest(3));
    if (typeName == "Object") {
        setObjectField(engine_, o, field, value);
        // Answers with a fresh read rather than the value sent, so the caller sees what the object
        // holds after the write. The other branches do the same.
        return okAnswer(getObjectField(o, field));
    }
    Component& comp = componentOf(o, typeName);
    if (field == "enabled") {
        if (!value.is_boolean()) throw Refusal(typeName + ".enabled: expected true or false");
        comp.setEnabled(value.get<bool>());
        return okAnswer(comp.enabled());
    }
    const FieldInfo* f = comp.type().findField(field);
    if (!f) throw Refusal(typeName + " has no field " + field);
    // A field without a setter can be read by get but not written; calling the empty setter must
    // be avoided.
    if (!f->set) throw Refusal(typeName + "." + field + " is read-only");
    // Gives the setter its path and template lookups. It lives only until this function returns,
    // so a setter must not keep the pointer.
    ConsoleContext ctx(engine_);
    try {
        f->set(comp, value, &ctx);
    } catch (const DataError& e) {
        throw Refusal(typeName + "." + field + ": " + e.what());
    }
    return okAnswer(OrderedJson(f->get(comp)));
}

OrderedJson Console::staticField(const CommandLine& c) {
    // "static Type.field" reads; "static Type.field = JSON" writes.
    std::string text = c.rest(1);
    std::string valueText;
    // Only the first "=" splits, so later ones stay in the value: A.s = "x=y" gives the name A.s
    // and the value "x=y".
    if (size_t eq = text.find('='); eq != std::string::npos) {
        valueText = trim(text.substr(eq + 1));
        text = trim(text.substr(0, eq));
        if (valueText.empty()) throw Refusal("usage: static Type.field = JSON");
    }
    // A blank left inside the name usually means a forgotten "=", as in "A.s 5", which would
    // otherwise be looked up as a static called "s 5".
    if (text.empty() || text.find_first_of(" \t") != std::string::npos)
        throw Refusal("usage: static Type.field [= JSON]");
    auto [typeName, name] = typeAndMember(text);
    const StaticInfo* s = typeNamed(typeName).findStatic(name);
    if (!s) throw Refusal(typeName + " has no static " + name);
    // Empty text means a plain read, since a write with nothing after the "=" was refused above.
    // Both ways end in the same read.
    if (!valueText.empty()) {
        nlohmann::json value = parseJson(valueText);
        try {
            s->set(value);
        } catch (const DataError& e) {
            throw Refusal(typeName + "." + name + ": " + e.what());
        }
    }
    return okAnswer(OrderedJson(s->get()));
}

OrderedJson Console::tree(const CommandLine& c) {
    std::string path = c.size() > 1 ? c.name(1) : "/";
    if (!engine_.scene()) throw Refusal("no scene is open");
    // The whole scene is answered as an array of its top objects, while a PATH gives a single node
    // object, so a script has to expect a different shape.
    if (path == "/") {
        OrderedJson top = OrderedJson::array();
        for (auto& ch : engine_.scene()->root().children()) top.push_back(treeNode(*ch));
        return okAnswer(top);
    }
    return okAnswer(treeNode(object(path)));
}

OrderedJson Console::findTag(const CommandLine& c) {
    if (c.size() < 2) throw Refusal("usage: find-tag TAG");
    if (!engine_.scene()) throw Refusal("no scene is open");
    OrderedJson paths = OrderedJson::array();
    for (Object* o : engine_.findWithTag(c.name(1))) paths.push_back(o->path());
    return okAnswer(paths);
}

// ---------------------------------------------------------------- services

OrderedJson Console::prefs(const CommandLine& c) {
    PrefStore* store = engine_.prefs;
    if (!store) throw Refusal("no preference store");
    const std::string sub = c.size() > 1 ? c[1] : "";
    // Checked ahead of the subcommands, so get, has and set share one refusal for an empty quoted
    // key.
    if (c.size() > 2 && c[2].empty()) throw Refusal("prefs " + sub + " needs a key, not an empty one");
    if (sub == "get") {
        needWords(c, 3, 3, "prefs get KEY");
        return okAnswer(store->getInt(c[2]));
    }
    if (sub == "has") {
        needWords(c, 3, 3, "prefs has KEY");
        return okAnswer(store->hasKey(c[2]));
    }
    if (sub == "set") {
        needWords(c, 4, 4, "prefs set KEY INT");
        auto v = parseInteger(c[3]);
        // The store takes an int, so 3000000000 is refused here instead of being changed by the
        // cast below.
        if (!v || *v < INT_MIN || *v > INT_MAX) throw Refusal("prefs set needs a 32-bit whole number, not \"" + c[3] + "\"");
        if (!store->setInt(c[2], static_cast<int>(*v)))
            throw Refusal("prefs set " + c[2] + ": not saved (" + store->saveProblem() + "); it holds for this run only");
        return okAnswer(store->getInt(c[2]));
    }
    if (sub == "dump") {
        needWords(c, 2, 2, "prefs dump");
        OrderedJson all = OrderedJson::object();
        for (auto& [key, value] : store->all()) all[key] = value;
        return okAnswer(all);
    }
    throw Refusal("usage: prefs get KEY | prefs set KEY INT | prefs has KEY | prefs dump");
}

OrderedJson Console::events(const CommandLine& c) {
    needWords(c, 2, 2, "events on|off");
    if (c[1] != "on" && c[1] != "off") throw Refusal("usage: events on|off");
    events_ = c[1] == "on";
    return okAnswer(events_);
}

OrderedJson Console::shot(const CommandLine& c) {
    if (c.size() < 2) throw Refusal("usage: screenshot FILE.png");
    // An empty function would throw when called; testing it first gives an answer that says what
    // is needed.
    if (!screenshot) throw Refusal("screenshot needs --offscreen or a window");
    std::string why;
    std::string file = c.name(1);
    if (!screenshot(file, &why)) throw Refusal(why.empty() ? "cannot save " + file : why);
    return okAnswer(file);
}

}  // namespace colossal
