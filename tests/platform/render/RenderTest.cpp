// Pixel checks of the GL ES renderer, drawn offscreen (SDL's offscreen driver, EGL on llvmpipe).
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "ScratchDir.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Png.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/UiCover.h"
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

// The window is created at this size, and render() passes it to beginFrame() and checks it on
// readback. Pixel positions written out in the tests rely on it: UI row 100, for example, is row
// 139 from the top.
constexpr int kW = 320, kH = 240;
const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

struct Rgb {
    int r = 0, g = 0, b = 0;
    int brightness() const { return r + g + b; }
};

int to255(float v) { return static_cast<int>(std::lround(clamp01(v) * 255)); }

// Compares channel by channel and ignores alpha. A single channel outside the tolerance is enough
// to fail: kSky is (51, 102, 204), so by default red may lie between 48 and 54.
bool near(Rgb p, const Color& c, int tolerance = 3) {
    return std::abs(p.r - to255(c.r)) <= tolerance && std::abs(p.g - to255(c.g)) <= tolerance &&
           std::abs(p.b - to255(c.b)) <= tolerance;
}

// The differences of the three channels are added up, so the result runs from 0 to 765 and
// thresholds on it are totals, not per-channel limits. Alpha is ignored.
int distanceTo(Rgb p, const Color& c) {
    return std::abs(p.r - to255(c.r)) + std::abs(p.g - to255(c.g)) + std::abs(p.b - to255(c.b));
}

// Lets a failed expectation print the colour it met, through the "<< pixel" at the end of many
// checks.
std::ostream& operator<<(std::ostream& os, Rgb p) {
    return os << "rgb(" << p.r << "," << p.g << "," << p.b << ")";
}

struct Frame {
    // Four bytes a pixel, red first, rows stored from the top of the picture down.
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // x from the left, y from the top (as read back).
    Rgb at(int x, int y) const {
        // The size_t cast comes before the multiplication so that the index is not computed as
        // int. In a frame 320 wide, pixel (160, 120) starts at byte (120 * 320 + 160) * 4 =
        // 154240. There is no bounds check here, so coordinates must lie within w and h.
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // UI coordinates: y from the bottom.
    Rgb ui(int x, int y) const { return at(x, h - 1 - y); }
};

// Pixels of a UI rect (y up) that are lit (any channel above the threshold), as a mask.
struct Ink {
    // The bounds start inverted so that the first lit pixel sets all four. With nothing lit they
    // stay that way and mean nothing, so look at count before relying on them.
    int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;  // UI coordinates
    // One entry per pixel of the rect, row by row from the bottom, counted from the rect's own
    // corner and not from the screen's.
    std::vector<bool> mask;
};

// The rect has to lie inside the frame, since it is read through Frame::ui(). The bounds come back
// in screen coordinates but the mask is relative to the rect: with a rect at (100, 60) and 96
// wide, a lit pixel at (105, 62) sets mask entry 2 * 96 + 5 = 197.
Ink inkIn(const Frame& f, int x0, int y0, int w, int h, int threshold = 128) {
    Ink ink;
    ink.mask.assign(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb p = f.ui(x0 + x, y0 + y);
            // The brightest channel decides, so a pure red or green pixel counts as much as a
            // white one. A value equal to the threshold is not lit.
            if (std::max({p.r, p.g, p.b}) <= threshold) continue;
            ink.mask[static_cast<size_t>(y) * w + x] = true;
            ++ink.count;
            ink.minX = std::min(ink.minX, x0 + x);
            ink.maxX = std::max(ink.maxX, x0 + x);
            ink.minY = std::min(ink.minY, y0 + y);
            ink.maxY = std::max(ink.maxY, y0 + y);
        }
    return ink;
}

// One window and one renderer serve the whole suite, as creating a context for each test would be
// slow. What the renderer keeps between frames therefore carries over from one test to the next,
// and a test that depends on what was drawn before has to set that up itself.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A failure here is not an assertion: window_ stays null, why_ holds the reason, and
        // SetUp() turns both into a skip.
        window_ = Window::create(true, kW, kH, &why_);
        if (window_) renderer_ = makeGlesRenderer(*window_);
    }
    static void TearDownTestSuite() {
        // The renderer goes first, because the GL objects it deletes live in the window's context.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        // Skipping in SetUp() keeps the test body from running, which is what allows r() to
        // dereference renderer_ without a check.
        if (!window_) GTEST_SKIP() << "no offscreen GL ES context: " << why_;
    }

    RenderBackend& r() { return *renderer_; }

    // A camera at the origin looking along +Z at a sky of kSky, lit from behind the camera, no fog.
    static FramePass basicPass() {
        FramePass p;
        p.camera.clearColor = kSky;
        // This is the way the light travels, not the way towards it: +Z runs from the camera into
        // the scene and strikes the faces that look back at the camera.
        p.light.direction = {0, 0, 1};
        p.light.fog = false;
        return p;
    }
    // Builds the item only; it is drawn once its pass goes through render(). primitive() returns
    // the same id for the same name, so boxes made here share one mesh and can be drawn together.
    DrawItem box(Vec3 pos, Vec3 scale, Color c) {
        return {r().primitive("box"), Mat4::trs(pos, {}, scale), c};
    }

    // Draws one whole frame: the passes in list order, then the UI over them, and reads the pixels
    // back after endFrame(). With no UI items drawUi() is not called at all. lastStats() and
    // saveScreenshot() afterwards refer to this frame, so call them before the next render().
    Frame render(const std::vector<FramePass>& passes, const std::vector<UiItem>& ui = {}, float scale = 1) {
        r().beginFrame(kW, kH);
        for (const FramePass& p : passes) r().drawPass(p);
        if (!ui.empty()) r().drawUi(ui, scale);
        r().endFrame();
        Frame f;
        EXPECT_TRUE(r().readPixels(f.px, f.w, f.h));
        EXPECT_EQ(f.w, kW);
        EXPECT_EQ(f.h, kH);
        return f;
    }
    // With no 3D pass the background is black, which is what the tests compare against outside a
    // quad and what lets inkIn() separate glyphs from background.
    Frame renderUi(const std::vector<UiItem>& ui, float scale = 1) { return render({}, ui, scale); }

    static std::unique_ptr<Window> window_;
    static std::unique_ptr<RenderBackend> renderer_;
    static std::string why_;
};

std::unique_ptr<Window> RenderTest::window_;
std::unique_ptr<RenderBackend> RenderTest::renderer_;
std::string RenderTest::why_;

// x and y give the lower left corner in canvas units, which the canvas scale turns into pixels.
// Fill, rotation and texture keep their defaults, and tests that need them set them on the
// returned quad.
UiQuad quad(float x, float y, float w, float h, Color c, std::string sprite = "") {
    UiQuad q;
    q.x = x;
    q.y = y;
    q.w = w;
    q.h = h;
    q.color = c;
    q.sprite = std::move(sprite);
    return q;
}

// align counts along the rows of a 3 x 3 grid from the upper left: 0 is upper left, 4 the centre,
// 5 the middle of the right side. The text is white, so on a black background a pixel's value is
// how far a glyph covers it.
UiText text(float x, float y, float w, float h, std::string s, float size, int align = 4, bool bold = false) {
    UiText t;
    t.x = x;
    t.y = y;
    t.w = w;
    t.h = h;
    t.text = std::move(s);
    t.size = size;
    t.color = kWhite;
    t.align = align;
    t.bold = bold;
    return t;
}

// ---- 3D ----

TEST_F(RenderTest, SkyAtTopAndLitBoxInTheMiddle) {
    FramePass p = basicPass();
    const Color orange{0.8f, 0.4f, 0.2f, 1};
    p.items.push_back(box({0, 0, 5}, {2, 2, 2}, orange));
    Frame front = render({p});
    // Row 0 is the top of the picture, so this also fails if the frame is read back upside down
    // with something else at that edge.
    EXPECT_TRUE(near(front.at(kW / 2, 0), kSky)) << front.at(kW / 2, 0);
    Rgb lit = front.at(kW / 2, kH / 2);
    // The wide tolerance makes this a stricter check, as at least one channel must be more than 20
    // away from the sky.
    EXPECT_FALSE(near(lit, kSky, 20)) << lit;
    EXPECT_GT(lit.brightness(), 100) << lit;
    EXPECT_GT(lit.r, lit.g);  // the box's own hue survives the lighting
    EXPECT_GT(lit.g, lit.b);

    // Lit from the far side the face towards us only gets ambient light: darker, but not black. With the
    // face culling the wrong way round we would see the far face and these would swap.
    p.light.direction = {0, 0, -1};
    Rgb unlit = render({p}).at(kW / 2, kH / 2);
    EXPECT_GT(unlit.brightness(), 30) << unlit;
    // Less than half as bright: if the lit face sums to 400, the unlit one must stay below 200.
    EXPECT_LT(unlit.brightness() * 2, lit.brightness()) << unlit << " vs " << lit;
}

// Without ambient light and with the light striking a white face head on, the pixel is just colour
// times intensity: (1, 0.5, 0.25) * 0.8 = (0.8, 0.4, 0.2), or (204, 102, 51) in bytes.
TEST_F(RenderTest, LightColourAndIntensityScaleTheDiffuseTerm) {
    FramePass p = basicPass();
    p.light.ambient = {0, 0, 0, 1};
    p.items.push_back(box({0, 0, 5}, {2, 2, 2}, kWhite));
    p.light.color = {1, 0.5f, 0.25f, 1};
    p.light.intensity = 0.8f;
    Rgb c = render({p}).at(kW / 2, kH / 2);
    EXPECT_TRUE(near(c, {0.8f, 0.4f, 0.2f, 1})) << c;
}

// A negative scale on one axis reverses the winding of the triangles. With the culling left as for
// a normal box, the near face would be dropped and the far one, which gets no direct light, would
// show through.
TEST_F(RenderTest, MirroredBoxShowsTheSameFrontFace) {
    FramePass p = basicPass();
    p.items.push_back(box({0, 0, 5}, {2, 2, 2}, {0.8f, 0.4f, 0.2f, 1}));
    Rgb normal = render({p}).at(kW / 2, kH / 2);
    p.items[0].model = Mat4::trs({0, 0, 5}, {}, {-2, 2, 2});
    Rgb mirrored = render({p}).at(kW / 2, kH / 2);
    // Dividing by 255 turns the measured pixel back into a Color, which distanceTo() rounds to the
    // same bytes. The limit of 6 is the sum over three channels.
    EXPECT_LE(distanceTo(mirrored, {normal.r / 255.0f, normal.g / 255.0f, normal.b / 255.0f, 1}), 6)
        << mirrored << " vs " << normal;
}

TEST_F(RenderTest, NormalsFollowNonUniformScale) {
    // A sphere squashed into a disc, seen and lit from straight above: its facets turn up with the
    // squashing, so it stays about as bright away from its centre as at it.
    FramePass p = basicPass();
    p.camera.position = {0, 10, 0};
    // A pitch of 90 degrees turns the view from +Z to straight down, so the disc at the origin
    // fills the middle of the picture.
    p.camera.rotation = Quat::euler({90, 0, 0});
    p.light.direction = {0, -1, 0};
    p.light.ambient = {0, 0, 0, 1};
    p.items.push_back({r().primitive("sphere"), Mat4::trs({}, {}, {6, 0.5f, 6}), kWhite});
    Frame f = render({p});
    // The disc's radius on screen: 3 units at a distance of 9.75, which is 10 less the disc's half
    // thickness of 0.25, with half the view angle being 30 degrees. 720 / 1.1547 / 9.75 gives
    // about 63 pixels.
    const int radius = static_cast<int>(3 * kH / (2 * std::tan(30 * kDeg2Rad)) / 9.75f);
    Rgb centre = f.at(kW / 2, kH / 2), aside = f.at(kW / 2 + radius * 6 / 10, kH / 2);
    EXPECT_GT(centre.brightness(), 600) << centre;
    // The side sample lies 63 * 6 / 10 = 37 pixels out, near 0.6 of the radius. An unsquashed
    // sphere's normal leans there so that only about 0.8 of the light arrives, below the 85
    // percent asked for, and normals scaled like the positions would fall far lower. Only normals
    // scaled by the inverse stay close to upright.
    EXPECT_GT(aside.brightness(), centre.brightness() * 85 / 100) << aside << " vs " << centre;
}

TEST_F(RenderTest, FogPullsFarBoxesTowardsTheFogColour) {
    const Color fog{1, 1, 1, 1};
    // Renders one box at the given distance and returns the pixel at the centre. Scaling by z / 3
    // gives 4 at distance 12 and 50 at distance 150, so both cover the same part of the screen and
    // only the fog can make them differ.
    auto centreOf = [&](float z, bool fogOn) {
        FramePass p = basicPass();
        p.light.fog = fogOn;
        p.light.fogColor = fog;
        p.light.fogStart = 10;
        p.light.fogEnd = 200;
        p.items.push_back(
            box({0, 0, z}, Vec3::one() * (z / 3), {0.8f, 0.2f, 0.2f, 1}));  // same size on screen
        return render({p}).at(kW / 2, kH / 2);
    };
    Rgb nearBox = centreOf(12, true), farBox = centreOf(150, true);
    // The near box sits just past the fog's start at 10 and the far one well on the way to its end
    // at 200. The far colour has to be closer to the fog by more than 60, summed over the
    // channels.
    EXPECT_LT(distanceTo(farBox, fog) + 60, distanceTo(nearBox, fog)) << farBox << " vs " << nearBox;
    EXPECT_FALSE(near(farBox, kSky, 20));  // fogged, but drawn
    // The control: with the fog off, distance alone must not change the colour.
    Rgb nearClear = centreOf(12, false), farClear = centreOf(150, false);
    EXPECT_LE(distanceTo(farClear, {nearClear.r / 255.0f, nearClear.g / 255.0f, nearClear.b / 255.0f, 1}), 6);
}

struct CullCase {
    const char* name;
    Vec3 position;
    bool fogIsSky;  // fog colour equal to the sky: nothing past the fog's end can be seen
    // The number of instances expected after culling. The pass holds a single item, so it is 0 or
    // 1.
    int drawn;
};

TEST_F(RenderTest, CullsWhatCannotBeSeen) {
    const CullCase cases[] = {
        {"in front", {0, 0, 20}, true, 1},
        {"behind the camera", {0, 0, -20}, false, 0},
        {"far to the left", {-200, 0, 20}, false, 0},
        {"beyond the far plane", {0, 0, 1200}, false, 0},
        {"past the fog into the sky", {0, 0, 500}, true, 0},
        {"past the fog, fog unlike the sky", {0, 0, 500}, false, 1},
        {"large and partly in view", {-30, 0, 20}, false, 1},
    };
    for (const CullCase& c : cases) {
        FramePass p = basicPass();
        p.light.fog = true;
        // Past the fog's end a box has the pure fog colour. Against a sky of that same colour it
        // cannot be seen and may be dropped; against another sky it still shows as a silhouette
        // and has to be drawn.
        p.light.fogColor = c.fogIsSky ? kSky : kWhite;
        // The size hangs on the case's name. If the case is renamed it falls back to 2, and a box
        // that small at x = -30 is out of view: at distance 20 the view reaches only about 15 to
        // either side.
        float size = std::string(c.name) == "large and partly in view" ? 50.0f : 2.0f;
        p.items.push_back(box(c.position, Vec3::one() * size, kRed));
        // The pixels are not looked at; the frame is drawn for the statistics read on the next
        // step.
        render({p});
        EXPECT_EQ(r().lastStats().instances, c.drawn) << c.name;
    }
}

TEST_F(RenderTest, InstancesOfOneMeshShareADrawCall) {
    FramePass p = basicPass();
    // i % 10 repeats ten places five times over, from x = -5 to 4. Items on the very same spot
    // still count as separate instances, and all of them are in view so that culling does not
    // change the totals.
    for (int i = 0; i < 50; ++i)
        p.items.push_back(box({static_cast<float>(i % 10) - 5, 0, 20}, {0.5f, 0.5f, 0.5f}, kRed));
    for (int i = 0; i < 20; ++i)
        p.items.push_back({r().primitive("sphere"),
                           Mat4::trs({static_cast<float>(i % 5) - 2, 2, 10}, {}, Vec3::one()), kWhite});
    render({p});
    RenderStats s = r().lastStats();
    // 50 boxes and 20 spheres make 70 instances, but with two meshes there must be just two draw
    // calls.
    EXPECT_EQ(s.instances, 70);
    EXPECT_EQ(s.drawCalls, 2);
    EXPECT_GT(r().lastGpuMs(), 0.0);
}

TEST_F(RenderTest, TranslucentBoxBlendsOverWhatIsBehind) {
    FramePass p = basicPass();
    // Full ambient light and no directional light make surfaces show their own colour, so the
    // result depends on the blending alone.
    p.light.ambient = {1, 1, 1, 1};
    p.light.intensity = 0;
    p.items.push_back(
        box({0, 0, 5}, {1, 1, 1}, {1, 0, 0, 0.5f}));  // listed first, drawn after the opaque one
    p.items.push_back(box({0, 0, 9}, {6, 6, 1}, {0, 0, 1, 1}));
    Rgb c = render({p}).at(kW / 2, kH / 2);
    // Half red over solid blue gives about 128 of each. Red would be missing if the front box were
    // hidden, and blue if it were drawn as opaque.
    EXPECT_GT(c.r, 80) << c;
    EXPECT_GT(c.b, 80) << c;
}

TEST_F(RenderTest, ShadowBlobDarkensTheGroundUnderIt) {
    FramePass p = basicPass();
    p.camera.position = {0, 10, 0};
    p.camera.rotation = Quat::euler({90, 0, 0});  // straight down
    p.light.direction = {0, -1, 0};
    p.items.push_back({r().primitive("plane"), Mat4::trs({}, {}, {4, 1, 4}), {0.6f, 0.6f, 0.6f, 1}});
    p.shadows.push_back({{0, 0, 0}, 1.5f});
    Frame f = render({p});
    // Seen from 10 units up, a unit on the ground is about 21 pixels. A shadow of 1.5 spans about
    // 31 pixels even if taken as a radius, so a point 100 pixels to the side is clear of it.
    Rgb under = f.at(kW / 2, kH / 2), aside = f.at(kW / 2 + 100, kH / 2);
    EXPECT_TRUE(
        near(f.at(kW / 2 + 100, kH / 2 + 60), {aside.r / 255.0f, aside.g / 255.0f, aside.b / 255.0f, 1}));
    // The shaded ground must be below 80 percent of the open ground, written with whole numbers:
    // an open value of 450 asks for less than 360.
    EXPECT_LT(under.brightness() * 10, aside.brightness() * 8) << under << " vs " << aside;
    // The shadow darkens what is there and does not paint it black.
    EXPECT_GT(under.brightness(), 0);
}

TEST_F(RenderTest, ParticlesAreSoftDiscsFacingTheCamera) {
    FramePass p = basicPass();
    p.camera.rotation = Quat::euler({0, 30, 0});
    // The point 10 units along the turned view, so that the particle lands in the centre of the
    // picture. With the camera turned by 30 degrees, a disc that kept to the world's axes would be
    // seen at a slant.
    Vec3 ahead = p.camera.rotation * Vec3{0, 0, 10};
    const Color orange{1, 0.5f, 0, 1};
    p.particles.push_back({ahead, 4, orange});
    Frame f = render({p});
    EXPECT_TRUE(near(f.at(kW / 2, kH / 2), orange, 6)) << f.at(kW / 2, kH / 2);
    // Round, not square: the corner of its quad shows the sky.
    float half = 2.0f * kH / (2 * std::tan(30 * kDeg2Rad)) / 10;  // half its size, in pixels
    // half is about 41 pixels, so d is 35. The point (35, 35) is still inside the particle's
    // square but about 49 pixels from its centre, outside the circle.
    int d = static_cast<int>(half * 0.85f);
    EXPECT_TRUE(near(f.at(kW / 2 + d, kH / 2 + d), kSky, 6)) << f.at(kW / 2 + d, kH / 2 + d);
}

TEST_F(RenderTest, PartialViewportLeavesTheRestCleared) {
    FramePass p = basicPass();
    // An offset and a width of one half select the right side of the window, columns 160 to 319.
    p.viewportX = 0.5f;
    p.viewportW = 0.5f;
    p.items.push_back(box({0, 0, 5}, {1, 1, 1}, kRed));
    Frame f = render({p});
    // The left half is black and not sky: clearing to the camera's colour must stay within the
    // viewport.
    EXPECT_TRUE(near(f.at(10, kH / 2), {0, 0, 0, 1})) << f.at(10, kH / 2);
    EXPECT_TRUE(near(f.at(kW / 2 + 10, 5), kSky));
    // The camera's centre is the centre of its viewport.
    Rgb centre = f.at(kW * 3 / 4, kH / 2);
    // The middle of the right half is column 240. Sky there would have far more blue than red, so
    // red leading by 40 means that the box was hit.
    EXPECT_GT(centre.r, centre.b + 40) << centre;
}

// ---- UI ----

struct SpriteCase {
    const char* sprite;
    // Whether the quad's corner is painted, which tells the plain rectangle from the rounded
    // shapes. A sprite name that is not known is expected to give the plain rectangle.
    bool cornerFilled;
};

TEST_F(RenderTest, UiQuadShowsItsColourAndShape) {
    const SpriteCase cases[] = {{"", true},     {"rounded", false}, {"panel", false},
                                {"bar", false}, {"circle", false},  {"no such sprite", true}};
    for (const SpriteCase& c : cases) {
        Frame f = renderUi({quad(100, 60, 120, 80, kRed, c.sprite)});
        Rgb centre = f.ui(160, 100);
        EXPECT_GT(centre.r, 200) << c.sprite << " " << centre;
        EXPECT_LT(centre.g + centre.b, 20) << c.sprite << " " << centre;
        // One pixel in from the lower left corner at (100, 60), close enough for a rounded corner
        // to leave it dark.
        EXPECT_EQ(f.ui(101, 61).r > 128, c.cornerFilled) << c.sprite;
        EXPECT_TRUE(near(f.ui(95, 100), {0, 0, 0, 1})) << c.sprite;  // outside the quad
    }
}

TEST_F(RenderTest, UiCanvasScaleMultipliesCoordinates) {
    // At scale 2 the quad covers x from 40 to 100 and y from 40 to 80. The samples sit one or two
    // pixels to either side of those edges.
    Frame f = renderUi({quad(20, 20, 30, 20, kRed)}, 2);
    EXPECT_GT(f.ui(41, 41).r, 200);
    EXPECT_GT(f.ui(98, 78).r, 200);
    EXPECT_LT(f.ui(38, 50).r, 20);
    EXPECT_LT(f.ui(102, 50).r, 20);
    EXPECT_LT(f.ui(70, 82).r, 20);
}

TEST_F(RenderTest, UiItemsDrawInListOrder) {
    Frame f = renderUi({quad(50, 50, 100, 100, kRed), quad(80, 80, 100, 100, {0, 1, 0, 1}),
                        quad(60, 60, 10, 10, {0, 0, 1, 0.5f})});
    EXPECT_GT(f.ui(55, 55).r, 200);
    // This point lies in both the red and the green quad, so the later one must win.
    Rgb overlap = f.ui(100, 100);
    EXPECT_GT(overlap.g, 200) << overlap;
    EXPECT_LT(overlap.r, 20) << overlap;
    Rgb translucent = f.ui(65, 65);
    // Half blue over red gives 127.5 in both channels, with some room for rounding.
    EXPECT_NEAR(translucent.r, 128, 4);
    EXPECT_NEAR(translucent.b, 128, 4);
}

// A UI that stays the same is shown from a picture drawn once; it must look as the UI drawn directly
// (over a scene, with translucent, opaque and text layers), and a change must show at once.
TEST_F(RenderTest, AnUnchangedUiLooksTheSameDrawnFromItsCache) {
    FramePass scene = basicPass();
    scene.items.push_back(box({0, 0, 5}, {2, 2, 2}, {0.9f, 0.2f, 0.1f, 1}));
    std::vector<UiItem> ui{quad(0, 0, kW, kH, {0, 0, 0, 0.5f}), quad(10, 10, 40, 30, {0.2f, 0.8f, 0.3f, 1}),
                           quad(30, 20, 50, 40, {0.1f, 0.3f, 0.9f, 0.6f}, "rounded"),
                           UiText{0, 0, kW, kH, "Cached", 20, {1, 1, 0.5f, 0.8f}, 4, true}};
    // The first time this list is drawn. The frames after it repeat it unchanged, which is what
    // allows the renderer to use its cache.
    const Frame direct = render({scene}, ui);
    for (int frame = 0; frame < 3; ++frame) {
        const Frame again = render({scene}, ui);
        int worst = 0;
        for (size_t i = 0; i < direct.px.size(); ++i)
            worst = std::max(worst, std::abs(int(direct.px[i]) - int(again.px[i])));
        EXPECT_LE(worst, 3) << "frame " << frame;
    }
    // The sample at (20, 20) below lies inside this quad and left of the rounded one, which starts
    // at x = 30, so nothing drawn later tints the new colour.
    ui[1] = quad(10, 10, 40, 30, {0.9f, 0.9f, 0.9f, 1});
    Rgb moved = render({scene}, ui).ui(20, 20);
    EXPECT_GT(moved.r, 200) << "the changed UI shows in its first frame " << moved;
    EXPECT_GT(moved.b, 200) << moved;
}

// A UI whose middle changes every frame is shown as a picture of what is below it, the changing item
// drawn directly, and a picture of what is above it: each frame must look as the same UI drawn directly,
// with the changing item between the two (overlapping both) and the pictures blended over the scene.
TEST_F(RenderTest, AUiChangingInTheMiddleLooksTheSameAroundItsPictures) {
    FramePass scene = basicPass();
    scene.items.push_back(box({0, 0, 5}, {2, 2, 2}, {0.9f, 0.2f, 0.1f, 1}));
    // Builds the same list for each shade apart from one item: five items come before it and four
    // after, with text, opaque and translucent ones on both sides.
    auto uiWith = [](float shade) {
        return std::vector<UiItem>{
            quad(0, 0, kW, 60, {0, 0, 0, 0.5f}), quad(10, 10, 120, 90, {0.2f, 0.8f, 0.3f, 1}),
            quad(40, 30, 150, 120, {0.1f, 0.3f, 0.9f, 0.6f}, "rounded"),
            UiText{0, 0, kW, 40, "Below", 20, {1, 1, 0.5f, 0.8f}, 4, true},
            quad(250, 180, 50, 40, {0.9f, 0.9f, 0.1f, 1}, "circle"),
            // The one that changes.
            quad(60, 50, 160, 100, {shade, 1 - shade, 0.5f, 0.7f}, "rounded"),
            quad(100, 80, 100, 60, {1, 1, 1, 0.4f}), quad(120, 20, 40, 160, {0.5f, 0, 0.5f, 1}),
            UiText{0, 100, kW, 40, "Above", 24, {0.2f, 1, 1, 0.9f}, 4, true},
            quad(280, 10, 30, 30, {0, 0, 0, 0.8f}, "panel")};
    };
    // Neighbouring shades differ, and so do the last and the first, so going round the list again
    // changes the item in each frame.
    const float shades[] = {0.1f, 0.5f, 0.9f, 0.3f, 0.7f};
    // Drawn directly: each after a UI that has nothing in common with it.
    std::vector<Frame> direct;
    // These frames are the references for the loop below. The unrelated UI in between breaks the
    // sequence, so that no picture from the previous shade fits the next list.
    for (float shade : shades) {
        renderUi({quad(0, 0, 10, 10, kWhite)});
        direct.push_back(render({scene}, uiWith(shade)));
    }
    // Then one after another, as a screen with a changing item is.
    for (int round = 0; round < 2; ++round)
        for (size_t k = 0; k < std::size(shades); ++k) {
            const Frame f = render({scene}, uiWith(shades[k]));
            int worst = 0;
            for (size_t i = 0; i < f.px.size(); ++i)
                worst = std::max(worst, std::abs(int(f.px[i]) - int(direct[k].px[i])));
            EXPECT_LE(worst, 3) << "round " << round << ", shade " << shades[k];
        }
}

TEST_F(RenderTest, WhatTheOpaqueUiHidesIsLeftOutUnseen) {
    // Boxes behind an opaque panel, across its edges and beside it, under a translucent dim and a
    // rounded card: left out where the panel covers them, the frame is the same to the last bit.
    FramePass scene = basicPass();
    // A grid of 24 boxes wider than the panel, so that some are fully behind it, some cross its
    // edges and some lie outside.
    for (float x : {-3.0f, -1.6f, -0.4f, 0.6f, 1.8f, 3.2f})
        for (float y : {-1.8f, -0.6f, 0.5f, 1.7f})
            scene.items.push_back(box({x, y, 6}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.5f + 0.1f * y, 0.2f, 1}));
    scene.items.push_back(box({0, 0, 9}, {12, 8, 0.5f}, {0.3f, 0.8f, 0.4f, 1}));  // a wall behind all
    const std::vector<UiItem> ui = {quad(0, 0, kW, kH, {0, 0, 0, 0.4f}),
                                    quad(60, 40, 200, 150, {0.1f, 0.15f, 0.2f, 1}, "panel"),
                                    quad(80, 60, 70, 100, {0.9f, 0.5f, 0.1f, 1}, "rounded"),
                                    UiText{60, 150, 200, 40, "Reward", 24, kWhite, 4, true}};
    // Renders the scene with or without the hidden areas and returns the frame with the number of
    // instances drawn. It works on a copy of the scene, so the two calls do not affect each other,
    // and it reads the statistics straight after the scene's own frame.
    auto frame = [&](bool leaveOut) {
        FramePass p = scene;
        if (leaveOut) opaqueCover(ui, 1, p.hidden);
        renderUi({quad(0, 0, 10, 10, kWhite)});  // the same UI pictures drawn either way
        const Frame f = render({p}, ui);
        return std::make_pair(f, r().lastStats().instances);
    };
    const auto [all, drawn] = frame(false);
    const auto [hidden, fewer] = frame(true);
    // The covers computed in the lambda are gone with its copies, so they are worked out again
    // here. Without a cover the two frames would match trivially and the test would show nothing.
    opaqueCover(ui, 1, scene.hidden);
    ASSERT_FALSE(scene.hidden.empty());
    EXPECT_LT(fewer, drawn);
    size_t differ = 0;
    // An exact comparison of bytes, with no tolerance. A cover reaching into the panel's rounded
    // corners, where the scene can be seen, could show up here as differing bytes.
    for (size_t i = 0; i < all.px.size(); ++i) differ += all.px[i] != hidden.px[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(RenderTest, FullScreenBackdropCoversWhatCameBeforeIt) {
    FramePass p = basicPass();
    p.items.push_back(box({0, 0, 5}, {2, 2, 2}, kRed));
    const Color blue{0, 0, 1, 1};
    // The blue quad sticks out by 5 on each side, so a full cover must be recognised even when its
    // edges do not match the screen's.
    Frame f = render({p}, {quad(10, 10, 40, 40, kRed), quad(-5, -5, kW + 10, kH + 10, blue),
                           quad(60, 60, 20, 20, kWhite)});
    EXPECT_TRUE(near(f.ui(30, 30), blue));
    EXPECT_TRUE(near(f.at(kW / 2, kH / 2), blue));  // the 3D pass too
    EXPECT_TRUE(near(f.ui(70, 70), kWhite));
    // Translucent, it blends instead.
    Frame g = render({p}, {quad(0, 0, kW, kH, {0, 0, 1, 0.5f})});
    Rgb sky = g.at(kW / 2, 2);
    // Half of the sky remains and half is blue: red is 51 / 2 = 25 and blue (204 + 255) / 2 = 229.
    EXPECT_NEAR(sky.r, to255(kSky.r) / 2, 3);
    EXPECT_NEAR(sky.b, (to255(kSky.b) + 255) / 2, 3);
}

struct FillCase {
    const char* name;
    // As the samples show, 0 fills from the left, 2 from the bottom, and 1 sweeps clockwise from
    // the top.
    int method;
    float amount;
    // Sample points as fractions of the quad, and whether each is filled.
    std::vector<std::pair<Vec2, bool>> samples;
};

TEST_F(RenderTest, FillAmountsCutTheImage) {
    const FillCase cases[] = {
        {"horizontal half", 0, 0.5f, {{{0.05f, 0.5f}, true}, {{0.45f, 0.5f}, true}, {{0.55f, 0.5f}, false}}},
        {"vertical quarter", 2, 0.25f, {{{0.5f, 0.05f}, true}, {{0.5f, 0.2f}, true}, {{0.5f, 0.3f}, false}}},
        {"radial quarter",
         1,
         0.25f,
         {{{0.75f, 0.75f}, true}, {{0.25f, 0.75f}, false}, {{0.75f, 0.25f}, false}, {{0.25f, 0.25f}, false}}},
        {"radial three quarters",
         1,
         0.75f,
         {{{0.75f, 0.75f}, true}, {{0.75f, 0.25f}, true}, {{0.25f, 0.25f}, true}, {{0.25f, 0.75f}, false}}},
        {"empty", 0, 0, {{{0.05f, 0.5f}, false}, {{0.95f, 0.5f}, false}}},
    };
    for (const FillCase& c : cases) {
        UiQuad q = quad(60, 40, 200, 160, kWhite);
        q.fillMethod = c.method;
        q.fillAmount = c.amount;
        Frame f = renderUi({q});
        for (const auto& [at, filled] : c.samples) {
            // Turns a fraction of the quad into a screen position, with y going up: (0.75, 0.75)
            // becomes (60 + 150, 40 + 120) = (210, 160), in the upper right quarter.
            Rgb p = f.ui(60 + static_cast<int>(at.x * 200), 40 + static_cast<int>(at.y * 160));
            EXPECT_EQ(p.r > 128, filled) << c.name << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(RenderTest, HalfFilledBarIsFilledToHalfItsWidth) {
    UiQuad q = quad(60, 100, 200, 30, kWhite, "bar");
    q.fillAmount = 0.5f;
    Frame f = renderUi({q});
    // A single row through the middle of the bar, so that the ink count is the filled width: half
    // of 200, starting at the bar's left end.
    Ink ink = inkIn(f, 0, 115, kW, 1);
    EXPECT_NEAR(ink.count, 100, 2);
    EXPECT_EQ(ink.minX, 60);
}

TEST_F(RenderTest, RotatedQuadTurnsAboutItsCentre) {
    UiQuad q = quad(110, 110, 100, 20, kWhite);
    q.rotationDeg = 90;
    Frame f = renderUi({q});
    // 100 x 20 about (160, 120), turned upright: x 150..170, y 70..170.
    EXPECT_GT(f.ui(160, 165).r, 200);
    EXPECT_GT(f.ui(160, 75).r, 200);
    // (200, 120) is inside the quad before it is turned, so it would be lit if the rotation were
    // ignored. (145, 120) lies just left of the turned quad.
    EXPECT_LT(f.ui(200, 120).r, 20);
    EXPECT_LT(f.ui(145, 120).r, 20);
}

// ---- text ----

TEST_F(RenderTest, TextDrawsGlyphsNotABox) {
    Frame f = renderUi({text(10, 100, 300, 60, "Hello World", 28)});
    Ink ink = inkIn(f, 10, 100, 300, 60);
    int area = (ink.maxX - ink.minX + 1) * (ink.maxY - ink.minY + 1);
    EXPECT_GT(ink.count, 200);
    EXPECT_LT(ink.count, area / 2) << "the glyphs' box is mostly background between the strokes";
    EXPECT_GT(ink.maxX - ink.minX, 100);
    // Checks full-width strips below and above the text's rect, which ends at y = 160.
    EXPECT_EQ(inkIn(f, 0, 0, kW, 100).count + inkIn(f, 0, 160, kW, kH - 160).count, 0);  // nothing outside
}

struct AlignCase {
    // The value given to the text; column and row say where that should put it. For example, 5
    // means right column, middle row.
    int align;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
};

TEST_F(RenderTest, TextAlignsInItsRect) {
    const AlignCase cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 1},
                               {4, 1, 1}, {5, 2, 1}, {6, 0, 2}, {8, 2, 2}};
    const int rx = 20, ry = 40, rw = 280, rh = 160;
    for (const AlignCase& c : cases) {
        Frame f = renderUi({text(rx, ry, rw, rh, "Align", 24, c.align)});
        Ink ink = inkIn(f, rx, ry, rw, rh);
        ASSERT_GT(ink.count, 50) << c.align;
        // The gaps between the ink and the rect's sides, 0 when the ink touches the edge.
        int left = ink.minX - rx, right = rx + rw - 1 - ink.maxX;
        int top = ry + rh - 1 - ink.maxY, bottom = ink.minY - ry;
        // The column picks the measure that has to be small: the gap on the side the text leans
        // to, or the difference of both gaps when centred. Gaps of 90 and 94 give 4 and pass.
        const int horizontal[3] = {left, std::abs(left - right), right};
        EXPECT_LT(horizontal[c.column], 6) << "align " << c.align << ": left " << left << ", right " << right;
        // Line boxes carry ascent and descent, so allow for them vertically.
        const int vertical[3] = {top, std::abs(top - bottom), bottom};
        EXPECT_LT(vertical[c.row], 12) << "align " << c.align << ": top " << top << ", bottom " << bottom;
    }
}

TEST_F(RenderTest, EveryLineOfABlockAligns) {
    // A short line over a long one: the short one sits left, centred or right within the rect.
    const int rx = 20, ry = 40, rw = 280, rh = 160;
    // The column is used directly as the alignment, as 0 to 2 are the top row from left to right.
    for (int column = 0; column < 3; ++column) {
        Frame f = renderUi({text(rx, ry, rw, rh, "ii\nwide second line", 24, column)});
        Ink all = inkIn(f, rx, ry, rw, rh);
        ASSERT_GT(all.count, 50);
        // Takes the 13 rows that end at the highest ink, so that the long line below does not
        // count towards the middle.
        Ink top = inkIn(f, rx, all.maxY - 12, rw, 13);  // the upper line only
        int mid = (top.minX + top.maxX) / 2;
        // The expected middles are 26, 160 and 294. If only the block as a whole were aligned, the
        // short line would keep to the left end of the long one.
        const int expected[3] = {rx + 6, rx + rw / 2, rx + rw - 6};
        EXPECT_NEAR(mid, expected[column], 8) << "column " << column;
    }
}

TEST_F(RenderTest, TextBreaksLinesAndWrapsAtTheRectWidth) {
    // The ink is taken from the whole screen and not from the rect, so text running out of the
    // rect is measured too.
    auto inkOf = [&](const std::string& s, float w) {
        Frame f = renderUi({text(10, 20, w, 200, s, 20, 0)});
        return inkIn(f, 0, 0, kW, kH);
    };
    Ink one = inkOf("AB", 300), two = inkOf("A\nB", 300);
    // The height of the ink in one line of capitals, not the distance between lines.
    int lineHeight = one.maxY - one.minY + 1;
    EXPECT_GT(two.maxY - two.minY + 1, lineHeight * 3 / 2);
    EXPECT_LT(two.maxX - two.minX, one.maxX - one.minX);

    Ink wrapped = inkOf("one two three four five six seven", 100);
    // The rect starts at 10 and is 100 wide, so no ink may lie beyond 110.
    EXPECT_LE(wrapped.maxX, 10 + 100);
    EXPECT_GT(wrapped.maxY - wrapped.minY + 1, lineHeight * 3);
}

TEST_F(RenderTest, ALineThatJustFitsItsRectFitsAtEveryCanvasScale) {
    // The window's size sets the canvas scale, and the font is rasterised at that size rounded to whole
    // pixels with its glyphs snapped to the pixel grid, so widths do not scale exactly. A title that
    // just fits on one line at one scale must not break at another (the menu's title did at 960x540).
    auto inkOf = [&](float w, float size, bool bold, int align, float scale) {
        // Measures on the whole screen, so a second line shows up as taller ink even where it
        // leaves the rect.
        return inkIn(renderUi({text(10, 10, w, 100, "COLOSSAL", size, align, bold)}, scale), 0, 0, kW, kH);
    };
    for (bool bold : {false, true})
        for (float size : {20.0f, 22.0f, 24.0f, 26.0f}) {
            // The line's own width at scale 1: how far it moves between left and right alignment.
            const float wide = 290;
            const int shift = inkOf(wide, size, bold, 5, 1).maxX - inkOf(wide, size, bold, 3, 1).maxX;
            const float fit = wide - static_cast<float>(shift);
            for (float scale : {1.0f, 0.625f, 0.75f, 0.8f, 1.25f, 1.5f, 2.0f}) {
                // Skips scales at which the rect would run off the window. With a fit of 140,
                // scale 2 needs 300 pixels and is tested; with 160 it would need 340 and is left
                // out.
                if ((10 + fit) * scale > kW - 2) continue;
                Ink ink = inkOf(fit, size, bold, 0, scale);
                // One line of capitals stays below 1.3 times the font size in pixels and two lines
                // do not: size 20 at scale 1.5 allows just under 39 pixels.
                EXPECT_LT(ink.maxY - ink.minY + 1, 1.3f * size * scale)
                    << "size " << size << (bold ? " bold" : "") << " in " << fit << " at scale " << scale;
            }
        }
}

TEST_F(RenderTest, BoldTextHasHeavierStrokes) {
    Ink regular = inkIn(renderUi({text(10, 100, 300, 60, "Bold or not", 24)}), 0, 0, kW, kH);
    Ink bold = inkIn(renderUi({text(10, 100, 300, 60, "Bold or not", 24, 4, true)}), 0, 0, kW, kH);
    // At least a fifth more ink: 1000 lit pixels in regular ask for more than 1200 in bold.
    EXPECT_GT(bold.count, regular.count * 6 / 5);
}

TEST_F(RenderTest, TextIsRasterisedAtThePixelSize) {
    // Twice the canvas scale: twice as tall, with as sharp an edge (few half-covered pixels), which a
    // stretched texture would not have.
    auto measure = [&](float scale) {
        // At scale 2 the rect spans x from 20 to 300 and y from 40 to 240, which still fits on the
        // screen.
        Frame f = renderUi({text(10, 20, 140, 100, "Sharp", 20)}, scale);
        Ink ink = inkIn(f, 0, 0, kW, kH, 128);
        int soft = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The text is white on black, so one channel is enough. Values from 61 to 194 are
                // pixels that a glyph's edge covers in part.
                int v = f.ui(x, y).r;
                if (v > 60 && v < 195) ++soft;
            }
        return std::make_pair(ink, soft);
    };
    auto [small, softSmall] = measure(1);
    auto [large, softLarge] = measure(2);
    int hs = small.maxY - small.minY + 1, hl = large.maxY - large.minY + 1;
    EXPECT_NEAR(hl, 2 * hs, 3);
    EXPECT_LT(softLarge, softSmall * 3) << "edges grow with the outline length (x2), not the area (x4)";
}

// ---- icons ----

TEST_F(RenderTest, EveryBuiltInSpriteDrawsARecognisableShape) {
    // Keeps the icons' masks with their names for the pairwise comparison after the loop.
    std::vector<std::pair<std::string, std::vector<bool>>> masks;
    for (const std::string& name : builtinSpriteNames()) {
        Frame f = renderUi({quad(100, 60, 96, 96, kWhite, name)});
        Ink ink = inkIn(f, 100, 60, 96, 96);
        double coverage = ink.count / (96.0 * 96.0);
        bool shape = name == "rounded" || name == "panel" || name == "bar" || name == "circle";
        // The basic shapes fill most of their quad, over 70 percent, while an icon needs only 8
        // percent, about 737 of 9216 pixels, to count as drawn.
        EXPECT_GT(coverage, shape ? 0.7 : 0.08) << name;
        // Below 1 even for the basic shapes, as their corners must stay open. An icon above 0.85
        // would be little more than a filled box.
        EXPECT_LT(coverage, shape ? 1.0 : 0.85) << name;
        EXPECT_EQ(inkIn(f, 0, 0, kW, 60).count, 0) << name << " spills out of its quad";
        // The basic shapes are left out of the comparison, since they differ from one another in
        // little more than their corners.
        if (!shape) masks.emplace_back(name, ink.mask);
    }
    // No two icons alike.
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            int differ = 0;
            for (size_t k = 0; k < masks[i].second.size(); ++k)
                differ += masks[i].second[k] != masks[j].second[k];
            // Two icons must differ in more than 368 of the 9216 pixels, so that soft edges alone
            // do not make them count as different.
            EXPECT_GT(differ, 96 * 96 / 25) << masks[i].first << " looks like " << masks[j].first;
        }
}

TEST_F(RenderTest, ArrowsMirrorEachOther) {
    Ink left = inkIn(renderUi({quad(100, 60, 96, 96, kWhite, "arrow_left")}), 100, 60, 96, 96);
    Ink right = inkIn(renderUi({quad(100, 60, 96, 96, kWhite, "arrow_right")}), 100, 60, 96, 96);
    int differ = 0;
    // Column x of one arrow is compared with column 95 - x of the other. Up to 91 differing pixels
    // are allowed for edges that do not round alike.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) differ += left.mask[y * 96 + x] != right.mask[y * 96 + (95 - x)];
    EXPECT_LT(differ, 96 * 96 / 100);
    // The left arrow points left: its leftmost ink is in the middle row, well left of its arms' ends.
    auto leftmost = [&](int row) {
        // Returns the first lit column of a row, or 96 when the row is empty, so a missing tip in
        // the middle row fails the checks below.
        for (int x = 0; x < 96; ++x)
            if (left.mask[row * 96 + x]) return x;
        return 96;
    };
    EXPECT_LT(leftmost(48) + 20, leftmost(80));
    EXPECT_LT(leftmost(48) + 20, leftmost(16));
}

TEST_F(RenderTest, IconsAreTintedByTheQuadColour) {
    Frame f = renderUi({quad(100, 60, 96, 96, {0, 1, 0, 1}, "star")});
    // The sprite gives the shape and the quad the colour; the sample is next to the icon's centre
    // at (148, 108).
    Rgb centre = f.ui(148, 106);
    EXPECT_TRUE(near(centre, {0, 1, 0, 1})) << centre;
}

// ---- render targets and screenshots ----

TEST_F(RenderTest, RenderTargetShownAsUiQuadKeepsItsPictureUpright) {
    int target = r().createRenderTarget(64, 64);
    FramePass p = basicPass();
    p.target = target;
    p.camera.clearColor = {0, 1, 0, 1};
    // Full ambient and no directional light, so the box in the picture is plain red and the
    // thresholds below can be strict.
    p.light.ambient = {1, 1, 1, 1};
    p.light.intensity = 0;
    p.items.push_back(box({0, 1.2f, 5}, {1, 1, 1}, kRed));  // in the upper half of the picture
    UiQuad q = quad(100, 50, 128, 128, kWhite);
    q.textureId = target;
    // The pass fills the target before the UI is drawn in the same frame, so the quad shows the
    // picture just made.
    Frame f = render({p}, {q});
    int redTop = 0, redBottom = 0, greens = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Rgb c = f.ui(100 + x, 50 + y);
            // y counts upwards here, so rows from 64 on are the upper half. A picture shown upside
            // down would put the red into redBottom, which must stay at 0.
            if (c.r > 200 && c.g < 50) (y >= 64 ? redTop : redBottom)++;
            if (c.g > 200 && c.r < 50) ++greens;
        }
    EXPECT_GT(redTop, 50);
    EXPECT_EQ(redBottom, 0);
    EXPECT_GT(greens, 128 * 128 / 2);
    EXPECT_TRUE(near(f.ui(90, 100), {0, 0, 0, 1}));  // the screen outside the quad
}

TEST_F(RenderTest, ARenderTargetInACircleIsClippedRound) {
    int target = r().createRenderTarget(64, 64);
    FramePass p = basicPass();
    p.target = target;
    p.camera.clearColor = {0, 1, 0, 1};
    UiQuad q = quad(100, 50, 128, 128, kWhite, "circle");
    q.textureId = target;
    Frame f = render({p}, {q});
    EXPECT_TRUE(near(f.ui(164, 114), {0, 1, 0, 1}));  // the middle shows the picture
    // 60 pixels below the centre at (164, 114), just inside the circle's radius of 64. The corner
    // samples are 62 off in both directions, about 88 from the centre, and must be black.
    EXPECT_TRUE(near(f.ui(164, 54), {0, 1, 0, 1}));   // so does the edge of the circle
    for (auto [x, y] : {std::pair{102, 52}, {226, 52}, {102, 176}, {226, 176}})
        EXPECT_TRUE(near(f.ui(x, y), {0, 0, 0, 1})) << "corner " << x << "," << y << " " << f.ui(x, y);
}

// A picture file, written and read back as PNG and as JPEG, shows upright in the quad and is clipped to
// its sprite's rounded corners (the city cards).
TEST_F(RenderTest, APictureFileShowsUprightClippedToItsSpritesShape) {
    constexpr int kSide = 64;
    // Starting from 255 makes the picture opaque; the loop then writes only the colour channels.
    std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)  // top rows red, bottom rows blue
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            p[0] = y < kSide / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = y < kSide / 2 ? 0 : 255;
        }
    ScratchDir scratch("render-picture");
    for (const char* file : {"card.png", "card.jpg"}) {
        // Adds the file's name to the messages of failures inside this round of the loop.
        SCOPED_TRACE(file);
        std::string err;
        ASSERT_TRUE(writePng(scratch / file, rgba, kSide, kSide, &err)) << err;
        std::vector<uint8_t> read;
        int w = 0, h = 0;
        ASSERT_TRUE(readPicture(scratch / file, read, w, h, &err)) << err;
        ASSERT_EQ(w, kSide);
        ASSERT_EQ(h, kSide);
        UiQuad q = quad(100, 50, 128, 128, kWhite, "rounded");
        // The id of a picture goes into the same field as that of a render target.
        q.textureId = r().createPicture(read, w, h);
        Frame f = renderUi({q});
        // The quad's middle is at y = 114, so 150 is in the upper half and has to be red. The
        // tolerance of 12 leaves room for a lossy picture format.
        EXPECT_TRUE(near(f.ui(164, 150), kRed, 12)) << f.ui(164, 150);
        EXPECT_TRUE(near(f.ui(164, 80), {0, 0, 1, 1}, 12)) << f.ui(164, 80);
        for (auto [x, y] : {std::pair{101, 51}, {226, 51}, {101, 176}, {226, 176}})
            EXPECT_TRUE(near(f.ui(x, y), {0, 0, 0, 1})) << "corner " << x << "," << y << " " << f.ui(x, y);
    }
    std::vector<uint8_t> none;
    int w = 0, h = 0;
    std::string err;
    // A file that cannot be read gives false and a message that names the file.
    EXPECT_FALSE(readPicture(scratch / "missing.png", none, w, h, &err));
    EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
}

TEST_F(RenderTest, ScreenshotWritesThePngOfTheLastFrame) {
    FramePass p = basicPass();
    p.items.push_back(box({0, 0, 5}, {2, 2, 2}, {0.8f, 0.4f, 0.2f, 1}));
    Frame f = render({p}, {quad(10, 10, 50, 30, kRed, "rounded"), text(70, 10, 200, 40, "Shot", 24)});
    ScratchDir scratch("render-shot");
    const std::string path = scratch / "shot.png";
    std::string err;
    ASSERT_TRUE(r().saveScreenshot(path, &err)) << err;

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 33 bytes are the signature of 8 and the whole first chunk of 25, so the fixed offsets read
    // below are inside the buffer.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // Numbers in a PNG have their highest byte first: the width of 320 is stored as 0, 0, 1, 64.
    auto be32 = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // In the header chunk the width follows the name at byte 16 and the height at byte 20.
    EXPECT_EQ(be32(16), kW);
    EXPECT_EQ(be32(20), kH);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives the same layout as Frame::px whatever the file stores, so the
    // two can be compared byte by byte.
    unsigned char* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(std::equal(f.px.begin(), f.px.end(), decoded)) << "the file holds the frame, top row first";
    // The decoder allocated this buffer and the test has to give it back.
    stbi_image_free(decoded);

    // A directory that does not exist must give false and a reason, not an exception or a silent
    // success.
    EXPECT_FALSE(r().saveScreenshot("/nonexistent-dir/x.png", &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(RenderTest, UnknownMeshesAndTargetsAreSkipped) {
    FramePass p = basicPass();
    // Ids that no upload returned. -1 is also what primitive() gives for an unknown name, so such
    // a result can be put into an item without a check.
    p.items.push_back({12345, Mat4{}, kRed});
    p.items.push_back({-1, Mat4{}, kRed});
    MeshData broken = makePrimitive("box");
    broken.indices[4] = 999;  // past the vertices
    // Both this box and the empty mesh after it are placed in the middle of the view. The sky seen
    // at the centre shows that neither was drawn.
    p.items.push_back({r().uploadMesh(broken), Mat4::trs({0, 0, 5}, {}, Vec3::one()), kRed});
    p.items.push_back({r().uploadMesh(MeshData{}), Mat4::trs({0, 0, 5}, {}, Vec3::one()), kRed});
    p.target = 999;  // not a target: the screen
    Frame f = render({p});
    EXPECT_TRUE(near(f.at(kW / 2, kH / 2), kSky));
    EXPECT_EQ(r().primitive("no such primitive"), -1);
    EXPECT_EQ(r().primitive("box"), r().primitive("box"));
}

// ---- shaders ----

TEST_F(RenderTest, AShaderThatDoesNotBuildIsReportedByNameWithTheDriversLog) {
    // These sources have no #version line. As "out" in a fragment shader needs GLSL ES 3.00,
    // buildProgram() has to supply the line for them to compile.
    constexpr const char* kVs = "void main() { gl_Position = vec4(0.0); }\n";
    constexpr const char* kFs = "precision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    struct Case {
        shaders::ProgramSource source;
        // The part of the message that says at which step the build failed.
        const char* says;
    };
    // One case for each step. In the last, both stages compile on their own, but vNo has no
    // matching output in the vertex stage, which shows only when they are linked.
    const Case cases[] = {
        {{"broken vertex", {"void main() { gl_Position = vec4(undeclared); }\n"}, {kFs}},
         "the vertex stage does not compile"},
        {{"broken fragment", {kVs}, {"precision mediump float;\nout vec4 c;\nvoid main() { c = 1; }\n"}},
         "the fragment stage does not compile"},
        {{"unmatched input",
          {kVs},
          {"precision mediump float;\nin vec3 vNo;\nout vec4 c;\nvoid main() { c = vec4(vNo, 1.0); }\n"}},
         "does not link"},
    };
    for (const Case& c : cases) {
        try {
            buildProgram(c.source);
            // Reached only if the build went through without throwing, which is itself a failure.
            ADD_FAILURE() << c.source.name << " built";
        } catch (const ShaderError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("shader \"") + c.source.name + "\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_NE(what.find("error"), std::string::npos) << "the driver's log: " << what;
        }
    }
}

// ---- GL objects ----

// The GL objects alive in the current context, among the first names of each kind.
std::set<std::pair<int, GLuint>> liveGlObjects() {
    // The index in this table is the kind in the returned pairs, so a leftover reported as 1:37 is
    // texture 37.
    GLboolean (*const kinds[])(GLuint) = {glIsBuffer,      glIsTexture, glIsFramebuffer, glIsRenderbuffer,
                                          glIsVertexArray, glIsProgram, glIsShader};
    std::set<std::pair<int, GLuint>> live;
    for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k)
        for (GLuint id = 1; id < 2048; ++id)
            if (kinds[k](id)) live.insert({k, id});
    return live;
}

TEST_F(RenderTest, ARendererLeavesNoGlObjectBehind) {
    // The suite's own renderer has its objects in the same context, so only what is added after
    // this point counts.
    const auto before = liveGlObjects();
    {
        // Lives only within this block, so its destructor has run by the time the objects are
        // listed again. The scene below uses an uploaded mesh, a primitive, particles, a shadow, a
        // render target and text, to make it create many kinds of objects.
        auto second = makeGlesRenderer(*window_);
        FramePass scene = basicPass();
        scene.items.push_back(
            {second->uploadMesh(makePrimitive("box")), Mat4::trs({0, 0, 5}, {}, Vec3::one()), kRed});
        scene.items.push_back({second->primitive("sphere"), Mat4::trs({1, 0, 9}, {}, Vec3::one()), kWhite});
        scene.particles.push_back({{0, 0, 4}, 1, kWhite});
        scene.shadows.push_back({{0, -1, 6}, 1});
        FramePass map = basicPass();
        map.target = second->createRenderTarget(32, 32);
        UiQuad shown;
        shown.w = shown.h = 32;
        shown.color = kWhite;
        shown.textureId = map.target;
        // Several frames of the same UI: drawn directly, then through its cached picture.
        for (int frame = 0; frame < 3; ++frame) {
            second->beginFrame(kW, kH);
            second->drawPass(map);
            second->drawPass(scene);
            second->drawUi({text(0, 0, kW, kH, "Left behind?", 20)}, 1);
            second->endFrame();
        }
        second->beginFrame(kW, kH);
        // A different UI from that of the frames before, this time showing the render target.
        second->drawUi({shown}, 1);
        second->endFrame();
        second->finish();
        // Guards against an empty success: if the listing did not see the second renderer's
        // objects, it could not see leftovers either.
        EXPECT_GT(liveGlObjects().size(), before.size() + 10);  // what it made is seen
    }
    std::string left;
    for (const auto& [kind, id] : liveGlObjects())
        if (!before.count({kind, id})) left += " " + std::to_string(kind) + ":" + std::to_string(id);
    EXPECT_EQ(left, "") << "kinds as liveGlObjects() lists them";
}

// A plain TEST without the fixture, so it also runs where no GL context can be created. Ids must
// behave as with the real renderer: a new one for each upload or target, the same one for a
// repeated primitive, and -1 for an unknown name.
TEST(NullRenderer, HandsOutIdsAndDrawsNothing) {
    auto r = makeNullRenderer();
    MeshId a = r->uploadMesh(makePrimitive("box")), b = r->uploadMesh(makePrimitive("box"));
    EXPECT_NE(a, b);
    EXPECT_EQ(r->primitive("sphere"), r->primitive("sphere"));
    EXPECT_EQ(r->primitive("nothing"), -1);
    EXPECT_NE(r->createRenderTarget(8, 8), r->createRenderTarget(8, 8));
    r->beginFrame(10, 10);
    r->drawPass({});
    r->drawUi({UiQuad{}}, 1);
    r->endFrame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // With nothing drawn there are no pixels to return, so reading back and saving must both
    // report failure instead of handing out an empty picture.
    EXPECT_FALSE(r->readPixels(px, w, h));
    std::string err;
    EXPECT_FALSE(r->saveScreenshot("x.png", &err));
    EXPECT_FALSE(err.empty());
}

}  // namespace
}  // namespace colossal
