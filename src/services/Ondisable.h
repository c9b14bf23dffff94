#pragma once
// Hides a linked object while its own object is shown, and shows it again when its own is hidden.
#include "platform/core/Component.h"

namespace colossal {

class Ondisable : public Component {
public:
    Ref<Object> gameObject;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Ondisable>& d) { COLOSSAL_FIELDS(d, gameObject); }

private:
    void show(bool visible);
};

}  // namespace colossal
