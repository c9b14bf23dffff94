// The shipped screens as a player reaches them, each checked at four window sizes: every text fits its
// box, nothing overlaps what it does not sit on, and a dialog covers and blocks what lies under it.
// Each fault is listed with the scene, the state, the size and the paths of the elements.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "../PlayStateReset.h"
#include "FrontendFixture.h"
#include "creature/DinoController.h"
#include "frontend/LinkDialog.h"
#include "level/GameDialogs.h"
#include "level/Game_Dailogue.h"
#include "level/StatementHandler.h"
#include "platform/app/EngineWiring.h"
#include "platform/render/LayoutAudit.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/UiSystem.h"

namespace colossal::test {
namespace {

// Two sizes are 16:9 at different scales; 800x480 is 5:3 and 1024x768 is 4:3, so both scaling and
// narrower shapes are tried.
const Vec2 kSizes[] = {{1280, 720}, {800, 480}, {1920, 1080}, {1024, 768}};

// Drives the shipped data through its real controls and gathers layout faults instead of stopping
// at the first. A test brings up a state, calls audit() for it and must end with expectNoFaults(),
// because audit() itself does not fail on a fault.
class LayoutAudit : public ::testing::Test {
protected:
    LayoutAudit() {
        engine.prefs = store.get();
        engine.services = &services;
        installEngineSystems(engine);  // everything the game runs on, as the app has it
        resetFrontendStatics();
        Log::setQuiet(true);
    }
    // The log setting, the statics and the play state belong to the process, so they are put back
    // for the tests that run after this one.
    ~LayoutAudit() override {
        Log::setQuiet(false);
        resetFrontendStatics();
        resetPlayState();
        engine.setTimeScale(1);
    }

    void set(const std::string& key, int v) { prefs::set(key, v); }
    // Also runs two frames, so the screen has started when this returns. A failed assertion leaves
    // only this helper, and the test goes on.
    void load(const std::string& name) {
        ASSERT_TRUE(engine.loadScene(name));
        engine.applyPendingSwitch();
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Rounds to whole frames at 60 a second: 1.2 becomes 72.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    Object& find(const std::string& path) {
        Object* o = engine.find(path);
        // Throws where the front-end fixture returns null, so a wrong path ends the test at once
        // instead of auditing some other state.
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& at(const std::string& path) {
        T* c = find(path).getComponent<T>();
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    // A registered operation, as a binding calls it: "Type.op".
    void call(const std::string& path, const std::string& typeOp) {
        // "DinoSelection.BuyPlayer2" splits into the component type DinoSelection and its
        // operation BuyPlayer2.
        const size_t dot = typeOp.find('.');
        for (auto& c : find(path).components())
            if (c->type().name == typeOp.substr(0, dot)) {
                const OpInfo* op = c->type().findOp(typeOp.substr(dot + 1));
                ASSERT_NE(op, nullptr) << typeOp;
                const Json zero = 0;
                // Goes straight to the component and past the UI, so it also reaches operations
                // whose button is hidden or takes no presses. The argument is 0 for operations
                // that take one and null for the rest.
                op->call(*c, op->takesArg ? &zero : nullptr);
                frames(1);
                return;
            }
        FAIL() << "no " << typeOp << " at " << path;
    }
    // A player's press and release on a control, delivered in the next frame.
    void click(const std::string& path) {
        std::string why;
        // The UI system may refuse the press and say why, so unlike call() this also checks that
        // the control can be used in the current state.
        ASSERT_TRUE(engine.system<UiSystem>()->click(find(path), &why)) << why;
        frames(1);
    }
    // Writes the keys of all kinds, not just the chosen one, because the store keeps the previous
    // choice for the whole test. Exactly one kind and one environment are left on. It must come
    // before load() to affect the scene.
    void choose(Kind kind, bool env1) {
        for (const CreatureKind& k : creatureKinds()) {
            set(k.modeKey, k.kind == kind ? 1 : 0);
            set(k.demoKey, k.kind == kind ? 1 : 0);
        }
        set(keys::kEnv1, env1 ? 1 : 0);
        set(keys::kEnv2, env1 ? 0 : 1);
    }

    // Audits the open screen at every size, once its menu animations have come to rest (a loading
    // screen is looked at while it is up).
    void audit(const std::string& state, bool settle = true) {
        // Texts cannot be measured without a font. Returning here leaves the state uncounted, so
        // missing metrics cannot pass as a layout without faults.
        ASSERT_TRUE(metrics.ready()) << "no font";
        if (settle) seconds(1.2);
        ASSERT_NE(engine.scene(), nullptr) << state;
        ++states;
        const std::string scene = engine.scene()->name;
        // No frame runs between the sizes, so all four look at the same moment of the scene.
        for (Vec2 size : kSizes) {
            std::ostringstream where;
            where << scene << " | " << state << " | " << size.x << "x" << size.y << " | ";
            for (const LayoutFault& f : auditLayout(*engine.scene(), size, *engine.system<UiSystem>(), metrics))
                faults.push_back(where.str() + f.str());
        }
    }
    void expectNoFaults() {
        // An empty fault list proves nothing unless at least one state was audited.
        EXPECT_GT(states, 0);
        std::ostringstream all;
        for (const std::string& f : faults) all << "\n  " << f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << all.str();
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    DatedServices services;
    Engine engine{COLOSSAL_DATA_DIR};
    TextMetrics metrics;
    std::vector<std::string> faults;
    int states = 0;
};

// Walks from the first daily reward through the menu and its dialogs to the loading panel, each
// state reached from the one before, so the order of the steps matters.
TEST_F(LayoutAudit, MainMenu) {
    load("Home");
    audit("daily reward, first day");
    click("/Menu/DailyReward/Box/Claim");
    audit("daily reward, claimed");
    call("/Menu/DailyReward", "Check_Daily_Reward.ClaimReward");  // the control takes no second press
    audit("daily reward, claimed again");
    click("/Menu/DailyReward/Box/Close");
    seconds(1.5);
    audit("menu");
    click("/Menu/MainMenu/Column/Exit");
    audit("exit dialog");
    click("/Menu/ExitDialog/Box/No");
    // A long address gives the dialog's text box something hard to fit.
    LinkDialog::offer("https://store.example.org/apps/colossal-city-smash/a-longer-address");
    audit("link address dialog");
    click("/Menu/LinkDialog/Box/Ok");
    set("MyDailyReward", 1);
    set("dayno", 4);
    // Home is loaded again so that it picks up the two keys just stored. With dayno at 4 the panel
    // is audited as the fifth day.
    load("Home");
    audit("daily reward, fifth day");
    click("/Menu/DailyReward/Box/Claim");
    click("/Menu/DailyReward/Box/Close");
    seconds(1.5);
    click("/Menu/MainMenu/Column/Play");
    seconds(0.5);
    audit("loading", false);
    expectNoFaults();
}

TEST_F(LayoutAudit, EnvironmentAndKindPanels) {
    set(keys::kScore, 123456);
    // The six-digit coin count is stored before the load, so the coin text is checked with a wide
    // number.
    load("DinoSelection");
    audit("environments");
    click("/Canvas/EnvPanel/Next");
    audit("environments, none chosen");
    // Called directly, since the Next press above was made with no environment chosen; this choice
    // leads on to the kinds.
    call("/Canvas/EnvPanel", "ENVSelectionMode.ENV1Selection");
    audit("kinds");
    expectNoFaults();
}

TEST_F(LayoutAudit, Carousels) {
    struct Case {
        Kind kind;
        const char* panel;
        int creatures;
    };
    const Case cases[] = {{Kind::Dino, "/Canvas/DinoPanel", 12},
                          {Kind::Gorilla, "/Canvas/GorillaPanel", 5},
                          {Kind::Snake, "/Canvas/SnakePanel", 4}};
    for (const Case& c : cases) {
        // The statics would otherwise carry the previous kind's selection into this carousel.
        resetFrontendStatics();
        // Gorilla takes the second environment and the other two the first, so both backgrounds
        // are audited.
        choose(c.kind, c.kind != Kind::Gorilla);
        set(keys::kScore, 600);
        load("DinoSelection");
        const std::string panel = c.panel;
        const std::string next = c.kind == Kind::Dino ? panel + "/Controls/Next" : panel + "/Next";
        // The press after the last creature wraps round. For the dinos, twelve presses lead from 0
        // back to 0, and the two presses after the loop reach 2.
        for (int i = 0; i < c.creatures; ++i) {
            audit(std::string(creatureKind(c.kind).name) + " creature " + std::to_string(i));
            click(next);
        }
        // A creature the coins cannot buy: the refusal message.
        click(next);
        click(next);
        const std::string type = creatureKind(c.kind).selectionClass;
        // The dinos have one purchase operation per position, so it must match the creature on
        // show; the other kinds share a single buyButton. With 600 coins dino 1 at 500 could be
        // bought, which is why the refusal is tried further on.
        call(panel, c.kind == Kind::Dino ? "DinoSelection.BuyPlayer2" : type + ".buyButton");
        audit(std::string(creatureKind(c.kind).name) + " too few coins");
        call(panel, c.kind == Kind::Dino ? "DinoSelection.ButtonNexLevel" : type + ".SelectButton");
        // 18 frames, enough to bring the loading panel up without waiting for the menu to settle.
        seconds(0.3);
        audit(std::string(creatureKind(c.kind).name) + " loading", false);
    }
    expectNoFaults();
}

TEST_F(LayoutAudit, LevelSelection) {
    for (const CreatureKind& k : creatureKinds()) {
        const std::string panel = k.kind == Kind::Dino      ? "/Canvas/DinoLevels"
                                  : k.kind == Kind::Gorilla ? "/Canvas/GorillaLevels"
                                                            : "/Canvas/SnakeLevels";
        const std::string kind = k.name;
        choose(k.kind, true);
        set(k.levelLockKey, 2);
        set(k.currentLevelKey, 2);
        // Levels up to 2 are open and 2 is current, so a single Next lands on the first locked
        // level.
        load("LevelHandler");
        audit(kind + " level 2 open");
        click(panel + "/Next");
        audit(kind + " level 3 locked");
        call(panel, std::string(k.kind == Kind::Dino      ? "LevelHandler"
                                : k.kind == Kind::Gorilla ? "LevelHandler_Two"
                                                          : "LevelHandler_Three") +
                        ".freeMode");  // the locked button takes no presses
        audit(kind + " free mode locked");
        set(k.levelLockKey, 10);
        set(k.currentLevelKey, 10);
        // The screen is loaded again to take over the new keys; with 10 stored no level is locked.
        load("LevelHandler");
        audit(kind + " all open, level 10");
        click(panel + "/Play");
        seconds(0.2);
        audit(kind + " loading", false);
    }
    expectNoFaults();
}

TEST_F(LayoutAudit, LevelHudsAndDialogs) {
    set(keys::kFirstTime, 3);
    // Covers ten levels for each kind, odd ones in ENV1 and even ones in ENV2. The nonzero
    // kFirstTime stored above keeps the tutorial, which has its own test, out of the way.
    for (const CreatureKind& k : creatureKinds())
        for (int level = 1; level <= 10; ++level) {
            const std::string state = std::string(k.name) + " level " + std::to_string(level);
            choose(k.kind, level % 2 == 1);
            set(keys::kChallengeMode, 1);
            set(keys::kFreeMode, 0);
            set(k.currentLevelKey, level);
            set(k.levelLockKey, level);
            load(level % 2 == 1 ? "ENV1" : "ENV2");
            seconds(0.5);
            audit(state + " briefing");
            click("/Briefing/Panel/Card/Start");
            frames(2);
            audit(state + " HUD");
            // The dialogs are walked only for levels 1 and 4, one in each environment, to keep the
            // number of states down.
            if (level != 1 && level != 4) continue;
            click("/HUD/UIcanvas/PauseButton");
            audit(state + " pause");
            click("/HUD/Dialogs/PausePanel/Card/Resume");
            // An enemy's warning and a score pop-up are up when the level is won.
            find("/Popups/Alerts/Man").setActive(true);
            find("/Popups/Pop0").setActive(true);
            // Without settling, no frame runs between showing the two pop-ups and measuring them.
            audit(state + " HUD with a warning", false);
            at<Game_Dailogue>("/HUD").dialogue.ClearUI();
            // The win is raised through the dialogue instead of being played out. The HUD is
            // cleared first, here and before a failure.
            at<Game_Dailogue>("/HUD").dialogue.Complete();
            seconds(3);
            audit(state + " complete");
            click("/HUD/Dialogs/CompletePanel/Card/Next");
            seconds(0.5);
            audit(state + " loading", false);
            // Each ending gets a freshly loaded level, since the one before leaves its dialog and
            // state behind.
            load(level % 2 == 1 ? "ENV1" : "ENV2");
            click("/Briefing/Panel/Card/Start");
            at<Game_Dailogue>("/HUD").dialogue.ClearUI();
            at<Game_Dailogue>("/HUD").dialogue.Failed();
            frames(2);
            audit(state + " failed");
            load(level % 2 == 1 ? "ENV1" : "ENV2");
            click("/Briefing/Panel/Card/Start");
            // Death has its own dialogs on a separate object, so it is audited apart from the
            // failed mission.
            at<GameDialogs>("/HUD/FailDialogs").Dia_Failed();
            frames(2);
            audit(state + " death");
        }
    for (const CreatureKind& k : creatureKinds()) {
        choose(k.kind, true);
        set(keys::kChallengeMode, 0);
        set(keys::kFreeMode, 1);
        // Free mode is on and challenge mode off; one environment is enough for its HUD.
        load("ENV1");
        click("/Briefing/Panel/Card/Start");
        audit(std::string(k.name) + " free mode HUD");
    }
    expectNoFaults();
}

// Follows the tutorial step by step for each kind. It needs kFirstTime at 0 together with level 1
// in challenge mode, stored before the level loads.
TEST_F(LayoutAudit, FirstLevelTutorial) {
    for (const CreatureKind& k : creatureKinds()) {
        const std::string kind = k.name;
        choose(k.kind, true);
        set(keys::kFirstTime, 0);
        set(keys::kChallengeMode, 1);
        set(k.currentLevelKey, 1);
        set(k.levelLockKey, 1);
        load("ENV1");
        seconds(0.5);
        audit(kind + " tutorial: walk to the beacon");
        // The creature reaches the beacon: the contact hides the arrow, the attack step follows.
        DinoController::instance->onContactBegin(*engine.findWithTag("demo").front());
        // Called by hand, so the attack step does not depend on how long the game would take to
        // get there.
        DinoController::instance->wait();
        audit(kind + " tutorial: attack");
        const std::string attack = k.kind == Kind::Dino      ? "/Briefing/DinoAttack"
                                   : k.kind == Kind::Gorilla ? "/Briefing/GorillaAttack"
                                                             : "/Briefing/SnakeAttack";
        // Each kind has its own attack button, and pressing it is what brings up the guide.
        click(attack);
        frames(2);
        audit(kind + " tutorial: guide");
        // Pausing on top of the guide puts one dialog over another. Resume must give the guide
        // back, or the press on its Ok below is refused.
        click("/HUD/UIcanvas/PauseButton");
        audit(kind + " tutorial: pause");
        click("/HUD/Dialogs/PausePanel/Card/Resume");
        click("/Briefing/Tutorial/Guide/Card/Ok");
        audit(kind + " tutorial: mission card");
        click("/Briefing/MissionCard/Card/Go");
        // The mission is won by force, as in the level test, to see the complete dialog after a
        // tutorial run.
        at<Game_Dailogue>("/HUD").dialogue.ClearUI();
        at<Game_Dailogue>("/HUD").dialogue.Complete();
        seconds(3);
        audit(kind + " tutorial: complete");
    }
    expectNoFaults();
}

}  // namespace
}  // namespace colossal::test
