// The data checker sees every file the game reads and every name one file gives another: a missing
// sound bank, links file, clips file or clip, and an unknown sound (in any field that names one),
// sprite name or picture file are errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ScratchDir.h"
#include "platform/core/SceneLibrary.h"
#include "platform/render/Png.h"

namespace colossal::test {
namespace {

namespace fs = std::filesystem;

// The scene names one thing of each kind the checker follows: a sound, a controller file, a sprite
// name and a picture file. Object names matter as well, since the expected messages carry paths
// such as /Menu and /Canvas/Play. No file written below defines the sprite "rounded", yet the
// scene must check clean, so that name has to be known without one.
const char* kScene = R"({"scene": "S", "objects": [{"name": "Menu", "components": [
    {"type": "AudioSource", "clip": "click"},
    {"type": "Animator", "controller": "anim/walker.json"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "Image", "sprite": "rounded"}]},
    {"name": "Photo", "components": [{"type": "Image", "picture": "pictures/photo.png"}]}]}]})";

// A small data directory that checks clean; each case breaks one thing in it. The game's components
// with sound fields sit in prefabs of their own: a scene holding them unwired would fail the check of
// its references.
void writeGoodData(const fs::path& dir) {
    // Parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement and can be read at
    // once.
    auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    };
    write("build.json", R"({"scenes": ["scenes/s.json"]})");
    write("scenes/s.json", kScene);
    // The scene places neither this prefab nor the HUD one, yet the cases expect errors from both,
    // so checkAll has to look into prefab files on its own account. The two fields cover a single
    // sound and a list of sounds.
    write("prefabs/creature.json", R"({"name": "Creature", "components": [
        {"type": "CreatureFx", "stepClip": "click", "AttackWhooshClips": ["click"]}]})");
    write("prefabs/hud.json",
          R"({"name": "HUD", "components": [{"type": "Game_Dailogue", "Buttonsound": "click"}]})");
    write("sounds.json", R"({"kind": "sounds", "sounds": [{"name": "click", "seconds": 0.05, "layers": [
        {"type": "noise", "length": 0.01}]}]})");
    write("config/links.json", R"({"kind": "links", "privacyPolicy": "https://a.example/p",
        "moreGames": "https://a.example/m", "gamePage": "https://a.example/g"})");
    // This is the middle of a chain: the scene's Animator names this file, this file names
    // anim/clips.json, and its one state names the clip "swing" inside that. Separate cases break
    // each of the three links.
    write("anim/walker.json", R"({"kind": "animator", "clips": "anim/clips.json", "entry": "walk",
        "states": [{"name": "walk", "clip": "swing"}]})");
    std::string err;
    // writePng gets a plain path and does not go through write, so its folder is made here.
    fs::create_directories(dir / "pictures");
    // The picture is 2 x 2 pixels of four bytes, 16 bytes in all. ASSERT_TRUE returns from the
    // enclosing function, which is why writeGoodData must return void.
    ASSERT_TRUE(writePng((dir / "pictures/photo.png").string(), std::vector<uint8_t>(2 * 2 * 4, 200), 2, 2, &err))
        << err;
    write("anim/clips.json", R"({"kind": "clips", "clips": {"swing": {"length": 1, "channels": []}}})");
}

// Changes the first occurrence only. If the text is not there, find gives npos and replace throws
// std::out_of_range, so a case that no longer matches the good data fails instead of testing
// nothing. The whole file is in memory before it is opened again for writing, which empties it.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find(from), from.size(), to);
    std::ofstream(file) << text;
}

// One case: apply damages the good directory in place, and mustMention is the part of the message
// that has to appear.
struct Break {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* mustMention;
};

class CheckData : public ::testing::TestWithParam<Break> {};

TEST_P(CheckData, ReportsWhatTheGameWouldMissAndPassesGoodData) {
    ScratchDir scratch("check");
    writeGoodData(scratch.path());
    // ADD_FAILURE does not stop the test, so all complaints about the good data are listed.
    // Without this check, an error found later might not come from the break.
    for (const std::string& e : SceneLibrary(scratch.str()).checkAll()) ADD_FAILURE() << "good data: " << e;

    GetParam().apply(scratch.path());
    // A new SceneLibrary is made so that nothing the first one may hold carries over to the
    // damaged data.
    std::vector<std::string> errors = SceneLibrary(scratch.str()).checkAll();
    // One break must give one error, without follow-on complaints. The text after << is evaluated
    // only on failure, when the size is 0 or at least 2, so errors[1] exists whenever it is read.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " / " + errors[1]);
    EXPECT_NE(errors[0].find(GetParam().mustMention), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckData,
    ::testing::Values(
        Break{"NoSoundBank", [](const fs::path& d) { fs::remove(d / "sounds.json"); },
              "sounds.json: missing"},
        Break{"NoLinks", [](const fs::path& d) { fs::remove(d / "config/links.json"); },
              "config/links.json: missing"},
        Break{
            "NoClipsFile",
            [](const fs::path& d) { replaceIn(d / "anim/walker.json", "anim/clips.json", "anim/gone.json"); },
            "anim/walker.json: clips: anim/gone.json"},
        Break{"NoSuchClip",
              [](const fs::path& d) { replaceIn(d / "anim/walker.json", "\"swing\"", "\"swim\""); },
              "no clip named \"swim\""},
        Break{
            "NoSuchController",
            [](const fs::path& d) { replaceIn(d / "scenes/s.json", "anim/walker.json", "anim/runner.json"); },
            "/Menu: Animator.controller"},
        Break{"UnknownSound",
              [](const fs::path& d) { replaceIn(d / "scenes/s.json", "\"click\"", "\"clik\""); },
              "scenes/s.json: /Menu: AudioSource.clip: no sound \"clik\""},
        // the game's own fields that name sounds: one, a list, a part's
        Break{"UnknownGameSound",
              [](const fs::path& d) {
                  // The key is part of the searched text because "click" appears twice in this
                  // file; the list case uses the brackets to pick out the other one.
                  replaceIn(d / "prefabs/creature.json", "\"stepClip\": \"click\"",
                            "\"stepClip\": \"klick\"");
              },
              "prefabs/creature.json: /Creature: CreatureFx.stepClip: no sound \"klick\" in sounds.json"},
        Break{
            "UnknownSoundInAList",
            [](const fs::path& d) { replaceIn(d / "prefabs/creature.json", "[\"click\"]", "[\"whoosh\"]"); },
            "/Creature: CreatureFx.AttackWhooshClips: no sound \"whoosh\""},
        Break{"UnknownSoundOfAPart",
              [](const fs::path& d) {
                  replaceIn(d / "prefabs/hud.json", "\"Buttonsound\": \"click\"", "\"Buttonsound\": \"tap\"");
              },
              "/HUD: Game_Dailogue.Buttonsound: no sound \"tap\""},
        Break{"UnknownSprite",
              [](const fs::path& d) { replaceIn(d / "scenes/s.json", "\"rounded\"", "\"roundd\""); },
              "scenes/s.json: /Canvas/Play: Image.sprite: no sprite \"roundd\""},
        Break{"NoPicture", [](const fs::path& d) { fs::remove(d / "pictures/photo.png"); },
              "scenes/s.json: /Canvas/Photo: Image.picture: \"pictures/photo.png\""},
        Break{"UnreadablePicture",
              [](const fs::path& d) { std::ofstream(d / "pictures/photo.png") << "not a picture"; },
              "scenes/s.json: /Canvas/Photo: Image.picture: \"pictures/photo.png\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace colossal::test
