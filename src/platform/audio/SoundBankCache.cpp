/*
 * Loads the sound bank from a binary cache file if its key matches, and otherwise synthesises it
 * and stores the result for the next start. loadSoundBankCached hashes the recipe text with the
 * running executable's size and write time; readBank then compares that key and checks the lengths
 * as it reads. A mismatch or short read counts as a plain miss, and a failed write is dropped, so
 * neither keeps the caller from getting a bank.
 */
#include "platform/audio/SoundBankCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/DataFile.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'C', 'O', 'L', 'S', 'N', 'D', '0', '1'};
const char* const kFileName = "sounds.bank";

// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The state carries over between calls, so adding two pieces gives the same hash as adding
        // them joined. Overflow wraps, as unsigned arithmetic defines and FNV expects.
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

// The recipes and the program that synthesises them: a new build may synthesise differently.
std::uint64_t keyOf(const std::string& recipes) {
    Hash hash;
    hash.add(recipes.data(), recipes.size());
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the key rests on the recipes alone.
    if (!ec) {
        const std::uintmax_t size = fs::file_size(exe, ec);
        const auto stamp = fs::last_write_time(exe, ec).time_since_epoch().count();
        hash.add(&size, sizeof size);
        hash.add(&stamp, sizeof stamp);
    }
    return hash.h;
}

// ok tells only whether the file opened; a read that ends early shows up later as a failed take.
std::string readAll(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file: magic, key, clip count, then per clip its name length, name, sample rate, sample count and
// samples, all in this machine's byte order (the file never leaves it).
class Reader {
public:
    // Holds pointers into bytes, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    bool take(void* out, size_t n) {
        // Comparing with the bytes left, rather than advancing p_ first, keeps a huge n from
        // overflowing the pointer. A refused take moves nothing.
        if (static_cast<size_t>(end_ - p_) < n) return false;
        std::memcpy(out, p_, n);
        p_ += n;
        return true;
    }
    template <class T>
    bool take(T& v) {
        return take(&v, sizeof v);
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char* p_;
    const char* end_;
};

// out is assigned only once the whole file has been accepted, so a false return leaves the
// caller's bank as it was.
bool readBank(const std::string& path, std::uint64_t key, SoundBank* out) {
    bool ok = false;
    const std::string bytes = readAll(path, &ok);
    if (!ok) return false;
    Reader r(bytes);
    char magic[sizeof kMagic];
    std::uint64_t fileKey = 0;
    std::uint32_t count = 0;
    if (!r.take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
    if (!r.take(fileKey) || fileKey != key || !r.take(count)) return false;
    std::vector<Clip> clips;
    for (std::uint32_t i = 0; i < count; ++i) {
        Clip c;
        std::uint32_t nameLength = 0, rate = 0;
        std::uint64_t samples = 0;
        if (!r.take(nameLength) || nameLength > 4096) return false;
        c.name.resize(nameLength);
        if (!r.take(c.name.data(), nameLength) || !r.take(rate) || !r.take(samples)) return false;
        // Checked before resizing, so a corrupt count can neither ask for a huge allocation nor
        // overflow the byte size below. A 1000-byte file allows at most 500 samples.
        if (samples > bytes.size() / sizeof(std::int16_t)) return false;
        c.sampleRate = static_cast<int>(rate);
        c.samples.resize(samples);
        if (!r.take(c.samples.data(), samples * sizeof(std::int16_t))) return false;
        clips.push_back(std::move(c));
    }
    if (!r.atEnd()) return false;
    *out = SoundBank(std::move(clips));
    return true;
}

void put(std::string& out, const void* data, size_t n) { out.append(static_cast<const char*>(data), n); }

// Best effort: without a writable cache the game synthesises at every start, as it always could.
void writeBank(const fs::path& dir, std::uint64_t key, const SoundBank& bank) {
    std::string bytes(kMagic, sizeof kMagic);
    put(bytes, &key, sizeof key);
    const auto count = static_cast<std::uint32_t>(bank.clips().size());
    put(bytes, &count, sizeof count);
    for (const Clip& c : bank.clips()) {
        const auto nameLength = static_cast<std::uint32_t>(c.name.size());
        const auto rate = static_cast<std::uint32_t>(c.sampleRate);
        const auto samples = static_cast<std::uint64_t>(c.samples.size());
        put(bytes, &nameLength, sizeof nameLength);
        put(bytes, c.name.data(), c.name.size());
        put(bytes, &rate, sizeof rate);
        put(bytes, &samples, sizeof samples);
        put(bytes, c.samples.data(), c.samples.size() * sizeof(std::int16_t));
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The process id keeps two games starting together from sharing a temporary file, and using
    // the same directory keeps the rename within one file system.
    const fs::path temp = dir / (std::string(kFileName) + "." + std::to_string(getpid()) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Buffered data may fail only when flushed, for example on a full disk, so flush is
        // checked before the old file is replaced.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            out.close();
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, dir / kFileName, ec);
    if (ec) fs::remove(temp, ec);
}

}  // namespace

std::string defaultCacheDir(const std::string& appId) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / appId).string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".cache" / appId).string();
    // An empty result makes loadSoundBankCached skip both reading and writing.
    return {};
}

SoundBank loadSoundBankCached(const std::string& recipesPath, const std::string& cacheDir, bool* fromCache) {
    if (fromCache) *fromCache = false;
    std::string recipes;
    try {
        // The text is read once, and the same string is hashed and parsed, so the key fits the
        // clips even if the file changes meanwhile.
        recipes = readDataText(recipesPath, recipesPath);
    } catch (const DataError& e) {
        throw std::runtime_error(e.what());
    }
    const std::uint64_t key = keyOf(recipes);
    SoundBank bank;
    if (!cacheDir.empty() && readBank((fs::path(cacheDir) / kFileName).string(), key, &bank)) {
        if (fromCache) *fromCache = true;
        return bank;
    }
    bank = SoundBank::fromJson(parseSoundRecipes(recipes, recipesPath), recipesPath);
    if (!cacheDir.empty()) writeBank(cacheDir, key, bank);
    return bank;
}

}  // namespace colossal
