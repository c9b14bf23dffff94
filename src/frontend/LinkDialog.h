#pragma once
// Where no browser can be started, the web links show their address in a small dialog instead, for
// the player to copy. One a scene at most: the open scene's dialog is the one shown.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class Text;

class LinkDialog : public Component {
public:
    Ref<Object> dialog;  // shown with the address; its own control hides it
    Ref<Text> address;
    static inline Ref<LinkDialog> instance;

    // Shows the address; false when the open scene has no dialog.
    static bool offer(const std::string& url);

    void awake() override;
    void onDestroy() override;
    static void describe(Describe<LinkDialog>& d);
};

}  // namespace colossal
