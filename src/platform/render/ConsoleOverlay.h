#pragma once
// The console in the window: the backquote key opens a translucent panel at the top with an input
// line and the last answers. While it is open it takes the keyboard (typed text, Enter runs the line,
// Backspace, Up and Down for earlier lines, Escape or the backquote close it); key releases, pointers
// and gamepads still reach the game, so nothing stays held behind it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

class UiDrawList;
struct PlatformEvent;

class ConsoleOverlay {
public:
    // Runs one command line and gives its answer (the app's Console::execute).
    using Runner = std::function<std::optional<std::string>(const std::string& line)>;
    explicit ConsoleOverlay(Runner run) : run_(std::move(run)) {}

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    // True when the event was the console's (not to be handed to the game).
    bool handle(const PlatformEvent& e);
    // Adds the panel over everything drawn so far. Framebuffer pixels.
    void draw(UiDrawList& out, Vec2 framebuffer) const;
    // A line shown in the panel as if answered (the screenshot key names its file here).
    void print(const std::string& line);

    const std::string& input() const { return input_; }
    const std::deque<std::string>& lines() const { return lines_; }
    static constexpr size_t kKeptLines = 200;
    static constexpr int kShownLines = 8;

private:
    void submit();
    void recall(int step);

    Runner run_;
    bool open_ = false;
    bool running_ = false;           // a command is running frames: keys wait
    bool swallowBackquote_ = false;  // the text event that follows the backquote key
    std::string input_;
    std::deque<std::string> lines_;
    std::vector<std::string> history_;
    size_t historyPos_ = 0;  // history_.size(): the line being typed
};

}  // namespace colossal
