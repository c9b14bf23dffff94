/*
 * Tests loading a synthesised sound bank through an on-disk cache, using a scratch directory and
 * tiny recipes. Clips loaded through the cache are compared sample by sample with ones synthesised
 * directly, and an output flag tells whether the cache supplied them. Changed recipes or a damaged
 * cache file must lead to new synthesis, and an unusable cache directory must not stop loading,
 * whereas bad recipes must throw. The last test sets environment variables to check where the
 * cache goes by default.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../../ScratchDir.h"
#include "platform/audio/SoundBankCache.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

// Only the length of "pop" varies, so two calls with different seconds give valid recipes that
// differ in content.
std::string recipes(float seconds) {
    return R"({"sampleRate": 8000, "sounds": [
        {"name": "pop", "seconds": )" +
           std::to_string(seconds) + R"(, "layers": [{"type": "tone", "freq": 440}]},
        {"name": "hiss", "seconds": 0.05, "seed": 3, "layers": [{"type": "noise"}]}]})";
}

// The temporary stream is closed at the end of the statement, so the text is in the file before a
// caller reads it.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

void expectSameClips(const SoundBank& a, const SoundBank& b) {
    // Guards the indexing below; a failure leaves this helper only, and the calling test goes on.
    ASSERT_EQ(a.clips().size(), b.clips().size());
    for (size_t i = 0; i < a.clips().size(); ++i) {
        EXPECT_EQ(a.clips()[i].name, b.clips()[i].name);
        EXPECT_EQ(a.clips()[i].sampleRate, b.clips()[i].sampleRate);
        EXPECT_EQ(a.clips()[i].samples, b.clips()[i].samples) << a.clips()[i].name;
    }
}

// Synthesised once and kept; the kept bank is the synthesised one to the sample; new recipes, a damaged
// file or a file from elsewhere are synthesised again and replace it.
TEST(SoundBankCache, KeepsTheBankUntilTheRecipesChange) {
    ScratchDir dir("sound-cache");
    const std::string file = dir / "sounds.json", cache = dir / "cache";
    const fs::path bankFile = fs::path(cache) / "sounds.bank";
    write(file, recipes(0.1f));
    const SoundBank synthesised = SoundBank::fromFile(file);

    // Starts as true, so the false expected below has to come from the loader.
    bool cached = true;
    expectSameClips(loadSoundBankCached(file, cache, &cached), synthesised);
    EXPECT_FALSE(cached);
    ASSERT_TRUE(fs::exists(bankFile));
    expectSameClips(loadSoundBankCached(file, cache, &cached), synthesised);
    EXPECT_TRUE(cached);

    write(file, recipes(0.2f));
    SoundBank longer = loadSoundBankCached(file, cache, &cached);
    EXPECT_FALSE(cached) << "the recipes changed";
    expectSameClips(longer, SoundBank::fromFile(file));
    loadSoundBankCached(file, cache, &cached);
    EXPECT_TRUE(cached);

    const auto size = fs::file_size(bankFile);
    // Half the file, one byte short, 8 bytes and empty. Each round needs the one before to have
    // restored the whole file.
    for (auto damage : {size / 2, size - 1, std::uintmax_t{8}, std::uintmax_t{0}}) {
        fs::resize_file(bankFile, damage);
        expectSameClips(loadSoundBankCached(file, cache, &cached), longer);
        EXPECT_FALSE(cached) << "cut to " << damage << " bytes";
        EXPECT_EQ(fs::file_size(bankFile), size) << "written again whole";
    }
    std::ofstream(bankFile, std::ios::binary | std::ios::app) << "tail";
    loadSoundBankCached(file, cache, &cached);
    EXPECT_FALSE(cached) << "bytes past the last clip";

    for (auto& e : fs::directory_iterator(cache)) EXPECT_EQ(e.path().filename(), "sounds.bank") << "no temporary left";
}

TEST(SoundBankCache, WithoutAUsableCacheItSynthesises) {
    ScratchDir dir("sound-cache");
    const std::string file = dir / "sounds.json";
    write(file, recipes(0.1f));
    const SoundBank synthesised = SoundBank::fromFile(file);
    write(dir / "taken", "a file where the cache directory would go");
    // No directory at all, a path that is a file, and a path below a file: none can hold a cache,
    // yet loading has to succeed.
    for (const std::string& cache : {std::string(), dir / "taken", dir / "taken/below"}) {
        bool cached = true;
        expectSameClips(loadSoundBankCached(file, cache, &cached), synthesised);
        EXPECT_FALSE(cached) << cache;
    }
    // A usable cache does not hide trouble with the recipes themselves: a missing or malformed
    // file throws.
    EXPECT_THROW(loadSoundBankCached(dir / "missing.json", dir / "cache"), std::runtime_error);
    write(file, "{not json");
    EXPECT_THROW(loadSoundBankCached(file, dir / "cache"), std::runtime_error);
}

// Restores an environment variable when the test ends.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable is to be unset, which differs from setting it to empty.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Not copied, so the name has to outlive the object; the string literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SoundBankCache, LivesInTheUsersCacheDirectory) {
    const struct {
        const char *xdg, *home, *want;
    } cases[] = {
        {"/x/cache", "/home/p", "/x/cache/colossal"},
        {"", "/home/p", "/home/p/.cache/colossal"},
        {nullptr, "/home/p", "/home/p/.cache/colossal"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both are restored at the end of each round, so no case sees the values of another.
        EnvVar xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(defaultCacheDir("colossal"), c.want) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace colossal
