#pragma once
// The dino level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder : public ScriptHolderKind {
public:
    static inline Ref<ScriptHolder> instance;

    ScriptHolder() : ScriptHolderKind(Kind::Dino) {}
    static void describe(Describe<ScriptHolder>& d) {
        d.base<ScriptHolderKind>().staticField("instance", &ScriptHolder::instance);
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
