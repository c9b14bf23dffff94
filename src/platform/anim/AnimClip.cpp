/*
 * Turns a clips document into an immutable, shared ClipSet and evaluates its channels. Reading is
 * strict: the first problem throws a DataError, so no partly read set is returned. The checks made
 * while reading are what lets `sample` run without checks of its own, and `addTo` sums weighted
 * samples into a pose that the caller has cleared.
 */
#include "platform/anim/AnimClip.h"

#include <cmath>

#include "platform/anim/AnimDataReader.h"

namespace colossal {
namespace {

using anim::AnimDataReader;

ClipChannel readChannel(const Json& j, const std::string& place, const std::string& prefix) {
    AnimDataReader r(j, place, prefix);
    r.onlyKeys({"target", "property", "sine", "keys", "interpolation"});
    ClipChannel c;
    c.target = r.text("target");
    static const char* properties[] = {"rotation.x", "rotation.y", "rotation.z",
                                       "position.x", "position.y", "position.z"};
    std::string prop = r.text("property");
    int found = -1;
    // The table order carries the meaning: the first three entries are rotations, the last three
    // positions, each in x, y, z order. "position.y" is entry 4, so `position` is true and the
    // axis is 4 % 3 = 1.
    for (int i = 0; i < 6; ++i)
        if (prop == properties[i]) found = i;
    if (found < 0) r.fail("property", "expected rotation.x|y|z or position.x|y|z, not \"" + prop + "\"");
    c.position = found >= 3;
    c.axis = found % 3;
    // Equal answers mean that both are present or both are missing, and either case is an error.
    if (r.has("sine") == r.has("keys")) r.fail("", "a channel needs exactly one of \"sine\" or \"keys\"");
    if (r.has("sine")) {
        if (r.has("interpolation")) r.fail("interpolation", "only keys are interpolated");
        AnimDataReader s(r.at("sine"), place, prefix + "sine.");
        s.onlyKeys({"amplitude", "frequency", "phase", "offset"});
        c.sine = true;
        c.amplitude = s.number("amplitude");
        c.frequency = s.number("frequency", 1);
        c.phase = s.number("phase", 0);
        c.offset = s.number("offset", 0);
        return c;
    }
    c.sine = false;
    const Json& keys = r.list("keys");
    if (keys.empty()) r.fail("keys", "expected at least one [time, value] key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string field = "keys[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            r.fail(field, "expected [time, value]");
        Vec2 key;
        try {
            Codec<Vec2>::fromJson(k, key, nullptr);
        } catch (const DataError& e) {
            // Rethrown through `fail` so that the message gains the file, the clip and the key's
            // index.
            r.fail(field, e.what());
        }
        if (key.x < 0 || key.x > 1) r.fail(field, "time must be a normalised time in 0..1");
        // Times must rise strictly: two equal times would make `sample` divide by zero between
        // them.
        if (!c.keys.empty() && key.x <= c.keys.back().x) r.fail(field, "key times must rise");
        c.keys.push_back(key);
    }
    std::string interp = r.text("interpolation", "linear");
    if (interp != "linear" && interp != "smooth")
        r.fail("interpolation", "expected \"linear\" or \"smooth\"");
    c.smooth = interp == "smooth";
    return c;
}

}  // namespace

// Needs at least one key when `sine` is false, which `readChannel` guarantees. For keys (0, 0) and
// (0.3, 20) at u = 0.075, s is 0.25: linear gives 5, while smooth turns s into 0.15625 and gives
// 3.125.
float ClipChannel::sample(float u) const {
    if (sine) return offset + amplitude * std::sin(2 * kPi * (frequency * u + phase));
    if (u <= keys.front().x) return keys.front().y;
    if (u >= keys.back().x) return keys.back().y;
    // The two returns above leave u strictly between the first and last key, so the search stops
    // before running off the end and `keys[i - 1]` exists.
    size_t i = 1;
    while (keys[i].x < u) ++i;
    const Vec2 a = keys[i - 1], b = keys[i];
    float s = (u - a.x) / (b.x - a.x);
    if (smooth) s = s * s * (3 - 2 * s);
    return a.y + (b.y - a.y) * s;
}

// Adds instead of assigning, so several channels on one axis, or two clips in a fade, combine by
// their weights.
void ClipChannel::addTo(PoseOffset& pose, float u, float weight) const {
    Vec3& v = position ? pose.position : pose.euler;
    float value = sample(u) * weight;
    if (axis == 0)
        v.x += value;
    else if (axis == 1)
        v.y += value;
    else
        v.z += value;
}

std::shared_ptr<const ClipSet> ClipSet::fromJson(const Json& doc, const std::string& file) {
    AnimDataReader top(doc, file);
    top.onlyKeys({"kind", "clips"});
    if (top.text("kind") != "clips") top.fail("kind", "expected \"clips\"");
    const Json& clips = top.at("clips");
    if (!clips.is_object()) top.fail("clips", "expected an object of clip name -> clip");
    auto set = std::make_shared<ClipSet>();
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        std::string place = file + ": clip \"" + it.key() + "\"";
        AnimDataReader r(*it, place);
        r.onlyKeys({"length", "loop", "channels"});
        AnimClip clip;
        clip.name = it.key();
        clip.length = r.number("length");
        // Written as a negated comparison so that a NaN would be refused along with zero and
        // negative lengths.
        if (!(clip.length > 0)) r.fail("length", "must be more than 0 seconds");
        clip.loop = r.flag("loop", true);
        const Json& channels = r.list("channels");
        for (size_t i = 0; i < channels.size(); ++i)
            clip.channels.push_back(readChannel(channels[i], place, "channels[" + std::to_string(i) + "]."));
        set->clips_.emplace(clip.name, std::move(clip));
    }
    return set;
}

// The pointer refers into the set's own map, so it is good only while the ClipSet lives; an
// unknown name gives null.
const AnimClip* ClipSet::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace colossal
