#pragma once
// Sound recipes as read from data/sounds.json: a sound is a list of layers made by a few generators
// (tones, noise, FM, formant voices, struck modes) plus containers that place an instrument layer many
// times (note sequences, random scatters). Parsing checks everything, so a bad file fails at start-up
// with the file, the sound and the field named.
//
// File: {"sampleRate": 22050, "sounds": [SOUND, ...]}
// SOUND: name, seconds, [loop] (tails wrap onto the start), [seed], [peak] (dBFS, default -3),
//        layers: [LAYER, ...], [effects]: [{"type": "echo", delay, feedback, mix} |
//        {"type": "lowpass"|"highpass", freq, q} | {"type": "drive", amount}]
// LAYER, every type: type, [start], [length] (seconds), [gain], [env]: {attack, decay, sustain,
//        release, curve}, [filter]: {"type": "lowpass"|"highpass"|"bandpass", freq: CURVE, q}
//   tone     freq: CURVE, [wave] sine|triangle|saw|square, [vibrato]: {rate, depth (semitones)},
//            [unison], [detune] (cents)
//   fm       freq: CURVE, [ratio] (modulator / carrier), [index]: CURVE, [vibrato]
//   noise    [color] white|pink|brown
//   voice    freq: CURVE, [vowels] "aeiou" letters morphed over the layer, [formantShift], [breath],
//            [jitter] (semitones of pitch wander), [growl]: {rate, depth}, [vibrato]
//   modal    freq (Hz), modes: [[ratio, amp, decay seconds], ...], [strike] (seconds of noise)
//   sequence bpm, step (beats), pattern: "C4 E4+G4 - . x |" (note, chord, hold, rest, the
//            instrument as written, bar line), [repeat], instrument: LAYER (gets each note's pitch)
//   scatter  count, [length] (window), instrument: LAYER, [pitchJitter] (semitones), [gainJitter],
//            [fade] (seconds: later hits quieter), [bias] (>1 crowds hits near the start)
// CURVE: a number | {"from", "to"[, "time"]} (over the layer, or over `time` seconds) |
//        [[seconds, value], ...] breakpoints. Frequencies glide evenly in pitch.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace colossal::synth {

// A value over a layer's time: breakpoints (seconds from the layer start, value). One point is a
// constant. Logarithmic curves glide evenly in pitch, which is what frequency sweeps want. A
// stretched curve has its times as fractions of the layer's length ({"from", "to"} in the file).
struct Curve {
    std::vector<std::pair<float, float>> points;
    bool logarithmic = false;
    bool stretch = false;

    float at(float t, float length) const;
    bool constant() const { return points.size() <= 1; }
};

// Attack, decay to sustain, hold, release at the end of the layer. `curve` bends decay and release
// (1 linear, higher falls faster at first, as struck things do).
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;
    float curve = 2.0f;

    float at(float t, float length) const;
};

enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Filter {
    FilterType type = FilterType::None;
    Curve freq;
    float q = 0.707f;
};

enum class LayerType { Tone, Noise, Fm, Voice, Modal, Sequence, Scatter };
enum class Wave { Sine, Triangle, Saw, Square };
enum class NoiseColor { White, Pink, Brown };

struct Formant {
    float freq, bandwidth, amp;
};

struct Mode {
    float ratio, amp, decay;  // decay: seconds to fall to 1/e
};

// One note (or chord) of a sequence, in beats; no frequencies means "the instrument as written".
struct Note {
    float beat = 0, beats = 0;
    std::vector<float> freqs;
};

struct Layer {
    LayerType type = LayerType::Tone;
    float start = 0;    // seconds from the start of the parent
    float length = -1;  // seconds; negative: until the end of the sound (or the note)
    float gain = 1;
    Envelope env;
    Filter filter;

    // tone, fm, voice
    Curve freq;
    Wave wave = Wave::Sine;
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    int unison = 1;
    float detune = 0;  // cents between the outermost unison voices
    // fm
    float ratio = 1;
    Curve index;
    // noise
    NoiseColor color = NoiseColor::White;
    // voice
    std::vector<std::vector<Formant>> vowels;  // morphed evenly over the layer
    float formantShift = 1, breath = 0, growlRate = 0, growlDepth = 0, jitter = 0;
    // modal
    float modalFreq = 0;
    std::vector<Mode> modes;
    float strike = 0.002f;
    // sequence
    float bpm = 120, step = 1;
    int repeat = 1;
    float patternBeats = 0;
    std::vector<Note> notes;
    // scatter
    int count = 0;
    float pitchJitter = 0, gainJitter = 0, fade = 0, bias = 1;
    // sequence and scatter place this layer
    std::shared_ptr<Layer> instrument;
};

enum class EffectType { Echo, Lowpass, Highpass, Drive };

struct Effect {
    EffectType type = EffectType::Echo;
    float delay = 0.25f, feedback = 0.3f, mix = 0.3f;  // echo
    float freq = 1000, q = 0.707f;                     // filters
    float amount = 1;                                  // drive
};

struct Recipe {
    std::string name;
    float seconds = 1;
    bool loop = false;  // rendered as one period of an endless loop: tails wrap to the start
    std::uint64_t seed = 0;
    float peakDb = -3;
    std::vector<Layer> layers;
    std::vector<Effect> effects;
};

struct RecipeSet {
    int sampleRate = 22050;
    std::vector<Recipe> recipes;
};

// Throws std::runtime_error "FILE: sound 'NAME': FIELD: problem".
RecipeSet parseRecipes(const nlohmann::json& doc, const std::string& file);

}  // namespace colossal::synth
