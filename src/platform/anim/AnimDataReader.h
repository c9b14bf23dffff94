/*
 * Wraps one JSON object and hands out checked values, turning each problem into a DataError
 * through `fail`. Callers usually run `onlyKeys` first and then fetch fields; a nested object gets
 * a reader of its own with a longer prefix, so messages carry the full path.
 */
#pragma once
// Strict reading of animation data files: every error names the place ("file: state \"walk\"")
// and the field, and unknown keys are errors so that a misspelt key cannot be silently ignored.
#include <initializer_list>
#include <string>

#include "platform/core/Codec.h"

namespace colossal::anim {

// Holds the JSON by reference, and `at` and `list` return references into it, so the document must
// outlive the reader and whatever it returned.
class AnimDataReader {
public:
    // place: "anim/creature.json: state \"walk\""; prefix: field path inside it ("transitions[2].").
    AnimDataReader(const Json& j, std::string place, std::string prefix = "")
        : j_(j), place_(std::move(place)), prefix_(std::move(prefix)) {
        if (!j_.is_object()) fail("", "expected a JSON object");
    }

    // An empty field blames the object itself, and the prefix's trailing dot is dropped: prefix
    // "channels[0]." with field "" reads "channels[0]" after the place.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        std::string f = prefix_ + field;
        if (!f.empty() && f.back() == '.') f.pop_back();
        throw DataError(place_ + (f.empty() ? "" : ": " + f) + ": " + problem);
    }

    void onlyKeys(std::initializer_list<const char*> keys) const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(it.key(), "unknown key");
        }
    }

    bool has(const char* key) const { return j_.contains(key); }
    const Json& at(const char* key) const {
        // The presence check must come first: `j_` is const, so indexing cannot create a missing
        // entry.
        if (!j_.contains(key)) fail(key, "missing");
        return j_[key];
    }

    std::string text(const char* key) const {
        const Json& v = at(key);
        if (!v.is_string() || v.get<std::string>().empty()) fail(key, "expected a non-empty string");
        return v.get<std::string>();
    }
    // The fallback stands in for an absent key only; a key that is present but empty or not a
    // string still fails.
    std::string text(const char* key, const std::string& fallback) const {
        return has(key) ? text(key) : fallback;
    }

    // Range checks are left to the caller; this checks only that the key exists and that the value
    // decodes.
    float number(const char* key) const {
        return decode<float>(key, at(key));
    }
    float number(const char* key, float fallback) const { return has(key) ? number(key) : fallback; }

    int whole(const char* key, int fallback) const {
        if (!has(key)) return fallback;
        return decode<int>(key, j_[key]);
    }

    bool flag(const char* key, bool fallback) const {
        if (!has(key)) return fallback;
        const Json& v = j_[key];
        if (!v.is_boolean()) fail(key, "expected true or false");
        return v.get<bool>();
    }

    const Json& list(const char* key) const {
        const Json& v = at(key);
        if (!v.is_array()) fail(key, "expected a list");
        return v;
    }

    const std::string& place() const { return place_; }
    const std::string& prefix() const { return prefix_; }

private:
    template <class T>
    T decode(const char* key, const Json& v) const {
        // The codec's own error knows neither file nor field, so it is caught and raised again
        // through `fail` with both.
        T out{};
        try {
            Codec<T>::fromJson(v, out, nullptr);
        } catch (const DataError& e) {
            fail(key, e.what());
        }
        return out;
    }

    const Json& j_;
    std::string place_, prefix_;
};

}  // namespace colossal::anim
