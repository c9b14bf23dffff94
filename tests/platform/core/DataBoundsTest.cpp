// Bad scene and prefab files are refused with a message naming file and path, the same way by the
// checker, the load at once and the held load; none of them may crash, hang or read without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ScratchDir.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"
#include "platform/core/TestComponents.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;

// The data directory is "data" in the test's own scratch directory, so that files can lie outside it.
struct Scratch {
    // Members are initialised in the order they are declared, so scratch must come before root,
    // and root before dir.
    ScratchDir scratch{"bounds"};
    fs::path root = scratch.path(), dir = root / "data";
    // The name is taken relative to data and may climb: "../outside.json" lands beside data, still
    // within the scratch directory.
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Wraps n objects named A around an innermost Z, so the result is n + 1 levels deep: n = 2 gives A
// > A > Z, and the 33 used below gives 34 levels.
std::string nestedChildren(int n) {
    return R"({"scene": "S", "objects": [)" + repeat(R"({"name": "A", "children": [)", n) + R"({"name": "Z"})" +
           repeat("]}", n) + "]}";
}

// The prefab is placed under an object A, so its own depth comes on top of one level from the
// scene.
std::string scenePlacing(const std::string& prefab) {
    return R"({"scene": "S", "objects": [{"name": "A", "children": [{"prefab": ")" + prefab + R"("}]}]})";
}

// Prefab i places prefab i + 1 as a child, `levels` objects below its own root.
void prefabChain(const Scratch& s, int count, int levels) {
    for (int i = 0; i < count; ++i) {
        // The last prefab holds a plain object, so the chain ends. With count 2, p0 places p1 and
        // p1 holds End.
        std::string inner = i + 1 < count ? R"({"prefab": "prefabs/p)" + std::to_string(i + 1) + R"(.json"})"
                                          : R"({"name": "End"})";
        // With levels 0 nothing is wrapped around inner, so the file's root is itself the
        // placement of the next prefab.
        std::string body = repeat(R"({"name": "L", "children": [)", levels) + inner + repeat("]}", levels);
        s.write("prefabs/p" + std::to_string(i) + ".json", body);
    }
}

struct BadData {
    const char* name;
    std::function<void(const Scratch&)> make;  // writes scenes/bad.json and what it needs
    const char* mustMention;
};

class DataBounds : public ::testing::TestWithParam<BadData> {};

TEST_P(DataBounds, RefusedAlikeByTheCheckerTheLoadAndTheHeldLoad) {
    Scratch s;
    // The order matters: the loads below ask for the bad scene by its index, 1.
    s.write("build.json", R"({"scenes": ["scenes/good.json", "scenes/bad.json"]})");
    s.write("scenes/good.json", R"({"scene": "Good", "objects": [{"name": "G"}]})");
    GetParam().make(s);
    // Both parts must be in the same message: the scene file that was asked for, even when the
    // fault lies in a prefab, and the case's own text.
    auto mentions = [&](const std::string& msg) {
        return msg.find("scenes/bad.json") != std::string::npos &&
               msg.find(GetParam().mustMention) != std::string::npos;
    };

    Log::setQuiet(true);
    std::vector<std::string> warnings;
    // Other events pass through this sink too, so it keeps only warnings. The defaults given to
    // value cover entries without these keys.
    Log::setSink([&](const Json& e) {
        if (e.value("event", "") == "warning") warnings.push_back(e.value("message", ""));
    });
    {
        SceneLibrary lib(s.dir.string());
        bool reported = false;
        // The checker may report further errors for the same data; one matching message is enough
        // here, unlike the loads below, which must warn exactly once.
        for (const std::string& e : lib.checkAll()) reported = reported || mentions(e);
        EXPECT_TRUE(reported) << "the checker did not report it";
    }
    {
        Engine engine(s.dir.string());
        // Good is made the current scene first, so that the test can tell at the end that refused
        // loads left it in place.
        ASSERT_TRUE(engine.loadScene("Good"));
        engine.applyPendingSwitch();
        warnings.clear();
        // The load at once reports failure through its return value, and clearing the list just
        // before ties the single warning to this call.
        EXPECT_FALSE(engine.loadScene(1));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(mentions(warnings[0])) << warnings[0];

        warnings.clear();
        // The held load differs: it hands back an object even for a bad scene, and the refusal
        // shows in its failed flag while frames run. The loop stops after five frames, so a load
        // that never finishes fails the test and does not hang it.
        auto held = engine.loadSceneAsync(1);
        ASSERT_NE(held, nullptr);
        for (int i = 0; i < 5 && !held->failed; ++i) engine.frame(1.0 / 60);
        EXPECT_TRUE(held->failed);
        EXPECT_EQ(engine.scene()->name, "Good");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(mentions(warnings[0])) << warnings[0];
    }
    Log::setSink(nullptr);
    Log::setQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataBounds,
    ::testing::Values(
        BadData{"TenThousandNestedChildren",
                [](const Scratch& s) { s.write("scenes/bad.json", nestedChildren(10000)); }, "nest deeper"},
        BadData{"ObjectsTooDeepInOneFile", [](const Scratch& s) { s.write("scenes/bad.json", nestedChildren(33)); },
                "nest deeper"},
        BadData{"DeepArrayInAField",
                [](const Scratch& s) {
                    // The adjacent raw strings are joined first, then 100000 opening and as many
                    // closing brackets become the value of label. The message must give the path
                    // down to the field, not just the file.
                    s.write("scenes/bad.json", R"({"scene": "S", "objects": [{"name": "A", "components": [)"
                                               R"({"type": "Recorder", "label": )" +
                                                   repeat("[", 100000) + repeat("]", 100000) + "}]}]}");
                },
                "/objects/0/components/0/label"},
        BadData{"PrefabPlacesItselfAsItsRoot",
                [](const Scratch& s) {
                    // The file's root is its own placement, so following it would never reach an
                    // object.
                    s.write("prefabs/self.json", R"({"prefab": "prefabs/self.json"})");
                    s.write("scenes/bad.json", scenePlacing("prefabs/self.json"));
                },
                "places itself"},
        BadData{"PrefabsPlaceEachOther",
                [](const Scratch& s) {
                    // Neither file names itself; the loop a > b > a only shows when the prefabs
                    // being followed are remembered across files.
                    s.write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
                    s.write("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})");
                    s.write("scenes/bad.json", scenePlacing("prefabs/a.json"));
                },
                "places itself"},
        BadData{"ObjectsTooDeepThroughPrefabs",
                [](const Scratch& s) {
                    prefabChain(s, 8, 4);  // 8 x 5 levels, each file well within its own bounds
                    s.write("scenes/bad.json", scenePlacing("prefabs/p0.json"));
                },
                "objects nest deeper"},
        BadData{"PrefabChainTooLong",
                [](const Scratch& s) {
                    // With levels 0 the 20 files add no nested children, so it is the length of
                    // the prefab chain that must be refused, not the depth of objects.
                    prefabChain(s, 20, 0);
                    s.write("scenes/bad.json", scenePlacing("prefabs/p0.json"));
                },
                "prefabs nest deeper"},
        BadData{"AbsolutePrefabPath", [](const Scratch& s) { s.write("scenes/bad.json", scenePlacing("/etc/passwd")); },
                "not a path inside the data directory"},
        BadData{"DevZero", [](const Scratch& s) { s.write("scenes/bad.json", scenePlacing("/dev/zero")); },
                "not a path inside the data directory"},
        BadData{"ClimbsOut",
                [](const Scratch& s) {
                    // The file really exists and holds a valid object, so the refusal has to come
                    // from where it lies and not from a failed read.
                    s.write("../outside.json", R"({"name": "O"})");
                    // The first ".." only cancels "prefabs" and the second leaves data, so looking
                    // at the start of the path is not enough.
                    s.write("scenes/bad.json", scenePlacing("prefabs/../../outside.json"));
                },
                "not a path inside the data directory"},
        BadData{"LinkLeadsOut",
                [](const Scratch& s) {
                    // create_symlink does not make parent folders, and no prefab is written in
                    // this case that would.
                    fs::create_directories(s.dir / "prefabs");
                    // The link's own path is a proper one inside data; only following it shows
                    // that it ends elsewhere.
                    fs::create_symlink("/etc/passwd", s.dir / "prefabs/link.json");
                    s.write("scenes/bad.json", scenePlacing("prefabs/link.json"));
                },
                "leads outside the data directory"},
        BadData{"TemplateOutside",
                [](const Scratch& s) {
                    // Here the path sits in a component's field and not in a placement, so the
                    // message must name the component and the field.
                    s.write("scenes/bad.json", R"({"scene": "S", "objects": [{"name": "A", "components": [)"
                                               R"({"type": "Linker", "spawn": "../../etc/passwd"}]}]})");
                },
                "Linker.spawn"},
        BadData{"PrefabIsADirectory",
                [](const Scratch& s) {
                    // The path exists, lies inside data and ends in .json, so what is left to
                    // refuse is the kind of file.
                    fs::create_directories(s.dir / "prefabs/dir.json");
                    s.write("scenes/bad.json", scenePlacing("prefabs/dir.json"));
                },
                "not a regular file"},
        BadData{"HugeFile",
                [](const Scratch& s) {
                    // Ten million characters make the file itself too large. LongString below uses
                    // 9000, which must get past the file size limit and be stopped by the limit on
                    // a single string.
                    s.write("scenes/bad.json",
                            R"({"scene": "S", "objects": [{"name": ")" + std::string(10000000, 'n') + R"("}]})");
                },
                "larger than"},
        BadData{"WaypointAtMinusInfinity",
                [](const Scratch& s) {
                    // The number is a finite double, but a float cannot hold it and it would
                    // become minus infinity. The message names the object by its path in the
                    // scene, /Route/P1, and prints the number as -1e+308.
                    s.write("scenes/bad.json", R"({"scene": "S", "objects": [{"name": "Route", "children": [)"
                                               R"({"name": "P1", "position": [0, 0, -1e308]}]}]})");
                },
                "/Route/P1: -1e+308 is not a finite number"},
        BadData{"LongString",
                [](const Scratch& s) {
                    s.write("scenes/bad.json",
                            R"({"scene": "S", "objects": [{"name": ")" + std::string(9000, 'n') + R"("}]})");
                },
                "/objects/0/name: a string longer than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataBounds, AScenePlacingAPrefabManyTimesIsWalkedOnce) {
    // Shared prefabs are measured once: a scene placing a deep prefab thousands of times stays fast
    // and within bounds.
    Scratch s;
    prefabChain(s, 4, 5);
    std::string objects;
    // The comma goes before each entry but the first, since JSON allows none at the end of a list.
    for (int i = 0; i < 3000; ++i) objects += std::string(i ? "," : "") + R"({"prefab": "prefabs/p0.json"})";
    s.write("build.json", R"({"scenes": ["scenes/many.json"]})");
    s.write("scenes/many.json", R"({"scene": "Many", "objects": [)" + objects + "]}");
    SceneLibrary lib(s.dir.string());
    auto scene = lib.buildScene("scenes/many.json", 0);
    // Each placement must still give an object of its own directly under the root; measuring the
    // shared prefab once must not merge the copies.
    EXPECT_EQ(scene->root().children().size(), 3000u);
}

}  // namespace
}  // namespace colossal::test
