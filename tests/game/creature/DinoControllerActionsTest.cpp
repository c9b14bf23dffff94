// The creature controller's bound operations: the three attacks and their end, the energy cost in
// Challenge mode, the gorilla ground punch, flight, death and the first-play tutorial hooks.
#include <functional>

#include "CreatureFixture.h"
#include "creature/FlightPose.h"
#include "level/ScriptHolder_Two.h"
#include "platform/input/Joystick.h"

namespace colossal::test {
namespace {

// Calls the creature controller's operations directly in a small scene and checks what they leave
// behind in the animator, energy bar, buttons, physics body and stored preferences. The attack
// tests share build(), while flight and death assemble their own scenes because they need another
// environment or extra parts; the tutorial fixture derives from this one and adds its own objects.
// In every case the scene is put together first and open() is called before any operation. Delayed
// effects are checked by advancing time with seconds() or frames() to just before and just after
// the expected moment.
class CreatureActions : public CreatureScene {
protected:
    // ENV1, the creature on the ground with the HUD, the kind's setup and the sound player.
    template <class Setup = ScriptHolder>
    void build(Kind kind, bool challenge, bool withSound = true) {
        setEnv(1);
        setKind(kind, challenge);
        addGround();
        addCreature({0, 0, 0});
        addHud();
        addSetup<Setup>();
        if (withSound) addSoundPlayer();
        // Opening comes last, once the HUD, setup and sound player are in place. Objects needed
        // later are created through engine.scene().
        open();
    }
    // Reads the collider's own enabled flag, which is the sign used throughout that an attack is
    // still under way.
    bool hitOn() const { return controller->attacks.Hit->getComponent<BoxCollider>()->enabled(); }
};

// ---------------------------------------------------------------- the attack table

TEST_F(CreatureActions, AFreeModeAttackCostsNothingAndEndsAfterItsDelay) {
    build(Kind::Dino, false);
    // 0.1 is below the 0.2 an attack costs in Challenge mode, so the same call would be refused
    // there. Here it goes through and the bar stays at 0.1.
    energy->setFillAmount(0.1f);
    controller->AttackSimple();
    EXPECT_TRUE(anim->isTriggerSet("Attack1"));
    EXPECT_TRUE(hitOn());
    EXPECT_EQ(roars, 1);
    EXPECT_FALSE(attackButton->interactable);
    EXPECT_FLOAT_EQ(energy->fillAmount(), 0.1f);
    // Shown by hand, since an allowed attack does not bring the message up. Its disappearance
    // below therefore proves that the end of the attack hides it.
    message->setActive(true);
    // The two waits bracket the delay: the collider is still on at 0.4 s and off by 0.6 s.
    seconds(0.4f);
    EXPECT_TRUE(hitOn());
    seconds(0.2f);
    EXPECT_FALSE(hitOn()) << "DinoHitCollider after Delay";
    EXPECT_TRUE(attackButton->interactable);
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(CreatureActions, TheFireAttacksSpawnTheirEffectAtThePointAndRoar) {
    // Lambdas rather than member pointers: GCC's alignment sanitizer misreads calls through those.
    const struct {
        std::function<void(DinoController&)> op;
        const char* trigger;
    } cases[] = {{[](DinoController& d) { d.Atack(); }, "Attack"}, {[](DinoController& d) { d.Atack2(); }, "Attack2"}};
    for (const auto& c : cases) {
        scene = std::make_unique<Scene>("CreatureTest");
        // The roar counter belongs to the fixture and outlives the scene, so without this reset
        // the second case would count the first one's roar too.
        roars = 0;
        build(Kind::Dino, true);
        c.op(*controller);
        EXPECT_TRUE(anim->isTriggerSet(c.trigger)) << c.trigger;
        EXPECT_TRUE(hitOn());
        ASSERT_TRUE(controller->attacks.AttackingEffect);
        EXPECT_EQ(controller->attacks.AttackingEffect->name, "FireAttack");
        EXPECT_EQ(controller->attacks.AttackingEffect->transform().position(),
                  controller->attacks.point->transform().position());
        EXPECT_EQ(roars, 1);
        // The test never sets the bar, so 1 is the full value it starts with; a charged attack
        // would show 0.8 in this mode.
        EXPECT_FLOAT_EQ(energy->fillAmount(), 1) << "no energy cost";
        EXPECT_TRUE(attackButton->interactable) << "the attack button is left alone";
        seconds(0.6f);
        EXPECT_FALSE(hitOn());
    }
}

// Mend: without a sound player the fire attacks leave the roar out and still attack.
TEST_F(CreatureActions, TheFireAttacksGoOnWithoutASoundPlayer) {
    build(Kind::Dino, true, /*withSound=*/false);
    controller->Atack();
    EXPECT_TRUE(anim->isTriggerSet("Attack"));
    EXPECT_TRUE(hitOn());
    EXPECT_TRUE(controller->attacks.AttackingEffect);
    // The plain attack follows in the same frame, so it is made while the fire attack has not yet
    // ended.
    controller->AttackSimple();
    EXPECT_TRUE(anim->isTriggerSet("Attack1"));
}

// 1.0 - 0.2 four times is just above 0.2 in single precision: the fifth attack is allowed and leaves
// the bar near 0, the sixth is refused with the message.
TEST_F(CreatureActions, EnergyOverFourFiveAndSixAttacksFromFull) {
    build(Kind::Dino, true);
    energy->setFillAmount(1.0f);
    float expected = 1.0f;
    for (int attack = 1; attack <= 6; ++attack) {
        // Clears the trigger left by the previous round; otherwise the refused sixth attack would
        // still find "Attack1" set and look allowed.
        anim->resetTrigger("Attack1");
        const int roarsBefore = roars;
        controller->AttackSimple();
        const bool allowed = attack <= 5;
        // The expectation repeats the subtraction step by step instead of using literals. After
        // the fifth attack a tiny positive remainder is left, and EXPECT_FLOAT_EQ is so tight near
        // zero that a literal 0 would not match it.
        if (allowed) expected = std::max(0.0f, expected - 0.2f);
        EXPECT_FLOAT_EQ(energy->fillAmount(), expected) << attack;
        EXPECT_EQ(anim->isTriggerSet("Attack1"), allowed) << attack;
        EXPECT_EQ(hitOn(), allowed) << attack;
        EXPECT_EQ(roars - roarsBefore, allowed ? 1 : 0) << attack;
        EXPECT_EQ(message->activeSelf(), !allowed) << attack;
        EXPECT_FALSE(attackButton->interactable) << attack << ": disabled either way";
        if (attack == 4) {
            EXPECT_GT(energy->fillAmount(), 0.2f);
        }
        if (attack == 5) {
            EXPECT_LT(energy->fillAmount(), 1e-6f);
        }
        // Waits out the attack's end so that each round starts with the collider off and the
        // button enabled. The refused attack gets the same timed end, which gives the button back
        // and hides the message.
        seconds(0.6f);
        EXPECT_TRUE(attackButton->interactable) << attack;
        EXPECT_FALSE(message->activeSelf()) << attack;
    }
}

TEST_F(CreatureActions, AnAttackNeedsMoreThanItsCost) {
    build(Kind::Dino, true);
    // 0.4f is exactly twice 0.2f in binary, so one attack leaves exactly 0.2 with no remainder.
    // Starting from 1.0 would leave slightly more than 0.2 after four attacks and would not test
    // the strict comparison.
    energy->setFillAmount(0.4f);
    controller->AttackSimple();
    ASSERT_FLOAT_EQ(energy->fillAmount(), 0.2f);
    anim->resetTrigger("Attack1");
    controller->AttackSimple();
    EXPECT_FALSE(anim->isTriggerSet("Attack1")) << "exactly the cost left is not enough";
    EXPECT_TRUE(message->activeSelf());
    EXPECT_FLOAT_EQ(energy->fillAmount(), 0.2f);
}

TEST_F(CreatureActions, TheGorillaPunchFollowsASecondLaterWhileEnergyIsLeft) {
    const struct {
        float fill;
        bool punch;
    } cases[] = {{1.0f, true}, {0.4f, false}};  // 0.4 - 0.2 is not more than 0.2
    for (const auto& c : cases) {
        scene = std::make_unique<Scene>("CreatureTest");
        build<ScriptHolder_Two>(Kind::Gorilla, true);
        // The effect and its position are set after build(), because the controller and the
        // creature's transform exist only from then on.
        controller->attacks.HammerPunch = Template{"prefabs/fx/ground_punch.json"};
        controller->attacks.ParticlePos = &creature->transform();
        energy->setFillAmount(c.fill);
        controller->AttackSimple();
        EXPECT_TRUE(anim->isTriggerSet("Attack1")) << c.fill << ": the attack itself is made";
        EXPECT_FLOAT_EQ(energy->fillAmount(), c.fill - 0.2f);
        // The checks fall at 0.9, 1.1 and 2.1 s after the attack: before the punch is due, just
        // after it, and after its one second of life has passed.
        seconds(0.9f);
        EXPECT_EQ(countNamed("GroundPunch"), 0);
        seconds(0.2f);
        EXPECT_EQ(countNamed("GroundPunch"), c.punch ? 1 : 0) << c.fill;
        seconds(1.0f);
        EXPECT_EQ(countNamed("GroundPunch"), 0) << "the punch effect ends after 1 s";
    }
}

TEST_F(CreatureActions, ASecondPunchWhileTheFirstIsAliveIsIgnored) {
    build<ScriptHolder_Two>(Kind::Gorilla, true);
    controller->attacks.HammerPunch = Template{"prefabs/fx/ground_punch.json"};
    controller->attacks.ParticlePos = &creature->transform();
    controller->Apply_Explosion_Force();
    ASSERT_EQ(countNamed("GroundPunch"), 1);
    seconds(0.5f);
    controller->Apply_Explosion_Force();
    EXPECT_EQ(countNamed("GroundPunch"), 1);
    // Now 1.1 s after the first punch and 0.6 s after the second call. Had that call restarted or
    // replaced the effect, one would still be alive here.
    seconds(0.6f);
    EXPECT_EQ(countNamed("GroundPunch"), 0);
    controller->Apply_Explosion_Force();
    EXPECT_EQ(countNamed("GroundPunch"), 1) << "once the first is gone, a new one";
}

// ---------------------------------------------------------------- flight

TEST_F(CreatureActions, ForceFlyKeepsTheVerticalVelocityAndUpClimbs) {
    // The second environment does not freeze the vertical position as the first does, so climbing
    // and sinking can show in the creature's height.
    setEnv(2);
    addGround();
    addCreature({0, 0, 0});
    open();
    controller->ForceFly();
    EXPECT_FALSE(body->useGravity);

    // Held "Up" climbs; the airborne rule keeps that velocity, and the creature hovers once let go.
    controller->movement.upButton = true;
    for (int i = 0; i < 25; ++i) {
        controller->Move({0, 0, 0.5f}, false);
        frames(1);
    }
    EXPECT_FALSE(controller->movement.m_IsGrounded);
    // The bound is the height gained in 0.4 s at climbSpeed, which leaves room for a slower start
    // than an ideal climb over these 25 frames.
    EXPECT_GT(creature->transform().position().y, controller->movement.climbSpeed * 0.4f);
    controller->movement.upButton = false;
    // The height is read one frame after the release, so that movement left over from the climb
    // does not count against the hover.
    frames(1);
    const float y = creature->transform().position().y;
    for (int i = 0; i < 25; ++i) {
        controller->Move({0, 0, 0.5f}, false);
        frames(1);
    }
    EXPECT_NEAR(creature->transform().position().y, y, 1e-3f);
    EXPECT_NEAR(body->velocity().z, kMaxSpeed * 0.5f, 1e-3f) << "the airborne rule drives the flight";

    // A vertical velocity of its own is kept, without gravity.
    body->setVelocity({0, 2, 0});
    for (int i = 0; i < 10; ++i) {
        controller->Move({}, false);
        frames(1);
    }
    EXPECT_NEAR(body->velocity().y, 2, 1e-3f);
}

// From the ground, take-off lifts the creature clear and it hovers; landing sinks it back to the
// ground, where gravity holds it again and the landing plays. "Up" during the descent climbs instead.
TEST_F(CreatureActions, TakeOffLiftsClearOfTheGroundAndLandingSetsItDown) {
    setEnv(2);
    addGround();
    addCreature({0, 0, 0});
    auto* pivot = scene->createObject("Flight", creature);
    auto* pose = creature->addComponent<FlightPose>();
    pose->pivot = &pivot->transform();
    open();
    // Movement is applied per request, so each frame needs its own Move(); advancing frames alone
    // would not run the take-off or landing.
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            controller->Move({0, 0, 0.5f}, false);
            frames(1);
        }
    };
    // A few steps on the ground let the ground check settle. Take-off lifts only from the ground,
    // as the second ForceFly() further down shows.
    step(5);
    ASSERT_TRUE(controller->movement.m_IsGrounded);
    controller->ForceFly();
    step(60);
    // A reference, not a copy: every later check through m sees the controller's current state.
    const CreatureMovement& m = controller->movement;
    const float lifted = creature->transform().position().y;
    // The lift is climbSpeed for takeOffLift seconds, and the tolerance is a tenth of a second of
    // climbing. The 60 steps above must outlast takeOffLift, or the creature would still be rising
    // here.
    EXPECT_NEAR(lifted, m.climbSpeed * m.takeOffLift, m.climbSpeed * 0.1f) << "lifted for takeOffLift";
    EXPECT_FALSE(m.m_IsGrounded);
    step(25);
    EXPECT_NEAR(creature->transform().position().y, lifted, 1e-3f) << "then it hovers";
    EXPECT_NEAR(pose->pitch(), pose->lean, 1) << "leaning into the flight";
    EXPECT_EQ(anim->currentState(), "fly");

    controller->ForceFly();
    step(25);
    EXPECT_NEAR(creature->transform().position().y, lifted, 1e-3f) << "no second lift in the air";

    controller->Land();
    step(10);
    EXPECT_LT(creature->transform().position().y, lifted - m.climbSpeed * 0.1f);
    EXPECT_GT(pose->pitch(), pose->lean) << "the nose dips while it sinks";
    controller->movement.upButton = true;
    // Climbing has to cancel the descent, not just pause it: after the release the creature must
    // stay near this height and still be flying, where a paused landing would carry on sinking.
    step(10);
    const float climbed = creature->transform().position().y;
    controller->movement.upButton = false;
    step(2);
    EXPECT_GT(creature->transform().position().y, climbed - 0.5f) << "Up ends the descent";
    EXPECT_TRUE(m.flying());

    // A new call is needed because Up ended the first descent. The loop is capped at 200 steps, so
    // a landing that never finishes fails the checks below instead of hanging the test.
    controller->Land();
    for (int i = 0; i < 200 && m.flying(); ++i) step(1);
    EXPECT_FALSE(m.flying());
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(m.m_IsGrounded);
    step(8);  // through the short blend
    EXPECT_EQ(anim->currentState(), "land");
    seconds(1.5f);
    EXPECT_NEAR(pose->pitch(), 0, 0.5f) << "upright on the ground";
    EXPECT_NEAR(pose->roll(), 0, 0.5f);

    controller->Land();  // walking: nothing to land from
    step(10);
    EXPECT_TRUE(body->useGravity);
    EXPECT_LT(creature->transform().position().y, 0.05f);
}

TEST_F(CreatureActions, UpWithoutFlightDoesNotClimb) {
    setEnv(2);
    addGround();
    addCreature({0, 0, 0});
    open();
    // ForceFly() is never called here, so the held button alone must not lift the creature. The
    // flight test above makes the same request after ForceFly() and does climb.
    controller->movement.upButton = true;
    for (int i = 0; i < 25; ++i) {
        controller->Move({}, false);
        frames(1);
    }
    EXPECT_TRUE(controller->movement.m_IsGrounded);
    EXPECT_LT(creature->transform().position().y, 0.05f);
}

// ---------------------------------------------------------------- death

TEST_F(CreatureActions, DieRemovesTheControlsAndTheFailFollowsFiveSecondsLater) {
    setEnv(2);
    setKind(Kind::Dino, true);
    addGround();
    addCreature({0, 0, 0}, /*withInput=*/true);
    addHud();
    addSetup<ScriptHolder>();
    addGameManager();
    Object* controls = scene->createObject("Controls");
    Object* fx = scene->createObject("FireEffect", creature);
    controller->Controls = controls;
    controller->fireFx = fx;
    Binding attack;
    // The binding names the component and method as text on the creature, so it can still be
    // invoked after the controller is gone and then must find nothing to call.
    attack.calls.push_back({creature, "DinoController.AttackSimple", false, {}});
    open();
    // Flying turns gravity off first; only then does the gravity check after Die() show that death
    // switches it back on.
    controller->ForceFly();

    controller->Die();
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(anim->isTriggerSet("Dead"));
    EXPECT_FALSE(controls->activeSelf());
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(GameManager::instance->isInvoking("OnFail"));
    // The components are looked up only after a frame has passed. From here on the test goes
    // through the creature and the GameManager, not the controller it held.
    frames(1);
    EXPECT_EQ(creature->getComponent<DinoController>(), nullptr);
    EXPECT_EQ(creature->getComponent<DinoInput>(), nullptr);
    EXPECT_FALSE(DinoController::instance);

    attack.invoke(*attackButton, "onClick");  // a press on a control bound to the controller
    // Had the press reached the controller, the bar would have dropped to 0.8, because this is
    // Challenge mode.
    EXPECT_FLOAT_EQ(energy->fillAmount(), 1) << "nothing runs it any more";
    // The pending call sits on the GameManager, so it survives the controller's removal. It is
    // still waiting a little after 4.8 s and has run by 5.1 s.
    seconds(4.8f);
    EXPECT_EQ(anim->currentState(), "dead");
    EXPECT_TRUE(GameManager::instance->isInvoking("OnFail"));
    seconds(0.3f);
    EXPECT_FALSE(GameManager::instance->isInvoking("OnFail"));
}

// ---------------------------------------------------------------- first-play tutorial

class CreatureTutorial : public CreatureActions {
protected:
    void buildTutorial(int firsttime) {
        setEnv(1);
        setKind(Kind::Dino, true);
        // Stored before open(), so the tutorial stage is already in place when the scene starts: 0
        // before the tutorial, 1 once wait() has started it, 2 after the first attack.
        prefs::set(keys::kFirstTime, firsttime);
        addGround();
        addCreature({0, 0, 0});
        addHud();
        addSetup<ScriptHolder>();
        Object* stick = scene->createObject("Joystick");
        stick->addComponent<Joystick>();
        controller->tutorial.joystick = stick;
        open();
        Scene& s = *engine.scene();
        auto make = [&](const char* name, bool active) {
            Object* o = s.createObject(name);
            o->setActive(active);
            return o;
        };
        // The hand, note1, handanimation, rightarrow, guid and uparrow start in the opposite state
        // to the one the tutorial switches them to, so the tests see a real change and not a
        // leftover.
        controller->tutorial.hand = make("hand", false);
        controller->tutorial.handanimation = make("handanimation", true);
        controller->tutorial.note1 = make("note1", true);
        controller->tutorial.note2 = make("note2", false);
        controller->tutorial.rightarrow = make("rightarrow", false);
        controller->tutorial.guid = make("guid", false);
        Object* arrow = make("uparrow", true);
        controller->tutorial.uparrow = arrow->addComponent<Image>();
        // Iterates over pointers to the fields so that the assignment fills the controller's own
        // references. Each object gets a Button because an attack changes its interactable flag.
        for (Ref<Object>* field :
             {&controller->tutorial.dinoattack, &controller->tutorial.gorillaattack, &controller->tutorial.snakeattack}) {
            Object* b = make("tutorialAttack", false);
            b->addComponent<Button>();
            *field = b;
        }
    }
    bool shown(const Ref<Object>& o) const { return o->activeSelf(); }
    bool stickOn() const { return controller->tutorial.joystick->getComponent<Joystick>()->enabled(); }
};

TEST_F(CreatureTutorial, WaitOnTheFirstLevelEverStartsTheTutorialEvenWithoutADemoKind) {
    buildTutorial(0);
    // Called directly, which skips the delay that a touch of the demo object puts in front of it.
    controller->wait();
    EXPECT_EQ(prefs::get(keys::kFirstTime), 1);
    EXPECT_TRUE(shown(controller->tutorial.hand));
    EXPECT_FALSE(shown(controller->tutorial.note1));
    EXPECT_TRUE(shown(controller->tutorial.note2));
    EXPECT_FALSE(stickOn()) << "only the attack button is left to press";
    EXPECT_FALSE(shown(controller->tutorial.dinoattack));
    EXPECT_FALSE(shown(controller->tutorial.gorillaattack));
    EXPECT_FALSE(shown(controller->tutorial.snakeattack));
}

TEST_F(CreatureTutorial, WaitShowsTheTutorialAttackButtonOfTheDemoKind) {
    const struct {
        int firsttime;
        bool starts;
    } cases[] = {{0, true}, {2, false}};
    for (const auto& c : cases) {
        scene = std::make_unique<Scene>("CreatureTest");
        // The creature itself is a Dino, yet the gorilla's button is expected: the choice follows
        // the demo preference and not the creature's kind. The button appears in both cases, while
        // the tutorial starts only from stage 0.
        prefs::set(keys::kDemoGorillaMode, 1);
        buildTutorial(c.firsttime);
        controller->wait();
        EXPECT_TRUE(shown(controller->tutorial.gorillaattack)) << c.firsttime;
        EXPECT_FALSE(shown(controller->tutorial.dinoattack));
        EXPECT_EQ(shown(controller->tutorial.hand), c.starts) << c.firsttime;
        EXPECT_EQ(stickOn(), !c.starts) << c.firsttime;
        EXPECT_EQ(prefs::get(keys::kFirstTime), c.starts ? 1 : c.firsttime);
    }
}

TEST_F(CreatureTutorial, TouchingTheDemoHidesTheArrowAndWaitsOneAndAHalfSeconds) {
    buildTutorial(0);
    // The control case: touching an object without the "demo" tag must neither hide the arrow nor
    // schedule wait().
    Object* other = engine.scene()->createObject("Car");
    engine.deliverContact(*creature, *other);
    EXPECT_TRUE(controller->tutorial.uparrow->object().activeSelf());
    EXPECT_FALSE(controller->isInvoking("wait"));

    Object* demo = engine.scene()->createObject("Demo");
    demo->tag = "demo";
    engine.deliverContact(*creature, *demo);
    EXPECT_FALSE(controller->tutorial.uparrow->object().activeSelf());
    // The stored stage serves as the clock: still 0 at 1.4 s and 1 by 1.6 s, which places wait()
    // between the two.
    seconds(1.4f);
    EXPECT_EQ(prefs::get(keys::kFirstTime), 0);
    seconds(0.2f);
    EXPECT_EQ(prefs::get(keys::kFirstTime), 1);
    EXPECT_TRUE(shown(controller->tutorial.hand));
}

TEST_F(CreatureTutorial, TheFirstChallengeAttackAdvancesTheTutorial) {
    // Stage 1 is what wait() leaves behind, so the attack can be tested without going through the
    // contact and its delay.
    buildTutorial(1);
    controller->AttackSimple();
    EXPECT_EQ(prefs::get(keys::kFirstTime), 2);
    EXPECT_FALSE(shown(controller->tutorial.handanimation));
    EXPECT_TRUE(shown(controller->tutorial.rightarrow));
    EXPECT_FALSE(shown(controller->tutorial.note2));
    EXPECT_TRUE(shown(controller->tutorial.guid));
    EXPECT_FALSE(controller->tutorial.dinoattack->getComponent<Button>()->interactable);
    EXPECT_TRUE(controller->tutorial.gorillaattack->getComponent<Button>()->interactable) << "another kind's";

    // Later attacks only show the guide.
    controller->tutorial.guid->setActive(false);
    controller->tutorial.rightarrow->setActive(false);
    controller->AttackSimple();
    EXPECT_TRUE(shown(controller->tutorial.guid));
    EXPECT_FALSE(shown(controller->tutorial.rightarrow));
    EXPECT_EQ(prefs::get(keys::kFirstTime), 2);
}

}  // namespace
}  // namespace colossal::test
