/*
 * Measures the game's synthesised clips and checks the recipe loader behind them. The sound tests
 * share one bank built from the game's data file, cut out stretches of a clip and compare their
 * spectrum, pitch or loudness with broad limits, so that recipes can be retuned without breaking
 * tests as long as the character stays. The loader tests use a small inline recipe instead,
 * spoiling one field at a time and reading the error text. The rest cover unreadable files and the
 * bytes of a written WAV file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "ClipAnalysis.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Wav.h"
#include "ScratchDir.h"

namespace colossal {
namespace {

using namespace colossal::audiotest;

const std::string kSoundsFile = std::string(COLOSSAL_DATA_DIR) + "/sounds.json";

// Synthesised once for the whole test binary.
const SoundBank& gameBank() {
    // Built on first use, so tests that need only the small recipes do not pay for it. If loading
    // throws, the next call tries again.
    static const SoundBank bank = SoundBank::fromFile(kSoundsFile);
    return bank;
}

// Throws instead of returning null, so a missing clip fails the calling test by name. The
// reference stays good because the bank is static.
const Clip& clip(const std::string& name) {
    const Clip* c = gameBank().find(name);
    if (!c) throw std::runtime_error("no clip " + name);
    return *c;
}

// Needs at least one window, as it dereferences the result without a check.
float loudest(const std::vector<float>& windows) { return *std::max_element(windows.begin(), windows.end()); }

// Distance in hundredths of a semitone, negative below ref: 880 against 440 gives 1200, one
// octave.
float cents(float hz, float ref) { return 1200.0f * std::log2(hz / ref); }

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
};

// Length limits in seconds, inclusive at both ends.
const Expected kClips[] = {
    {"roar", 1.0f, 4.0f},        {"music", 20.0f, 30.0f},      {"click", 0.02f, 0.15f},
    {"horn", 0.3f, 2.0f},        {"fail", 0.8f, 4.0f},         {"complete", 0.6f, 3.0f},
    {"wood", 0.2f, 2.0f},        {"street_light", 0.3f, 3.0f}, {"barrel", 0.3f, 3.0f},
    {"metal_fence", 0.3f, 3.0f}, {"mailbox", 0.3f, 3.0f},      {"brick_wall", 0.5f, 4.0f},
    {"loading", 1.0f, 10.0f},    {"gas_cylinder", 0.5f, 4.0f}, {"tree", 0.5f, 4.0f},
    {"car_crash", 0.5f, 4.0f},   {"house_crash", 0.8f, 5.0f},  {"pole", 0.3f, 3.0f},
    {"help", 0.5f, 3.0f},        {"female_cry", 0.5f, 3.0f},   {"coin", 0.2f, 1.0f},
    {"whoosh", 0.2f, 1.5f},      {"pop", 0.03f, 0.3f},
    // Impact and fire, the city's bed and the second city's music.
    {"fire_start", 0.3f, 1.5f},  {"fire_loop", 1.0f, 4.0f},    {"fire_end", 0.3f, 1.5f},
    {"step_small", 0.1f, 0.6f},  {"step_large", 0.3f, 1.5f},   {"whoosh_fast", 0.15f, 0.8f},
    {"whoosh_heavy", 0.3f, 1.2f}, {"impact_claw", 0.2f, 1.0f}, {"impact_stomp", 0.5f, 2.5f},
    {"impact_slam", 0.5f, 2.0f}, {"chomp", 0.2f, 0.8f},        {"crumble", 0.5f, 2.0f},
    {"collapse", 2.0f, 6.0f},    {"debris", 0.5f, 2.0f},       {"explosion", 1.0f, 4.0f},
    {"glass", 0.3f, 1.5f},       {"sparks", 0.3f, 1.2f},       {"splinter", 0.3f, 1.5f},
    {"ambient_city", 4.0f, 12.0f}, {"music_urban", 20.0f, 30.0f},
};

// Clips listed here have to pass the seam test and are excused from ending near silence.
const char* const kLoops[] = {"music", "loading", "fire_loop", "ambient_city", "music_urban"};
const char* const kImpacts[] = {"wood",         "tree",        "pole",       "street_light",
                                "barrel",       "metal_fence", "mailbox",    "brick_wall",
                                "gas_cylinder", "car_crash",   "house_crash"};

bool isLoop(const std::string& name) {
    // The search value is a std::string, so the characters are compared and not the addresses of
    // the literals.
    return std::find(std::begin(kLoops), std::end(kLoops), name) != std::end(kLoops);
}

TEST(SoundBank, HasEveryClipTheScenesName) {
    std::vector<std::string> names = gameBank().names();
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const Clip* c = gameBank().find(e.name);
        // Ends the test on a missing clip, since the pointer is used right below.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, e.name);
        EXPECT_TRUE(c->sampleRate == 22050 || c->sampleRate == 44100) << c->sampleRate;
        EXPECT_GE(c->seconds(), e.minSeconds);
        EXPECT_LE(c->seconds(), e.maxSeconds);
        EXPECT_NE(std::find(names.begin(), names.end(), e.name), names.end());
    }
    EXPECT_EQ(gameBank().find("no_such_clip"), nullptr);
}

// Peak-normalised near -3 dBFS, not clipped, not a lone spike, not white noise, and no click at the
// end of a one-off sound.
TEST(SoundBank, EveryClipIsNormalisedAndSoundsLikeSomething) {
    for (const std::string& name : gameBank().names()) {
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        std::vector<float> x = samples(c);
        float peak = 0;
        int railed = 0;
        for (std::int16_t s : c.samples) {
            peak = std::max(peak, std::abs(s / 32768.0f));
            railed += std::abs(static_cast<int>(s)) >= 32767;
        }
        // -3 dB is a peak of about 0.71 of full scale; the tolerance admits roughly 0.67 to 0.75.
        EXPECT_NEAR(20.0f * std::log10(peak), -3.0f, 0.5f);
        EXPECT_EQ(railed, 0);
        EXPECT_GT(rms(x), 0.03f) << "too quiet for its peak";
        // Only "whoosh" is excused from the noise check; MenuSoundsAreShortOrSwell requires it to
        // have little periodicity.
        if (name != "whoosh") {
            EXPECT_LT(spectrum(samples(c, 0, 3), c.sampleRate).flatness(50, 8000), 0.1f) << "noise-like";
        }
        if (!isLoop(name)) {
            // 200 of 32768 is about -44 dB, low enough for the sound to stop without an audible
            // step.
            EXPECT_LT(std::abs(c.samples.back()), 200);
        }
    }
}

// The wrap from the last sample to the first is no bigger a step than the clip makes anyway, and the
// loop does not fade in or out at the seam.
TEST(SoundBank, LoopsAreSeamless) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        std::vector<float> steps;
        for (size_t i = 1; i < c.samples.size(); ++i)
            steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile step, index 990 of 1000. Taking the largest step instead would let
        // one sharp jump inside the clip excuse an equal click at the seam.
        float p99 = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), p99);
        float overall = rms(samples(c));
        EXPECT_GT(rms(samples(c, 0, 0.5f)), 0.3f * overall);
        // With no end given, samples() runs to the end of the clip, so this is the last half
        // second.
        EXPECT_GT(rms(samples(c, c.seconds() - 0.5f)), 0.3f * overall);
    }
}

TEST(SoundBank, RoarIsALowVoicedGrowl) {
    const Clip& c = clip("roar");
    std::vector<float> body = samples(c, 0.3f, 1.5f);
    Spectrum s = spectrum(body, c.sampleRate);
    EXPECT_GT(s.fraction(0, 1000), 0.85f);
    EXPECT_GT(s.fraction(200, 1000), 0.3f) << "formants, not only rumble";
    // 0.3 s holds twelve periods at 40 Hz; periodicity() returns zero strength unless it gets more
    // than two of the longest period.
    Periodicity p = periodicity(samples(c, 0.4f, 0.7f), c.sampleRate, 40, 250);
    EXPECT_GT(p.strength, 0.3f);
}

TEST(SoundBank, CriesAreVoicedWithTheirOwnPitch) {
    struct Cry {
        const char* name;
        float from, to;  // seconds of steady voice
        float minHz, maxHz;
    };
    const Cry cries[] = {{"help", 0.15f, 0.45f, 150, 500}, {"female_cry", 0.2f, 0.7f, 300, 900}};
    float pitch[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Cry& cry = cries[i];
        SCOPED_TRACE(cry.name);
        const Clip& c = clip(cry.name);
        std::vector<float> x = samples(c, cry.from, cry.to);
        // Searches 10% beyond the limits on both sides, 135 to 550 Hz for "help", so that a pitch
        // just outside them is found and fails the checks below instead of being missed.
        Periodicity p = periodicity(x, c.sampleRate, cry.minHz * 0.9f, cry.maxHz * 1.1f);
        EXPECT_GT(p.strength, 0.5f);
        EXPECT_GE(p.hz, cry.minHz);
        EXPECT_LE(p.hz, cry.maxHz);
        pitch[i] = p.hz;
        // Formants: much of the energy lies in the harmonics above the fundamental.
        Spectrum s = spectrum(x, c.sampleRate);
        // 1.5 times the pitch lies midway between the fundamental and the second harmonic, so the
        // fundamental itself is left out of this share.
        EXPECT_GT(s.fraction(p.hz * 1.5f, 4000), 0.3f);
    }
    EXPECT_GT(pitch[1], pitch[0] * 1.3f) << "the female cry is higher";
}

TEST(SoundBank, HornBlowsTwoTonesTwice) {
    const Clip& c = clip("horn");
    // The larger transform narrows the bins to about 2.7 Hz at 22050 Hz, to place the two notes
    // well.
    std::vector<float> peaks = spectrum(samples(c), c.sampleRate, 8192).peaks(2, 100);
    ASSERT_EQ(peaks.size(), 2u);
    // peaks() returns the strongest first; sorting by frequency makes the ratio below higher over
    // lower.
    std::sort(peaks.begin(), peaks.end());
    float ratio = peaks[1] / peaks[0];
    EXPECT_GT(ratio, 1.12f);  // two distinct notes a third or so apart
    EXPECT_LT(ratio, 1.5f);
    EXPECT_GT(peaks[0], 250.0f);
    EXPECT_LT(peaks[1], 700.0f);
    std::vector<float> env = loudness(c, 0.02f);
    // With 20 ms windows, entries 5 to 24 cover 0.1 to 0.5 s, where the pause should fall. The
    // clip has to last at least 0.5 s for that range to exist.
    float gap = *std::min_element(env.begin() + 5, env.begin() + 25);
    EXPECT_LT(gap, 0.1f * loudest(env)) << "a pause between the two blasts";
}

TEST(SoundBank, JinglesRiseOrFall) {
    struct Jingle {
        const char* name;
        std::vector<std::pair<float, float>> windows;
        bool rising;
    };
    const Jingle jingles[] = {
        {"complete", {{0.0f, 0.16f}, {0.17f, 0.33f}, {0.34f, 0.5f}, {0.51f, 0.9f}}, true},
        {"fail", {{0.02f, 0.3f}, {0.42f, 0.7f}, {0.82f, 1.1f}, {1.3f, 2.2f}}, false},
    };
    for (const Jingle& j : jingles) {
        SCOPED_TRACE(j.name);
        const Clip& c = clip(j.name);
        // A start value that the first note passes whichever way the jingle goes.
        float last = j.rising ? 0.0f : 1e9f;
        for (auto [from, to] : j.windows) {
            // A 0.16 s window is about 3528 samples at 22050 Hz, fewer than 4096; spectrum() fills
            // the rest with zeros.
            float hz = spectrum(samples(c, from, to), c.sampleRate, 4096).dominant(100);
            if (j.rising) {
                // A semitone is a ratio of about 1.059, so each note has to rise by nearly that
                // much; the falling jingle needs only 2% a step.
                EXPECT_GT(hz, last * 1.05f) << from;
            } else {
                EXPECT_LT(hz, last / 1.02f) << from;
            }
            last = hz;
        }
    }
}

TEST(SoundBank, CoinChimesUpward) {
    const Clip& c = clip("coin");
    // 0.075 s is about 1653 samples at 22050 Hz, so the transform is kept to 1024 points; 4096
    // would be more than half zeros. The longer second note can fill the larger size.
    float first = spectrum(samples(c, 0, 0.075f), c.sampleRate, 1024).dominant(300);
    float second = spectrum(samples(c, 0.1f, 0.3f), c.sampleRate, 4096).dominant(300);
    EXPECT_GT(first, 800.0f);
    EXPECT_GT(second, first * 1.2f);
}

// Tonal and in one key: the strongest spectral peaks sit on the notes of C major.
TEST(SoundBank, MusicIsTonalAndInKey) {
    const Clip& c = clip("music");
    // Samples two seconds out of every six, which covers the whole piece without transforming all
    // of it.
    for (float t = 0; t + 2 <= c.seconds(); t += 6) {
        EXPECT_LT(spectrum(samples(c, t, t + 2), c.sampleRate).flatness(60, 5000), 0.05f) << t;
    }
    Spectrum s = spectrum(samples(c, 0, 8), c.sampleRate, 8192);  // every chord and most of the tune
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    for (float hz : s.peaks(8, 200)) {
        // Folds a pitch into one octave above C. Adding ten octaves first keeps fmod's input
        // positive for notes below middle C. Example: 440 Hz is 900 cents up, which is A, the 9 in
        // the scale.
        float fromC = std::fmod(cents(hz, 261.63f) + 12000.0f, 1200.0f);
        float nearest = 1200;
        for (int semis : scale) {
            // Also measures against the note an octave higher, so a slightly flat C counts as
            // near: 1190 cents is 1190 from the lower C but only 10 from the upper one.
            for (float d : {fromC - semis * 100.0f, fromC - semis * 100.0f - 1200.0f})
                nearest = std::min(nearest, std::abs(d));
        }
        // Leaves room for bin spacing: at a 22050 Hz rate the bins are 2.7 Hz apart, about 23
        // cents at 200 Hz.
        EXPECT_LT(nearest, 35.0f) << hz << " Hz is off the scale";
    }
}

TEST(SoundBank, ImpactsHitAtOnceAndDieAway) {
    for (const char* name : kImpacts) {
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        std::vector<float> env = loudness(c, 0.05f);
        float top = loudest(env);
        // The first 0.1 s is compared with the loudest 50 ms window, so a slow swell fails.
        EXPECT_GT(rms(samples(c, 0, 0.1f)), 0.25f * top) << "starts with the hit";
        // The last 15% of the clip, whatever its length.
        EXPECT_LT(rms(samples(c, c.seconds() * 0.85f)), 0.2f * top) << "dies away";
    }
}

TEST(SoundBank, CrashesHaveAThumpAndADebrisTail) {
    for (const char* name : {"car_crash", "house_crash", "brick_wall", "gas_cylinder", "tree"}) {
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        Spectrum s = spectrum(samples(c), c.sampleRate);
        EXPECT_GT(s.fraction(20, 200), 0.1f) << "low thump";
        EXPECT_GT(s.fraction(1000, 11000), 0.02f) << "broadband crash";
        // An upper limit as well, so that a bare thump with nothing above it does not pass.
        EXPECT_LT(s.fraction(20, 200), 0.95f);
        std::vector<float> env = loudness(c, 0.05f);
        // The window scales with the clip, 35% to 60% of its length, so short and long crashes are
        // judged alike.
        float after = rms(samples(c, c.seconds() * 0.35f, c.seconds() * 0.6f));
        EXPECT_GT(after, 0.01f * loudest(env)) << "debris after the hit";
    }
}

// Metal rings: after the strike the spectrum is a few strong partials, not a smear.
TEST(SoundBank, MetalPropsRing) {
    for (const char* name : {"pole", "street_light", "barrel", "metal_fence", "mailbox"}) {
        SCOPED_TRACE(name);
        const Clip& c = clip(name);
        // Skips the first 50 ms, where the strike itself would add broadband energy and raise the
        // flatness.
        Spectrum s = spectrum(samples(c, 0.05f, 0.5f), c.sampleRate);
        EXPECT_LT(s.flatness(100, 5000), 0.02f);
        // A copy of the power between 100 and 5000 Hz, because sorting it in place would scramble
        // the spectrum.
        std::vector<float> sorted(s.power.begin() + s.bin(100), s.power.begin() + s.bin(5000));
        std::sort(sorted.begin(), sorted.end());
        // The median stands for the floor, as a few strong partials hardly move it. These are
        // powers, so a factor of 1000 is 30 dB.
        EXPECT_GT(sorted.back(), 1000.0f * sorted[sorted.size() / 2]) << "a partial 30 dB over the floor";
        std::vector<float> env = loudness(c, 0.05f);
        EXPECT_GT(rms(samples(c, 0.25f, 0.35f)), 0.03f * loudest(env)) << "keeps ringing";
    }
}

TEST(SoundBank, MenuSoundsAreShortOrSwell) {
    const Clip& tick = clip("click");
    // Squared RMS times duration is energy, so at least 90% of the click's energy has to fall in
    // its first 30 ms.
    EXPECT_GT(rms(samples(tick, 0, 0.03f)) * rms(samples(tick, 0, 0.03f)) * 0.03f,
              0.9f * rms(samples(tick)) * rms(samples(tick)) * tick.seconds());
    const Clip& pop = clip("pop");
    EXPECT_LT(pop.seconds(), 0.2f);

    const Clip& whoosh = clip("whoosh");
    std::vector<float> env = loudness(whoosh, 0.05f);
    size_t top = std::max_element(env.begin(), env.end()) - env.begin();
    // The loudest window has to lie between one fifth and four fifths of the way through, so the
    // sound swells and then fades.
    EXPECT_GT(top, env.size() / 5);
    EXPECT_LT(top, env.size() * 4 / 5);
    EXPECT_LT(env.front(), 0.3f * env[top]);
    EXPECT_LT(env.back(), 0.3f * env[top]);
    EXPECT_LT(periodicity(samples(whoosh, 0.15f, 0.35f), whoosh.sampleRate, 80, 1000).strength, 0.4f);
    EXPECT_GT(spectrum(samples(whoosh), whoosh.sampleRate).fraction(250, 4500), 0.7f);
}

// The error cases below reach into this by position: sound 0 has a filtered noise layer and then a
// scatter layer, sound 1 is the loop with the note pattern. Reordering it would break them.
const char* const kSmallRecipes = R"({
  "sampleRate": 22050,
  "sounds": [
    { "name": "a", "seconds": 0.3, "layers": [
      { "type": "noise", "color": "pink", "filter": { "type": "bandpass", "freq": { "from": 400, "to": 2000 } } },
      { "type": "scatter", "count": 5, "pitchJitter": 3,
        "instrument": { "type": "modal", "freq": 800, "modes": [[1, 1, 0.02]] } } ] },
    { "name": "b", "seconds": 0.5, "loop": true, "layers": [
      { "type": "sequence", "bpm": 240, "step": 1, "pattern": "C4 E4+G4 - x", "instrument": { "type": "fm" } } ] }
  ]
})";

TEST(SoundBank, SameRecipesGiveTheSameClips) {
    nlohmann::json doc = nlohmann::json::parse(kSmallRecipes);
    SoundBank one = SoundBank::fromJson(doc, "small.json");
    SoundBank two = SoundBank::fromJson(doc, "small.json");
    EXPECT_EQ(one.names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(one.find("a")->samples, two.find("a")->samples);
    EXPECT_EQ(one.find("b")->samples, two.find("b")->samples);
    // 0.5 s at 22050 Hz.
    EXPECT_EQ(one.find("b")->samples.size(), 11025u);

    // Only the seed changes, so a difference in "a" shows that its randomness comes from the seed;
    // the equal pair above shows that it comes from nothing else.
    doc["sounds"][0]["seed"] = 12345;
    SoundBank reseeded = SoundBank::fromJson(doc, "small.json");
    EXPECT_NE(one.find("a")->samples, reseeded.find("a")->samples);
}

// Each bad file names the file, the sound and the field at fault.
TEST(SoundBank, BadRecipesAreReportedWithFileSoundAndField) {
    struct Case {
        const char* what;
        // Edits a valid document in place to introduce the single fault; the error text then has
        // to contain each string in mentions.
        std::function<void(nlohmann::json&)> spoil;
        std::vector<std::string> mentions;
    };
    auto layer0 = [](nlohmann::json& d) -> nlohmann::json& { return d["sounds"][0]["layers"][0]; };
    const Case cases[] = {
        {"unknown generator",
         [&](auto& d) { layer0(d)["type"] = "sine"; },
         {"sound 'a'", "layers[0].type", "'sine'"}},
        {"misspelt field",
         [&](auto& d) { layer0(d)["gian"] = 1; },
         {"sound 'a'", "layers[0].gian", "unknown field"}},
        {"frequency out of range",
         [&](auto& d) { layer0(d)["filter"]["freq"]["to"] = -5; },
         {"sound 'a'", "layers[0].filter.freq.to", "must be in"}},
        {"wrong type",
         [&](auto& d) { d["sounds"][0]["seconds"] = "long"; },
         {"sound 'a'", "seconds", "number"}},
        {"missing length",
         [&](auto& d) { d["sounds"][0].erase("seconds"); },
         {"sound 'a'", "seconds", "missing"}},
        {"bad nested instrument",
         [&](auto& d) {
             // Two numbers where a mode takes three, the last being the decay.
             d["sounds"][0]["layers"][1]["instrument"]["modes"][0] = {1, 1};
         },
         {"sound 'a'", "layers[1].instrument.modes[0]", "[ratio, amp, decay]"}},
        {"bad note",
         [&](auto& d) { d["sounds"][1]["layers"][0]["pattern"] = "C4 H4"; },
         {"sound 'b'", "layers[0].pattern", "'H4' at step 1"}},
        {"note without octave",
         [&](auto& d) { d["sounds"][1]["layers"][0]["pattern"] = "C4+E- G4"; },
         {"sound 'b'", "layers[0].pattern", "'E-' at step 0"}},
        {"hold after a rest",
         [&](auto& d) { d["sounds"][1]["layers"][0]["pattern"] = ". -"; },
         {"sound 'b'", "layers[0].pattern", "holds nothing"}},
        {"drive on a loop",
         [&](auto& d) {
             // The braces build an array with one object in it, so the error is expected at
             // effects[0].
             d["sounds"][1]["effects"] = {{{"type", "drive"}}};
         },
         {"sound 'b'", "effects[0]", "loop"}},
        {"duplicate name",
         [&](auto& d) { d["sounds"][1]["name"] = "a"; },
         {"sound 'a'", "name", "two sounds"}},
        {"nameless sound", [&](auto& d) { d["sounds"][1].erase("name"); }, {"sounds[1]", "name", "missing"}},
        {"layer after the end", [&](auto& d) { layer0(d)["start"] = 0.5; }, {"sound 'a'", "layers[0].start"}},
        {"no sounds", [&](auto& d) { d.erase("sounds"); }, {"sounds", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so that one case's damage does not reach the next.
        nlohmann::json doc = nlohmann::json::parse(kSmallRecipes);
        c.spoil(doc);
        // The plus turns each captureless lambda into a plain function pointer, which gives the
        // list a single element type. Validating and loading must reject the same files with the
        // same kind of message.
        for (auto check : {+[](const nlohmann::json& d) { validateSoundRecipes(d, "data/sounds.json"); },
                           +[](const nlohmann::json& d) { SoundBank::fromJson(d, "data/sounds.json"); }}) {
            try {
                check(doc);
                // Records the failure without leaving the loop, so the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                std::string msg = e.what();
                // Searching backwards from position 0 can match only at the start, so this checks
                // that the message begins with the file name.
                EXPECT_EQ(msg.rfind("data/sounds.json: ", 0), 0u) << msg;
                for (const std::string& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg;
            }
        }
    }
    // The unspoilt recipes pass, so the rejections above come from the edits.
    EXPECT_NO_THROW(validateSoundRecipes(nlohmann::json::parse(kSmallRecipes), "x.json"));
    EXPECT_EQ(soundRecipeNames(nlohmann::json::parse(kSmallRecipes), "x.json"),
              (std::vector<std::string>{"a", "b"}));
}

TEST(SoundBank, UnreadableFilesAreNamed) {
    ScratchDir scratch("sounds");
    std::string missing = scratch / "no-such-sounds.json";
    std::string broken = scratch / "broken-sounds.json";
    // Valid up to the point where it stops, so it exists and opens but does not parse.
    std::ofstream(broken) << "{ \"sounds\": [ ";
    for (const std::string& path : {missing, broken}) {
        try {
            SoundBank::fromFile(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
    }
}

TEST(SoundBank, WritesPlayableWav) {
    // Five samples, both near-extremes among them, so a sign or byte-order slip would show.
    Clip c{"t", 22050, {0, 1000, -1000, 32767, -32767}};
    ScratchDir scratch("wav");
    std::string path = scratch / "clip.wav";
    ASSERT_TRUE(writeWav(c, path));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte header followed by five samples of two bytes each.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    auto u32 = [&](size_t at) {
        // Puts the bytes together lowest first, the order WAV uses, whatever the machine's own
        // order is.
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // Offset 24 holds the sample rate and offset 40 the size of the sample data in bytes.
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(bytes[22], 1);   // mono
    EXPECT_EQ(bytes[34], 16);  // bits
    EXPECT_EQ(u32(40), 10u);
    // The fourth sample starts at 44 + 3 * 2 = 50; the cast restores the sign of a 16-bit value.
    EXPECT_EQ(static_cast<std::int16_t>(bytes[50] | bytes[51] << 8), 32767);
    // A path in a directory that does not exist is reported through the return value, not by an
    // exception.
    EXPECT_FALSE(writeWav(c, scratch / "no/such/dir/clip.wav"));
}

}  // namespace
}  // namespace colossal
