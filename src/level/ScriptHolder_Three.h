#pragma once
// The snake level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder_Three : public ScriptHolderKind {
public:
    static inline Ref<ScriptHolder_Three> instance;

    ScriptHolder_Three() : ScriptHolderKind(Kind::Snake) {}
    static void describe(Describe<ScriptHolder_Three>& d) {
        d.base<ScriptHolderKind>().staticField("instance", &ScriptHolder_Three::instance);
    }

protected:
    void setInstance(bool published) override {
        if (published)
            instance = this;
        else if (instance == this)
            instance = nullptr;
    }
};

}  // namespace colossal
