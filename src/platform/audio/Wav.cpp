/*
 * Writes a clip as a 44-byte RIFF header followed by its samples. The multi-byte numbers go
 * through le(), so the bytes come out the same whatever the host's byte order.
 */
#include "platform/audio/Wav.h"

#include <cstdint>
#include <fstream>

namespace colossal {

namespace {

// Puts the lowest byte first: le(out, 0x1234, 2) writes 0x34, then 0x12.
void le(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeWav(const Clip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const std::uint32_t data = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The size leaves out the 8 bytes up to its own end: 44 - 8 = 36.
    le(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    le(out, 16, 4);  // format chunk size
    le(out, 1, 2);   // PCM
    le(out, 1, 2);   // mono
    le(out, rate, 4);
    le(out, rate * 2, 4);  // bytes per second
    le(out, 2, 2);         // block align
    le(out, 16, 2);        // bits per sample
    out.write("data", 4);
    le(out, data, 4);
    for (std::int16_t s : clip.samples) le(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

}  // namespace colossal
