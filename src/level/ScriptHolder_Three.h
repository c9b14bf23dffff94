#pragma once
// The snake level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder_Three : public ScriptHolderFor<ScriptHolder_Three, Kind::Snake> {
public:
    static void describe(Describe<ScriptHolder_Three>& d) { describeInstance(d); }
};

}  // namespace colossal
