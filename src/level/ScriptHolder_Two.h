#pragma once
// The gorilla level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder_Two : public ScriptHolderFor<ScriptHolder_Two, Kind::Gorilla> {
public:
    static void describe(Describe<ScriptHolder_Two>& d) { describeInstance(d); }
};

}  // namespace colossal
