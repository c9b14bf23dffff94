// The renderer facility: what RenderSystem collects from a scene (with the null backend, no GL needed),
// pixels of fixture scenes drawn offscreen through it, window input reaching what is drawn, the console
// overlay, and screenshots of the demo scene taken by the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "../../ScratchDir.h"
#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/ConsoleOverlay.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/minimap/MinimapSystem.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/NoticeBoard.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AppHooks.h"
#include "platform/window/PlatformEvent.h"
#include "platform/window/Window.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace colossal {
namespace {

namespace fs = std::filesystem;

// Follows a scene from its components to the finished picture. The Collect fixtures step an engine
// over a backend that draws nothing and read the pass, the map pass and the UI list that
// RenderSystem gathered. Pixels steps a similar engine over an offscreen window and reads the
// drawn pixels back, and the last test runs the program itself and examines the image it saved.
// What is read was gathered during an engine frame, so a change to the scene needs another frame
// before it shows, and a returned pass is used before the next frame is asked for.
const std::string kData = std::string(COLOSSAL_FIXTURES_DIR) + "/render/data";

// Sets a field by its registered name, without going through the component's own setter. A failed
// ASSERT leaves only this helper: the test is marked as failed but its body goes on.
void setField(Component& c, const std::string& field, const Json& value) {
    const FieldInfo* f = c.type().findField(field);
    ASSERT_NE(f, nullptr) << field;
    f->set(c, value, nullptr);
}

// ============================================================ what the system collects (no GL)

class Collect : public ::testing::Test {
protected:
    Collect() : backend_(makeNullRenderer()) {
        engine_.rendering = true;
        engine_.addSystem(std::make_unique<MinimapSystem>());
        engine_.addSystem(std::make_unique<ParticleSystem>());
        engine_.addSystem(std::make_unique<RenderSystem>(*backend_));
        rs_ = engine_.system<RenderSystem>();
        auto scene = std::make_unique<Scene>("T");
        // The plain pointers are taken before the scene moves into the engine. They stay good
        // because only ownership moves, not the scene object.
        scene_ = scene.get();
        cameraObj_ = scene->createObject("Camera");
        camera_ = cameraObj_->addComponent<Camera>();
        engine_.openScene(std::move(scene));
    }
    // The position is relative to the parent, or to the world when there is none. The renderer is
    // returned so that a test can change or disable it.
    MeshRenderer* mesh(const std::string& name, Vec3 pos, const std::string& kind = "box",
                       Object* parent = nullptr) {
        Object* o = scene_->createObject(name, parent);
        o->transform().setLocalPosition(pos);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(kind);
        return r;
    }
    // Runs one step of a sixtieth of a second and returns the system's own pass by reference.
    // Calling it twice in an expression runs two steps.
    const FramePass& frame() {
        engine_.frame(1.0 / 60);
        return rs_->lastPass();
    }
    // This also advances the engine by a frame, so it is not a plain getter.
    size_t drawn() { return frame().items.size(); }

    // Declared before the engine and therefore destroyed after it: the RenderSystem inside the
    // engine was given a reference to this backend.
    std::unique_ptr<RenderBackend> backend_;
    Engine engine_;
    RenderSystem* rs_ = nullptr;
    Scene* scene_ = nullptr;
    Object* cameraObj_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(Collect, RenderersJoinAndLeaveWithTheirActiveState) {
    // The camera stands at the origin and looks along +Z, so boxes near z 10 are in view and the
    // counts change only through enabling and disabling.
    MeshRenderer* a = mesh("A", {0, 0, 10});
    MeshRenderer* b = mesh("B", {1, 0, 10});
    Object* group = scene_->createObject("Group");
    mesh("C", {0, 1, 10}, "box", group);
    EXPECT_EQ(drawn(), 3u);
    a->setEnabled(false);
    EXPECT_EQ(drawn(), 2u);
    group->setActive(false);  // hiding a parent takes its children's renderers off
    EXPECT_EQ(drawn(), 1u);
    a->setEnabled(true);
    group->setActive(true);
    EXPECT_EQ(drawn(), 3u);
    Component::destroy(&b->object());
    frame();  // the destroy happens at the end of this frame
    EXPECT_EQ(drawn(), 2u);
}

TEST(CollectLate, ASystemAddedToAnOpenSceneFindsWhatWasEnabledBeforeIt) {
    auto backend = makeNullRenderer();
    Engine engine;
    engine.rendering = true;
    auto scene = std::make_unique<Scene>("Late");
    scene->createObject("Cam")->addComponent<Camera>();
    scene->createObject("M")->addComponent<MeshRenderer>()->object().transform().setPosition({0, 0, 5});
    Object* hidden = scene->createObject("Hidden");
    // Inactive before the renderer is added, so the late system must leave it out at first and
    // still pick it up once it is activated: one item, then two.
    hidden->setActive(false);
    hidden->addComponent<MeshRenderer>()->object().transform().setPosition({0, 0, 6});
    engine.openScene(std::move(scene));
    // Added after the scene is open, so the system was not there when the camera and the renderers
    // were enabled and has to search the scene for them.
    engine.addSystem(std::make_unique<RenderSystem>(*backend));
    engine.frame(1.0 / 60);
    RenderSystem& rs = *engine.system<RenderSystem>();
    EXPECT_NE(rs.activeCamera(), nullptr);
    EXPECT_EQ(rs.lastPass().items.size(), 1u);
    hidden->setActive(true);
    engine.frame(1.0 / 60);
    EXPECT_EQ(rs.lastPass().items.size(), 2u);
}

TEST_F(Collect, ItemsCarryTheWorldMatrixAndTheResolvedMesh) {
    Object* parent = scene_->createObject("Parent");
    parent->transform().setLocalPosition({3, 1, 20});
    // Rotation and scale on both parent and child make the order of the matrix products matter.
    // With plain offsets a wrong order could go unnoticed.
    parent->transform().setLocalEulerAngles({0, 40, 0});
    parent->transform().setLocalScale({2, 2, 2});
    MeshRenderer* child = mesh("Child", {1, 0.5f, -2}, "sphere", parent);
    child->transform().setLocalEulerAngles({10, 0, 30});
    child->transform().setLocalScale({1, 0.5f, 1.5f});
    child->color = {0.1f, 0.2f, 0.3f, 1};
    const FramePass& p = frame();
    ASSERT_EQ(p.items.size(), 1u);
    const DrawItem& it = p.items[0];
    EXPECT_EQ(it.mesh, backend_->primitive("sphere"));
    EXPECT_EQ(it.color, child->color);
    // The origin tests the translation. The two other points also test rotation and uneven scale,
    // which the origin alone cannot show.
    for (Vec3 local : {Vec3{0, 0, 0}, Vec3{0.5f, 0, 0}, Vec3{0, 0.5f, -0.3f}}) {
        Vec3 want = child->transform().transformPoint(local), got = it.model.transformPoint(local);
        EXPECT_NEAR(distance(got, want), 0, 1e-4f) << local.x << "," << local.y << "," << local.z;
    }
}

TEST_F(Collect, ChangingTheMeshLooksItUpAgainAndAnUnknownOneIsNotDrawn) {
    MeshRenderer* r = mesh("A", {0, 0, 10});
    EXPECT_EQ(frame().items.at(0).mesh, backend_->primitive("box"));
    // The mesh handle found for "box" in the frame before must not be kept: a name written through
    // the field has to cause a new lookup, just as setMesh does.
    setField(*r, "mesh", "cone");  // as data and the console set it
    EXPECT_EQ(frame().items.at(0).mesh, backend_->primitive("cone"));
    EXPECT_EQ(r->type().findField("mesh")->get(*r), "cone");
    r->setMesh("teapot");
    EXPECT_EQ(drawn(), 0u);
    // A name that could not be found does not put the renderer out of use: the next known name
    // draws again.
    r->setMesh("capsule");
    EXPECT_EQ(frame().items.at(0).mesh, backend_->primitive("capsule"));
}

TEST_F(Collect, CullsWhatTheCameraCannotSee) {
    // With the far plane at 100, a unit box at z 130 lies wholly beyond it. The one at 101 scaled
    // by 4 starts at z 99 and must be kept, although its centre is past the plane.
    camera_->far = 100;
    struct Case {
        const char* name;
        Vec3 pos;
        Vec3 scale;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far left", {-60, 0, 10}, {1, 1, 1}, false},
        {"big, its centre off to the left", {-30, 0, 10}, {40, 1, 1}, true},
        {"past the far plane", {0, 0, 130}, {1, 1, 1}, false},
        {"straddling the far plane", {0, 0, 101}, {4, 4, 4}, true},
        {"above", {0, 40, 10}, {1, 1, 1}, false},
    };
    std::set<std::string> want;
    for (const Case& c : cases) {
        MeshRenderer* r = mesh(c.name, c.pos);
        r->transform().setLocalScale(c.scale);
        // The expected set grows from the table itself, so a new row needs no other change here.
        if (c.seen) want.insert(c.name);
    }
    std::set<std::string> got;
    std::vector<MeshRenderer*> all;
    scene_->root().getComponentsInChildren(all);
    const FramePass& p = frame();
    // Draw items carry no object name, so they are matched to renderers by where the model matrix
    // puts its origin. This works because no two cases share a position.
    for (const DrawItem& it : p.items)
        for (MeshRenderer* r : all)
            if (distance(it.model.transformPoint({}), r->transform().position()) < 1e-4f)
                got.insert(r->object().name);
    EXPECT_EQ(got, want);

    // Fog of the sky's colour hides what lies beyond its end; fog of another colour does not.
    auto* env = scene_->createObject("Env")->addComponent<Environment>();
    env->fogStart = 5;
    env->fogEnd = 50;
    env->fogColor = env->skyColor;
    // From z 10 to 70: past the fog's end at 50 but still before the far plane. The straddling box
    // starts at 99, so of the three boxes seen before, only the big one at z 10 stays.
    scene_->find("/ahead")->transform().setPosition({0, 0, 70});
    EXPECT_EQ(frame().items.size(), want.size() - 2);  // "ahead" and "straddling" are in the fog now
    // Red fog against a sky of another colour would show a distant box as a red shape, so it may
    // not be dropped.
    env->fogColor = {1, 0, 0, 1};
    EXPECT_EQ(frame().items.size(), want.size());
}

TEST_F(Collect, TheEnabledCameraWithTheHighestDepthIsDrawn) {
    Object* second = scene_->createObject("Second");
    second->transform().setPosition({5, 6, 7});
    auto* cam2 = second->addComponent<Camera>();
    cam2->depth = -1;
    cam2->fieldOfView = 40;
    camera_->depth = 2;
    // Asked before a frame has run since the cameras were set up: the choice follows their present
    // state, not the last pass.
    EXPECT_EQ(rs_->activeCamera(), camera_);
    EXPECT_EQ(frame().camera.position, Vec3{});
    camera_->setEnabled(false);
    EXPECT_EQ(rs_->activeCamera(), cam2);
    const FramePass& p = frame();
    EXPECT_EQ(p.camera.position, (Vec3{5, 6, 7}));
    EXPECT_EQ(p.camera.fieldOfView, 40);
    camera_->setEnabled(true);
    cam2->depth = 2;  // equal depths: the one enabled last
    EXPECT_EQ(rs_->activeCamera(), camera_);
    // Switching cam2 off and on makes it the latest to be enabled, which turns the tie the other
    // way.
    cam2->setEnabled(false);
    cam2->setEnabled(true);
    EXPECT_EQ(rs_->activeCamera(), cam2);
    camera_->setEnabled(false);
    cam2->setEnabled(false);
    EXPECT_EQ(rs_->activeCamera(), nullptr);
    // Placed where the camera would have seen it, so the empty pass can only come from having no
    // camera.
    mesh("A", {0, 0, 10});
    EXPECT_EQ(drawn(), 0u);  // no camera: nothing but the backdrop
}

TEST_F(Collect, EnvironmentAndLightMakeTheLighting) {
    camera_->clearColor = {0.1f, 0.1f, 0.1f, 1};
    camera_->far = 500;
    // With neither a light nor an environment in the scene, the clear colour is the camera's own
    // and fog is off.
    const FramePass& bare = frame();
    EXPECT_EQ(bare.camera.clearColor, camera_->clearColor);
    EXPECT_FALSE(bare.light.fog);
    Object* sun = scene_->createObject("Sun");
    sun->transform().setLocalEulerAngles({90, 0, 0});  // straight down
    auto* light = sun->addComponent<Light>();
    light->color = {1, 0.5f, 0.5f, 1};
    light->intensity = 0.7f;
    auto* env = scene_->createObject("Env")->addComponent<Environment>();
    env->skyColor = {0.2f, 0.3f, 0.4f, 1};
    env->ambient = {0.3f, 0.3f, 0.3f, 1};
    env->fogColor = {0.5f, 0.6f, 0.7f, 1};
    env->fogStart = 20;
    env->fogEnd = 90;
    const FramePass& p = frame();
    EXPECT_EQ(p.camera.clearColor, env->skyColor);
    // Compared with a tolerance, since the direction comes from a rotation and its small
    // components need not be exactly zero.
    EXPECT_NEAR(distance(p.light.direction, {0, -1, 0}), 0, 1e-5f);
    EXPECT_EQ(p.light.color, light->color);
    EXPECT_EQ(p.light.intensity, 0.7f);
    EXPECT_EQ(p.light.ambient, env->ambient);
    EXPECT_TRUE(p.light.fog);
    EXPECT_EQ(p.light.fogColor, env->fogColor);
    EXPECT_EQ(p.light.fogStart, 20);
    EXPECT_EQ(p.light.fogEnd, 90);
    // The low preset shortens the view, fog and far plane together.
    rs_->setQuality(0);
    const FramePass& low = frame();
    EXPECT_LT(low.light.fogEnd, 90);
    EXPECT_LT(low.camera.farZ, 500);
    // Once the environment is disabled its sky colour no longer counts, and the camera's own clear
    // colour is used again.
    env->setEnabled(false);
    EXPECT_EQ(frame().camera.clearColor, camera_->clearColor);
}

TEST_F(Collect, BlobShadowsLieOnTheGroundUnderTheirObjectAndGrowWithIt) {
    Object* creature = scene_->createObject("Creature");
    creature->transform().setPosition({2, 7, 12});
    // The uneven scale shows which axis counts: 1.5 * 3 = 4.5 is expected, the larger of the two
    // horizontal scales, where the z scale would give 3. The object's height of 7 is ignored, as
    // the shadow lies at the ground value.
    creature->transform().setLocalScale({3, 1, 2});
    auto* blob = creature->addComponent<BlobShadow>();
    blob->radius = 1.5f;
    blob->ground = 0.25f;
    const FramePass& p = frame();
    ASSERT_EQ(p.shadows.size(), 1u);
    EXPECT_EQ(p.shadows[0].position, (Vec3{2, 0.25f, 12}));
    EXPECT_FLOAT_EQ(p.shadows[0].radius, 4.5f);
    creature->transform().setPosition({2, 0, -30});  // behind the camera
    EXPECT_TRUE(frame().shadows.empty());
    creature->transform().setPosition({2, 0, 12});
    rs_->setQuality(0);
    EXPECT_TRUE(frame().shadows.empty());
    // Leaves the low preset first. Otherwise the last check would find no shadow whether or not
    // the component was disabled.
    rs_->setQuality(2);
    blob->setEnabled(false);
    EXPECT_TRUE(frame().shadows.empty());
}

TEST_F(Collect, LiveParticlesAreDrawn) {
    Object* fx = scene_->createObject("Fire");
    // Inactive while the emitter is set up: it plays on enabling, and would otherwise start before
    // burst, rate and lifetime have their values.
    fx->setActive(false);
    fx->transform().setPosition({0, 0, 10});
    auto* e = fx->addComponent<ParticleEmitter>();
    e->burst = 5;
    // With no steady stream and a life of 10 seconds, the five particles of the burst are all
    // there is after two frames.
    e->rate = 0;
    e->lifetime = {10, 10};
    fx->setActive(true);  // plays on enable
    frame();
    EXPECT_EQ(frame().particles.size(), 5u);
    fx->setActive(false);
    EXPECT_TRUE(frame().particles.empty());
}

// A map element on a canvas, centred on a target.
class CollectMap : public Collect {
protected:
    // Adds to the scene that the base fixture has already opened. No target is set on the map
    // here, so a test decides when the first map is drawn.
    CollectMap() {
        Object* canvas = scene_->createObject("Canvas");
        canvas->addComponent<Canvas>();
        mapObj_ = scene_->createObject("Map", canvas);
        Rect* r = mapObj_->addComponent<Rect>();
        r->size = {200, 200};
        auto* img = mapObj_->addComponent<Image>();
        img->color = {0, 0, 1, 1};
        map_ = mapObj_->addComponent<MinimapController>();
        // The map reaches 10 world units from its target to the edge of the element, and the
        // marker positions expected below follow from this.
        map_->worldRadius = 10;
        target_ = scene_->createObject("Target");
        target_->transform().setPosition({100, 0, 100});
        auto* m = target_->addComponent<MinimapMarker>();
        m->color = {1, 0, 0, 1};
        m->shape = MinimapMarker::Shape::Arrow;
    }
    Object* mapObj_ = nullptr;
    Object* target_ = nullptr;
    MinimapController* map_ = nullptr;
};

TEST_F(CollectMap, TheMapIsATopDownPassAroundItsTargetDrawnEveryThirdFrame) {
    frame();
    EXPECT_EQ(rs_->mapPasses(), 0);  // no target: no map
    map_->setTarget(&target_->transform());
    // Near is 5 units off the target on both axes and inside the radius of 10. Far is 40 units off
    // and must be left out.
    MeshRenderer* near = mesh("Near", {105, 0, 95});
    mesh("Far", {140, 0, 100});
    frame();
    EXPECT_EQ(rs_->mapPasses(), 1);  // at once, the first time
    const FramePass& m = rs_->lastMapPass();
    EXPECT_TRUE(m.camera.orthographic);
    EXPECT_EQ(m.target, rs_->minimapTarget());
    EXPECT_NEAR(m.camera.position.x, 100, 1e-4f);
    EXPECT_NEAR(m.camera.position.z, 100, 1e-4f);
    ASSERT_EQ(m.items.size(), 1u);  // the far one is off the map (and the main camera sees neither)
    EXPECT_NEAR(distance(m.items[0].model.transformPoint({}), near->transform().position()), 0, 1e-4f);
    // One pass so far and one in each three of these nine frames makes 1 + 3 = 4.
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_EQ(rs_->mapPasses(), 4);
    rs_->setQuality(0);
    // On the low preset twelve frames add only two passes, one in six, which takes the count from
    // 4 to 6.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(rs_->mapPasses(), 6);
}

TEST_F(CollectMap, TheUiShowsTheMapDrawnTheTimeBeforeWhileTheNextIsDrawn) {
    // A map drawn in the same frame would stall the rasteriser when shown; the first one shows at once.
    auto shownMap = [&] {
        // A texture id of zero or more marks the quad as showing a drawn map. Other quads are
        // passed over, and -1 stands for no map in the list.
        for (const UiItem& item : rs_->lastUi())
            if (const auto* q = std::get_if<UiQuad>(&item); q && q->textureId >= 0) return q->textureId;
        return -1;
    };
    map_->setTarget(&target_->transform());
    frame();
    const int first = rs_->lastMapPass().target;
    EXPECT_EQ(shownMap(), first);  // at once
    // The loops wait for the pass count to change instead of counting frames, so this test does
    // not depend on how often maps are drawn.
    long passes = rs_->mapPasses();
    while (rs_->mapPasses() == passes) frame();
    const int second = rs_->lastMapPass().target;
    EXPECT_NE(second, first);
    EXPECT_EQ(shownMap(), first);  // while the second is drawn
    // One frame after the second map was drawn the UI changes over to it.
    frame();
    EXPECT_EQ(shownMap(), second);
    passes = rs_->mapPasses();
    while (rs_->mapPasses() == passes) frame();
    // The third pass goes back to the first target: two targets take turns, and the one drawn into
    // is not the one on show.
    EXPECT_EQ(rs_->lastMapPass().target, first);  // and back
    EXPECT_EQ(shownMap(), second);
}

TEST_F(CollectMap, TheMapShowsInItsElementWithTheMarkersOnTop) {
    map_->setTarget(&target_->transform());
    Object* east = scene_->createObject("East");
    // East is 5 of 10 units from the centre, half of the half width and so a quarter of the full
    // width. North at 2.5 units comes to a quarter of the half height, an eighth of the full
    // height.
    east->transform().setPosition({105, 0, 100});
    east->addComponent<MinimapMarker>()->color = {0, 1, 0, 1};
    Object* north = scene_->createObject("North");
    north->transform().setPosition({100, 0, 102.5f});
    north->addComponent<MinimapMarker>();
    frame();
    std::vector<UiQuad> quads;
    for (const UiItem& item : rs_->lastUi())
        if (const auto* q = std::get_if<UiQuad>(&item)) quads.push_back(*q);
    // The map instead of the element's image (it would be hidden under it), then three markers.
    ASSERT_EQ(quads.size(), 4u);
    // The expected places come from the layout at the real framebuffer size, so the test holds
    // whatever that size is.
    ScreenRect rect = UiLayout::screenRect(*mapObj_, rs_->framebufferSize());
    EXPECT_EQ(quads[0].textureId, rs_->minimapTarget());
    EXPECT_EQ(quads[0].x, rect.x);
    EXPECT_EQ(quads[0].w, rect.w);
    auto centre = [](const UiQuad& q) { return Vec2{q.x + q.w / 2, q.y + q.h / 2}; };
    // Markers by enable order: the target's arrow in the middle, east half way to the right, north up.
    EXPECT_EQ(quads[1].sprite, "up");
    EXPECT_NEAR((centre(quads[1]) - rect.center()).length(), 0, 1e-3f);
    EXPECT_EQ(quads[2].sprite, "circle");
    EXPECT_NEAR(centre(quads[2]).x, rect.center().x + rect.w / 4, 1e-3f);
    EXPECT_NEAR(centre(quads[2]).y, rect.center().y, 1e-3f);
    EXPECT_NEAR(centre(quads[3]).x, rect.center().x, 1e-3f);
    // Added, not subtracted: y grows upward in the UI list, so north is towards the top.
    EXPECT_NEAR(centre(quads[3]).y, rect.center().y + rect.h / 8, 1e-3f);
}

TEST_F(Collect, ANoticeShowsAtTheTopOverTheScenesUiForAFewSecondsOnly) {
    engine_.addSystem(std::make_unique<NoticeBoard>());
    // Stamped with the engine's present real time, from which the few seconds on show are counted.
    engine_.system<NoticeBoard>()->post("progress cannot be saved: disk full", engine_.time().realtime);
    frame();
    const Vec2 fb = rs_->framebufferSize();
    const UiText* text = nullptr;
    const UiQuad* pill = nullptr;
    // This scene has no canvas, so the one text and the one quad found here must belong to the
    // notice.
    for (const UiItem& item : rs_->lastUi()) {
        if (const auto* t = std::get_if<UiText>(&item)) text = t;
        if (const auto* q = std::get_if<UiQuad>(&item)) pill = q;
    }
    ASSERT_TRUE(text && pill);
    EXPECT_EQ(text->text, "progress cannot be saved: disk full");
    EXPECT_GT(pill->y, fb.y * 0.8f);  // at the top (y up), centred, inside the screen
    EXPECT_NEAR(pill->x + pill->w / 2, fb.x / 2, 1);
    // The width follows the message: its 35 characters need more than ten times the font size.
    EXPECT_GT(pill->w, text->size * 10);
    EXPECT_LE(pill->x + pill->w, fb.x);
    // 60 * 7 frames of a sixtieth of a second make 7 seconds, after which the list must be empty
    // again.
    for (int i = 0; i < 60 * 7; ++i) frame();
    EXPECT_TRUE(rs_->lastUi().empty());
}

// ---- the UI list

TEST(UiDrawListTest, RichTextLinesOfDifferentSizesStackAndOneStyleStaysOneText) {
    // No renderer is needed: the list is built straight from the layout of the open scene.
    Engine engine;
    auto scene = std::make_unique<Scene>("T");
    Object* canvas = scene->createObject("Canvas");
    canvas->addComponent<Canvas>();
    Object* label = scene->createObject("Label", canvas);
    label->addComponent<Rect>()->size = {400, 300};
    Text* text = label->addComponent<Text>();
    engine.openScene(std::move(scene));
    const Vec2 fb{640, 360};  // canvas scale 0.5
    // Rewrites the one label and builds a new list from it. Nothing is stepped, so a changed text
    // shows at once in the result.
    auto listOf = [&](const std::string& s, TextAlign align) {
        text->text = s;
        text->alignment = align;
        UiDrawList list;
        list.begin();
        UiLayout::visit(*engine.scene(), fb, [&](const UiNode& n) { list.addNode(n); });
        std::vector<UiText> out;
        // std::get throws when an item is not a text, so a stray quad in the list would fail the
        // test too.
        for (const UiItem& item : list.finish()) out.push_back(std::get<UiText>(item));
        return out;
    };
    text->fontSize = 40;
    auto one = listOf("<b>RESUME</b>", TextAlign::Center);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, "RESUME");
    EXPECT_TRUE(one[0].bold);
    EXPECT_FLOAT_EQ(one[0].size, 20);  // canvas units times the canvas scale

    auto same =
        listOf("a <color=#ff0000>b</color>\nc", TextAlign::Center);  // mixed within a line: its main style
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].text, "a b\nc");

    auto stacked = listOf("<size=80>BIG</size>\nsmall", TextAlign::UpperLeft);
    ASSERT_EQ(stacked.size(), 2u);
    EXPECT_EQ(stacked[0].text, "BIG");
    // The size in the tag takes the place of the font size and is scaled in the same way: 80 * 0.5
    // = 40, against 40 * 0.5 = 20 for the line without a tag.
    EXPECT_FLOAT_EQ(stacked[0].size, 40);
    EXPECT_EQ(stacked[1].text, "small");
    EXPECT_FLOAT_EQ(stacked[1].size, 20);
    ScreenRect r = UiLayout::screenRect(*label, fb);
    // With y pointing up, y + h is the top edge: the first strip starts at the top of the box and
    // the second where the first ends.
    EXPECT_NEAR(stacked[0].y + stacked[0].h, r.y + r.h, 1e-3f);  // from the top down
    EXPECT_NEAR(stacked[1].y + stacked[1].h, stacked[0].y, 1e-3f);
    EXPECT_EQ(stacked[0].align, 3);  // left, in the middle of its strip
    // Aligned to the bottom, the stack rests on the box's lower edge, so it is the last line that
    // must meet it. Align 5 is the right-hand partner of 3.
    auto low = listOf("<size=80>BIG</size>\nsmall", TextAlign::LowerRight);
    EXPECT_NEAR(low[1].y, r.y, 1e-3f);
    EXPECT_EQ(low[1].align, 5);
}

// ---- the console overlay

PlatformEvent key(const std::string& name, bool down = true) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
    e.name = name;
    return e;
}

// A key press and the text it types are separate events. Tests that imitate real typing of the
// backquote therefore send both.
PlatformEvent typed(const std::string& s) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Text;
    e.name = s;
    return e;
}

TEST(ConsoleOverlayTest, BackquoteOpensItTakesTheKeyboardAndRunsLines) {
    std::vector<std::string> ran;
    ConsoleOverlay o([&](const std::string& line) -> std::optional<std::string> {
        // The answer holds the number of lines run so far, which lets the checks tell which
        // command it belongs to.
        ran.push_back(line);
        return "{\"ok\":true,\"value\":" + std::to_string(ran.size()) + "}";
    });
    EXPECT_FALSE(o.handle(typed("w")));  // closed: the game's
    EXPECT_FALSE(o.handle(key("w")));
    EXPECT_TRUE(o.handle(key("`")));
    EXPECT_TRUE(o.isOpen());
    EXPECT_TRUE(o.handle(typed("`")));  // the backquote's own text is not typed
    // Text can arrive in pieces of any length. The last one is a single character of two bytes in
    // UTF-8, which a bytewise backspace would cut in half.
    for (const char* s : {"fra", "mes 2", "é"}) EXPECT_TRUE(o.handle(typed(s)));
    EXPECT_TRUE(o.handle(key("backspace")));  // one character, both bytes
    EXPECT_EQ(o.input(), "frames 2");
    EXPECT_TRUE(o.handle(key("w")));          // keys are the console's while open
    EXPECT_FALSE(o.handle(key("w", false)));  // releases still reach the game, nothing stays held
    PlatformEvent touch;
    touch.type = PlatformEvent::Type::PointerDown;
    EXPECT_FALSE(o.handle(touch));
    EXPECT_TRUE(o.handle(key("return")));
    ASSERT_EQ(ran, std::vector<std::string>{"frames 2"});
    EXPECT_EQ(o.input(), "");
    ASSERT_GE(o.lines().size(), 2u);
    // The line that was run is echoed with a prompt, and its answer follows as the latest line.
    EXPECT_EQ(o.lines()[o.lines().size() - 2], "> frames 2");
    EXPECT_EQ(o.lines().back(), "{\"ok\":true,\"value\":1}");
    o.handle(typed("scene"));
    // The keypad's enter key runs a line as well. With two lines in the history, stepping back
    // gives the newer one first.
    o.handle(key("keypad enter"));
    o.handle(key("up"));
    EXPECT_EQ(o.input(), "scene");
    o.handle(key("up"));
    EXPECT_EQ(o.input(), "frames 2");
    // Two steps forward go past the newest line and end at an empty input instead of stopping at
    // "scene".
    o.handle(key("down"));
    o.handle(key("down"));
    EXPECT_EQ(o.input(), "");
    EXPECT_TRUE(o.handle(key("escape")));
    EXPECT_FALSE(o.isOpen());
    // Once closed, the return key is left to the game and runs nothing, so the count stays at two.
    EXPECT_FALSE(o.handle(key("return")));
    EXPECT_EQ(ran.size(), 2u);
    o.handle(key("`"));
    o.handle(typed("`"));
    EXPECT_TRUE(o.handle(key("`")));  // the backquote closes it too
    EXPECT_FALSE(o.isOpen());
}

TEST(ConsoleOverlayTest, DrawsAPanelAtTheTopWithTheLastAnswersAndTheInput) {
    ConsoleOverlay o(
        [](const std::string&) { return std::optional<std::string>("{\"ok\":false,\"error\":\"x\"}"); });
    UiDrawList list;
    list.begin();
    o.draw(list, {1280, 720});
    EXPECT_TRUE(list.finish().empty());  // closed
    o.setOpen(true);
    for (int i = 0; i < 20; ++i) o.print("line " + std::to_string(i));
    o.handle(typed("get /A"));
    list.begin();
    o.draw(list, {1280, 720});
    const auto& items = list.finish();
    // One panel, the shown lines and the input line, in this order. The later lines rely on these
    // positions.
    ASSERT_EQ(items.size(), 2u + ConsoleOverlay::kShownLines);
    const auto& panel = std::get<UiQuad>(items[0]);
    // With y pointing up, y + h is the panel's top edge, which must meet the top of the 720 high
    // screen.
    EXPECT_EQ(panel.y + panel.h, 720);
    EXPECT_EQ(panel.w, 1280);
    EXPECT_LT(panel.color.a, 1);  // translucent
    EXPECT_EQ(std::get<UiText>(items[1]).text, "line 12");
    EXPECT_EQ(std::get<UiText>(items[ConsoleOverlay::kShownLines]).text, "line 19");
    // rfind with start 0 only asks whether the text begins this way, so something such as a cursor
    // may follow the input.
    EXPECT_EQ(std::get<UiText>(items.back()).text.rfind("> get /A", 0), 0u);
}

// ============================================================ pixels, offscreen

constexpr int kW = 640, kH = 360;  // canvas scale 0.5

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return r + g + b; }
    // Each channel may differ by up to and including tol. The default of 4 leaves room for
    // rounding in colours that should come out unchanged.
    bool near(int rr, int gg, int bb, int tol = 4) const {
        return std::abs(r - rr) <= tol && std::abs(g - gg) <= tol && std::abs(b - bb) <= tol;
    }
    // Half covered pixels at the rim of a glyph or bar fall below this limit on a darker ground
    // and do not count as white.
    bool white() const { return r > 200 && g > 200 && b > 200; }
};

std::ostream& operator<<(std::ostream& os, Rgb p) {
    return os << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

// Four bytes a pixel, rows from the top down, and the alpha byte is left out on reading. There is
// no range check, so a caller must stay inside w and h.
struct Picture {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Rgb at(int x, int yFromTop) const {
        // In a picture 640 wide, pixel (5, 2) starts at byte (2 * 640 + 5) * 4 = 5140. The cast
        // makes the product run in size_t.
        const uint8_t* p = &px[(static_cast<size_t>(yFromTop) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// The window and its GL backend are shared by the whole suite, while each test gets a new engine.
// An engine must therefore let go of the backend without destroying it.
class Pixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = Window::create(true, kW, kH, &why_);
        // Without a window there is no backend either. SetUp then skips each test and gives the
        // reason kept in why_.
        if (window_) backend_ = makeGlesRenderer(*window_);
    }
    static void TearDownTestSuite() {
        // The backend goes first because it was made on this window and needs it as long as it
        // lives.
        backend_.reset();
        window_.reset();
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs, with rs_ and
        // engine_ null.
        if (!window_) GTEST_SKIP() << "no offscreen GL ES context: " << why_;
        engine_ = std::make_unique<Engine>(kData);
        engine_->rendering = true;
        engine_->addSystem(std::make_unique<UiSystem>());
        engine_->addSystem(std::make_unique<InputSystem>());
        engine_->addSystem(std::make_unique<MinimapSystem>());
        engine_->addSystem(std::make_unique<ParticleSystem>());
        engine_->addSystem(std::make_unique<RenderSystem>(*backend_, window_.get()));
        // The UI must lay out and test pointers at the size of the picture, so that the pixel
        // places in the tests hold for input too.
        engine_->system<UiSystem>()->setScreenSize(kW, kH);
        rs_ = engine_->system<RenderSystem>();
    }
    void TearDown() override {
        // Detached before the engine is destroyed, as the backend lives on for the next test. A
        // test that has already detached sets rs_ to null to skip this.
        if (rs_) rs_->detach();
        engine_.reset();
    }
    void load(const std::string& name) {
        ASSERT_TRUE(engine_->loadScene(name));
        // Loading only asks for the switch. Applying it here lets a test find and change objects
        // before the first frame.
        engine_->applyPendingSwitch();
    }
    Picture frame() {
        engine_->frame(1.0 / 60);
        Picture p;
        EXPECT_TRUE(backend_->readPixels(p.px, p.w, p.h));
        return p;
    }
    Object& find(const std::string& path) {
        Object* o = engine_->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<RenderBackend> backend_;
    static std::string why_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* rs_ = nullptr;
};

std::unique_ptr<Window> Pixels::window_;
std::unique_ptr<RenderBackend> Pixels::backend_;
std::string Pixels::why_;

// The fixture: sky #3366cc, an orange box ahead of the main camera, a magenta swatch lower left,
// "HELLO" lower right, a half-filled white bar upper left and the minimap upper right.
TEST_F(Pixels, FixtureSceneSkyBoxUiTextFillAndMap) {
    load("Pixels");
    Picture f = frame();
    f = frame();  // the map has been drawn since the first frame
    EXPECT_TRUE(f.at(kW / 2, 1).near(0x33, 0x66, 0xcc)) << f.at(kW / 2, 1);

    Rgb box = f.at(kW / 2, kH / 2);
    EXPECT_GT(box.brightness(), 120) << box;
    EXPECT_FALSE(box.near(0x33, 0x66, 0xcc, 30)) << box;
    EXPECT_GT(box.r, box.g) << box;  // orange survives the light
    EXPECT_GT(box.g, box.b) << box;

    // Swatch: canvas (20,20) size 200x100 from the lower left, so pixels x 10..110, y 10..60 up.
    EXPECT_TRUE(f.at(60, kH - 35).near(255, 0, 255, 1)) << f.at(60, kH - 35);
    EXPECT_TRUE(f.at(5, kH - 35).near(0x33, 0x66, 0xcc)) << "left of the swatch " << f.at(5, kH - 35);

    // Text: glyph strokes, not a filled box. The label is x 410..630, y 10..70 up.
    int ink = 0, area = 0;
    for (int y = kH - 70; y < kH - 10; ++y)
        for (int x = 410; x < 630; ++x, ++area) ink += f.at(x, y).white();
    // The area is 220 * 60 = 13200 pixels, so between 528 and 6600 must be white: more than stray
    // dots, less than a filled box.
    EXPECT_GT(ink, area / 25);
    EXPECT_LT(ink, area / 2);
    int edges = 0;
    // Counts the changes between white and not white along the middle row. A stroke gives two, one
    // on entering and one on leaving, so six strokes make twelve.
    for (int x = 411; x < 630; ++x) edges += f.at(x, kH - 40).white() != f.at(x - 1, kH - 40).white();
    EXPECT_GE(edges, 12) << "HELLO crosses at least 6 vertical strokes";

    // Fill 0.5 of a bar x 10..210: white up to x 110, sky after.
    int white = 0;
    for (int x = 10; x < 210; ++x) white += f.at(x, 25).white();
    EXPECT_NEAR(white, 100, 2);

    // Minimap x 510..630, y 10..130 from the top: the box from above round the red marker in the middle,
    // the map's ground at the corners.
    const int mx = 570, my = 70;
    EXPECT_TRUE(f.at(mx, my).near(255, 0, 0, 30)) << "marker " << f.at(mx, my);
    // Five pixels right and down of the centre is clear of the marker but still over the box's
    // roof.
    Rgb roof = f.at(mx + 5, my + 5);
    EXPECT_GT(roof.r, roof.b + 40) << "box from above " << roof;
    Rgb ground = f.at(514, 14);
    EXPECT_TRUE(ground.near(41, 51, 46, 6)) << "map ground " << ground;
}

TEST_F(Pixels, FillAmountsShowTheRightShare) {
    load("Pixels");
    Image* img = find("/Canvas/Fill").getComponent<Image>();
    struct Case {
        ImageFill method;
        float amount;
    } cases[] = {{ImageFill::Horizontal, 0.25f},
                 {ImageFill::Horizontal, 0.9f},
                 {ImageFill::Vertical, 0.5f},
                 {ImageFill::None, 0.3f}};
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->setFillAmount(c.amount);
        Picture f = frame();
        int across = 0, down = 0;
        // Row 25 is the first row of the bar's lower half, so a vertical fill of 0.5 rising from
        // the bottom still covers it in full width. Column 20 is only 5 percent along, inside even
        // the smallest horizontal fill.
        for (int x = 10; x < 210; ++x) across += f.at(x, 25).white();  // y 10..40 from the top
        for (int y = 10; y < 40; ++y) down += f.at(20, y).white();
        // The amount counts only along the fill's own direction. With no fill method it is
        // ignored, and the bar stays 200 by 30 despite its 0.3.
        float wantAcross = c.method == ImageFill::Horizontal ? c.amount : 1;
        float wantDown = c.method == ImageFill::Vertical ? c.amount : 1;
        EXPECT_NEAR(across, 200 * wantAcross, 2) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(down, 30 * wantDown, 2) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(Pixels, SwitchingTheMainCameraOffShowsTheNext) {
    load("Pixels");
    Camera* main = find("/Main Camera").getComponent<Camera>();
    Rgb orange = frame().at(kW / 2, kH / 2);
    EXPECT_GT(orange.r, orange.g + 40) << "the main camera (depth 1) shows the orange box " << orange;
    // The side camera is enabled all along with a lower depth, so it takes over without being
    // touched.
    main->setEnabled(false);
    Rgb green = frame().at(kW / 2, kH / 2);
    EXPECT_GT(green.g, green.r + 40) << green;
    EXPECT_GT(green.g, green.b + 40) << green;
    main->setEnabled(true);
    EXPECT_TRUE(frame().at(kW / 2, kH / 2).near(orange.r, orange.g, orange.b, 1));
    // With no camera at all the sky is still there, and so is the UI.
    main->setEnabled(false);
    find("/Side Camera").getComponent<Camera>()->setEnabled(false);
    Picture f = frame();
    EXPECT_TRUE(f.at(kW / 2, kH / 2).near(0x33, 0x66, 0xcc)) << f.at(kW / 2, kH / 2);
    EXPECT_TRUE(f.at(60, kH - 35).near(255, 0, 255, 1));
}

TEST_F(Pixels, TheConsoleOverlayIsDrawnOverEverything) {
    load("Pixels");
    ConsoleOverlay overlay([](const std::string&) { return std::optional<std::string>("{\"ok\":true}"); });
    // The hook runs while a frame is put together and refers to the overlay on this test's stack.
    rs_->overlay = [&](UiDrawList& out, Vec2 fb) { overlay.draw(out, fb); };
    Rgb before = frame().at(kW / 2, 2);
    overlay.setOpen(true);
    for (int i = 0; i < ConsoleOverlay::kShownLines; ++i) overlay.print("{\"ok\":true}");
    Picture f = frame();
    Rgb panel = f.at(kW / 2, 2);
    // The sky adds up to 51 + 102 + 204 = 357, so the panel must stay below 119.
    EXPECT_LT(panel.brightness(), before.brightness() / 3) << panel;  // dark, over the sky
    EXPECT_LT(f.at(600, 40).brightness(), 200) << "over the minimap too " << f.at(600, 40);
    // The overlay goes out of scope here while the render system lives on until TearDown, so the
    // hook must not be left pointing to it.
    rs_->overlay = nullptr;
}

// Window events, as the app hands them on, move the on-screen stick and the stick is drawn there.
TEST_F(Pixels, TheJoystickIsDrawnWhereTheFingerTouches) {
    load("Pixels");
    Scene& scene = *engine_->scene();
    Object* canvas = engine_->find("/Canvas");
    Object* area = scene.createObject("Stick", canvas);
    Rect* r = area->addComponent<Rect>();
    r->anchor = r->pivot = {0, 0};
    // At canvas scale 0.5 this is 320 by 360 pixels, starting from the lower left corner.
    r->size = {640, 720};  // the left half of the screen
    Object* base = scene.createObject("Base", area);
    base->addComponent<Rect>()->size = {160, 160};
    base->addComponent<Image>()->color = {0, 1, 1, 1};
    base->getComponent<Image>()->sprite = "circle";
    Object* knob = scene.createObject("Knob", base);
    knob->addComponent<Rect>()->size = {40, 40};
    knob->addComponent<Image>()->color = {1, 1, 0, 1};
    auto* stick = area->addComponent<Joystick>();
    stick->radius = 80;  // 40 px
    stick->base = base;
    stick->knob = knob;
    InputSystem& input = *engine_->system<InputSystem>();
    // Events are only queued here and take effect in the input phase of the next frame.
    auto send = [&](PlatformEvent::Type type, int64_t id, float x, float yFromTop) {
        PlatformEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = x;
        e.y = yFromTop;
        input.queueEvent(e);
    };
    using T = PlatformEvent::Type;
    Picture f = frame();
    // What this place looks like with the stick at rest, kept for the comparison after the
    // release.
    Rgb rest = f.at(200, 100);
    send(T::PointerDown, 7, 200, 100);  // a finger (id 7), y from the top as the window reports it
    f = frame();
    f = frame();  // moved in the input phase; drawn the same frame, read after it
    EXPECT_TRUE(f.at(200, 100).near(255, 255, 0, 2))
        << "knob under the finger " << f.at(200, 100) << " was " << rest;
    // Thirty pixels off the centre is outside the knob, whose radius is 10 pixels, and inside the
    // base with its 40.
    EXPECT_TRUE(f.at(200 + 30, 100).near(0, 255, 255, 2)) << "base round it " << f.at(230, 100);
    // The finger moves 30 of the 40 pixels the stick allows, so the knob can stay under it without
    // reaching the limit.
    send(T::PointerMove, 7, 230, 100);
    f = frame();
    EXPECT_TRUE(f.at(230, 100).near(255, 255, 0, 2)) << "knob follows " << f.at(230, 100);
    EXPECT_GT(input.axis("Horizontal"), 0.3f);
    // The mouse (id 0) at the same time presses nothing here, and keys and pads still steer.
    send(T::PointerDown, 0, 600, 300);
    PlatformEvent k;
    k.type = T::KeyDown;
    k.name = "w";
    input.queueEvent(k);
    PlatformEvent pad;
    pad.type = T::GamepadAxis;
    pad.name = "lefty";
    pad.value = 1;  // stick pulled towards the player
    frame();
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    // Sent only after the key has been checked, and in the same frame as its release, so the pad
    // alone decides the next value. Its axis points down, which is why 1 reads as -1.
    input.queueEvent(pad);
    send(T::PointerUp, 7, 230, 100);
    send(T::PointerUp, 0, 600, 300);
    k.type = T::KeyUp;
    input.queueEvent(k);
    frame();
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -1);
    f = frame();
    EXPECT_TRUE(f.at(200, 100).near(rest.r, rest.g, rest.b, 2))
        << "released: back to rest " << f.at(200, 100);
}

// The app's hooks as a window run calls them: the renderer attaches, the backquote opens the console
// over the scene and runs a typed line, F12 saves the frame, quality and render time reach it.
TEST_F(Pixels, AppHooksAttachTheRendererConsoleAndScreenshots) {
    // The hooks bring their own render system to the same window, so the fixture's lets go of its
    // backend first. The null pointer keeps TearDown from detaching a second time.
    rs_->detach();
    rs_ = nullptr;
    Engine engine(kData);
    engine.rendering = true;
    engine.addSystem(std::make_unique<MinimapSystem>());
    std::vector<std::string> printed;
    Console console(engine, [&](const std::string& line) { printed.push_back(line); });
    const std::string title = "Colossal", id = "colossal";
    AppContext ctx{engine, window_.get(), console, title, id};
    AppHooks hooks;
    installRendererHooks(hooks);
    for (auto& h : hooks.onWindow) h(ctx);
    RenderSystem* rs = engine.system<RenderSystem>();
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(engine.loadScene("Pixels"));
    engine.applyPendingSwitch();
    // The first hook that takes the event ends the round, so a false result means the event is
    // left for the game.
    auto offer = [&](const PlatformEvent& e) {
        for (auto& h : hooks.onEvent)
            if (h(ctx, e)) return true;
        return false;
    };
    auto pixels = [&] {
        engine.frame(1.0 / 60);
        Picture p;
        EXPECT_TRUE(rs->backend()->readPixels(p.px, p.w, p.h));
        return p;
    };
    Rgb sky = pixels().at(kW / 2, 2);
    EXPECT_FALSE(offer(typed("w")));
    EXPECT_TRUE(offer(key("`")));
    EXPECT_TRUE(offer(typed("`")));
    // The whole command arrives as one text event. It repaints the orange box green, which shows
    // in the pixels that the line was run.
    EXPECT_TRUE(offer(typed("set /Box MeshRenderer.color \"#00ff00\"")));
    EXPECT_TRUE(offer(key("return")));
    Picture f = pixels();
    EXPECT_LT(f.at(kW / 2, 2).brightness(), sky.brightness() / 3)
        << "the console's panel " << f.at(kW / 2, 2);
    Rgb box = f.at(kW / 2, kH / 2);
    EXPECT_GT(box.g, box.r + 60) << "the typed command ran " << box;
    // The first escape closes the console and is used up by that. The second finds it closed and
    // goes on to the game.
    EXPECT_TRUE(offer(key("escape")));
    EXPECT_FALSE(offer(key("escape")));

    // F12 saves into the player's pictures folder, whatever the working directory, and says where.
    ScratchDir pictures("f12");
    const fs::path dir = pictures.path() / "Colossal";
    const char* oldPictures = std::getenv("XDG_PICTURES_DIR");
    // Copied before setenv, which may make the pointer from getenv invalid. Afterwards the
    // variable is restored, or removed if it was not set before.
    const std::string keptPictures = oldPictures ? oldPictures : "";
    ::setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(offer(key("f12")));
    // The release is taken as well but must not save a second picture: exactly one is counted
    // below.
    EXPECT_TRUE(offer(key("f12", false)));
    oldPictures ? ::setenv("XDG_PICTURES_DIR", keptPictures.c_str(), 1) : ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find("screenshot saved: " + (dir / "colossal-").string()),
        std::string::npos);
    int shots = 0;
    // The test makes only the outer folder. Without the "Colossal" folder that saving has to
    // create, this iterator would throw.
    for (const auto& e : fs::directory_iterator(dir)) shots += e.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
    std::string why;
    ASSERT_TRUE(hooks.screenshot);
    EXPECT_TRUE(hooks.screenshot((dir / "console.png").string(), &why)) << why;
    EXPECT_GT(hooks.renderMs(), 0);
    hooks.quality(0);
    EXPECT_EQ(rs->quality(), 0);

    // Closing empties the screenshot hook and takes the backend away, while the engine and its
    // render system remain and can still be stepped.
    for (auto& h : hooks.onClose) h(ctx);
    EXPECT_FALSE(hooks.screenshot);
    EXPECT_EQ(rs->backend(), nullptr);
    engine.frame(1.0 / 60);  // detached: draws nothing, and nothing breaks
}

// ============================================================ screenshots by the binary

int run(const std::string& command) {
    int rc = std::system(command.c_str());
    // Gives the command's exit code, or -1 when it did not exit normally, for example when a
    // signal ended it.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(RenderScreenshots, DemoSceneAtTwoSizes) {
    {
        std::string why;
        // Only tests whether an offscreen context can be had. The block closes this window again
        // before the program opens its own.
        auto probe = Window::create(true, 64, 64, &why);
        if (!probe) GTEST_SKIP() << "no offscreen GL ES context: " << why;
    }
    // Made absolute because the command changes into the scratch directory, where a relative path
    // would no longer lead to the script.
    const std::string script =
        fs::absolute(std::string(COLOSSAL_FIXTURES_DIR) + "/../scripts/render_screenshots.txt");
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1280, 720}, Size{800, 480}}) {
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        ScratchDir scratch("shots-" + size);
        const fs::path dir = scratch.path();
        // Its synthesised sounds are kept in the test's directory, never in the user's cache.
        std::string cmd = "cd '" + dir.string() + "' && XDG_CACHE_HOME='" + (dir / "cache").string() +
                          "' '" COLOSSAL_BINARY "' --offscreen --prefs :memory: --seed 1 --size " + size +
                          " --data '" COLOSSAL_DATA_DIR "' --script '" + script +
                          "' > answers.txt 2> errors.txt";
        ASSERT_EQ(run(cmd), 0) << cmd;
        std::ifstream answers(dir / "answers.txt");
        std::string all((std::istreambuf_iterator<char>(answers)), std::istreambuf_iterator<char>());
        // The program may exit with 0 although a command in the script was refused, so the answers
        // are searched for failures too.
        EXPECT_EQ(all.find("\"ok\":false"), std::string::npos) << all;
        int w = 0, h = 0, n = 0;
        const std::string png = (dir / "demo.png").string();
        // The last argument asks for three channels whatever the file holds, which is why pixels
        // are read three bytes apart.
        unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
        ASSERT_NE(data, nullptr) << png;
        EXPECT_EQ(w, s.w);
        EXPECT_EQ(h, s.h);
        // Fractions let one set of checks serve both sizes: 0.2 of the width is column 256 at 1280
        // and 160 at 800. The clamp keeps a fraction of 1 on the last pixel.
        auto at = [&](float fx, float fy) {  // fractions of the picture from the top left
            int x = std::clamp(static_cast<int>(fx * w), 0, w - 1),
                y = std::clamp(static_cast<int>(fy * h), 0, h - 1);
            const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
            return Rgb{p[0], p[1], p[2]};
        };
        // The camera's backdrop, the orange Play button on the left, the sign in the middle, the loading
        // bar's green start at the bottom.
        EXPECT_TRUE(at(0.02f, 0.02f).near(0x1d, 0x2b, 0x3a, 2)) << size << " " << at(0.02f, 0.02f);
        Rgb play = at(0.2f, 0.28f);
        // Ranges instead of one exact colour: the point must be clearly orange at both sizes,
        // while its shade may vary a little.
        EXPECT_TRUE(play.r > 200 && play.g > 120 && play.g < 190 && play.b < 80) << size << " play " << play;
        Rgb sign = at(0.5f, 0.43f);
        EXPECT_TRUE(sign.r > 150 && sign.b < 90) << size << " sign " << sign;
        Rgb bar = at(0.3f, 0.88f);
        EXPECT_TRUE(bar.g > 150 && bar.r < 150) << size << " bar " << bar;
        stbi_image_free(data);
    }
}

}  // namespace
}  // namespace colossal
