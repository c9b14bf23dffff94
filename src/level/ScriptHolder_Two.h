#pragma once
// The gorilla level setup (see ScriptHolderKind).
#include "level/ScriptHolderKind.h"

namespace colossal {

class ScriptHolder_Two : public ScriptHolderKind {
public:
    static inline Ref<ScriptHolder_Two> instance;

    ScriptHolder_Two() : ScriptHolderKind(Kind::Gorilla) {}
    static void describe(Describe<ScriptHolder_Two>& d) {
        d.base<ScriptHolderKind>().staticField("instance", &ScriptHolder_Two::instance);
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
