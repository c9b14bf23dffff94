#pragma once
// The dino level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder : public ScriptHolderFor<ScriptHolder, Kind::Dino> {
public:
    static void describe(Describe<ScriptHolder>& d) { describeInstance(d); }
};

}  // namespace colossal
