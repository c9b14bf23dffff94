/*
 * Drives the console one command at a time inside the test process and checks both the JSON answer
 * and what the command did to the engine. Most tests share a fixture that builds a small scene by
 * hand, opens it in an engine and attaches a console; commands go in through helpers that parse
 * the answer and check its "ok" field. A probe component gives the registry commands fields,
 * operations and a static to reach. Answers are returned by the console, while events arrive
 * separately through a print callback that collects them in a list. The last tests use an engine
 * with no scene, and one with a data directory to load scenes from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "../../TestRegistry.h"
#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "ScratchDir.h"

namespace colossal {

// A component with one of each kind of registered member, for the console to reach.
class ConsoleProbe : public Component {
public:
    int count = 0;
    // 1.5 is exact in a float, so tests can compare it for equality after it has been widened to a
    // double.
    float speed = 1.5f;
    std::string label = "probe";
    Vec3 dir{0, 0, 1};
    Ref<Object> target;
    Template spawn;
    // Holds the callbacks in the order they came, with the name of the other object, so a test can
    // tell who was told what.
    std::vector<std::string> hits;
    // Shared by the whole process and not by one scene, so SetUp puts it back to 0 before each
    // test.
    static int total;

    int doubled() const { return count * 2; }
    void Bump() { ++count; }
    void Add(int n) { count += n; }
    // Gives the call command an operation that throws; the exception must come back as an error
    // answer and not leave the console.
    void Fail() { throw std::runtime_error("boom"); }
    void onContactBegin(Object& other) override { hits.push_back("contact:" + other.name); }
    void onTriggerEnter(Object& other) override { hits.push_back("trigger:" + other.name); }

    // The strings and names given here are the ones commands use after "ConsoleProbe.". The
    // enabled flag is not listed, yet the console reaches it on this component too. doubled has a
    // getter and nothing to write to, so setting it must be refused.
    static void describe(Describe<ConsoleProbe>& d) {
        COLOSSAL_FIELDS(d, count, speed, label, dir, target, spawn, hits);
        d.readOnly("doubled", &ConsoleProbe::doubled);
        COLOSSAL_OPS(d, Bump, Add, Fail);
        COLOSSAL_STATICS(d, total);
    }
};
int ConsoleProbe::total = 0;

namespace {

namespace fs = std::filesystem;

class ConsoleTest : public ::testing::Test {
protected:
    // Builds two root objects with a probe, A and B, and a Canvas with a panel, a bar inside it
    // and a hidden badge. The probe type is registered before the scene uses it, and the console
    // is made last, on an engine that already has its scene open.
    void SetUp() override {
        // This setting is global to the process, so TearDown has to switch it back for the tests
        // that follow.
        Log::setQuiet(true);
        test::useTestComponent<ConsoleProbe>("ConsoleProbe");
        ConsoleProbe::total = 0;
        // An index other than 0 makes sure that the scene command reports this scene's index and
        // not a default.
        auto scene = std::make_unique<Scene>("Probe", 4);
        Object* canvas = scene->createObject("Canvas");
        canvas->addComponent<Canvas>();
        Object* panel = scene->createObject("Panel", canvas);
        panel->addComponent<Rect>()->size = {400, 300};
        panel->addComponent<Image>();
        Object* bar = scene->createObject("Bar", panel);
        bar->tag = "Bar";
        bar->addComponent<Rect>();
        bar->addComponent<Image>()->setFillAmount(0.25f);
        // The space in the name forces commands to quote the path. The object shares the tag of
        // the bar but is switched off, so a tag search that ignored activity would return two
        // paths.
        Object* hidden = scene->createObject("Hidden Badge", canvas);
        hidden->tag = "Bar";
        hidden->addComponent<Image>();
        hidden->setActive(false);
        Object* a = scene->createObject("A");
        a->tag = "Player";
        a->transform().setLocalPosition({1, 2, 3});
        // The quarter turn makes local and world space differ for the child below, so mixing them
        // up shows in the numbers.
        a->transform().setLocalEulerAngles({0, 90, 0});
        a->addComponent<ConsoleProbe>();
        scene->createObject("B")->addComponent<ConsoleProbe>()->label = "b";
        scene->createObject("Child", a)->transform().setLocalPosition({0, 0, 1});
        engine.openScene(std::move(scene));
        console = std::make_unique<Console>(engine, [this](const std::string& l) { printed.push_back(l); });
    }
    void TearDown() override {
        // Members are destroyed in reverse order, which would take the printed list away before
        // the console whose callback writes to it. Resetting here makes the console go first.
        console.reset();
        Log::setQuiet(false);
    }

    // Runs a command that must answer and checks that the answer is a single line, as a script
    // reading line by line needs. With no answer it reports the failure and returns an empty
    // string, which then fails to parse in ask().
    std::string line(const std::string& command) {
        auto answer = console->execute(command);
        EXPECT_TRUE(answer.has_value()) << command;
        if (!answer) return "";
        EXPECT_EQ(answer->find('\n'), std::string::npos) << command;
        return *answer;
    }
    Json ask(const std::string& command) { return Json::parse(line(command)); }
    // For commands that should succeed: it fails the test on "ok":false and shows the answer. A
    // missing value comes back as null, so a null result and no result look the same here.
    Json value(const std::string& command) {
        Json a = ask(command);
        EXPECT_EQ(a["ok"], true) << command << " -> " << a.dump();
        return a.contains("value") ? a["value"] : Json();
    }
    // The counterpart of value(): the command must fail, and the message is returned for the test
    // to search. An answer without a message gives an empty string.
    std::string error(const std::string& command) {
        Json a = ask(command);
        EXPECT_EQ(a["ok"], false) << command << " -> " << a.dump();
        return a.value("error", "");
    }
    // There is no null check, so the path must name an object of the open scene that carries the
    // probe.
    ConsoleProbe& probe(const char* path) { return *engine.find(path)->getComponent<ConsoleProbe>(); }

    Engine engine;
    std::unique_ptr<Console> console;
    std::vector<std::string> printed;
};

TEST_F(ConsoleTest, AnswersOneLineWithOkFirstAndNothingForCommentsOrBlanks) {
    EXPECT_EQ(line("time frame"), R"({"ok":true,"value":0})");
    EXPECT_EQ(line("  scene  "), R"({"ok":true,"value":{"name":"Probe","index":4}})");
    EXPECT_EQ(line("get /Nope"), R"({"ok":false,"error":"no object at /Nope"})");
    // The field is a float, and 0.1f widened to a double is about 0.100000001. The answer must
    // still be the short 0.1 that was typed.
    EXPECT_EQ(line("set /A ConsoleProbe.speed 0.1"), R"({"ok":true,"value":0.1})");
    // Comments and blank lines give no answer at all, not even an empty one, so these calls go to
    // the console directly: line() would report them as failures.
    EXPECT_FALSE(console->execute("# a comment").has_value());
    EXPECT_FALSE(console->execute("   ").has_value());
    EXPECT_FALSE(console->execute("").has_value());
}

TEST_F(ConsoleTest, GetSummarisesAnObjectInWorldSpace) {
    EXPECT_EQ(value("get /A"),
              Json::parse(R"({"name":"A","tag":"Player","active":true,"activeInHierarchy":true,
        "position":[1,2,3],"rotation":[0,90,0],"scale":[1,1,1],"components":["ConsoleProbe"]})"));
    // The child sits at local (0,0,1). After the turn that offset is (1,0,0), and adding the
    // parent's (1,2,3) gives (2,2,3).
    Json child = value("get /A/Child");
    EXPECT_NEAR(child["position"][0].get<double>(), 2, 1e-5);  // the parent's turn carries +Z to +X
    EXPECT_NEAR(child["position"][2].get<double>(), 3, 1e-5);
    EXPECT_EQ(value("get \"/Canvas/Hidden Badge\"")["activeInHierarchy"], false);
    EXPECT_EQ(value("get /Canvas/Panel")["components"], Json::parse(R"(["Rect","Image"])"));
}

TEST_F(ConsoleTest, FieldsReadAndWriteThroughTheRegistry) {
    EXPECT_EQ(value("get /A ConsoleProbe.speed"), 1.5);
    // The answer to set is the value the field holds after the write, not an echo of the input;
    // the fill amount below is given 3 and answers 1.
    EXPECT_EQ(value("set /A ConsoleProbe.count 5"), 5);
    EXPECT_EQ(probe("/A").count, 5);
    // The getter is run when the command asks, so it already sees the count of 5 written above.
    EXPECT_EQ(value("get /A ConsoleProbe.doubled"), 10);
    EXPECT_EQ(value("set /A ConsoleProbe.label \"two words\""), "two words");
    EXPECT_EQ(value("set /A ConsoleProbe.dir [1, 2.5, -3]"), Json::parse("[1, 2.5, -3]"));
    EXPECT_EQ(value("set /A ConsoleProbe.hits [\"x\"]"), Json::parse(R"(["x"])"));
    EXPECT_EQ(value("set /A ConsoleProbe.spawn null"), nullptr);
    EXPECT_EQ(value("set /Canvas/Panel/Bar Image.fillAmount 3"), 1);  // the property keeps its own rule
    EXPECT_EQ(value("get /Canvas/Panel Rect.size"), Json::parse("[400, 300]"));

    EXPECT_EQ(value("get /B ConsoleProbe.enabled"), true);
    EXPECT_EQ(value("set /B ConsoleProbe.enabled false"), false);
    EXPECT_FALSE(probe("/B").isActiveAndEnabled());
}

TEST_F(ConsoleTest, ReferenceFieldsTakePathsOfTheOpenSceneAndReadNullOnceDestroyed) {
    EXPECT_EQ(value("set /A ConsoleProbe.target \"/A/Child\""), "/A/Child");
    EXPECT_EQ(probe("/A").target.get(), engine.find("/A/Child"));
    EXPECT_NE(error("set /A ConsoleProbe.target \"/Nowhere\"").find("/Nowhere"), std::string::npos);
    EXPECT_EQ(probe("/A").target.get(), engine.find("/A/Child"));  // a failed write changes nothing
    // A frame is run before the field is read again, so the test says nothing about what it reads
    // between the destroy call and that frame. The probe still has its reference, but it must read
    // as null and not as a stale path.
    engine.destroy(engine.find("/A/Child"));
    value("frames 1");
    EXPECT_EQ(value("get /A ConsoleProbe.target"), nullptr);
    EXPECT_EQ(value("set /A ConsoleProbe.target \"/B\""), "/B");
    EXPECT_EQ(value("set /A ConsoleProbe.target null"), nullptr);
}

TEST_F(ConsoleTest, TheObjectTypeReadsAndWritesWhatEveryObjectHas) {
    EXPECT_EQ(value("get /A Object.childCount"), 1);
    EXPECT_EQ(value("get /A Object.name"), "A");
    EXPECT_EQ(value("get /A Object.layer"), 0);
    // A has no parent, so its world position and its local position are the same three numbers.
    value("set /A Object.position [11, 2, 3]");
    EXPECT_EQ(value("get /A Object.localPosition"), Json::parse("[11, 2, 3]"));
    // The child follows its parent: its turned offset of (1,0,0) is added to the new x of 11.
    Json world = value("get /A/Child Object.position");
    EXPECT_NEAR(world[0].get<double>(), 12, 1e-5);
    // A turn about the Y axis leaves an offset along Y as it is, so the child lands at 2 + 1 = 3
    // in height, with x and z equal to the parent's.
    value("set /A/Child Object.localPosition [0, 1, 0]");
    EXPECT_EQ(value("get /A/Child Object.position"), Json::parse("[11, 3, 3]"));
    value("set /A Object.rotation [0, 0, 0]");
    EXPECT_EQ(value("get /A Object.rotation"), Json::parse("[0, 0, 0]"));
    // A single number is accepted for a scale and spread over all three axes.
    value("set /A Object.scale 2");
    EXPECT_EQ(value("get /A Object.scale"), Json::parse("[2, 2, 2]"));
    value("set /A Object.tag \"Enemy\"");
    EXPECT_EQ(value("find-tag Enemy"), Json::parse(R"(["/A"])"));
    // Paths are built from names, so after this write the object is found under /Renamed.
    value("set /A Object.name \"Renamed\"");
    EXPECT_EQ(value("get /Renamed Object.name"), "Renamed");
    // Switching off the canvas changes what its descendants inherit but not their own flag, which
    // is why the two answers for the bar differ.
    value("set /Canvas Object.active false");
    EXPECT_EQ(value("get /Canvas/Panel/Bar Object.activeInHierarchy"), false);
    EXPECT_EQ(value("get /Canvas/Panel/Bar Object.active"), true);
}

TEST_F(ConsoleTest, FailuresSayWhatWasWrong) {
    // The cases separate failures that are easily confused: an unknown type and a known type the
    // object lacks, text that is not JSON and JSON of the wrong kind, a missing argument and one
    // out of range. The prefs case relies on the fixture giving the engine no store, and layer 32
    // is the first past the allowed 0..31.
    struct Case {
        const char* command;
        const char* says;
    } cases[] = {
        {"dance", "unknown command \"dance\""},
        {"get /A/Nope", "no object at /A/Nope"},
        {"get /", "no object at /"},
        {"get /A ConsoleProbe.nothing", "ConsoleProbe has no field nothing"},
        {"get /A Image.color", "/A has no Image"},
        {"get /A Unheard.of", "unknown type Unheard"},
        {"get /A ConsoleProbe", "expected Type.name"},
        {"get /A Object.mood", "Object has no field mood"},
        {"set /A ConsoleProbe.count [1,", "bad JSON value"},
        {"set /A ConsoleProbe.count \"many\"", "ConsoleProbe.count: expected a whole number"},
        {"set /A ConsoleProbe.count", "usage: set PATH Type.field JSON"},
        {"set /A ConsoleProbe.doubled 4", "ConsoleProbe.doubled is read-only"},
        {"set /A ConsoleProbe.enabled 1", "expected true or false"},
        {"set /A ConsoleProbe.spawn \"prefabs/none.json\"", "ConsoleProbe.spawn"},
        {"set /A Object.childCount 3", "Object.childCount is read-only"},
        {"set /A Object.position [1, 2]", "Object.position: expected [x, y, z]"},
        {"set /A Object.layer 32", "layers are 0..31"},
        {"set /A Object.layer \"Nowhere\"", "unknown layer Nowhere"},
        {"frames lots", "frames needs a whole number"},
        {"frames -2", "frames needs a whole number"},
        {"run", "usage: run SECONDS"},
        {"run -1", "run needs a number of seconds"},
        {"timescale -0.5", "timescale needs a number from 0 to 10"},
        {"timescale nan", "timescale needs a number"},
        {"scene colour", "scene has no \"colour\""},
        {"time century", "time has no \"century\""},
        {"events loud", "usage: events on|off"},
        {"axis Horizontal", "usage: axis NAME V"},
        {"axis Horizontal left", "axis needs a number"},
        {"button Jump sideways", "expected down or up"},
        {"key space", "usage: key NAME down|up"},
        {"contact /A", "usage: contact PATH_A PATH_B"},
        {"contact /A /Nope", "no object at /Nope"},
        {"trigger /Nope /A", "no object at /Nope"},
        {"static ConsoleProbe.none", "ConsoleProbe has no static none"},
        {"static Unheard.x", "unknown type Unheard"},
        {"static ConsoleProbe.total = [", "bad JSON value"},
        {"static ConsoleProbe.total = \"x\"", "ConsoleProbe.total: expected a whole number"},
        {"static ConsoleProbe.total =", "usage: static Type.field = JSON"},
        {"prefs get Coins", "no preference store"},
        {"load", "usage: load NAME|INDEX"},
        {"load Nowhere", "Nowhere"},
        {"load 12", "12"},
        {"load-file no/such/file.json", "no/such/file.json"},
        {"tree /Nope", "no object at /Nope"},
        {"find-tag", "usage: find-tag TAG"},
        {"screenshot", "usage: screenshot FILE.png"},
    };
    for (const Case& c : cases) EXPECT_NE(error(c.command).find(c.says), std::string::npos) << c.command;
    // Nothing failed on the way changed the scene.
    EXPECT_EQ(value("scene name"), "Probe");
    // The refused writes to count must not leave a partial or converted value behind.
    EXPECT_EQ(probe("/A").count, 0);
}

TEST_F(ConsoleTest, CallRunsOperationsAndReportsWhyOneCannotRun) {
    // Bump adds 1 and Add adds 4, so the count is 5, and it must still be 5 after all the failed
    // calls below.
    value("call /A ConsoleProbe.Bump");
    value("call /A ConsoleProbe.Add 4");
    EXPECT_EQ(probe("/A").count, 5);
    EXPECT_NE(error("call /A ConsoleProbe.Add").find("ConsoleProbe.Add needs an argument"),
              std::string::npos);
    EXPECT_NE(error("call /A ConsoleProbe.Bump 3").find("ConsoleProbe.Bump takes no argument"),
              std::string::npos);
    EXPECT_NE(error("call /A ConsoleProbe.Add \"x\"").find("expected a whole number"), std::string::npos);
    EXPECT_NE(error("call /A ConsoleProbe.Add [1").find("bad JSON"), std::string::npos);
    EXPECT_NE(error("call /A ConsoleProbe.Jump").find("ConsoleProbe has no operation Jump"),
              std::string::npos);
    EXPECT_NE(error("call /A Image.Bump").find("/A has no Image"), std::string::npos);
    EXPECT_NE(error("call /Nope ConsoleProbe.Bump").find("no object at /Nope"), std::string::npos);
    EXPECT_NE(error("call /A ConsoleProbe.Fail").find("boom"), std::string::npos);
    EXPECT_EQ(probe("/A").count, 5);

    // Object is answered by the console for every object, without a component of that name;
    // SetActive takes its argument as JSON, like a registered operation.
    value("call /A Object.SetActive false");
    EXPECT_FALSE(engine.find("/A")->activeSelf());
    EXPECT_NE(error("call /A Object.SetActive").find("true or false"), std::string::npos);
    EXPECT_NE(error("call /A Object.Explode").find("Object has no operation Explode"), std::string::npos);
}

TEST_F(ConsoleTest, StaticsReadAndWrite) {
    EXPECT_EQ(value("static ConsoleProbe.total"), 0);
    EXPECT_EQ(value("static ConsoleProbe.total = 7"), 7);
    EXPECT_EQ(ConsoleProbe::total, 7);
    // The equals sign needs no spaces around it.
    EXPECT_EQ(value("static ConsoleProbe.total=8"), 8);
    // The "==" here belongs to expect and must not be read as an assignment to the static.
    EXPECT_EQ(ask("expect static ConsoleProbe.total == 8")["pass"], true);
}

TEST_F(ConsoleTest, ExpectComparesNumbersWithinATolerance) {
    // A difference of 0.00009 passes and one of 0.0002 fails, also for numbers inside arrays.
    // Everything else is strict: the string "1.5" is not the number, 1 is not true, arrays need
    // the same length, and objects need the same keys, in any order. The last case contains "=="
    // three times; the two inside quotes belong to the strings, so only the middle one separates
    // the command from the expected value.
    struct Case {
        const char* command;
        bool pass;
    } cases[] = {
        {"expect get /A ConsoleProbe.speed == 1.5", true},
        {"expect get /A ConsoleProbe.speed == 1.50009", true},
        {"expect get /A ConsoleProbe.speed == 1.5002", false},
        {"expect get /A ConsoleProbe.speed == \"1.5\"", false},
        {"expect get /A Object.position == [1, 2, 3.00005]", true},
        {"expect get /A Object.position == [1, 2, 3.001]", false},
        {"expect get /A Object.position == [1, 2]", false},
        {"expect get /A Object.position==[1,2,3]", true},
        {"expect scene == {\"index\": 4, \"name\": \"Probe\"}", true},
        {"expect scene == {\"name\": \"Probe\"}", false},
        {"expect scene == {\"name\": \"Probe\", \"index\": 4, \"extra\": 1}", false},
        {"expect get /A ConsoleProbe.label == \"probe\"", true},
        {"expect get /A ConsoleProbe.label == \"probe \"", false},
        {"expect get /A ConsoleProbe.target == null", true},
        {"expect get /A Object.active == true", true},
        {"expect get /A Object.active == 1", false},
        {"expect get /Nope Object.active == true", false},
        {"expect set /A ConsoleProbe.label \"a == b\" == \"a == b\"", true},
    };
    int failures = 0;
    for (const Case& c : cases) {
        // ask() is used and not value(), because a failed comparison still answers "ok":true; only
        // the pass field tells the two apart.
        Json a = ask(c.command);
        EXPECT_EQ(a["ok"], true) << c.command;
        EXPECT_EQ(a["pass"], c.pass) << c.command << " -> " << a.dump();
        failures += c.pass ? 0 : 1;
    }
    // Nine cases are meant to fail. Passing ones must add nothing, since this count tells a runner
    // whether any check failed.
    EXPECT_EQ(console->failedExpects(), failures);
}

TEST_F(ConsoleTest, AFailedExpectShowsWhatCameBackAndWhatWasExpected) {
    EXPECT_EQ(line("expect get /A ConsoleProbe.count == 2"),
              R"({"ok":true,"pass":false,"value":0,"expected":2})");
    EXPECT_EQ(line("expect get /A ConsoleProbe.count == 0"), R"({"ok":true,"pass":true})");
    EXPECT_EQ(line("expect get /Nope Object.name == \"x\""),
              R"({"ok":true,"pass":false,"error":"no object at /Nope","expected":"x"})");
    // A malformed expect is an error and counts as a failure too.
    EXPECT_NE(error("expect get /A Object.name").find("usage: expect COMMAND == JSON"), std::string::npos);
    EXPECT_NE(error("expect get /A Object.name == [").find("bad JSON"), std::string::npos);
    EXPECT_NE(error("expect expect time == 1 == 1").find("expect cannot check another expect"),
              std::string::npos);
    // The two comparisons that failed and the three malformed commands make five; the one that
    // passed is not counted, and the nested expect counts once.
    EXPECT_EQ(console->failedExpects(), 5);
}

TEST_F(ConsoleTest, FramesAndRunAdvanceTheClock) {
    // The answer is the engine's total frame count, not the number just run, and a missing number
    // means one frame: 3, then 4, then 34 after half a second.
    EXPECT_EQ(value("frames 3"), 3);
    EXPECT_EQ(value("frames"), 4);
    EXPECT_EQ(value("run 0.5"), 34);  // 30 frames of 1/60 s
    Json t = value("time");
    EXPECT_EQ(t["frame"], 34);
    EXPECT_NEAR(t["realtime"].get<double>(), 34.0 / 60, 1e-9);
    EXPECT_EQ(value("timescale 0.5"), 0.5);
    // Six frames of 1/60 s at half speed add 0.05 s to the scaled time, which until now had kept
    // step with the real time.
    value("frames 6");
    EXPECT_NEAR(value("time time").get<double>(), 34.0 / 60 + 0.05, 1e-6);
    EXPECT_EQ(value("time timeScale"), 0.5);
    // Zero seconds is allowed and runs no frame: the total stays at 34 + 6 = 40.
    EXPECT_EQ(value("run 0"), 40);
}

TEST_F(ConsoleTest, FramesGoThroughTheRunnersStepAndStopWhenItEnds) {
    int steps = 0;
    // A runner can replace the way a frame is made, for instance to draw as well. Returning false
    // ends the command early; the frame that returned it has already run, so the answer is 3 and
    // not 2.
    console->step = [&] {
        engine.frame(0.1);
        return ++steps < 3;
    };
    EXPECT_EQ(value("frames 10"), 3);
    // The hook below advances 0.1 s each time, so run has to follow the engine's clock and not
    // assume frames of 1/60 s. Ten doubles of 0.1 add up to slightly less than 1, so a plain
    // comparison of the sum would run an eleventh frame.
    steps = 0;
    console->step = [&] {
        engine.frame(0.1);
        ++steps;
        return true;
    };
    value("run 1");
    EXPECT_EQ(steps, 10);
}

TEST_F(ConsoleTest, ContactsReachBothObjectsAndTriggersOnlyTheVolume) {
    value("contact /A /B");
    // The first path is the volume and the second the object entering it. B is told about A, and
    // A's list keeps only the contact.
    value("trigger /B /A");
    EXPECT_EQ(probe("/A").hits, (std::vector<std::string>{"contact:B"}));
    EXPECT_EQ(probe("/B").hits, (std::vector<std::string>{"contact:A", "trigger:A"}));
    EXPECT_EQ(value("get /B ConsoleProbe.hits"), Json::parse(R"(["contact:A","trigger:A"])"));
}

TEST_F(ConsoleTest, TreeShowsTheHierarchyAndFindTagTheActiveTaggedObjects) {
    Json top = value("tree");
    // Child is listed under A and not beside it, so there are three roots, in the order they were
    // created. The indexes below need this size, hence the ASSERT.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]["name"], "Canvas");
    EXPECT_EQ(top[2]["name"], "B");
    // With a path, tree answers one object and not an array. Objects that are switched off are
    // included, unlike in the tag search below.
    EXPECT_EQ(value("tree /Canvas"), Json::parse(R"({"name":"Canvas","active":true,"components":["Canvas"],
        "children":[{"name":"Panel","active":true,"components":["Rect","Image"],
                     "children":[{"name":"Bar","active":true,"components":["Rect","Image"],"children":[]}]},
                    {"name":"Hidden Badge","active":false,"components":["Image"],"children":[]}]})"));
    EXPECT_EQ(value("find-tag Bar"), Json::parse(R"(["/Canvas/Panel/Bar"])"));
    EXPECT_EQ(value("find-tag Player"), Json::parse(R"(["/A"])"));
    EXPECT_EQ(value("find-tag Nobody"), Json::array());
}

TEST_F(ConsoleTest, InputAndPointerCommandsNeedTheirFacilities) {
    EXPECT_NE(error("axis Horizontal 0.5").find("no input system"), std::string::npos);
    EXPECT_NE(error("click /Canvas/Panel").find("no UI system"), std::string::npos);
    // The systems are added after the console was made, so the console must look them up when a
    // command runs and not once at the start.
    engine.addSystem(std::make_unique<UiSystem>());
    engine.addSystem(std::make_unique<InputSystem>());
    auto* in = engine.system<InputSystem>();
    value("axis Horizontal 0.5");
    EXPECT_FLOAT_EQ(in->axis("Horizontal"), 0.5f);
    value("key \"left shift\" down");
    value("button Jump down");
    // Key and button changes are read after a frame has run; the axis value above is readable at
    // once.
    value("frames 1");
    EXPECT_TRUE(in->key("left shift"));
    EXPECT_TRUE(in->button("Jump"));
    value("key \"left shift\" up");
    value("frames 1");
    EXPECT_FALSE(in->key("left shift"));
    // A picture is no control; the UI facility says why and no frame runs.
    long before = engine.time().frameCount;
    EXPECT_FALSE(error("click /Canvas/Panel").empty());
    EXPECT_FALSE(error("press \"/Canvas/Hidden Badge\"").empty());
    EXPECT_NE(error("release /Canvas/Nope").find("no object at /Canvas/Nope"), std::string::npos);
    // Refused pointer commands must not advance the clock, or a script's timing would depend on
    // its mistakes.
    EXPECT_EQ(engine.time().frameCount, before);
}

TEST_F(ConsoleTest, PrefsReadAndWriteTheStore) {
    auto store = openPrefStore(":memory:");
    // The engine gets a plain pointer while the store belongs to this test, which is why the
    // pointer is cleared at the end: the engine belongs to the fixture and outlives the store.
    engine.prefs = store.get();
    EXPECT_EQ(value("prefs has Coins"), false);
    // A key that was never set reads as 0, so only "prefs has" can tell it from a stored zero.
    EXPECT_EQ(value("prefs get Coins"), 0);
    EXPECT_EQ(value("prefs set Coins 250"), 250);
    // This is the lowest 32-bit integer. The suffix keeps the comparison in 64 bits, because
    // 2147483648 without its sign does not fit an int.
    EXPECT_EQ(value("prefs set Debt -2147483648"), -2147483648LL);
    EXPECT_EQ(store->getInt("Coins"), 250);
    EXPECT_EQ(value("prefs has Coins"), true);
    EXPECT_EQ(value("prefs dump"), Json::parse(R"({"Coins":250,"Debt":-2147483648})"));
    // One more than the largest 32-bit integer is refused rather than wrapped, and the fraction
    // after it is refused rather than cut off. The stored 250 must survive both.
    EXPECT_NE(error("prefs set Coins 2147483648").find("32-bit"), std::string::npos);
    EXPECT_NE(error("prefs set Coins 1.5").find("32-bit"), std::string::npos);
    EXPECT_NE(error("prefs clear").find("usage"), std::string::npos);
    EXPECT_EQ(store->getInt("Coins"), 250);
    engine.prefs = nullptr;
}

TEST_F(ConsoleTest, EventsPrintWithTheirNameFirstOnlyWhileSwitchedOn) {
    // Sent before "events on", this must be dropped for good and not kept to be printed later.
    Log::event({{"event", "audio.play"}, {"path", "/A"}, {"clip", "roar"}});
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(value("events on"), true);
    Log::event({{"event", "audio.play"}, {"path", "/A"}, {"clip", "roar"}});
    Log::warn("a missing thing");
    // The event name is moved to the front and the other keys follow in alphabetical order, so
    // clip precedes path although it was given after it. Warnings take the same route, even while
    // the log is quiet.
    EXPECT_EQ(printed, (std::vector<std::string>{R"({"event":"audio.play","clip":"roar","path":"/A"})",
                                                 R"({"event":"warning","message":"a missing thing"})"}));
    printed.clear();
    value("events off");
    Log::event({{"event", "app.quit"}});
    EXPECT_TRUE(printed.empty());
}

TEST_F(ConsoleTest, ScreenshotsGoThroughTheRenderersHook) {
    // No hook is set in the fixture, so the command must explain what is missing instead of
    // calling an empty function.
    EXPECT_EQ(error("screenshot shot.png"), "screenshot needs --offscreen or a window");
    std::string saved;
    // The hook returns whether the picture was saved and, when it was not, puts the reason in the
    // string; that text becomes the error of the answer unchanged.
    console->screenshot = [&](const std::string& file, std::string* why) {
        if (file == "bad.png") {
            *why = "disk full";
            return false;
        }
        saved = file;
        return true;
    };
    // The file name is the rest of the line, so a space in it needs no quotes.
    EXPECT_EQ(value("screenshot out/shot one.png"), "out/shot one.png");
    EXPECT_EQ(saved, "out/shot one.png");
    EXPECT_EQ(error("screenshot bad.png"), "disk full");
}

TEST_F(ConsoleTest, BadInputNeverEndsTheConsole) {
    // A mix of bytes that are not valid UTF-8, open quotes, empty names, numbers too large for
    // their type and commands without their arguments. The invalid bytes matter most where an
    // error quotes its input, since copying them as they are would make the answer itself invalid
    // JSON.
    const char* junk[] = {
        "\xff\xfe\xfd",
        "get \"/A",
        "get /A \xff.\xfe",
        "set /A ConsoleProbe.label \"\xff\"",
        "set /A ConsoleProbe.dir [1e999, 0, 0]",
        "set /A Object.position [1, 2, \"3\"]",
        "call /A .",
        "call /A ConsoleProbe.",
        "get /A .count",
        "static",
        "static =",
        "static . = 1",
        "expect",
        "expect ==",
        "expect == 1",
        "frames 99999999999999999999999",
        "timescale 1e400",
        "prefs",
        "prefs get",
        "tree /A/../../..",
        "load -1",
        "load 99999999999",
        "load-file /",
        "load-file ",
        "events",
    };
    for (const char* j : junk) {
        auto a = console->execute(j);
        // Without an answer there is nothing to dereference, so the test stops here instead of
        // going on to the parse.
        ASSERT_TRUE(a.has_value()) << j;
        Json parsed = Json::parse(*a);
        EXPECT_EQ(parsed["ok"], false) << j << " -> " << *a;
    }
    // A single name of 100000 characters must be answered like any other unknown path. The
    // question after it shows that the scene and the console still work.
    std::string longLine = "get /" + std::string(100000, 'x');
    EXPECT_EQ(ask(longLine)["ok"], false);
    EXPECT_EQ(value("scene name"), "Probe");
}

TEST_F(ConsoleTest, QuitEndsTheScript) {
    EXPECT_FALSE(console->quitRequested());
    // The command only answers and sets a flag. Whoever feeds the console has to look at the flag
    // and stop.
    value("quit");
    EXPECT_TRUE(console->quitRequested());
}

TEST_F(ConsoleTest, HelpNamesEveryCommand) {
    Json lines = value("help");
    // Starting with a newline lets the first help line match too. Each command is searched for
    // with a newline before and a space after it, so "load-file" cannot stand in for a missing
    // "load".
    std::string all = "\n";
    for (auto& l : lines) all += l.get<std::string>() + "\n";
    for (const char* cmd :
         {"frames", "run",       "load",    "load-file", "click",  "press",      "release", "axis",  "button",
          "key",    "call",      "contact", "trigger",   "get",    "set",        "static",  "prefs", "scene",
          "time",   "timescale", "tree",    "find-tag",  "events", "screenshot", "expect",  "quit"})
        EXPECT_NE(all.find(std::string("\n") + cmd + " "), std::string::npos) << cmd;
}

TEST(ConsoleWithoutScene, SaysSoAndStillKeepsTime) {
    Log::setQuiet(true);
    Engine engine;
    // The console is given no printer, which is enough as long as events stay switched off.
    Console console(engine, nullptr);
    for (const char* c : {"get /A", "scene", "tree", "find-tag X", "call /A T.op"})
        EXPECT_EQ(Json::parse(*console.execute(c))["error"], "no scene is open") << c;
    // Frames need only the clock, so they run with no scene open.
    EXPECT_EQ(Json::parse(*console.execute("frames 2"))["value"], 2);
    Log::setQuiet(false);
}

// Loads go through the build list of a data directory, or a file; the switch comes before the answer.
class ConsoleLoadTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setQuiet(true); }
    void TearDown() override { Log::setQuiet(false); }
    Json ask(const std::string& c) { return Json::parse(*console.execute(c)); }
    // The order of these members matters: the console refers to the engine and writes to the
    // printed list, so it is declared last and destroyed first.
    Engine engine{COLOSSAL_FIXTURES_DIR "/console/data"};
    std::vector<std::string> printed;
    Console console{engine, [this](const std::string& l) { printed.push_back(l); }};
};

TEST_F(ConsoleLoadTest, LoadsByNameIndexOrFileAndSwitchesBeforeAnswering) {
    EXPECT_EQ(ask("load Menu")["value"], Json::parse(R"({"name":"Menu","index":0})"));
    EXPECT_EQ(ask("get /Canvas/Fill Image.fillAmount")["value"], 0.5);
    // The loads above took effect without a frame being run, so a script can ask about the new
    // scene in its very next command.
    EXPECT_EQ(ask("time frame")["value"], 0);  // no frame ran
    EXPECT_EQ(ask("load 1")["value"], Json::parse(R"({"name":"Empty","index":1})"));
    // The path is relative to the data directory. The scene still reports its build index of 0
    // although it was loaded as a file.
    EXPECT_EQ(ask("load-file scenes/menu.json")["value"], Json::parse(R"({"name":"Menu","index":0})"));
    EXPECT_EQ(ask("get /Floor Object.layer")["value"], 8);
    // A layer can be set by name, but the answer is always its number; Ground is layer 8, the
    // value read on the line above.
    EXPECT_EQ(ask("set /Floor Object.layer \"Ground\"")["value"], 8);
    Json bad = ask("load Nowhere");
    EXPECT_EQ(bad["ok"], false);
    EXPECT_NE(bad["error"].get<std::string>().find("Nowhere"), std::string::npos);
    EXPECT_EQ(ask("scene name")["value"], "Menu");  // a failed load changes nothing
}

TEST_F(ConsoleLoadTest, ARelativeFileIsLookedForHereBeforeTheDataDirectory) {
    ScratchDir scratch("console-load");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "scenes");
    // Named like a scene of the data directory, so the wrong choice would be seen.
    std::ofstream(dir / "scenes" / "menu.json") << R"({"scene":"Local","objects":[{"name":"Here"}]})";
    std::ofstream(dir / "broken.json")
        << R"({"scene":"Broken","objects":[{"name":"X","components":[{"type":"Nope"}]}]})";
    // The working directory belongs to the whole process, so both loads are done first and the old
    // directory is put back before anything is checked.
    fs::path old = fs::current_path();
    fs::current_path(dir);
    Json local = ask("load-file scenes/menu.json");
    Json broken = ask("load-file broken.json");
    fs::current_path(old);
    EXPECT_EQ(local["value"]["name"], "Local");
    EXPECT_EQ(broken["ok"], false);
    EXPECT_NE(broken["error"].get<std::string>().find("Nope"), std::string::npos);
    // The broken file was loaded second. Its object must not have replaced the Local scene, which
    // still answers.
    EXPECT_EQ(ask("get /Here Object.name")["value"], "Here");
}

TEST_F(ConsoleLoadTest, SceneEventsArePrintedBeforeTheLoadAnswers) {
    ask("events on");
    ask("load Menu");
    // Only events reach this list; the answers to the two commands are returned to ask() and not
    // printed. Since nothing but ask() ran, both events were out before the load returned its
    // answer.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], R"({"event":"scene.load","index":0,"name":"Menu"})");
    EXPECT_EQ(printed[1], R"({"event":"scene.switch","index":0,"name":"Menu"})");
}

}  // namespace
}  // namespace colossal
