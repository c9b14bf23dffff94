// The impact sounds as a player meets them: the console playthrough in tests/scripts prints its audio
// events, and here they are checked in order: every new sound at its moment while the sound is on,
// and none of them once it is switched off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"

namespace colossal {
namespace {

const std::string kScript = std::string(COLOSSAL_FIXTURES_DIR) + "/../scripts/impact_playthrough.txt";

// The clips the impacts brought; the old bank's (roar, house_crash, cries) are not checked here.
const std::set<std::string> kImpactClips = {
    "fire_start",   "fire_loop",   "fire_end",     "step_small",  "step_large", "whoosh_fast",
    "whoosh_heavy", "impact_claw", "impact_stomp", "impact_slam", "chomp",      "crumble",
    "collapse",     "debris",      "explosion",    "glass",       "sparks",     "splinter"};

struct Played {
    std::vector<std::string> withSound, withoutSound;  // the impact clips asked for, in order
    int exitCode = -1;
};

Played play() {
    ScratchDir dir("impact-playthrough");
    const std::string out = dir / "out";
    const std::string cmd = "XDG_CACHE_HOME='" + (dir / "cache") + "' '" + COLOSSAL_BINARY +
                            "' --headless --prefs :memory: --data '" + COLOSSAL_DATA_DIR + "' --script '" +
                            kScript + "' > '" + out + "' 2> /dev/null";
    Played p;
    const int status = std::system(cmd.c_str());
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    bool soundOff = false;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("event")) continue;
        const std::string event = j["event"];
        if (event == "audio.pause-all") soundOff = true;
        if (event == "audio.resume-all") soundOff = false;
        if (event != "audio.one-shot" && event != "audio.play") continue;
        const std::string clip = j.value("clip", "");
        if (kImpactClips.count(clip)) (soundOff ? p.withoutSound : p.withSound).push_back(clip);
    }
    return p;
}

// Where `clips` appear in `played` in this order (each after the one before), or -1 for the first
// that does not.
int inOrder(const std::vector<std::string>& played, const std::vector<std::string>& clips) {
    size_t at = 0;
    for (size_t i = 0; i < clips.size(); ++i) {
        while (at < played.size() && played[at] != clips[i]) ++at;
        if (at == played.size()) return static_cast<int>(i);
        ++at;
    }
    return -1;
}

TEST(ImpactPlaythrough, EveryImpactSoundsAtItsMomentAndNoneWithTheSoundOff) {
    const Played p = play();
    ASSERT_EQ(p.exitCode, 0) << "an expect of the playthrough failed";
    // Walk, breathe fire, the three attacks (stomp, claw, tail), eat (the chomp), bring a building down.
    const std::vector<std::string> moments = {"step_large",  "step_large",   "fire_start",   "fire_loop",
                                              "fire_end",    "whoosh_heavy", "impact_stomp", "whoosh_fast",
                                              "impact_claw", "whoosh_heavy", "impact_slam",  "chomp",
                                              "crumble",     "crumble",      "collapse",     "debris"};
    const int missing = inOrder(p.withSound, moments);
    EXPECT_EQ(missing, -1) << "missing or out of order: " << (missing >= 0 ? moments[missing] : "");
    EXPECT_TRUE(p.withoutSound.empty())
        << p.withoutSound.size() << " impact sounds with the sound off, the first "
        << (p.withoutSound.empty() ? "" : p.withoutSound.front());
}

}  // namespace
}  // namespace colossal
