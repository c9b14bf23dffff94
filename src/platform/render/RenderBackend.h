#pragma once
// What the renderer draws, as plain data filled by the render components each frame, and the backend
// interface that draws it (OpenGL ES 3 or nothing at all for headless runs).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"

namespace colossal {

class Window;
struct SpriteAtlasImage;

using MeshId = int;  // -1: none

struct DrawItem {
    MeshId mesh = -1;
    Mat4 model;
    Color color;         // alpha below 1 draws blended, after the opaque items
    bool unlit = false;  // its own colour whatever the light (signs, glows, eyes); fog still applies
};

// A dark soft disc on the ground under creatures, vehicles and people.
struct ShadowBlob {
    Vec3 position;  // on the ground
    float radius = 1;
};

// A camera-facing soft round quad with alpha (fire, smoke, explosions, stars). An additive one adds
// its light to what is behind it (flames, sparks, flashes) instead of covering it.
struct Particle {
    Vec3 position;
    float size = 1;  // world units across
    Color color;
    bool additive = false;
};

// A local coloured light (a flame, an explosion): lights lit meshes within `range`, falling to
// nothing at its edge.
struct Glow {
    Vec3 position;
    Color color;  // times its intensity
    float range = 10;
};
inline constexpr int kMaxGlows = 4;

struct CameraView {
    Vec3 position;
    Quat rotation;           // looks along rotation * +Z, up is rotation * +Y
    float fieldOfView = 60;  // vertical, degrees
    float nearZ = 0.3f, farZ = 1000;
    bool orthographic = false;  // top-down maps
    float orthoSize = 10;       // half the view height in world units, when orthographic
    Color clearColor{0.53f, 0.75f, 0.95f, 1};
    bool clear = true;  // false: keep the colour (a second camera on the same target), clear depth only
};

struct Lighting {
    Vec3 direction{0.3f, -1, 0.4f};  // the way the light travels
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.45f, 1};
    Color fogColor{0.72f, 0.82f, 0.92f, 1};
    float fogStart = 80, fogEnd = 400;  // distance from the camera
    bool fog = true;
    Glow glows[kMaxGlows];  // the first glowCount light the pass
    int glowCount = 0;
};

// Whole framebuffer pixels, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct FramePass {
    CameraView camera;
    Lighting light;
    std::vector<DrawItem> items;
    std::vector<ShadowBlob> shadows;
    std::vector<Particle> particles;
    int target = -1;  // -1 the screen, else a render target id
    // Part of the target drawn into, as fractions of its size (origin bottom-left).
    float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
    // Of a pass to the screen: where what is drawn after it (the UI) covers it with opaque pixels, so
    // nothing of the pass shows there and it need not be shaded.
    std::vector<PixelRect> hidden;
};

// UI geometry is in canvas units with the origin at the bottom-left of the framebuffer and y up;
// framebuffer pixels = units x canvasScale (drawUi's argument; 1 means the units are pixels).
enum class FillMethod { Horizontal = 0, Radial360 = 1, Vertical = 2 };

struct UiQuad {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    Color color;
    // Empty: a plain rectangle. "rounded", "panel", "bar" (pill), "circle" are shapes; the rest are the
    // icons of builtinSpriteNames(). An unknown name draws a plain rectangle (and warns once).
    std::string sprite;
    float fillAmount = 1;
    int fillMethod = 0;     // FillMethod: 0 from the left, 1 radial from the top clockwise, 2 from the bottom
    float rotationDeg = 0;  // about the centre, counter-clockwise
    // A render target's or a picture's id: shown (the minimap, a photo) in the sprite's shape.
    int textureId = -1;
};

struct UiText {
    float x = 0, y = 0, w = 0, h = 0;  // the rect the text is laid out in
    std::string text;                  // "\n" breaks lines; long lines wrap at the rect's width
    float size = 24;  // font size in canvas units; rasterised at size x canvasScale pixels, so crisp
    Color color;
    int align = 4;  // 0..8 row-major from upper-left to lower-right: 0 upper-left, 4 centre, 8 lower-right
    bool bold = false;
};

using UiItem = std::variant<UiQuad, UiText>;  // drawn in list order, later on top

// What the last frame drew, after culling.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    long triangles = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual MeshId uploadMesh(const MeshData& mesh) = 0;
    virtual MeshId primitive(const std::string& name) = 0;  // cached; -1 for an unknown name
    virtual int createRenderTarget(int width, int height) = 0;
    // A still picture (rgba: width * height * 4, top row first) that UI quads show by the returned id,
    // which shares the render targets' ids.
    virtual int createPicture(const std::vector<uint8_t>& rgba, int width, int height) = 0;

    // A frame: passes into render targets before the passes and UI that show them.
    virtual void beginFrame(int fbWidth, int fbHeight) = 0;
    virtual void drawPass(const FramePass& pass) = 0;
    virtual void drawUi(const std::vector<UiItem>& items, float canvasScale) = 0;
    virtual void endFrame() = 0;  // presents (windowed) or flushes (offscreen)

    // The last finished frame, RGBA, top row first; false before the first endFrame and while a frame is
    // being drawn.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual bool saveScreenshot(const std::string& pngPath, std::string* err) = 0;

    // Milliseconds from beginFrame to the end of endFrame, including a glFinish when measuring.
    virtual double lastGpuMs() const = 0;
    virtual void setMeasureGpu(bool on) = 0;  // wait for the GPU at each frame's end, to time it
    virtual void finish() = 0;                // waits until everything drawn so far is done (profiles)
    virtual RenderStats lastStats() const = 0;
};

// Needs the window's GL context current on this thread. The icon atlas is drawn here, unless it is
// handed over (drawn on another thread while the window was made).
std::unique_ptr<RenderBackend> makeGlesRenderer(Window& window);
std::unique_ptr<RenderBackend> makeGlesRenderer(Window& window, SpriteAtlasImage atlas);
// Draws nothing; meshes and targets get ids, pixels cannot be read. For headless runs.
std::unique_ptr<RenderBackend> makeNullRenderer();

const std::vector<std::string>& builtinSpriteNames();

}  // namespace colossal
