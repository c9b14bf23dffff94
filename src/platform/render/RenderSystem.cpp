/*
 * Turns the listed components into a scene pass, an occasional map pass and a UI list, then hands
 * them to the backend in the order map, scene, UI. Components join and leave the lists as they are
 * enabled and disabled, and render() closes the holes before it collects. collectScene() fills
 * both passes in one walk over the renderers. collectUi() follows and reads which map target is on
 * show, so that index may change only after it. The passes, the UI list, mesh bounds and picture
 * ids are kept between frames.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/Environment.h"
#include "platform/render/GlowLight.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NoticeBanner.h"
#include "platform/render/Png.h"
#include "platform/render/UiCover.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapSystem.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NoticeBoard.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/Window.h"

namespace colossal {
namespace {

using Clock = std::chrono::steady_clock;

// With vsync off a window still waits this long between frames, so it does not spin the CPU.
constexpr double kFrameCapSeconds = 1.0 / 120;
// The minimap's own look: ground showing between the meshes, light from above.
constexpr Color kMapGround{0.16f, 0.2f, 0.18f, 1};

struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// The world placement of a transform (cached by the transform itself).
World worldOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

float maxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Null when no engine is current or it has no render system; registration then does nothing, and
// sceneOpened() picks up components that were enabled too early.
RenderSystem* systemOf() {
    Engine* e = Engine::current();
    return e ? e->system<RenderSystem>() : nullptr;
}

}  // namespace

// ---- the components' registrations

void MeshRenderer::setMesh(const std::string& name) {
    if (name == mesh) return;
    mesh = name;
    // Only a flag is set here; collectScene() does the lookup when it next reaches this renderer,
    // so several changes within a frame cost one lookup.
    meshChanged_ = true;
}
template <class Self>
void RenderListed<Self>::onEnable() {
    if (auto* s = systemOf()) s->add(static_cast<Self&>(*this));
}
template <class Self>
void RenderListed<Self>::onDisable() {
    if (auto* s = systemOf()) s->remove(static_cast<Self&>(*this));
}
// The template's methods are defined in this file alone, so every kind of listed component needs
// an instantiation here; without one, its onEnable and onDisable fail to link.
template class RenderListed<MeshRenderer>;
template class RenderListed<Camera>;
template class RenderListed<Light>;
template class RenderListed<Environment>;
template class RenderListed<BlobShadow>;
template class RenderListed<GlowLight>;

// ---- lists

template <class T>
int& RenderSystem::slotOf(T& c) {
    // RenderListed befriends this class, which is what lets the lists reach the private slot index
    // through this function.
    return c.renderSlot_;
}

RenderSystem::RenderSystem(RenderBackend& backend, Window* window) : backend_(&backend), window_(window) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::add(MeshRenderer& r) {
    if (renderers_.add(r)) resolve(r);
}
void RenderSystem::remove(MeshRenderer& r) { renderers_.remove(r); }
void RenderSystem::add(Camera& c) { cameras_.add(c); }
void RenderSystem::remove(Camera& c) { cameras_.remove(c); }
void RenderSystem::add(Light& l) { lights_.add(l); }
void RenderSystem::remove(Light& l) { lights_.remove(l); }
void RenderSystem::add(Environment& e) {
    environments_.compact();  // nothing walks the lists outside render()
    environments_.add(e);
    // The newest entry sits at the back of the list and collectScene() takes the back one, so the
    // Environment just enabled is the winner named here.
    if (environments_.size() > 1)
        Log::warnOnce("Environment:" + e.path(), "more than one Environment is on; " + e.path() + " wins");
}
void RenderSystem::remove(Environment& e) { environments_.remove(e); }
void RenderSystem::add(BlobShadow& s) { shadows_.add(s); }
void RenderSystem::remove(BlobShadow& s) { shadows_.remove(s); }
void RenderSystem::add(GlowLight& g) { glows_.add(g); }
void RenderSystem::remove(GlowLight& g) { glows_.remove(g); }

void RenderSystem::sceneOpened(Scene& scene) {
    // Components enabled before this system existed (it may be added to an open scene).
    std::vector<Component*> found;
    scene.root().getComponentsInChildren(found);
    for (Component* c : found) {
        // Disabled components are left out; their own onEnable adds them later.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(c))
            add(*r);
        else if (auto* cam = dynamic_cast<Camera*>(c))
            add(*cam);
        else if (auto* l = dynamic_cast<Light*>(c))
            add(*l);
        else if (auto* e = dynamic_cast<Environment*>(c))
            add(*e);
        else if (auto* b = dynamic_cast<BlobShadow*>(c))
            add(*b);
        else if (auto* g = dynamic_cast<GlowLight*>(c))
            add(*g);
    }
}

void RenderSystem::sceneClosing(Scene&) {
    renderers_.clear();
    cameras_.clear();
    lights_.clear();
    environments_.clear();
    shadows_.clear();
    glows_.clear();
    // Forgetting the map makes the next scene's first map count as new. Clearing the pointer also
    // matters because a later controller could be allocated at the same address and pass for the
    // old one.
    mapDrawn_ = false;
    lastMap_ = nullptr;
}

Camera* RenderSystem::activeCamera() const {
    Camera* best = nullptr;
    // This can be called between frames, when the list may still have holes, hence the null test.
    // With equal depths the >= lets the later list entry win: depths 0, 5, 5 give the third
    // camera.
    for (Camera* c : cameras_)
        if (c && (!best || c->depth >= best->depth)) best = c;
    return best;
}

void RenderSystem::setQuality(int level) {
    quality_ = level;
    shadowsOn_ = level >= 1;
    // The factor scales the camera's far plane and both fog distances together, so a shorter view
    // still ends in fog. At level 0, fog from 50 to 100 becomes 30 to 60.
    drawDistance_ = level <= 0 ? 0.6f : level == 1 ? 0.8f : 1.0f;
    mapEvery_ = level <= 0 ? 6 : 3;
}

void RenderSystem::setFramebufferSize(int width, int height) {
    // At least one pixel a side, since collectScene() divides width by height for the aspect
    // ratio.
    fbSize_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

Vec2 RenderSystem::framebufferSize() const {
    if (window_)
        return {static_cast<float>(std::max(window_->width(), 1)),
                static_cast<float>(std::max(window_->height(), 1))};
    return fbSize_;
}

// ---- meshes

void RenderSystem::resolve(MeshRenderer& r) {
    // Set first, so that a detached backend or an unknown mesh name leaves the renderer undrawn
    // instead of showing its previous mesh.
    r.meshId_ = -1;
    if (!backend_) return;  // detached: nothing is drawn any more
    // Cleared before the lookup, so a name that fails is not looked up again each frame; it stays
    // undrawn until setMesh() is given another name.
    r.meshChanged_ = false;
    const MeshId id = backend_->primitive(r.mesh);
    if (id < 0) {
        Log::warnOnce("MeshRenderer.mesh:" + r.path(),
                      r.path() + ": MeshRenderer.mesh \"" + r.mesh + "\" is not a mesh; not drawn");
        return;
    }
    // Measured now because the loop in collectScene() indexes meshBounds_ by id without checking
    // that the entry exists.
    boundsOf(id, r.mesh);
    r.meshId_ = id;
}

const MeshBounds& RenderSystem::boundsOf(MeshId id, const std::string& name) {
    // A radius of -1 marks an entry not measured yet. With two entries, id 5 grows the table to
    // six and leaves 2 to 5 unmeasured. Growing may move the table, so a returned reference holds
    // only until the next new id.
    if (id >= static_cast<int>(meshBounds_.size())) meshBounds_.resize(id + 1, {{}, -1});
    MeshBounds& b = meshBounds_[id];
    if (b.radius >= 0) return b;
    // The renderer's meshes are the primitives; their bounds come from the same data it uploads.
    b = measureMesh(makePrimitive(name));
    return b;
}

// ---- the frame

void RenderSystem::setProfiling(bool on) {
    profiling_ = on;
    profile_ = {};
    // Drains work already queued, so that it is not charged to the first profiled step.
    if (backend_) backend_->finish();
}

void RenderSystem::render() {
    if (!backend_) return;
    const Clock::time_point start = Clock::now();
    Clock::time_point mark = start;
    // Profiling: the milliseconds since the last mark, once the backend has finished them.
    auto lap = [&](double& into) {
        if (!profiling_) return;
        // Without waiting, the time would cover only handing the work over, not carrying it out.
        backend_->finish();
        Clock::time_point now = Clock::now();
        into += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };
    // The lists have no holes while a frame is collected (and nothing leaves them meanwhile).
    renderers_.compact();
    cameras_.compact();
    lights_.compact();
    environments_.compact();
    shadows_.compact();
    glows_.compact();
    const Vec2 fb = framebufferSize();
    ++frame_;
    Engine* engine = Engine::current();
    MinimapController* map = nullptr;
    if (auto* ms = engine ? engine->system<MinimapSystem>() : nullptr)
        if (MinimapController* c = ms->controller(); c && c->hasTarget()) map = c;
    // Both targets are created together when the first map appears, so a run without a map
    // allocates neither.
    if (map && mapTargets_[0] < 0)
        for (int& target : mapTargets_) target = backend_->createRenderTarget(kMapSize, kMapSize);
    const bool newMap = !mapDrawn_ || map != lastMap_;
    const bool mapDue = map && (newMap || frame_ % mapEvery_ == 0);
    // A new map is drawn into the target already on show, so this frame's UI has it at once. A
    // refresh goes into the other: with target 0 shown, the pass fills 1 while the UI still shows
    // 0. At mapEvery_ 3, frames 3, 6 and 9 refresh.
    const int mapInto = newMap ? mapShown_ : 1 - mapShown_;

    backend_->beginFrame(static_cast<int>(fb.x), static_cast<int>(fb.y));
    collectScene(fb, mapDue, map);
    if (drawUi_) collectUi(fb, mapDrawn_ || mapDue ? map : nullptr);
    if (drawUi_)
        opaqueCover(ui_.items(), 1, pass_.hidden);
    else
        pass_.hidden.clear();
    lap(profile_.collect);
    if (mapDue) {
        mapPass_.target = mapTargets_[mapInto];
        backend_->drawPass(mapPass_);
        // The UI list was built with the old index, so switching here affects the next collectUi()
        // and not the list drawn below.
        mapShown_ = mapInto;  // from the next frame on
        mapDrawn_ = true;
        lastMap_ = map;
        ++mapPasses_;
    }
    lap(profile_.map);
    backend_->drawPass(pass_);
    lap(profile_.scene);
    if (drawUi_) backend_->drawUi(ui_.items(), 1);
    lap(profile_.ui);
    backend_->endFrame();
    lap(profile_.present);
    if (profiling_) ++profile_.frames;
    // Taken before the frame cap sleeps, so the waiting is not counted as render time.
    lastMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    capFrameRate();
}

// Keeps at most kMaxGlows glows, ranked by how far the edge of their reach is from the eye. Works
// on pass_.light, so it must run after collectScene() has assigned the lighting there, which would
// otherwise wipe the result.
void RenderSystem::collectGlows(Vec3 eye) {
    // The nearest few to the camera; the list holds only the glows that are on, a handful at most.
    Lighting& l = pass_.light;
    l.glowCount = 0;
    float far[kMaxGlows] = {};
    for (const GlowLight* g : glows_) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values.
        if (!(g->intensity > 0) || !(g->range > 0)) continue;
        const float k = g->intensity;
        Glow glow{g->transform().position(), {g->color.r * k, g->color.g * k, g->color.b * k, 1}, g->range};
        // Negative when the eye is inside the glow's range. A glow 10 away with range 4 scores 6
        // and ranks ahead of one 8 away with range 1, which scores 7.
        float d = distance(glow.position, eye) - glow.range;
        int at = l.glowCount;
        if (at == kMaxGlows) {
            // All places are taken: the farthest kept glow gives way, but only to a nearer one.
            // The array is therefore not sorted by distance.
            at = static_cast<int>(std::max_element(far, far + kMaxGlows) - far);
            if (far[at] <= d) continue;
        } else {
            ++l.glowCount;
        }
        l.glows[at] = glow;
        far[at] = d;
    }
}

void RenderSystem::collectScene(Vec2 fb, bool mapDue, MinimapController* map) {
    FramePass& p = pass_;
    p.items.clear();
    p.shadows.clear();
    p.particles.clear();

    const Environment* env = environments_.size() ? environments_.items().back() : nullptr;
    const Light* light = lights_.size() ? lights_.items().back() : nullptr;
    Lighting lighting;
    if (light) {
        lighting.direction = light->transform().forward();
        lighting.color = light->color;
        lighting.intensity = light->intensity;
    }
    lighting.fog = false;
    if (env) {
        lighting.ambient = env->ambient;
        lighting.fog = env->fog;
        lighting.fogColor = env->fogColor;
        lighting.fogStart = env->fogStart * drawDistance_;
        // Keeps the end slightly beyond the start, so the fog band has a width above zero even if
        // the two settings are equal or reversed.
        lighting.fogEnd = std::max(env->fogEnd * drawDistance_, lighting.fogStart + 1e-3f);
    }
    p.light = lighting;

    const Camera* cam = activeCamera();
    Frustum frustum{};
    bool fogHides = false;
    if (cam) {
        World w = worldOf(cam->transform());
        CameraView& v = p.camera;
        v.position = w.position + w.rotation * cam->viewOffset;
        // Multiplying the roll on the right applies it in the camera's own space, so it turns the
        // picture around the viewing direction whatever way the camera faces.
        v.rotation =
            cam->viewRoll != 0 ? w.rotation * Quat::axisAngle(Vec3::forward(), cam->viewRoll) : w.rotation;
        v.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        v.nearZ = std::max(cam->near, 1e-3f);
        v.farZ = std::max(cam->far * drawDistance_, v.nearZ + 1e-3f);
        v.clearColor = env ? env->skyColor : cam->clearColor;
        v.orthographic = false;
        v.clear = true;
        // Built with unit scale, because inverseRigid() undoes only rotation and translation; a
        // scale on the camera's transform does not affect the view.
        Mat4 view = Mat4::trs(v.position, v.rotation, Vec3::one()).inverseRigid();
        Mat4 proj = Mat4::perspective(v.fieldOfView, fb.x / fb.y, v.nearZ, v.farZ);
        frustum = Frustum::of(proj * view);
        fogHides = fogHidesFar(lighting, v);
    } else {
        // Nothing to look through: the backdrop alone, under the UI.
        p.camera = CameraView{};
        p.camera.clearColor = env ? env->skyColor : Color{0, 0, 0, 1};
    }
    const Vec3 eye = p.camera.position;
    const float fogEnd = lighting.fogEnd;
    collectGlows(eye);

    Vec3 mapCentre;
    float mapReach = 0;
    if (mapDue) {
        // Touched only when the map is due, so lastMapPass() keeps the previous map's items in the
        // frames between.
        mapPass_.items.clear();
        mapPass_.camera = map->mapCamera();
        mapPass_.camera.clearColor = kMapGround;
        mapPass_.light.direction = {0.25f, -1, 0.35f};
        mapPass_.light.ambient = {0.55f, 0.55f, 0.58f, 1};
        mapPass_.light.fog = false;
        mapCentre = map->center();
        mapReach = std::max(map->worldRadius, 0.0f) * 1.4143f;  // the square's corners, at any turn
    }

    for (MeshRenderer* each : renderers_) {
        MeshRenderer& r = *each;
        if (r.meshChanged_) resolve(r);
        if (r.meshId_ < 0 || r.color.a <= 0) continue;
        const MeshBounds& bounds = meshBounds_[r.meshId_];
        World w = worldOf(r.transform());
        Vec3 c = w.position + w.rotation * (w.scale * bounds.centre);
        // The largest axis scale keeps the sphere around the mesh under uneven scaling: radius 0.5
        // with scale (1, 3, 1) gives 1.5. This may keep something out of view, but does not cull
        // something visible.
        float radius = bounds.radius * maxAbs(w.scale);
        // Fog hides a mesh only when even the nearest point of its sphere lies beyond the fog's
        // end: with the end at 60, a sphere at 62 with radius 3 is still drawn.
        bool seen = cam && frustum.sees(c, radius) && !(fogHides && distance(c, eye) - radius > fogEnd);
        bool onMap = false;
        if (mapDue) {
            // Tested on the ground plane, so height does not matter, and with squared lengths,
            // which saves the square root. With mapReach 28 and radius 2, a centre up to 30 away
            // is included.
            float dx = c.x - mapCentre.x, dz = c.z - mapCentre.z, reach = mapReach + radius;
            onMap = dx * dx + dz * dz <= reach * reach;
        }
        if (!seen && !onMap) continue;
        DrawItem item{r.meshId_, Mat4::trs(w.position, w.rotation, w.scale), r.color, r.unlit()};
        if (seen) p.items.push_back(item);
        if (onMap) mapPass_.items.push_back(item);
    }
    // Comes after the renderer loop because the map has its own camera and needs its items even
    // when the scene has none.
    if (!cam) return;

    if (shadowsOn_)
        for (const BlobShadow* s : shadows_) {
            World w = worldOf(s->transform());
            // The shadow lies flat at the ground height, so only the horizontal scales count, and
            // the larger one sets the circle.
            float radius = s->radius * std::max(std::fabs(w.scale.x), std::fabs(w.scale.z));
            Vec3 at{w.position.x, s->ground, w.position.z};
            if (radius > 0 && frustum.sees(at, radius)) p.shadows.push_back({at, radius});
        }
    if (auto* ps = Engine::current() ? Engine::current()->system<ParticleSystem>() : nullptr)
        ps->collect(p.particles);
}

int RenderSystem::pictureTexture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    int id = -1;
    const Engine* engine = Engine::current();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string err;
    if (readPicture((engine ? engine->dataDir() + "/" : std::string()) + file, rgba, w, h, &err))
        id = backend_->createPicture(rgba, w, h);
    else
        Log::warn("picture \"" + file + "\": " + err);
    // Failures are stored as well, so a bad file is neither read nor warned about again each
    // frame. The table outlives scene changes.
    pictures_.emplace(file, id);
    return id;
}

void RenderSystem::collectUi(Vec2 fb, MinimapController* map) {
    ui_.begin();
    Engine* engine = Engine::current();
    if (Scene* scene = engine ? engine->scene() : nullptr) {
        const Object* mapObject = map ? &map->object() : nullptr;
        if (map) map->markers(markers_);
        UiLayout::visit(*scene, fb, [&](const UiNode& n) {
            if (n.object == mapObject) {
                // The opaque map covers the element's own picture, which is not drawn under it.
                ui_.addMinimap(n.rect, minimapTarget(), markers_, n.image ? n.image->sprite : std::string());
                if (n.text) {
                    // The map has taken the place of the image, so the text goes in as a second
                    // node without one and lands on top of the map.
                    UiNode label = n;
                    label.image = nullptr;
                    ui_.addNode(label);
                }
                return;
            }
            ui_.addNode(n, n.image && !n.image->picture.empty() ? pictureTexture(n.image->picture) : -1);
        });
    }
    // Order in the list is the drawing order: canvases, then the notice, then the overlay.
    // finish() has to come after all of them.
    if (NoticeBoard* board = engine ? engine->system<NoticeBoard>() : nullptr) {
        const double now = engine->time().realtime;
        addNoticeBanner(ui_, fb, board->text(), board->opacity(now));
    }
    if (overlay) overlay(ui_, fb);
    ui_.finish();
}

void RenderSystem::capFrameRate() {
    if (!window_ || window_->offscreen() || window_->vsync()) {
        lastPresent_ = Clock::now();
        return;
    }
    // A frame done 3 ms after the last present sleeps about 5.3 ms of the 8.3 ms allowed; a slower
    // one does not sleep. The next interval counts from the actual wake-up, so lost time is not
    // made up by a burst of short frames.
    const auto due = lastPresent_ + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(kFrameCapSeconds));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    lastPresent_ = Clock::now();
}

}  // namespace colossal
