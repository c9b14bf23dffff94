#include "state/Prefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace colossal::prefs {
namespace {
// Without an engine store (a test that did not set one) the game still runs on a store in memory.
PrefStore& store() {
    Engine* e = Engine::current();
    if (e && e->prefs) return *e->prefs;
    static std::unique_ptr<PrefStore> fallback = openPrefStore(":memory:");
    return *fallback;
}
}  // namespace

int get(const std::string& key, int defaultValue) { return store().getInt(key, defaultValue); }
void set(const std::string& key, int value) { store().setInt(key, value); }
bool has(const std::string& key) { return store().hasKey(key); }

}  // namespace colossal::prefs
