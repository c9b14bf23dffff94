#include "frontend/LinkDialog.h"

#include "frontend/Visibility.h"
#include "platform/ui/Text.h"

namespace colossal {
namespace {

// An address is one long word: broken into lines, after a '/' where it can, so that it fits its field.
std::string brokenForDisplay(const std::string& url) {
    constexpr size_t kLine = 42;  // characters that fit the field at its size
    std::string out, line;
    size_t slash = 0, other = 0;  // line lengths just after the last '/' and the last '.' or '-'
    for (char c : url) {
        line += c;
        if (c == '/') slash = line.size();
        if (c == '.' || c == '-') other = line.size();
        if (line.size() <= kLine) continue;
        const size_t cut = slash > kLine / 2 ? slash : other > kLine / 2 ? other : kLine;
        out += line.substr(0, cut) + "\n";
        line.erase(0, cut);
        slash = other = 0;
    }
    return out + line;
}

}  // namespace

bool LinkDialog::offer(const std::string& url) {
    LinkDialog* d = instance.get();
    if (!d) return false;
    setText(d->address, brokenForDisplay(url));
    setShown(d->dialog, true);
    return true;
}

void LinkDialog::awake() { instance = Ref<LinkDialog>(this); }

void LinkDialog::onDestroy() {
    if (instance.get() == this) instance = {};
}

void LinkDialog::describe(Describe<LinkDialog>& d) { COLOSSAL_FIELDS(d, dialog, address); }

}  // namespace colossal
