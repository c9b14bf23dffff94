// Window::poll translates the platform's events into PlatformEvents: pushed here as SDL would send them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/window/Window.h"

namespace colossal {
namespace {

using Type = PlatformEvent::Type;

// Gives each test a fresh offscreen window and a way to feed it one SDL event at a time. SDL's
// event queue is shared by the process, so anything left in it would show up in the next poll.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // The size matters to the finger test, which expects positions scaled to 400 by 200.
        window_ = Window::create(true, 400, 200, &why);
        // A skip in SetUp also keeps the test body from running, so the tests can use window_
        // without a null check.
        if (!window_) GTEST_SKIP() << "no offscreen window: " << why;
        window_->poll();  // drop whatever creating the window queued
    }
    // Returns everything the poll yields, so callers can assert that one SDL event became exactly
    // one PlatformEvent, or none. The event is taken by value: SDL copies it into the queue, and
    // the caller can alter its own copy and send it again.
    std::vector<PlatformEvent> deliver(SDL_Event e) {
        SDL_PushEvent(&e);
        return window_->poll();
    }
    // Fills in only the keycode and leaves the scancode at zero, so the expected names have to
    // come from the keycode.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowEventsTest, KeysAreNamedLowerCase) {
    // SDL's own names are capitalised, such as "Left Shift"; bindings by name would miss if that
    // spelling came through.
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_w, "w"},     {SDLK_SPACE, "space"},   {SDLK_LSHIFT, "left shift"}, {SDLK_BACKQUOTE, "`"},
        {SDLK_F12, "f12"}, {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"},     {SDLK_LEFT, "left"},
    };
    for (const auto& [sym, name] : cases) {
        auto down = deliver(key(SDL_KEYDOWN, sym));
        ASSERT_EQ(down.size(), 1u) << name;
        EXPECT_EQ(down[0].type, Type::KeyDown);
        EXPECT_EQ(down[0].name, name);
        EXPECT_FALSE(down[0].repeat);
        auto up = deliver(key(SDL_KEYUP, sym));
        ASSERT_EQ(up.size(), 1u) << name;
        EXPECT_EQ(up[0].type, Type::KeyUp);
        EXPECT_EQ(up[0].name, name);
    }
    // SDL reports a held key as further key-down events with the repeat flag set. They are passed
    // on with the flag, not dropped, so the receiver decides what to do with them.
    auto repeated = deliver(key(SDL_KEYDOWN, SDLK_a, true));
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_TRUE(repeated[0].repeat);
    // F11 toggles fullscreen in a window; offscreen it is still reported as a key.
    auto f11 = deliver(key(SDL_KEYDOWN, SDLK_F11));
    ASSERT_EQ(f11.size(), 1u);
    EXPECT_EQ(f11[0].name, "f11");
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(WindowEventsTest, MouseIsPointerZeroAndFingersKeepTheirOwnIds) {
    // Zeroing the event also leaves button.which at 0, an ordinary mouse and not
    // SDL_TOUCH_MOUSEID.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 40;
    auto e = deliver(down);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::PointerDown);
    EXPECT_EQ(e[0].pointerId, 0);
    EXPECT_EQ(e[0].x, 30);
    EXPECT_EQ(e[0].y, 40);  // from the top, as the platform reports it

    // The mask of held buttons stays zero here: a move is reported whether or not a button is
    // down.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 35;
    move.motion.y = 45;
    e = deliver(move);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::PointerMove);
    EXPECT_EQ(e[0].x, 35);

    // Right button and the mouse events SDL synthesises from touches are not pointers of their own.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(deliver(right).empty());
    SDL_Event synthetic = down;
    // Without this filter one touch would arrive twice, as a finger and as pointer 0.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(deliver(synthetic).empty());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 0;
    // SDL gives finger positions as fractions of the window: 0.5 * 400 = 200 and 0.25 * 200 = 50.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    e = deliver(finger);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::PointerDown);
    EXPECT_EQ(e[0].pointerId, 1);  // finger 0 must not be mistaken for the mouse
    EXPECT_FLOAT_EQ(e[0].x, 200);  // window pixels
    EXPECT_FLOAT_EQ(e[0].y, 50);
    finger.type = SDL_FINGERUP;
    // Pointer ids are the finger id plus one, so 7 becomes 8, on release as on press.
    finger.tfinger.fingerId = 7;
    e = deliver(finger);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::PointerUp);
    EXPECT_EQ(e[0].pointerId, 8);
}

TEST_F(WindowEventsTest, GamepadAxesAndButtonsByName) {
    struct AxisCase {
        Uint8 axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // Sint16 reaches one step further down than up, yet both ends must come out as a full -1 or 1.
    // 16384 / 32767 is about 0.50002, which is why the comparison below allows 1e-3.
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "leftx", -1},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, "lefty", 1},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, "rightx", 0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384, "triggerleft", 0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "triggerright", 1},
    };
    for (const AxisCase& c : axes) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = c.axis;
        ev.caxis.value = c.value;
        auto e = deliver(ev);
        ASSERT_EQ(e.size(), 1u) << c.name;
        EXPECT_EQ(e[0].type, Type::GamepadAxis);
        EXPECT_EQ(e[0].name, c.name);
        EXPECT_NEAR(e[0].value, c.expected, 1e-3) << c.name;
    }
    const std::pair<Uint8, const char*> buttons[] = {{SDL_CONTROLLER_BUTTON_A, "a"},
                                                     {SDL_CONTROLLER_BUTTON_X, "x"},
                                                     {SDL_CONTROLLER_BUTTON_START, "start"},
                                                     {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpup"}};
    for (const auto& [button, name] : buttons) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = button;
        auto e = deliver(ev);
        ASSERT_EQ(e.size(), 1u) << name;
        EXPECT_EQ(e[0].type, Type::GamepadButtonDown);
        EXPECT_EQ(e[0].name, name);
        // Only the type changes; the button stays set from the press above.
        ev.type = SDL_CONTROLLERBUTTONUP;
        e = deliver(ev);
        ASSERT_EQ(e.size(), 1u) << name;
        EXPECT_EQ(e[0].type, Type::GamepadButtonUp);
    }
}

TEST_F(WindowEventsTest, TextResizeAndQuit) {
    window_->setTextInput(true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a small fixed array of UTF-8 bytes, so a sample put here has to be
    // short. This one takes more than one byte, which shows that the name carries whole characters
    // and not single chars.
    std::strcpy(text.text.text, "é");
    auto e = deliver(text);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::Text);
    EXPECT_EQ(e[0].name, "é");

    // The event's own size fields stay zero, so the expected width and height can only come from
    // the window itself.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e = deliver(resized);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::Resized);
    EXPECT_EQ(e[0].width, window_->width());
    EXPECT_EQ(e[0].height, window_->height());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    e = deliver(quit);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, Type::Quit);
}

// Creates its own windows instead of using the fixture, because the outcome of Window::create is
// what is being tested.
TEST(Window, OffscreenHasTheRequestedSize) {
    std::string why;
    auto w = Window::create(true, 200, 100, &why);
    if (!w) GTEST_SKIP() << why;
    EXPECT_TRUE(w->offscreen());
    EXPECT_EQ(w->width(), 200);
    EXPECT_EQ(w->height(), 100);
    // One video driver per process run: a display window cannot be opened next to an offscreen one.
    std::string whyNot;
    // w is still alive at this point, which is what makes the second request fail. A failure has
    // to return null and also fill in the reason.
    EXPECT_EQ(Window::create(false, 200, 100, &whyNot), nullptr);
    EXPECT_FALSE(whyNot.empty());
}

TEST(Window, NoDisplayGivesAReasonInsteadOfAWindow) {
    // With either variable set a real window might open, and the expected failure would not
    // happen.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is there";
    std::string why;
    EXPECT_EQ(Window::create(false, 640, 360, &why), nullptr);
    // Looks for one word only, so the rest of the message can be reworded freely.
    EXPECT_NE(why.find("display"), std::string::npos) << why;
    // And offscreen still works afterwards.
    EXPECT_NE(Window::create(true, 64, 64, &why), nullptr) << why;
}

// toDrawable is static and works on plain numbers, so this runs without any window. Each axis is
// scaled by drawable / window: 799 * 1200 / 800 = 1198.5 and 599 * 900 / 600 = 898.5, with
// fractions kept. A window size of zero would mean dividing by zero, so there the point comes back
// unchanged.
TEST(WindowPoints, PointerPositionsAreScaledToTheDrawablesPixels) {
    const struct {
        Vec2 point, window, drawable, expected;
    } cases[] = {
        {{100, 50}, {800, 600}, {800, 600}, {100, 50}},     // one pixel a point
        {{100, 50}, {800, 600}, {1600, 1200}, {200, 100}},  // a HiDPI screen, twice as dense
        {{799, 599}, {800, 600}, {1200, 900}, {1198.5f, 898.5f}},
        {{10, 10}, {0, 0}, {800, 600}, {10, 10}},  // no window size yet: left as it is
    };
    for (const auto& c : cases) {
        const Vec2 got = Window::toDrawable(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

}  // namespace
}  // namespace colossal
