/*
 * Turns a JSON document of sounds into a checked RecipeSet, and evaluates the curves and envelopes
 * those recipes carry. parseRecipes hands each entry to recipe, which calls layer and effect for
 * its lists; these pull single values through small readers that take a key, the field path and
 * the permitted range. layer and instrument call each other, but a container is refused as an
 * instrument, so nesting stops one level down. A Where object goes along with the field path and
 * turns the first problem into an exception, so no partial set is returned. Curve::at and
 * Envelope::at lean on what parsing enforces, such as breakpoint times that do not go back and
 * frequencies above zero.
 */
#include "platform/audio/SynthRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>

namespace colossal::synth {

using nlohmann::json;

// Holds the first value before the first breakpoint and the last value after the last one, and
// interpolates in between. Points must be in time order. Both t and length are in seconds, even
// for a stretched curve.
float Curve::at(float t, float length) const {
    if (points.empty()) return 0.0f;
    // A stretched curve stores times as fractions 0..1, so t is converted to match: 0.5 s into a 2
    // s layer looks up 0.25. A zero or negative length gives the start value instead of a division
    // by zero.
    if (stretch) t = length > 0 ? t / length : 0.0f;
    if (t <= points.front().first) return points.front().second;
    // Besides holding the end value, this return guarantees that the search below stops at a valid
    // index, since some later point has a time of at least t.
    if (t >= points.back().first) return points.back().second;
    size_t i = 1;
    while (points[i].first < t) ++i;
    // Two points may share a time to make a jump. With (0, 50), (1, 100), (1, 200), (2, 300), t =
    // 1 still gives 100, while a moment later the value starts from 200.
    const auto& [t0, v0] = points[i - 1];
    const auto& [t1, v1] = points[i];
    float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    // Equal steps in u multiply by equal ratios: from 100 to 400, u = 0.5 gives 200, one octave
    // from both ends. It needs nonzero values of the same sign, which the frequency ranges used in
    // parsing ensure.
    if (logarithmic) return v0 * std::pow(v1 / v0, u);
    return v0 + (v1 - v0) * u;
}

namespace {

// Expects x in 0..1 and maps 0 to 0 and 1 to 1 for a positive curve, so bending a segment leaves
// its end points in place.
float powCurve(float x, float curve) {
    // The common shapes without a pow() per sample.
    if (curve == 1.0f) return x;
    if (curve == 2.0f) return x * x;
    if (curve == 3.0f) return x * x * x;
    return std::pow(x, curve);
}

}  // namespace

// Gives the gain at t seconds into a layer of the given length. The attack is a straight rise from
// 0 to 1; decay and release are bent by curve.
float Envelope::at(float t, float length) const {
    // Silent outside the half-open span from 0 to length, so a sample exactly at length already
    // belongs to the silence.
    if (t < 0 || t >= length) return 0.0f;
    float level = sustain;
    if (t < attack) {
        // An attack of 0 cannot divide by zero, because t < 0 has been ruled out above and the
        // branch is skipped. A decay of 0 skips its branch in the same way.
        level = t / attack;
    } else if (t < attack + decay) {
        // Falls from 1 to sustain. With sustain 0.5 and curve 2, the midpoint of the decay is 0.5
        // + 0.5 * 0.25 = 0.625, below the 0.75 of a straight line.
        level = sustain + (1.0f - sustain) * powCurve(1.0f - (t - attack) / decay, curve);
    }
    float releaseStart = length - release;
    // The release scales whatever level was reached rather than starting from sustain, so it may
    // overlap the attack or decay without a jump where it begins. When release is longer than
    // length, releaseStart is negative and the fade is already partly done at t = 0.
    if (t > releaseStart && release > 0) level *= powCurve(1.0f - (t - releaseStart) / release, curve);
    return level;
}

namespace {

// Where a value sits, for error messages: the file, the sound and the field path.
class Where {
public:
    // Keeps a reference to file, so that string must outlive the object; the sound label is held
    // by value.
    Where(const std::string& file, std::string sound) : file_(file), sound_(std::move(sound)) {}

    // Builds "FILE: sound 'NAME': FIELD: problem", leaving out the sound or field part when it is
    // empty. Being noreturn lets callers use an iterator or value straight after a failed check
    // without an else branch.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        std::string msg = file_ + ": ";
        if (!sound_.empty()) msg += "sound '" + sound_ + "': ";
        if (!field.empty()) msg += field + ": ";
        throw std::runtime_error(msg + problem);
    }

private:
    const std::string& file_;
    std::string sound_;
};

// An empty path stands for the top level, so its fields are reported as "seconds" rather than
// ".seconds".
std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Rejects anything that is not an object, then any key outside the list, so a misspelled optional
// field is an error instead of silently falling back to its default. A new field has to be added
// to the matching list as well as read.
void checkKeys(const Where& w, const json& obj, const std::string& path,
               std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) w.fail(path, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) w.fail(join(path, it.key()), "unknown field");
    }
}

// Formats limits for messages without padding: to_string gives "0.001000" and "60.000000", which
// become "0.001" and "60".
std::string range(float lo, float hi) {
    auto fmt = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        // Whole numbers are left with a bare decimal point once the zeros are gone.
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return fmt(lo) + ".." + fmt(hi);
}

// Takes the value itself rather than a key, so it also serves array elements, where path is
// something like "layers[0].modes[2]".
float toNumber(const Where& w, const json& v, const std::string& path, float lo, float hi) {
    if (!v.is_number()) w.fail(path, "expected a number");
    double d = v.get<double>();
    // NaN compares false against both limits, so it takes the finite check to reject it.
    if (!std::isfinite(d) || d < lo || d > hi) w.fail(path, "must be in " + range(lo, hi));
    return static_cast<float>(d);
}

// A missing key returns def without a range check; a key that is present must hold a valid number,
// and null is not accepted as absent.
float number(const Where& w, const json& obj, const char* key, const std::string& path, float def, float lo,
             float hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    return toNumber(w, *it, join(path, key), lo, hi);
}

int integer(const Where& w, const json& obj, const char* key, const std::string& path, int def, int lo,
            int hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    std::string field = join(path, key);
    // Goes by how the JSON number is stored, so 4 passes but 4.0 is refused.
    if (!it->is_number_integer()) w.fail(field, "expected a whole number");
    // Checked at full width before narrowing, so a value too big for int is reported instead of
    // wrapping into the range.
    long long v = it->get<long long>();
    if (v < lo || v > hi) w.fail(field, "must be in " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(v);
}

// Required field: a missing key is an error. The result refers to the string inside the JSON
// document, so it is valid only while that document lives unchanged.
const std::string& string(const Where& w, const json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    std::string field = join(path, key);
    if (it == obj.end()) w.fail(field, "missing");
    if (!it->is_string()) w.fail(field, "expected a string");
    return it->get_ref<const std::string&>();
}

// Maps a string field to an enum value by exact, case-sensitive match. Only a missing key gives
// def; a wrong type or an unlisted name fails, and the message lists the valid names.
template <typename E>
E choice(const Where& w, const json& obj, const char* key, const std::string& path, E def,
         std::initializer_list<std::pair<const char*, E>> options) {
    if (!obj.contains(key)) return def;
    const std::string& s = string(w, obj, key, path);
    for (const auto& [name, value] : options)
        if (s == name) return value;
    std::string names;
    for (const auto& o : options) names += std::string(names.empty() ? "" : ", ") + o.first;
    w.fail(join(path, key), "'" + s + "' is not one of " + names);
}

// number | {"from": a, "to": b[, "time": seconds]} | [[seconds, value], ...]
Curve curve(const Where& w, const json& v, const std::string& path, bool logarithmic, float lo, float hi) {
    Curve c;
    c.logarithmic = logarithmic;
    if (v.is_number()) {
        c.points.push_back({0.0f, toNumber(w, v, path, lo, hi)});
    } else if (v.is_object()) {
        checkKeys(w, v, path, {"from", "to", "time"});
        if (!v.contains("from") || !v.contains("to")) w.fail(path, "a sweep needs 'from' and 'to'");
        float from = toNumber(w, v["from"], join(path, "from"), lo, hi);
        float to = toNumber(w, v["to"], join(path, "to"), lo, hi);
        if (v.contains("time")) {
            // With a time the points are in seconds and the end value holds afterwards: {"from":
            // 100, "to": 400, "time": 0.5} in a 2 s layer stays at 400 for the last 1.5 s.
            c.points = {{0.0f, from}, {toNumber(w, v["time"], join(path, "time"), 0.001f, 60.0f), to}};
        } else {
            // Without a time the layer length may not be known yet, as for a sequenced instrument,
            // so the sweep is stored as 0..1 and scaled in Curve::at.
            c.stretch = true;
            c.points = {{0.0f, from}, {1.0f, to}};
        }
    } else if (v.is_array() && !v.empty()) {
        // Starts below the smallest permitted time so that a first breakpoint at 0 passes.
        float last = -1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string p = path + "[" + std::to_string(i) + "]";
            if (!v[i].is_array() || v[i].size() != 2) w.fail(p, "expected [seconds, value]");
            float t = toNumber(w, v[i][0], p, 0.0f, 60.0f);
            // Curve::at searches forward and relies on this order. Equal times pass and form a
            // jump.
            if (t < last) w.fail(p, "breakpoint times must not go back");
            last = t;
            c.points.push_back({t, toNumber(w, v[i][1], p, lo, hi)});
        }
    } else {
        w.fail(path, "expected a number, a {from, to} sweep or [[seconds, value], ...] breakpoints");
    }
    return c;
}

// Omitted fields keep the defaults set in Envelope. Whether attack and release fit is checked in
// layer, where the length is known.
Envelope envelope(const Where& w, const json& v, const std::string& path) {
    checkKeys(w, v, path, {"attack", "decay", "sustain", "release", "curve"});
    Envelope e;
    e.attack = number(w, v, "attack", path, e.attack, 0.0f, 30.0f);
    e.decay = number(w, v, "decay", path, e.decay, 0.0f, 30.0f);
    e.sustain = number(w, v, "sustain", path, e.sustain, 0.0f, 1.0f);
    e.release = number(w, v, "release", path, e.release, 0.0f, 30.0f);
    e.curve = number(w, v, "curve", path, e.curve, 0.2f, 8.0f);
    return e;
}

Filter filter(const Where& w, const json& v, const std::string& path) {
    checkKeys(w, v, path, {"type", "freq", "q"});
    Filter f;
    if (!v.contains("type")) w.fail(join(path, "type"), "missing");
    // The None default cannot come out of here, as type was just required; it marks a layer
    // without a filter and has no name in the file.
    f.type = choice(w, v, "type", path, FilterType::None,
                    {{"lowpass", FilterType::Lowpass},
                     {"highpass", FilterType::Highpass},
                     {"bandpass", FilterType::Bandpass}});
    if (!v.contains("freq")) w.fail(join(path, "freq"), "missing");
    f.freq = curve(w, v["freq"], join(path, "freq"), true, 10.0f, 20000.0f);
    f.q = number(w, v, "q", path, f.q, 0.1f, 50.0f);
    return f;
}

// Without the object the layer keeps zero rate and depth. An empty object is enough to turn
// vibrato on, with a rate of 5 and a depth of 0.3.
void vibrato(const Where& w, const json& obj, const std::string& path, Layer& l) {
    auto it = obj.find("vibrato");
    if (it == obj.end()) return;
    std::string p = join(path, "vibrato");
    checkKeys(w, *it, p, {"rate", "depth"});
    l.vibratoRate = number(w, *it, "rate", p, 5.0f, 0.0f, 100.0f);
    l.vibratoDepth = number(w, *it, "depth", p, 0.3f, 0.0f, 12.0f);
}

Curve requiredFreq(const Where& w, const json& obj, const std::string& path, bool inSequence) {
    if (!obj.contains("freq")) {
        // A sequence gives its instrument the pitch of each note; the frequency only matters for hits.
        if (inSequence) return Curve{{{0.0f, 440.0f}}, true, false};
        w.fail(join(path, "freq"), "missing");
    }
    return curve(w, obj["freq"], join(path, "freq"), true, 1.0f, 20000.0f);
}

// The returned lists are static and shared, so callers copy them. Anything other than a, e, i or o
// gives the u set, which is why the caller checks the letters first.
const std::vector<Formant>& vowel(char c) {
    // Adult formant frequencies (F1..F3) with bandwidths and relative levels.
    static const std::vector<Formant> a = {{730, 90, 1.0f}, {1090, 110, 0.5f}, {2440, 170, 0.25f}};
    static const std::vector<Formant> e = {{530, 80, 1.0f}, {1840, 100, 0.45f}, {2480, 160, 0.3f}};
    static const std::vector<Formant> i = {{270, 60, 1.0f}, {2290, 100, 0.3f}, {3010, 180, 0.25f}};
    static const std::vector<Formant> o = {{570, 80, 1.0f}, {840, 90, 0.6f}, {2410, 160, 0.15f}};
    static const std::vector<Formant> u = {{300, 60, 1.0f}, {870, 80, 0.4f}, {2240, 150, 0.1f}};
    switch (c) {
        case 'a':
            return a;
        case 'e':
            return e;
        case 'i':
            return i;
        case 'o':
            return o;
        default:
            return u;
    }
}

// "C4", "F#3", "Bb2" -> Hz; 0 if not a note name.
float noteFreq(const std::string& s) {
    // Semitones above C within the same octave, since octave numbers change at C and not at A.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Length is checked first so that s[1] exists. Later the digit must be the very last
    // character, which refuses "C#" and "C44".
    if (s.size() < 2 || s.size() > 3) return 0.0f;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semi = semis[letter - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: "Cb4" comes out as B3 and "B#4" as C5. The letter may be
    // lower case, so "bb2" is B flat.
    if (s[i] == '#')
        semi++, i++;
    else if (s[i] == 'b')
        semi--, i++;
    // Octaves 0..9, with C4 as middle C.
    if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return 0.0f;
    // C4 gives 12 * 5 + 0 = 60. "F#3" gives 12 * 4 + 6 = 54, which is 15 semitones below A4 at 69,
    // or about 185 Hz.
    int midi = 12 * (s[i] - '0' + 1) + semi;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// Tracker-style steps: a note "C4", a chord "C4+E4+G4", "x" (the instrument as written), "." a rest,
// "-" holds the previous note one more step; "|" marks bars for the reader.
void pattern(const Where& w, const std::string& text, const std::string& path, Layer& l) {
    int stepIndex = 0;
    // Points at the note a "-" would extend, or is null at the start and after a rest. It points
    // into l.notes, which may move its elements as it grows, so it is set again after each
    // push_back.
    Note* last = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        std::string token = text.substr(pos, end - pos);
        pos = end;
        // A bar takes no step and leaves last alone, so a note can be held across it: "C4 | -" is
        // one note of two steps. It must stand apart from other tokens by whitespace.
        if (token == "|") continue;
        if (token == "-") {
            if (!last) w.fail(path, "'-' at step " + std::to_string(stepIndex) + " holds nothing");
            last->beats += l.step;
        } else if (token == ".") {
            last = nullptr;
        } else {
            Note n;
            n.beat = stepIndex * l.step;
            n.beats = l.step;
            if (token != "x") {
                size_t s = 0;
                // Running up to and including size makes a trailing plus yield an empty name, so
                // "C4+" is refused rather than read as a single note.
                while (s <= token.size()) {
                    size_t plus = token.find('+', s);
                    if (plus == std::string::npos) plus = token.size();
                    std::string name = token.substr(s, plus - s);
                    float f = noteFreq(name);
                    if (f <= 0)
                        w.fail(path,
                               "'" + name + "' at step " + std::to_string(stepIndex) + " is not a note");
                    n.freqs.push_back(f);
                    s = plus + 1;
                }
            }
            l.notes.push_back(std::move(n));
            last = &l.notes.back();
        }
        ++stepIndex;
    }
    if (stepIndex == 0) w.fail(path, "empty pattern");
    // Counts rests too, so a pattern ending in "." keeps its silence as part of its length.
    l.patternBeats = stepIndex * l.step;
}

// Where a layer stands: directly in a sound, or as the instrument of a sequence or a scatter. It
// decides whether containers are permitted, whether a pitch is required and what a missing length
// means.
enum class Role { Sound, Sequence, Scatter };

// Declared ahead because instrument and layer call each other.
Layer layer(const Where& w, const json& v, const std::string& path, Role role, float soundSeconds);

std::shared_ptr<Layer> instrument(const Where& w, const json& obj, const std::string& path, Role role) {
    auto it = obj.find("instrument");
    if (it == obj.end()) w.fail(join(path, "instrument"), "missing");
    // The zero sound length is not read, because layer uses it for Role::Sound alone. Copies of
    // the container layer share this one instrument.
    return std::make_shared<Layer>(layer(w, *it, join(path, "instrument"), role, 0.0f));
}

// Reads the type, checks the keys permitted for it, then reads the common and the type-specific
// fields, and settles the length last. soundSeconds matters only for Role::Sound.
Layer layer(const Where& w, const json& v, const std::string& path, Role role, float soundSeconds) {
    if (!v.is_object()) w.fail(path, "expected an object");
    Layer l;
    const std::string& type = string(w, v, "type", path);
    static const std::pair<const char*, LayerType> types[] = {
        {"tone", LayerType::Tone},      {"noise", LayerType::Noise}, {"fm", LayerType::Fm},
        {"voice", LayerType::Voice},    {"modal", LayerType::Modal}, {"sequence", LayerType::Sequence},
        {"scatter", LayerType::Scatter}};
    auto found = std::find_if(std::begin(types), std::end(types), [&](auto& t) { return type == t.first; });
    if (found == std::end(types))
        w.fail(join(path, "type"),
               "'" + type + "' is not one of tone, noise, fm, voice, modal, sequence, scatter");
    l.type = found->second;
    bool container = l.type == LayerType::Sequence || l.type == LayerType::Scatter;
    // Keeps containers out of containers, which bounds the recursion.
    if (container && role != Role::Sound)
        w.fail(join(path, "type"), "a " + type + " cannot be an instrument");

    // The permitted keys depend on the type, so a field that belongs to another type is an error.
    // Sequences take neither length nor env, and scatters take no env.
    switch (l.type) {
        case LayerType::Tone:
            checkKeys(w, v, path,
                      {"type", "start", "length", "gain", "env", "filter", "freq", "wave", "vibrato",
                       "unison", "detune"});
            break;
        case LayerType::Noise:
            checkKeys(w, v, path, {"type", "start", "length", "gain", "env", "filter", "color"});
            break;
        case LayerType::Fm:
            checkKeys(
                w, v, path,
                {"type", "start", "length", "gain", "env", "filter", "freq", "ratio", "index", "vibrato"});
            break;
        case LayerType::Voice:
            checkKeys(w, v, path,
                      {"type", "start", "length", "gain", "env", "filter", "freq", "vibrato", "vowels",
                       "formantShift", "breath", "growl", "jitter"});
            break;
        case LayerType::Modal:
            checkKeys(w, v, path,
                      {"type", "start", "length", "gain", "env", "filter", "freq", "modes", "strike"});
            break;
        case LayerType::Sequence:
            checkKeys(w, v, path,
                      {"type", "start", "gain", "filter", "bpm", "step", "pattern", "repeat", "instrument"});
            break;
        case LayerType::Scatter:
            checkKeys(w, v, path,
                      {"type", "start", "length", "gain", "filter", "count", "instrument", "pitchJitter",
                       "gainJitter", "fade", "bias"});
            break;
    }

    l.start = number(w, v, "start", path, 0.0f, 0.0f, 60.0f);
    l.gain = number(w, v, "gain", path, 1.0f, 0.0f, 10.0f);
    // A missing length stays negative, which the end of this method tells apart from a given one.
    if (v.contains("length")) l.length = number(w, v, "length", path, -1.0f, 0.001f, 60.0f);
    if (v.contains("env")) l.env = envelope(w, v["env"], join(path, "env"));
    if (v.contains("filter")) l.filter = filter(w, v["filter"], join(path, "filter"));
    bool inSequence = role == Role::Sequence;

    switch (l.type) {
        case LayerType::Tone:
            l.freq = requiredFreq(w, v, path, inSequence);
            l.wave = choice(w, v, "wave", path, Wave::Sine,
                            {{"sine", Wave::Sine},
                             {"triangle", Wave::Triangle},
                             {"saw", Wave::Saw},
                             {"square", Wave::Square}});
            vibrato(w, v, path, l);
            l.unison = integer(w, v, "unison", path, 1, 1, 8);
            l.detune = number(w, v, "detune", path, 0.0f, 0.0f, 100.0f);
            break;
        case LayerType::Noise:
            l.color = choice(
                w, v, "color", path, NoiseColor::White,
                {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
            break;
        case LayerType::Fm:
            l.freq = requiredFreq(w, v, path, inSequence);
            l.ratio = number(w, v, "ratio", path, 1.0f, 0.01f, 32.0f);
            // The index may be 0, where a logarithmic curve would divide by zero, so it is
            // interpolated linearly.
            l.index = v.contains("index") ? curve(w, v["index"], join(path, "index"), false, 0.0f, 50.0f)
                                          : Curve{{{0.0f, 1.0f}}, false, false};
            vibrato(w, v, path, l);
            break;
        case LayerType::Voice: {
            l.freq = requiredFreq(w, v, path, inSequence);
            vibrato(w, v, path, l);
            std::string vowels = v.contains("vowels") ? string(w, v, "vowels", path) : "a";
            if (vowels.empty() || vowels.find_first_not_of("aeiou") != std::string::npos)
                w.fail(join(path, "vowels"), "expected letters from a, e, i, o, u");
            // Order and repeats are kept: "aea" stores three formant sets, going from a to e and
            // back.
            for (char c : vowels) l.vowels.push_back(vowel(c));
            l.formantShift = number(w, v, "formantShift", path, 1.0f, 0.25f, 4.0f);
            l.breath = number(w, v, "breath", path, 0.0f, 0.0f, 1.0f);
            l.jitter = number(w, v, "jitter", path, 0.0f, 0.0f, 2.0f);
            // Without this object the depth stays 0; an empty one gives rate 30 and depth 0.5.
            if (v.contains("growl")) {
                std::string p = join(path, "growl");
                checkKeys(w, v["growl"], p, {"rate", "depth"});
                l.growlRate = number(w, v["growl"], "rate", p, 30.0f, 1.0f, 200.0f);
                l.growlDepth = number(w, v["growl"], "depth", p, 0.5f, 0.0f, 1.0f);
            }
            break;
        }
        case LayerType::Modal: {
            if (!v.contains("freq")) {
                if (!inSequence) w.fail(join(path, "freq"), "missing");
                l.modalFreq = 440.0f;
            } else {
                // Struck modes take one fixed frequency, so a sweep or breakpoint list is refused
                // here.
                l.modalFreq = toNumber(w, v["freq"], join(path, "freq"), 1.0f, 20000.0f);
            }
            std::string p = join(path, "modes");
            auto it = v.find("modes");
            if (it == v.end()) w.fail(p, "missing");
            if (!it->is_array() || it->empty()) w.fail(p, "expected a list of [ratio, amp, decay]");
            for (size_t i = 0; i < it->size(); ++i) {
                std::string mp = p + "[" + std::to_string(i) + "]";
                const json& m = (*it)[i];
                if (!m.is_array() || m.size() != 3) w.fail(mp, "expected [ratio, amp, decay]");
                l.modes.push_back({toNumber(w, m[0], mp, 0.01f, 64.0f), toNumber(w, m[1], mp, 0.0f, 10.0f),
                                   toNumber(w, m[2], mp, 0.001f, 20.0f)});
            }
            l.strike = number(w, v, "strike", path, l.strike, 0.0001f, 0.1f);
            break;
        }
        case LayerType::Sequence:
            l.bpm = number(w, v, "bpm", path, 120.0f, 10.0f, 600.0f);
            l.step = number(w, v, "step", path, 1.0f, 0.01f, 64.0f);
            l.repeat = integer(w, v, "repeat", path, 1, 1, 1000);
            // Must follow the reading of step, which pattern uses to place the notes.
            pattern(w, string(w, v, "pattern", path), join(path, "pattern"), l);
            l.instrument = instrument(w, v, path, Role::Sequence);
            break;
        case LayerType::Scatter:
            if (!v.contains("count")) w.fail(join(path, "count"), "missing");
            // The default of 0 lies outside the range but cannot be returned, since count was
            // required just above.
            l.count = integer(w, v, "count", path, 0, 1, 1000);
            l.pitchJitter = number(w, v, "pitchJitter", path, 0.0f, 0.0f, 48.0f);
            l.gainJitter = number(w, v, "gainJitter", path, 0.0f, 0.0f, 1.0f);
            l.fade = number(w, v, "fade", path, 0.0f, 0.0f, 60.0f);
            l.bias = number(w, v, "bias", path, 1.0f, 0.1f, 10.0f);
            l.instrument = instrument(w, v, path, Role::Scatter);
            break;
    }

    if (role == Role::Sound) {
        if (l.start >= soundSeconds) w.fail(join(path, "start"), "starts after the end of the sound");
        // In a 3 s sound, a layer starting at 1 s gets 2 s. A length given in the file is kept as
        // it is, even if it runs past the end.
        if (l.length < 0) l.length = soundSeconds - l.start;
    } else if (role == Role::Scatter && l.length < 0) {
        // A scattered layer has no note or sound end to borrow a length from; only modal layers
        // can derive one, from their decays.
        if (l.type != LayerType::Modal)
            w.fail(join(path, "length"), "missing (needed for a scattered instrument)");
        float longest = 0;
        for (const Mode& m : l.modes) longest = std::max(longest, m.decay);
        // Decay is the time to fall to 1/e, so seven of them leave e^-7, about 0.0009 of the
        // start. A longest decay of 0.5 s gives 3.5 s.
        l.length = longest * 7.0f;  // rung out by about 60 dB
    }
    // The default envelope counts as well: 0.002 + 0.005 s does not fit a 0.005 s layer, even with
    // no env in the file. Sequence instruments are exempt because a missing length there is left
    // to the note.
    if (!container && l.env.attack + l.env.release > l.length && l.length > 0 && role != Role::Sequence)
        w.fail(join(path, "env"), "attack and release are longer than the layer");
    return l;
}

Effect effect(const Where& w, const json& v, const std::string& path) {
    Effect e;
    // Tested here because the type has to be read before the permitted keys are known; otherwise a
    // non-object would be reported as a missing type.
    if (!v.is_object()) w.fail(path, "expected an object");
    if (!v.contains("type")) w.fail(join(path, "type"), "missing");
    e.type = choice(w, v, "type", path, EffectType::Echo,
                    {{"echo", EffectType::Echo},
                     {"lowpass", EffectType::Lowpass},
                     {"highpass", EffectType::Highpass},
                     {"drive", EffectType::Drive}});
    switch (e.type) {
        case EffectType::Echo:
            checkKeys(w, v, path, {"type", "delay", "feedback", "mix"});
            e.delay = number(w, v, "delay", path, e.delay, 0.001f, 5.0f);
            // Staying below 1 makes each repeat quieter than the one before, so the echo dies
            // away.
            e.feedback = number(w, v, "feedback", path, e.feedback, 0.0f, 0.95f);
            e.mix = number(w, v, "mix", path, e.mix, 0.0f, 1.0f);
            break;
        case EffectType::Lowpass:
        case EffectType::Highpass:
            checkKeys(w, v, path, {"type", "freq", "q"});
            // Effect has a default frequency, but a filter in the file must state its own.
            if (!v.contains("freq")) w.fail(join(path, "freq"), "missing");
            e.freq = number(w, v, "freq", path, e.freq, 10.0f, 20000.0f);
            e.q = number(w, v, "q", path, e.q, 0.1f, 50.0f);
            break;
        case EffectType::Drive:
            checkKeys(w, v, path, {"type", "amount"});
            e.amount = number(w, v, "amount", path, e.amount, 0.1f, 50.0f);
            break;
    }
    return e;
}

// Gives a sound without a seed a repeatable one that depends on its name alone, so moving it in
// the list changes nothing but renaming it does. The unsigned char keeps bytes above 127 from
// being sign-extended, and the multiplication wraps by design.
std::uint64_t nameSeed(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Reads seconds and loop before the lists, because layer needs the sound's length and the drive
// check needs the loop flag.
Recipe recipe(const std::string& file, const json& v, size_t index) {
    // Errors name the sound by its position until a usable name is found, so a sound with a
    // missing or empty name can still be located.
    std::string label = "sounds[" + std::to_string(index) + "]";
    if (v.is_object() && v.contains("name") && v["name"].is_string() && !v["name"].get<std::string>().empty())
        label = v["name"].get<std::string>();
    Where w(file, label);
    if (!v.is_object()) w.fail("", "expected an object");
    checkKeys(w, v, "", {"name", "seconds", "loop", "seed", "peak", "layers", "effects"});
    Recipe r;
    r.name = string(w, v, "name", "");
    if (r.name.empty()) w.fail("name", "must not be empty");
    if (!v.contains("seconds")) w.fail("seconds", "missing");
    r.seconds = number(w, v, "seconds", "", 1.0f, 0.01f, 60.0f);
    if (v.contains("loop")) {
        if (!v["loop"].is_boolean()) w.fail("loop", "expected true or false");
        r.loop = v["loop"].get<bool>();
    }
    // A seed of 0 is a real choice and differs from a missing one. The upper limit of 2^30 fits in
    // an int.
    r.seed = v.contains("seed") ? static_cast<std::uint64_t>(integer(w, v, "seed", "", 0, 0, 1 << 30))
                                : nameSeed(r.name);
    r.peakDb = number(w, v, "peak", "", -3.0f, -40.0f, 0.0f);
    auto layers = v.find("layers");
    if (layers == v.end()) w.fail("layers", "missing");
    if (!layers->is_array() || layers->empty()) w.fail("layers", "expected a non-empty list of layers");
    for (size_t i = 0; i < layers->size(); ++i)
        r.layers.push_back(
            layer(w, (*layers)[i], "layers[" + std::to_string(i) + "]", Role::Sound, r.seconds));
    // Effects are optional and the list may be empty, unlike layers; their order in the file is
    // kept.
    if (auto fx = v.find("effects"); fx != v.end()) {
        if (!fx->is_array()) w.fail("effects", "expected a list of effects");
        for (size_t i = 0; i < fx->size(); ++i) {
            std::string p = "effects[" + std::to_string(i) + "]";
            r.effects.push_back(effect(w, (*fx)[i], p));
            // Saturation is not linear: on a loop it would not survive the wrap of the tail.
            if (r.loop && r.effects.back().type == EffectType::Drive)
                w.fail(p, "drive cannot be used on a looping sound");
        }
    }
    return r;
}

}  // namespace

RecipeSet parseRecipes(const json& doc, const std::string& file) {
    // The empty sound name leaves the sound part out of messages about the document itself.
    Where w(file, "");
    // "kind" tells the data checker what the file is; the recipes themselves do not need it.
    checkKeys(w, doc, "", {"about", "kind", "sampleRate", "sounds"});
    RecipeSet set;
    set.sampleRate = integer(w, doc, "sampleRate", "", 22050, 8000, 96000);
    auto sounds = doc.find("sounds");
    if (sounds == doc.end()) w.fail("sounds", "missing");
    if (!sounds->is_array()) w.fail("sounds", "expected a list of sounds");
    std::set<std::string> seen;
    for (size_t i = 0; i < sounds->size(); ++i) {
        Recipe r = recipe(file, (*sounds)[i], i);
        // Names must be unique in the document. The second use fails under its own name, and the
        // check comes before the move below empties r.
        if (!seen.insert(r.name).second) Where(file, r.name).fail("name", "used by two sounds");
        set.recipes.push_back(std::move(r));
    }
    return set;
}

}  // namespace colossal::synth
