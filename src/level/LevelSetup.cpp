#include "level/LevelSetup.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace colossal {
namespace {

struct Published {
    Ref<Component> owner;
    LevelSetup* setup = nullptr;
};

std::array<Published, 3>& published() {
    static std::array<Published, 3> p;
    return p;
}

}  // namespace

void LevelSetup::publish(Kind kind, LevelSetup* setup) {
    Published& p = published()[static_cast<int>(kind)];
    auto* owner = dynamic_cast<Component*>(setup);
    if (setup && !owner) {
        Log::warn("a level setup that is not a component cannot be published");
        return;
    }
    p.owner = owner;
    p.setup = setup;
}

void LevelSetup::withdraw(Kind kind, const LevelSetup* setup) {
    Published& p = published()[static_cast<int>(kind)];
    if (p.setup == setup) p = {};
}

LevelSetup* LevelSetup::instanceFor(Kind kind) {
    Published& p = published()[static_cast<int>(kind)];
    return p.owner ? p.setup : nullptr;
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
