#pragma once
// Draws the open scene once a frame through a RenderBackend: the enabled camera with the highest depth,
// the MeshRenderers it can see, the directional Light and the scene's Environment, blob shadows,
// particles, the minimap into its own target, and the UI of every canvas with overlays on top.
//
// The components keep the lists here up to date from their onEnable and onDisable, so a frame costs
// what there is to draw and never walks the scene. Meshes are looked up once, when a renderer joins
// (or after MeshRenderer::setMesh). Only windowed and offscreen runs have one (see RenderHooks.cpp).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/UiDrawList.h"

namespace colossal {

class BlobShadow;
class Camera;
class Environment;
class GlowLight;
class Light;
class MeshRenderer;
class MinimapController;
class Window;

class RenderSystem : public System {
public:
    // Draws into the window (its size; a frame cap when its vsync is off). Without a window the frame
    // is framebufferSize() big. The backend must outlive the drawing (see detach).
    explicit RenderSystem(RenderBackend& backend, Window* window = nullptr);
    ~RenderSystem() override;

    void render() override;
    void sceneOpened(Scene& scene) override;
    void sceneClosing(Scene& scene) override;

    // The components' registrations.
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(Environment& e);
    void remove(Environment& e);
    void add(BlobShadow& s);
    void remove(BlobShadow& s);
    void add(GlowLight& g);
    void remove(GlowLight& g);

    // The camera drawn now: the highest depth of the enabled ones; null when there is none.
    Camera* activeCamera() const;

    // Quality presets by number: 0 low (no blob shadows, shorter view, the map every 6th frame),
    // 1 medium (shorter view), 2 and above everything.
    void setQuality(int level);
    int quality() const { return quality_; }

    // Drawn over everything else, after the canvases (the console overlay). Framebuffer pixels.
    std::function<void(UiDrawList& out, Vec2 framebuffer)> overlay;

    // Without a window.
    void setFramebufferSize(int width, int height);
    Vec2 framebufferSize() const;

    // Milliseconds the last render() took, from collecting the scene to the end of the frame.
    double lastRenderMs() const { return lastMs_; }

    // Benchmarks: frames without the canvases (the baseline of what the UI costs), and a profile that
    // waits for the backend after each pass to time it whole (which stops drawing overlapping the next
    // frame, so it is kept apart from the frame rate).
    void setDrawUi(bool on) { drawUi_ = on; }
    void setProfiling(bool on);
    struct Profile {
        long frames = 0;
        double collect = 0, map = 0, scene = 0, ui = 0, present = 0;  // milliseconds summed over frames
    };
    const Profile& profile() const { return profile_; }
    // The backend is about to go: draw nothing more.
    void detach() { backend_ = nullptr; }
    RenderBackend* backend() const { return backend_; }

    // What the last frame drew (tests, benchmarks).
    const FramePass& lastPass() const { return pass_; }
    const FramePass& lastMapPass() const { return mapPass_; }
    const std::vector<UiItem>& lastUi() const { return ui_.items(); }
    int minimapTarget() const { return mapTargets_[mapShown_]; }  // the one the UI shows
    long mapPasses() const { return mapPasses_; }                 // frames that drew the map so far
    static constexpr int kMapSize = 256;                          // the minimap target's pixels a side

private:
    template <class T>
    static int& slotOf(T& c);

    void resolve(MeshRenderer& r);
    const MeshBounds& boundsOf(MeshId id, const std::string& name);
    void collectScene(Vec2 fb, bool mapDue, MinimapController* map);
    void collectGlows(Vec3 eye);
    void collectUi(Vec2 fb, MinimapController* map);
    // The backend's id of a picture file, read once (-1 when it cannot be read, warned once).
    int pictureTexture(const std::string& file);
    void capFrameRate();

    RenderBackend* backend_;
    Window* window_;
    Vec2 fbSize_{1280, 720};

    // In enable order ("the one enabled last" counts for lights and environments), with holes where
    // one left since the last frame.
    SlotList<MeshRenderer> renderers_{slotOf<MeshRenderer>};
    SlotList<Camera> cameras_{slotOf<Camera>};
    SlotList<Light> lights_{slotOf<Light>};
    SlotList<Environment> environments_{slotOf<Environment>};
    SlotList<BlobShadow> shadows_{slotOf<BlobShadow>};
    SlotList<GlowLight> glows_{slotOf<GlowLight>};
    std::vector<MeshBounds> meshBounds_;  // by mesh id, filled as meshes are first seen

    int quality_ = 2;
    float drawDistance_ = 1;
    bool shadowsOn_ = true;
    int mapEvery_ = 3;
    long frame_ = 0;
    // The map is drawn into one target while the UI shows the other, drawn the time before: a picture
    // drawn in the same frame would have to be finished by the rasteriser before the UI could show it,
    // which stalled every frame that drew the map. A new map shows at once.
    int mapTargets_[2] = {-1, -1};
    int mapShown_ = 0;
    bool mapDrawn_ = false;
    long mapPasses_ = 0;
    const MinimapController* lastMap_ = nullptr;

    // Kept between frames to reuse their memory.
    FramePass pass_, mapPass_;
    UiDrawList ui_;
    std::vector<MarkerView> markers_;
    std::unordered_map<std::string, int> pictures_;  // picture file → backend id

    double lastMs_ = 0;
    std::chrono::steady_clock::time_point lastPresent_{};
    bool drawUi_ = true, profiling_ = false;
    Profile profile_;
};

}  // namespace colossal
