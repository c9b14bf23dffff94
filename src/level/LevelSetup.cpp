/*
 * Routes creature lookups through a per-kind entry in the current level context. publish() stores
 * the setup with its component as owner, instanceFor() reads it back, and selectedCreature()
 * applies the kind's selected index to its list, so a setup has to be published before a lookup
 * can succeed.
 */
#include "level/LevelSetup.h"

#include <string>

#include "level/LevelContext.h"
#include "platform/core/Log.h"

namespace colossal {

void LevelSetup::publish(Kind kind, LevelSetup* setup) {
    auto& p = LevelContext::current().setups[static_cast<int>(kind)];
    auto* owner = dynamic_cast<Component*>(setup);
    // Null passes this test and empties the entry; a non-null setup that is no component leaves
    // the old entry in place.
    if (setup && !owner) {
        Log::warn("a level setup that is not a component cannot be published");
        return;
    }
    p.owner = owner;
    p.what = setup;
}

void LevelSetup::withdraw(Kind kind, const LevelSetup* setup) {
    auto& p = LevelContext::current().setups[static_cast<int>(kind)];
    // Compared first so that a setup going away late cannot clear its successor's entry.
    if (p.what == setup) p = {};
}

LevelSetup* LevelSetup::instanceFor(Kind kind) {
    return LevelContext::current().setups[static_cast<int>(kind)].get();
}

Object* LevelSetup::selectedCreature(Kind kind) {
    const CreatureKind& k = creatureKind(kind);
    LevelSetup* setup = instanceFor(kind);
    if (!setup) {
        Log::warnOnce(std::string("setup:") + k.setupClass,
                      std::string("no ") + k.setupClass + " instance in this level; its creature is skipped");
        return nullptr;
    }
    const auto& players = setup->players();
    const int i = k.playerSelectionIndex;
    if (i < 0 || i >= static_cast<int>(players.size()) || !players[i]) {
        Log::warnOnce(std::string("players:") + k.setupClass + ":" + std::to_string(i),
                      std::string(k.setupClass) + ".Players has no creature at index " + std::to_string(i));
        return nullptr;
    }
    return players[i].get();
}

}  // namespace colossal
