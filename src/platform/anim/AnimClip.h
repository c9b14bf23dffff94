#pragma once
// Procedural animation clips: each channel moves one child (found by name under the animated object)
// by an offset from its rest pose, following a sine or a few keyframes over the clip's normalised time.
//
// A clips file ("kind": "clips"):
//   { "kind": "clips", "clips": { "walk": { "length": 1.0, "loop": true, "channels": [
//       { "target": "LegFL", "property": "rotation.x",
//         "sine": { "amplitude": 25, "frequency": 1, "phase": 0, "offset": 0 } },
//       { "target": "Jaw", "property": "rotation.x", "keys": [[0, 0], [0.3, 20], [1, 0]],
//         "interpolation": "smooth" } ] } } }
// property: rotation.x|y|z (Euler degrees, applied after the rest rotation) or position.x|y|z (added to
// the rest position, in the parent's units). sine: offset + amplitude * sin(2 pi (frequency * u + phase))
// where u is the normalised time within the loop, so frequency counts cycles per clip (whole numbers loop
// seamlessly) and phase is in cycles. keys: [u, value] pairs with u rising in 0..1, held before the
// first and after the last; interpolation "linear" (default) or "smooth" (smoothstep between keys).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Math.h"

namespace colossal {

// Offsets of one child from its rest pose, accumulated over the channels of the clips that play.
struct PoseOffset {
    Vec3 euler;
    Vec3 position;
};

struct ClipChannel {
    std::string target;
    bool position = false;  // else rotation
    int axis = 0;           // 0 x, 1 y, 2 z
    bool sine = true;
    float amplitude = 0, frequency = 1, phase = 0, offset = 0;
    std::vector<Vec2> keys;  // (u, value)
    bool smooth = false;

    float sample(float u) const;
    void addTo(PoseOffset& pose, float u, float weight) const;
};

struct AnimClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    std::vector<ClipChannel> channels;
};

class ClipSet {
public:
    // Throws DataError naming the file, the clip and the field.
    static std::shared_ptr<const ClipSet> fromJson(const Json& doc, const std::string& file);
    const AnimClip* find(const std::string& name) const;
    const std::map<std::string, AnimClip>& clips() const { return clips_; }

private:
    std::map<std::string, AnimClip> clips_;
};

// Where a state's normalised time falls within its clip: the fraction of the current loop, or the
// clamped progress of a clip that plays once.
inline float clipPhase(float normalizedTime, bool loop) {
    if (!loop) return clamp01(normalizedTime);
    return normalizedTime - std::floor(normalizedTime);
}

}  // namespace colossal
