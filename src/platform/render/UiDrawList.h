#pragma once
// The UI of a frame as the backend draws it: laid-out elements (UiLayout's nodes) turned into quads
// and texts in framebuffer pixels, in draw order. The list keeps its items from frame to frame and
// rewrites them in place, so an unchanged screen costs no allocations.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/minimap/MinimapController.h"

namespace colossal {

struct ScreenRect;
struct TextRun;
struct UiNode;

class UiDrawList {
public:
    void begin() { count_ = 0; }
    // Finishes the frame's list; items() holds exactly what was added since begin().
    const std::vector<UiItem>& finish();
    const std::vector<UiItem>& items() const { return items_; }

    // The node's Image (showing the picture of textureId when there is one), then its Text (the runs of
    // a rich text, one style a line).
    void addNode(const UiNode& node, int textureId = -1);
    // A minimap picture in the node's rect, clipped to the shape of its sprite ("circle": round), with
    // its markers on top.
    void addMinimap(const ScreenRect& rect, int textureId, const std::vector<MarkerView>& markers,
                    const std::string& shape = "");

    // The next item, reused from an earlier frame when it has the same kind.
    UiQuad& quad();
    UiText& text();
    // The same, placed in a rect with their look; the rest as above.
    UiQuad& quad(const ScreenRect& rect, const Color& color, const std::string& sprite = {});
    UiText& text(const ScreenRect& rect, std::string_view text, float size, const Color& color, int align = 4,
                 bool bold = false);

private:
    void addText(const UiNode& node);

    std::vector<UiItem> items_;
    size_t count_ = 0;
    struct Line {
        size_t begin = 0, end = 0;       // bytes of joined_
        const TextRun* style = nullptr;  // the run with most of the line's characters
    };
    std::vector<Line> lines_;
    std::string joined_;
    std::vector<size_t> counts_;  // characters of each run on the current line
};

}  // namespace colossal
