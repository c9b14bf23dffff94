/*
 * Turns window events into an editable command line, passes finished lines to run_ and draws
 * recent output with the input line after it. handle() returns true for events it consumes, so key
 * presses and text stop here while the console is open. A running command can feed events back
 * into handle(), and running_ then keeps them from changing the input or closing the console.
 */
#include "platform/render/ConsoleOverlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/PlatformEvent.h"

namespace colossal {
namespace {

const Color kPanel{0.04f, 0.06f, 0.09f, 0.82f};
const Color kInputColour{1, 1, 1, 1};
const Color kAnswer{0.78f, 0.84f, 0.9f, 1};
const Color kFailed{1, 0.55f, 0.5f, 1};

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// At most maxChars characters of a UTF-8 line, cut on a character boundary with an ellipsis.
std::string clipped(const std::string& s, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Reached only where character maxChars + 1 begins, so a line of exactly maxChars
        // characters comes back whole.
        if (chars == maxChars) return s.substr(0, i) + "...";
        ++chars;
    }
    return s;
}

}  // namespace

void ConsoleOverlay::setOpen(bool open) {
    open_ = open;
    historyPos_ = history_.size();
}

void ConsoleOverlay::print(const std::string& line) {
    lines_.push_back(line);
    while (lines_.size() > kKeptLines) lines_.pop_front();
}

bool ConsoleOverlay::handle(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    if (e.type == T::KeyDown && e.name == "`" && !e.repeat && !running_) {
        setOpen(!open_);
        // The same key press can also arrive as text; without this flag, opening the console would
        // type a backquote into it.
        swallowBackquote_ = true;
        return true;
    }
    if (e.type == T::Text && swallowBackquote_) {
        // Cleared by the next text event whatever it holds, so a backquote typed later is not
        // lost.
        swallowBackquote_ = false;
        if (e.name == "`") return true;
    }
    if (!open_) return false;
    switch (e.type) {
        case T::KeyDown:
            if (running_) return true;
            if (e.name == "return" || e.name == "keypad enter")
                submit();
            else if (e.name == "escape")
                setOpen(false);
            else if (e.name == "backspace") {
                // Removes a whole character: for the bytes C3 A9 the loop drops A9 and the line
                // after it drops C3.
                while (!input_.empty() && isContinuation(static_cast<unsigned char>(input_.back())))
                    input_.pop_back();
                if (!input_.empty()) input_.pop_back();
            } else if (e.name == "up")
                recall(-1);
            else if (e.name == "down")
                recall(1);
            return true;
        case T::Text:
            if (!running_) input_ += e.name;
            return true;
        default:
            return false;  // key releases, pointers, gamepads and window events go on
    }
}

void ConsoleOverlay::recall(int step) {
    if (history_.empty()) return;
    // Signed, so stepping up from 0 gives -1 and clamps back to 0. With three entries the range is
    // 0 to 3, where 3 is the empty line past the newest.
    long pos = static_cast<long>(historyPos_) + step;
    pos = std::clamp(pos, 0L, static_cast<long>(history_.size()));
    historyPos_ = static_cast<size_t>(pos);
    input_ = historyPos_ < history_.size() ? history_[historyPos_] : std::string();
}

void ConsoleOverlay::submit() {
    std::string line = input_;
    input_.clear();
    if (line.empty()) return;
    // Only a repeat of the newest entry is skipped; older duplicates stay.
    if (history_.empty() || history_.back() != line) history_.push_back(line);
    historyPos_ = history_.size();
    print("> " + line);
    // A command may run frames (frames, run, click...), which poll the window again and come back here.
    running_ = true;
    std::optional<std::string> answer = run_ ? run_(line) : std::nullopt;
    running_ = false;
    if (answer) print(*answer);
}

void ConsoleOverlay::draw(UiDrawList& out, Vec2 fb) const {
    if (!open_) return;
    const float k = std::max(0.6f, std::min(fb.x / 1280.0f, fb.y / 720.0f));
    // At 1920x1080 k is 1.5, giving size 27, lineH 38 and pad 15.
    const float size = std::round(18 * k), lineH = std::round(size * 1.4f), pad = std::round(10 * k);
    const int shown = std::min<int>(kShownLines, static_cast<int>(lines_.size()));
    // The extra row is the input line.
    const float panelH = pad * 2 + lineH * static_cast<float>(shown + 1);
    out.quad({0, fb.y - panelH, fb.x, panelH}, kPanel);
    // DejaVu Sans averages a little over half its size a character.
    const size_t maxChars = static_cast<size_t>(std::max(8.0f, (fb.x - pad * 2) / (size * 0.56f)));
    auto line = [&](int row, const std::string& s, const Color& c) {
        out.text({pad, fb.y - pad - lineH * static_cast<float>(row + 1), fb.x - pad * 2, lineH},
                 clipped(s, maxChars), size, c, 3 /* middle-left */);
    };
    for (int i = 0; i < shown; ++i) {
        const std::string& s = lines_[lines_.size() - shown + i];
        // Searching from position 0 matches only at the start of the line.
        bool failed = s.rfind("{\"ok\":false", 0) == 0;
        line(i, s, failed ? kFailed : kAnswer);
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    // The cursor alternates every 500 ms by the steady clock, independent of frame rate.
    line(shown, "> " + input_ + ((ms / 500) % 2 ? " " : "_"), kInputColour);
}

}  // namespace colossal
