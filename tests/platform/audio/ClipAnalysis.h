#pragma once
// Small measurements of synthesised clips: spectra, pitch and loudness over time. Enough to tell a
// working generator from silence, clipping or plain noise, and fast enough for unit tests.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/audio/SoundBank.h"

namespace colossal::audiotest {

inline std::vector<float> samples(const Clip& c, float from = 0, float to = 1e9f) {
    size_t a = std::min(c.samples.size(), static_cast<size_t>(std::max(0.0f, from) * c.sampleRate));
    size_t b = std::min(c.samples.size(), static_cast<size_t>(std::max(0.0f, to) * c.sampleRate));
    std::vector<float> x;
    for (size_t i = a; i < b; ++i) x.push_back(c.samples[i] / 32768.0f);
    return x;
}

// In-place radix-2 FFT on separate real and imaginary parts (plain floats stay quick in Debug builds).
inline void fft(std::vector<float>& re, std::vector<float>& im) {
    const size_t n = re.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    std::vector<float> cosT(n / 2), sinT(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
        cosT[k] = std::cos(2.0 * M_PI * k / n);
        sinT[k] = -std::sin(2.0 * M_PI * k / n);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2, stride = n / len;
        for (size_t i = 0; i < n; i += len) {
            for (size_t k = 0; k < half; ++k) {
                const float wr = cosT[k * stride], wi = sinT[k * stride];
                const size_t a = i + k, b = a + half;
                const float vr = re[b] * wr - im[b] * wi, vi = re[b] * wi + im[b] * wr;
                re[b] = re[a] - vr;
                im[b] = im[a] - vi;
                re[a] += vr;
                im[a] += vi;
            }
        }
    }
}

// Averaged power spectrum (Hann windows, half overlap); bin k is k * sampleRate / size Hz.
struct Spectrum {
    int sampleRate = 0, size = 0;
    std::vector<float> power;

    float hz(size_t bin) const { return static_cast<float>(bin) * sampleRate / size; }
    size_t bin(float hz) const {
        return std::min(power.size() - 1, static_cast<size_t>(hz * size / sampleRate));
    }
    float energy(float lo, float hi) const {
        float e = 0;
        for (size_t k = bin(lo); k <= bin(hi); ++k) e += power[k];
        return e;
    }
    float fraction(float lo, float hi) const { return energy(lo, hi) / std::max(1e-20f, energy(0, 1e9f)); }
    // Geometric over arithmetic mean of the power from lo to hi: near 0.56 for white noise, near 0 for tones.
    float flatness(float lo, float hi) const {
        double logSum = 0, sum = 0;
        size_t n = 0;
        for (size_t k = std::max<size_t>(1, bin(lo)); k <= bin(hi); ++k, ++n) {
            logSum += std::log(std::max(1e-20f, power[k]));
            sum += power[k];
        }
        return n ? static_cast<float>(std::exp(logSum / n) / (sum / n)) : 1.0f;
    }
    // Strongest bins that are local maxima, strongest first, at least `minHz` up.
    std::vector<float> peaks(size_t count, float minHz = 40) const {
        std::vector<size_t> cand;
        for (size_t k = std::max<size_t>(2, bin(minHz)); k + 2 < power.size(); ++k)
            if (power[k] >= power[k - 1] && power[k] > power[k + 1] && power[k] >= power[k - 2] &&
                power[k] >= power[k + 2])
                cand.push_back(k);
        std::sort(cand.begin(), cand.end(), [&](size_t a, size_t b) { return power[a] > power[b]; });
        std::vector<float> out;
        for (size_t i = 0; i < std::min(count, cand.size()); ++i) out.push_back(hz(cand[i]));
        return out;
    }
    float dominant(float minHz = 40) const {
        auto p = peaks(1, minHz);
        return p.empty() ? 0.0f : p[0];
    }
};

inline Spectrum spectrum(const std::vector<float>& x, int sampleRate, int size = 4096) {
    Spectrum s;
    s.sampleRate = sampleRate;
    s.size = size;
    s.power.assign(size / 2, 0.0f);
    std::vector<float> re(size), im(size), window(size);
    for (int i = 0; i < size; ++i)
        window[i] = 0.5f - 0.5f * std::cos(2.0f * static_cast<float>(M_PI) * i / (size - 1));
    for (size_t start = 0; start == 0 || start + size <= x.size(); start += size / 2) {
        for (int i = 0; i < size; ++i) {
            re[i] = start + i < x.size() ? x[start + i] * window[i] : 0.0f;
            im[i] = 0.0f;
        }
        fft(re, im);
        for (int k = 0; k < size / 2; ++k) s.power[k] += re[k] * re[k] + im[k] * im[k];
        if (start + size >= x.size()) break;
    }
    return s;
}

// Best normalised autocorrelation for periods between 1/maxHz and 1/minHz: near 1 for a steady
// periodic sound (a voice, a note), near 0 for noise.
struct Periodicity {
    float strength = 0, hz = 0;
};

inline Periodicity periodicity(const std::vector<float>& x, int sampleRate, float minHz, float maxHz) {
    Periodicity best;
    size_t lo = static_cast<size_t>(sampleRate / maxHz), hi = static_cast<size_t>(sampleRate / minHz);
    if (x.size() <= hi * 2) return best;
    size_t n = x.size() - hi;
    double e0 = 0;
    for (size_t i = 0; i < n; ++i) e0 += x[i] * x[i];
    for (size_t lag = lo; lag <= hi; ++lag) {
        double c = 0, e1 = 0;
        for (size_t i = 0; i < n; ++i) {
            c += x[i] * x[i + lag];
            e1 += x[i + lag] * x[i + lag];
        }
        float r = static_cast<float>(c / std::sqrt(std::max(1e-20, e0 * e1)));
        if (r > best.strength) best = {r, static_cast<float>(sampleRate) / lag};
    }
    return best;
}

inline float rms(const std::vector<float>& x) {
    double e = 0;
    for (float v : x) e += v * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(e / x.size()));
}

// RMS in consecutive windows of `seconds`.
inline std::vector<float> loudness(const Clip& c, float seconds) {
    std::vector<float> out;
    for (float t = 0; t + seconds <= c.seconds() + 1e-6f; t += seconds)
        out.push_back(rms(samples(c, t, t + seconds)));
    return out;
}

}  // namespace colossal::audiotest
