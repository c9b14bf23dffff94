/*
 * Renders a recipe to 16-bit mono samples. render mixes each layer into one float buffer through a
 * Renderer, runs the effects over the sum in their listed order, then wraps a loop's overhang or
 * cleans up a one-shot's offset and tail, and last scales to the recipe's peak level. Sequences
 * and scatters call back into layer to play their instrument, so layers can nest. One generator
 * per render supplies the randomness, so the order of draws is part of the result: adding or
 * moving a draw changes the sounds that follow.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colossal::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr int kControlBlock = 16;  // samples between updates of moving filter coefficients

// Small deterministic generator: the same recipe gives the same clip on every machine.
struct Rng {
    std::uint64_t s;
    // A zero state would stay zero under the shifts and give only zeros, so seed 0 is replaced.
    explicit Rng(std::uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float bipolar() { return uniform() * 2.0f - 1.0f; }
};

// Zero-delay-feedback state-variable filter; stays stable while its cutoff moves.
struct Svf {
    // ic1 and ic2 are the filter's memory. set() leaves them alone, so coefficients can change
    // mid-sound without a restart.
    float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    void set(float freq, float q, float sampleRate) {
        // Keeps tan below its pole at half the sample rate; at 22050 Hz the cutoff stops at
        // 9922.5.
        freq = std::clamp(freq, 10.0f, 0.45f * sampleRate);
        float g = std::tan(kTwoPi * 0.5f * freq / sampleRate);
        k = 1.0f / q;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low, band (unity gain at the centre) and high outputs.
    std::array<float, 3> tick(float v0) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        // The three outputs add up to the input.
        return {v2, k * v1, v0 - k * v1 - v2};
    }
};

// Smooths the jump where a phase wraps, to reduce aliasing. t is the phase in [0, 1) and dt its
// step per sample; the result is non-zero only within one step of the wrap. At t = 0 it is -1,
// which puts a saw at 0, the middle of its jump.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Runs from 1 at phase 0 to -1 at phase 0.5. It has no jump, so it needs no
            // correction.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f - polyBlep(phase, dt);
        case Wave::Square: {
            // The falling edge sits half a cycle after the rising one, so its correction uses a
            // shifted phase and the opposite sign.
            float half = phase + 0.5f;
            if (half >= 1.0f) half -= 1.0f;
            return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(half, dt);
        }
    }
    return 0.0f;
}

// How a parent places a layer: a fixed pitch (a sequence's note), a pitch factor (a scatter's jitter),
// a gain and, for notes, a length.
struct Play {
    // Zero keeps the layer's own frequency, and a negative length its own length.
    float freq = 0;
    float pitch = 1;
    float gain = 1;
    float length = -1;
};

class Renderer {
public:
    Renderer(int sampleRate, std::uint64_t seed, float soundSeconds)
        : sr_(static_cast<float>(sampleRate)), rng_(seed), soundSeconds_(soundSeconds) {}

    // Adds the layer into out[0 .. available).
    void layer(const Layer& l, const Play& play, float* out, int available) {
        if (available <= 0) return;
        // Containers return before a length is worked out, since they fill whatever room is
        // available.
        if (l.type == LayerType::Sequence || l.type == LayerType::Scatter) {
            container(l, play, out, available);
            return;
        }
        float seconds = play.length > 0 ? play.length : l.length;
        int n = std::min(available, static_cast<int>(std::lround(seconds * sr_)));
        if (n <= 0) return;
        // A separate buffer lets the layer's filter act on this layer alone, not on what out
        // already holds.
        std::vector<float> tmp(n, 0.0f);
        switch (l.type) {
            case LayerType::Tone:
                tone(l, play, seconds, tmp);
                break;
            case LayerType::Fm:
                fm(l, play, seconds, tmp);
                break;
            case LayerType::Noise:
                noise(l, tmp);
                break;
            case LayerType::Voice:
                voice(l, play, seconds, tmp);
                break;
            case LayerType::Modal:
                modal(l, play, tmp);
                break;
            default:
                break;
        }
        applyFilter(l.filter, play.pitch, seconds, tmp);
        float gain = l.gain * play.gain;
        for (int i = 0; i < n; ++i) out[i] += tmp[i] * gain * l.env.at(i / sr_, seconds);
    }

private:
    float sr_;
    Rng rng_;
    float soundSeconds_;

    float baseFreq(const Layer& l, const Play& play, float t, float seconds) const {
        // A note's pitch replaces the layer's frequency curve, while the pitch factor applies to
        // either.
        return (play.freq > 0 ? play.freq : l.freq.at(t, seconds)) * play.pitch;
    }

    float vibrato(const Layer& l, float t) const {
        if (l.vibratoDepth <= 0) return 1.0f;
        // The depth is in semitones: 12 swings between half and double the frequency.
        return std::exp2(l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoRate * t));
    }

    void tone(const Layer& l, const Play& play, float seconds, std::vector<float>& buf) {
        // There is room for eight voices, so unison must lie between 1 and 8.
        std::array<float, 8> phase{}, ratio{};
        for (int u = 0; u < l.unison; ++u) {
            // detune is the whole spread in cents: three voices with detune 20 sit at -10, 0 and
            // +10.
            float cents = l.unison > 1 ? l.detune * (static_cast<float>(u) / (l.unison - 1) - 0.5f) : 0.0f;
            ratio[u] = std::exp2(cents / 1200.0f);
            // Random phases keep unison voices from starting in step. A single voice starts at 0
            // and makes no draw.
            phase[u] = l.unison > 1 ? rng_.uniform() : 0.0f;
        }
        // Voices out of step add in power rather than amplitude, so the square root keeps the
        // level roughly even.
        float norm = 1.0f / std::sqrt(static_cast<float>(l.unison));
        for (size_t i = 0; i < buf.size(); ++i) {
            float t = i / sr_;
            float f = baseFreq(l, play, t, seconds) * vibrato(l, t);
            float sum = 0.0f;
            for (int u = 0; u < l.unison; ++u) {
                // With at most half a cycle per sample, one subtraction is enough to wrap the
                // phase.
                float dt = std::min(f * ratio[u] / sr_, 0.5f);
                sum += oscillator(l.wave, phase[u], dt);
                phase[u] += dt;
                if (phase[u] >= 1.0f) phase[u] -= 1.0f;
            }
            buf[i] = sum * norm;
        }
    }

    void fm(const Layer& l, const Play& play, float seconds, std::vector<float>& buf) {
        double carrier = 0, modulator = 0;
        for (size_t i = 0; i < buf.size(); ++i) {
            float t = i / sr_;
            float f = baseFreq(l, play, t, seconds) * vibrato(l, t);
            buf[i] = std::sin(kTwoPi * static_cast<float>(carrier) +
                              l.index.at(t, seconds) * std::sin(kTwoPi * static_cast<float>(modulator)));
            carrier += f / sr_;
            modulator += f * l.ratio / sr_;
            // floor rather than one subtraction, because a large ratio can advance the modulator
            // by more than a cycle per sample.
            carrier -= std::floor(carrier);
            modulator -= std::floor(modulator);
        }
    }

    void noise(const Layer& l, std::vector<float>& buf) {
        float b0 = 0, b1 = 0, b2 = 0;
        for (float& s : buf) {
            float w = rng_.bipolar();
            switch (l.color) {
                case NoiseColor::White:
                    s = w;
                    break;
                case NoiseColor::Pink:  // Kellet's economy filter: -3 dB per octave
                    b0 = 0.99765f * b0 + w * 0.0990460f;
                    b1 = 0.96300f * b1 + w * 0.2965164f;
                    b2 = 0.57000f * b2 + w * 1.0526913f;
                    s = (b0 + b1 + b2 + w * 0.1848f) * 0.25f;
                    break;
                case NoiseColor::Brown:  // leaky integrator: -6 dB per octave
                    b0 = (b0 + 0.02f * w) / 1.02f;
                    s = b0 * 3.5f;
                    break;
            }
        }
    }

    // A glottal buzz (band-limited saw, breath noise, roughness) through parallel formant filters.
    void voice(const Layer& l, const Play& play, float seconds, std::vector<float>& buf) {
        // The first vowel sets the count, so there must be a vowel, the others need at least as
        // many formants, and four is the most the arrays hold.
        const size_t formants = l.vowels.front().size();
        std::array<Svf, 4> filters;
        std::array<float, 4> amps{};
        double phase = 0;
        float wander = 0, wanderTarget = 0;
        // One-pole smoothing with a 30 ms time constant, so pitch wander glides between targets
        // instead of stepping.
        const float wanderRate = 1.0f - std::exp(-1.0f / (0.03f * sr_));
        int wanderCountdown = 0;
        for (size_t i = 0; i < buf.size(); ++i) {
            float t = i / sr_;
            if (i % kControlBlock == 0) {
                // Spreads the vowels evenly over the length: with three vowels, three quarters
                // through gives pos 1.5, halfway between the second and third. The min calls keep
                // the end, and a lone vowel, in range.
                float pos = seconds > 0 ? t / seconds * (l.vowels.size() - 1) : 0.0f;
                size_t a = std::min(static_cast<size_t>(pos), l.vowels.size() - 1);
                size_t b = std::min(a + 1, l.vowels.size() - 1);
                float u = pos - a;
                for (size_t k = 0; k < formants; ++k) {
                    const Formant& fa = l.vowels[a][k];
                    const Formant& fb = l.vowels[b][k];
                    float f = (fa.freq + (fb.freq - fa.freq) * u) * l.formantShift;
                    float bw = (fa.bandwidth + (fb.bandwidth - fa.bandwidth) * u) * l.formantShift;
                    // Q is centre over bandwidth. formantShift scales both, so shifting leaves Q
                    // unchanged.
                    filters[k].set(f, std::max(f / bw, 0.5f), sr_);
                    amps[k] = fa.amp + (fb.amp - fa.amp) * u;
                }
            }
            // The countdown starts at 0, so the first sample already draws a target; later ones
            // follow about every 40 ms.
            if (l.jitter > 0 && --wanderCountdown <= 0) {
                wanderTarget = rng_.bipolar() * l.jitter;
                wanderCountdown = static_cast<int>(0.04f * sr_);
            }
            wander += (wanderTarget - wander) * wanderRate;
            float rough = 1.0f;
            float f = baseFreq(l, play, t, seconds) * vibrato(l, t) * std::exp2(wander / 12.0f);
            if (l.growlDepth > 0) {
                float g = std::sin(kTwoPi * l.growlRate * t);
                // The level swings between 1 and 1 - growlDepth, and the pitch below rises as the
                // level dips.
                rough = 1.0f - l.growlDepth * 0.5f * (1.0f + g);
                f *= 1.0f + 0.04f * l.growlDepth * g;
            }
            float dt = std::min(static_cast<float>(f / sr_), 0.5f);
            float p = static_cast<float>(phase);
            // The breath noise is drawn even when breath is 0, so changing breath does not shift
            // the later draws.
            float source = (2.0f * p - 1.0f - polyBlep(p, dt)) * rough + l.breath * 2.0f * rng_.bipolar();
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;
            float sum = 0.0f;
            for (size_t k = 0; k < formants; ++k) sum += amps[k] * filters[k].tick(source)[1];
            buf[i] = sum;
        }
    }

    // Struck object: a short noise strike rings a set of decaying resonant modes.
    void modal(const Layer& l, const Play& play, std::vector<float>& buf) {
        int strikeN = std::max(1, static_cast<int>(l.strike * sr_));
        std::vector<float> excite(std::min(static_cast<size_t>(strikeN), buf.size()));
        for (size_t i = 0; i < excite.size(); ++i) excite[i] = rng_.bipolar() * (1.0f - float(i) / strikeN);
        // A full first sample gives even a one-sample strike a definite impulse.
        if (!excite.empty()) excite[0] = 1.0f;
        float base = (play.freq > 0 ? play.freq : l.modalFreq) * play.pitch;
        for (const Mode& m : l.modes) {
            float f = base * m.ratio;
            // Modes this close to half the sample rate are left out, as higher ones would alias.
            if (f >= 0.45f * sr_) continue;
            float w = kTwoPi * f / sr_;
            // Each mode is a two-pole resonator whose ringing falls to 1/e after decay seconds.
            // Scaling the input by sin(w) makes an impulse of 1 ring at about amp whatever the
            // frequency.
            float r = std::exp(-1.0f / (m.decay * sr_));
            float c1 = 2.0f * r * std::cos(w), c2 = -r * r;
            float in = m.amp * std::sin(w);
            float y1 = 0, y2 = 0;
            for (size_t i = 0; i < buf.size(); ++i) {
                float x = i < excite.size() ? excite[i] * in : 0.0f;
                float y = x + c1 * y1 + c2 * y2;
                y2 = y1;
                y1 = y;
                buf[i] += y;
            }
        }
    }

    void applyFilter(const Filter& f, float pitch, float seconds, std::vector<float>& buf) {
        if (f.type == FilterType::None) return;
        Svf svf;
        // Indexes the low, band and high outputs in the order tick returns them.
        const int out = f.type == FilterType::Lowpass ? 0 : f.type == FilterType::Bandpass ? 1 : 2;
        const bool moving = !f.freq.constant();
        svf.set(f.freq.at(0, seconds) * pitch, f.q, sr_);
        for (size_t i = 0; i < buf.size(); ++i) {
            // A moving cutoff is refreshed once per block because set() costs a tan and divisions;
            // a constant one keeps the values set above.
            if (moving && i % kControlBlock == 0) svf.set(f.freq.at(i / sr_, seconds) * pitch, f.q, sr_);
            buf[i] = svf.tick(buf[i])[out];
        }
    }

    void container(const Layer& l, const Play& play, float* out, int available) {
        std::vector<float> tmp(available, 0.0f);
        const Layer& inst = *l.instrument;
        auto place = [&](float at, const Play& p) {
            int offset = static_cast<int>(std::lround(at * sr_));
            // Notes that would start past the end of the buffer are dropped.
            if (offset < available) layer(inst, p, tmp.data() + offset, available - offset);
        };
        if (l.type == LayerType::Sequence) {
            const float beat = 60.0f / l.bpm;
            for (int r = 0; r < l.repeat; ++r) {
                for (const Note& note : l.notes) {
                    // At 120 bpm a beat lasts 0.5 s, so with a 4-beat pattern the note on beat 2
                    // of the second repeat starts at (4 + 2) * 0.5 = 3 s, plus the instrument's
                    // start.
                    float at = (r * l.patternBeats + note.beat) * beat + inst.start;
                    // Without a length of its own the instrument lasts the note plus its release,
                    // so the release follows the held part. Gain stays 1 here because the
                    // container's gain is applied once, at the end.
                    Play p{0, play.pitch, 1,
                           inst.length > 0 ? inst.length : note.beats * beat + inst.env.release};
                    if (note.freqs.empty()) {
                        place(at, p);
                    } else {
                        // A chord plays the instrument once per frequency, at the same time.
                        for (float f : note.freqs) {
                            p.freq = f;
                            place(at, p);
                        }
                    }
                }
            }
        } else {
            float window = l.length > 0 ? l.length : soundSeconds_ - l.start;
            for (int k = 0; k < l.count; ++k) {
                // A bias above 1 crowds the hits towards the start: with bias 2, a draw of 0.5
                // lands a quarter into the window. Time, pitch and gain are drawn in this order
                // even with no jitter, and place then makes the instrument's own draws before the
                // next hit.
                float at = window * std::pow(rng_.uniform(), l.bias);
                Play p;
                p.pitch = play.pitch * std::exp2(l.pitchJitter / 12.0f * rng_.bipolar());
                p.gain = 1.0f - l.gainJitter * rng_.uniform();
                if (l.fade > 0) p.gain *= std::exp(-at / l.fade);
                place(at + inst.start, p);
            }
        }
        // Container filters use the sound's length for their sweeps.
        applyFilter(l.filter, play.pitch, soundSeconds_, tmp);
        float gain = l.gain * play.gain;
        for (int i = 0; i < available; ++i) out[i] += tmp[i] * gain;
    }
};

void applyEffect(const Effect& e, std::vector<float>& buf, float sr) {
    switch (e.type) {
        case EffectType::Echo: {
            // At least one sample, because the current entry of line is not yet written when it is
            // read.
            size_t d = std::max<size_t>(1, static_cast<size_t>(e.delay * sr));
            std::vector<float> line(buf.size(), 0.0f);
            for (size_t i = 0; i < buf.size(); ++i) {
                float wet = i >= d ? line[i - d] : 0.0f;
                // line keeps the signal before mix, so feedback alone sets the decay: with mix and
                // feedback at 0.5, an impulse of 1 echoes at 0.5, 0.25 and 0.125.
                line[i] = buf[i] + e.feedback * wet;
                buf[i] += e.mix * wet;
            }
            break;
        }
        case EffectType::Lowpass:
        case EffectType::Highpass: {
            Svf svf;
            svf.set(e.freq, e.q, sr);
            const int out = e.type == EffectType::Lowpass ? 0 : 2;
            for (float& s : buf) s = svf.tick(s)[out];
            break;
        }
        case EffectType::Drive: {
            // Dividing by the peak makes the distortion depend on amount and not on the mix level,
            // and norm brings the peak out at 1. Silence is left alone, as it has no peak to
            // divide by.
            float peak = 0;
            for (float s : buf) peak = std::max(peak, std::fabs(s));
            if (peak <= 0) break;
            float norm = 1.0f / std::tanh(e.amount);
            for (float& s : buf) s = std::tanh(e.amount * s / peak) * norm;
            break;
        }
    }
}

}  // namespace

// Shared with the silent bank, so its clips last as long as rendered ones.
size_t sampleCount(const Recipe& recipe, int sampleRate) {
    return static_cast<size_t>(std::lround(recipe.seconds * static_cast<float>(sampleRate)));
}

std::vector<std::int16_t> render(const Recipe& recipe, int sampleRate) {
    const float sr = static_cast<float>(sampleRate);
    const size_t n = sampleCount(recipe, sampleRate);
    // A loop renders past its end and wraps the overhang (note tails, echoes) onto its start.
    const size_t total = recipe.loop ? n + static_cast<size_t>(3.0f * sr) : n;
    std::vector<float> buf(total, 0.0f);
    Renderer renderer(sampleRate, recipe.seed, recipe.seconds);
    for (const Layer& l : recipe.layers) {
        size_t offset = static_cast<size_t>(std::lround(l.start * sr));
        if (offset < total) renderer.layer(l, Play{}, buf.data() + offset, static_cast<int>(total - offset));
    }
    // Effects run before the wrap so that a loop's echoes fall into the overhang.
    for (const Effect& e : recipe.effects) applyEffect(e, buf, sr);

    if (recipe.loop) {
        // The modulo lets a loop shorter than the overhang wrap several times: a 1 s loop takes
        // its three extra seconds in three passes.
        for (size_t i = n; i < total; ++i) buf[i % n] += buf[i];
        buf.resize(n);
        // Subtracting a constant does not disturb the loop's join, whereas the filter used below
        // starts from rest and could leave a step there.
        double mean = 0;
        for (float s : buf) mean += s;
        mean /= std::max<size_t>(1, n);
        for (float& s : buf) s -= static_cast<float>(mean);
    } else {
        // Remove any DC offset (brown noise, asymmetric thumps) and end on silence, not a click.
        const float r = 1.0f - kTwoPi * 20.0f / sr;
        // The filter passes changes and lets a constant level decay, with its corner near 20 Hz.
        float x1 = 0, y1 = 0;
        for (float& s : buf) {
            float y = s - x1 + r * y1;
            x1 = s;
            y1 = y;
            s = y;
        }
        size_t fade = std::min(n, static_cast<size_t>(0.005f * sr));
        // Counts back from the end, so the last sample is multiplied by 0. A clip shorter than 5
        // ms fades over its whole length.
        for (size_t i = 0; i < fade; ++i) buf[n - 1 - i] *= static_cast<float>(i) / fade;
    }

    float peak = 0;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    std::vector<std::int16_t> pcm(n, 0);
    // Near-silence returns zeros instead of being divided by a tiny peak.
    if (peak <= 1e-9f) return pcm;
    // The loudest sample lands at peakDb below full scale: -6 gives about 0.501 * 32767 = 16422.
    // Layer gains therefore set the balance, not the final level.
    const float scale = std::pow(10.0f, recipe.peakDb / 20.0f) / peak * 32767.0f;
    for (size_t i = 0; i < n; ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(std::lround(buf[i] * scale), -32767l, 32767l));
    return pcm;
}

}  // namespace colossal::synth
