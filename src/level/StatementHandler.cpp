/*
 * Chooses a mission text from the saved mode and level, then either types it out step by step or
 * puts it up whole. Preferences decide the course: the first-time value picks briefing or tutorial
 * in `awake`, and the mode flags pick which creature's level number `start` and `message` look up.
 * The typing sequence, `missionOne`, `missionTwo` and `type` share the cursor `l` and the flag
 * `isMissionTyping`, so one typing run at a time is assumed. Globalscript::missionStarted is
 * cleared in `awake` and set again by `startMission`, by `message` and on destruction.
 */
#include "level/StatementHandler.h"

#include <array>

#include "frontend/Visibility.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr const char* kFreeText = "Go and Destroy the City.";

// clang-format off
constexpr std::array<const char*, 10> kChallengeTexts = {
    "EAT 2 ANIMALS AND SCORE 50 POINTS.",
    "EAT 2 PEOPLE AND SCORE 80 POINTS.",
    "EAT 2 PEOPLE AND ANIMALS AND SCORE 100 POINTS.",
    "FIND AND DESTROY THE RADIATION SIGNAL BUS AND SCORE 120 POINTS.",
    "FIND AND DESTROY ANOTHER 2 RADIATION SIGNAL BUSES AND SCORE 150 POINTS.",
    "FIND AND DESTROY RADIATION SIGNAL BUILDING AND SCORE 200 POINTS.",
    "FIND AND DESTROY ANOTHER 2 RADIATION SIGNAL BUILDINGS AND SCORE 230 POINTS.",
    "DESTROY 1 RADIATION SIGNAL BUILDING AND 1 RADIATION SIGNAL BUS AND SCORE 250 POINTS.",
    "DESTROY 2 RADIATION SIGNAL BUILDINGS AND 1 RADIATION SIGNAL BUS AND SCORE 270 POINTS.",
    "DESTROY 2 RADIATION SIGNAL BUILDINGS AND 2 RADIATION SIGNAL BUSES AND SCORE 300 POINTS.",
};
// clang-format on

using ObjectField = Ref<Object> StatementHandler::*;

// Returns a pointer to member instead of the button itself, so this free function needs no
// handler; `closeTutorial` applies the result to its own instance.
ObjectField attackButtonOf(Kind k) {
    switch (k) {
        case Kind::Dino:
            return &StatementHandler::dinoattack;
        case Kind::Gorilla:
            return &StatementHandler::gorillaattack;
        case Kind::Snake:
            return &StatementHandler::snakeattack;
    }
    // Reached only by a value outside the three enumerators; it keeps the function returning a
    // usable field.
    return &StatementHandler::dinoattack;
}

}  // namespace

// Levels count from 1 and the table from 0: level 1 reads entry 0, level 10 reads entry 9, while 0
// and 11 give null. Outside Challenge mode the level is ignored, so the result is never null
// there.
const char* StatementHandler::missionText(bool challenge, int level) {
    if (!challenge) return kFreeText;
    if (level < 1 || level > static_cast<int>(kChallengeTexts.size())) return nullptr;
    return kChallengeTexts[level - 1];
}

// Reads the preferences anew on each call, so the text follows a mode or level saved since the
// last one.
const char* StatementHandler::textFor(const CreatureKind& kind) const {
    return missionText(prefs::get(keys::kChallengeMode) == 1, prefs::get(kind.currentLevelKey));
}

void StatementHandler::awake() {
    Globalscript::missionStarted = false;
    if (prefs::get(keys::kFirstTime) != 0) {
        setShown(statementPanel, true);
        setShown(controls, false);
    } else {
        // The first level ever: the tutorial takes the briefing's place.
        setShown(statementPanel, false);
        setShown(controls, true);
        setShown(note3, true);
        setShown(note, true);
        setShown(arrow, true);
    }
}

void StatementHandler::start() {
    if (prefs::get(keys::kDinoMode) == 1) dinoLeveling();
    if (prefs::get(keys::kGorillaMode) == 1) gorillaLeveling();
    if (prefs::get(keys::kSnakeMode) == 1) snakeLeveling();
}

// `mission1` must be filled before typing starts, because `missionOne` copies its characters from
// that member and uses the passed text just for the length. With no text for the level, neither
// `mission1` nor a running sequence is touched.
void StatementHandler::levelingFor(Kind kind) {
    const char* text = textFor(creatureKind(kind));
    if (!text) return;
    mission1 = text;
    StartMissionMessage(kShowtime, mission1);
}

void StatementHandler::dinoLeveling() { levelingFor(Kind::Dino); }
void StatementHandler::gorillaLeveling() { levelingFor(Kind::Gorilla); }
void StatementHandler::snakeLeveling() { levelingFor(Kind::Snake); }

void StatementHandler::StartMissionMessage(float showtime, const std::string& text) {
    // An older typing sequence would advance the same cursor `l`, so the two together would type
    // at double pace; stopping it first keeps one step per showtime.
    stopAllSequences();
    if (missionTextMesh) missionTextMesh->object().setActive(true);
    isMissionTyping = false;
    startSequence(typing(showtime, text, false));
}

void StatementHandler::StartMissionMessage() {
    if (missionTextMesh) missionTextMesh->object().setActive(true);
    isMissionTyping = false;
    startSequence(typing(kShowtime, mission2, true));
}

// One step a showtime until a step finds the text complete; each step is the sequence starting afresh.
Sequence StatementHandler::typing(float showtime, std::string text, bool second) {
    // The text is a by-value parameter because the sequence outlives the call that started it. The
    // wait comes first, so the first character appears one showtime after the start.
    while (!isMissionTyping) {
        co_await seconds(showtime);
        if (second)
            missionTwo(text);
        else
            missionOne(text);
    }
}

void StatementHandler::missionOne(std::string text) { type(mission1, text, 2); }
void StatementHandler::missionTwo(std::string text) { type(mission2, text, 5); }

// Handles one step: append a character, or finish. The 24 characters of the free-play text take 24
// steps, about 2.4 seconds at 0.1 each; the 25th step finds `l` at 24, sets the flag that ends the
// loop in `typing` and schedules the delayed call.
void StatementHandler::type(const std::string& from, const std::string& text, float doneDelay) {
    if (l >= static_cast<int>(text.size())) {
        isMissionTyping = true;
        invoke("DeActiveUIlable", doneDelay);
        return;
    }
    // `from` and `text` may differ in length when these operations are called by name, so the
    // index is checked against `from` separately. The cursor still moves on, which lets the run
    // reach the end of `text`.
    if (l >= 0 && l < static_cast<int>(from.size())) {
        if (missionTextMesh) missionTextMesh->text += from[l];
    }
    ++l;
}

// Leaving the level lets play go on wherever there is no briefing to start it.
void StatementHandler::onDestroy() { Globalscript::missionStarted = true; }

void StatementHandler::startMission() {
    Globalscript::missionStarted = true;
    if (prefs::get(keys::kFirstTime) != 0) {
        // Ends a briefing that is still being typed, since its panel is hidden next.
        stopAllSequences();
        setShown(statementPanel, false);
        isMissionTyping = false;
        setShown(controls, true);
    } else {
        setShown(statementPanel, false);
        setShown(controls, true);
    }
}

// Only the value 2 moves on to 3; other first-time values stay as they are, so calling this again
// later just closes the tutorial objects and shows the text.
void StatementHandler::message() {
    const bool firstAttackMade = prefs::get(keys::kFirstTime) == 2;
    closeTutorial();
    if (firstAttackMade) prefs::set(keys::kFirstTime, 3);
    if (prefs::get(keys::kDinoMode) == 1) dinoMessageLeveling();
    if (prefs::get(keys::kGorillaMode) == 1) gorillaMessageLeveling();
    if (prefs::get(keys::kSnakeMode) == 1) snakeMessageLeveling();
}

void StatementHandler::closeTutorial() {
    Globalscript::missionStarted = true;
    setShown(note3, false);
    setShown(all, true);
    if (Joystick* stick = joystick ? joystick->getComponent<Joystick>() : nullptr) stick->setEnabled(true);
    for (const CreatureKind& k : creatureKinds()) {
        // Only kinds whose demo preference is 1 get their attack button back; the others keep
        // their state.
        if (prefs::get(k.demoKey) != 1) continue;
        const Ref<Object>& button = this->*attackButtonOf(k.kind);
        if (Button* b = button ? button->getComponent<Button>() : nullptr) {
            // Whichever way the first attack stopped it responding, it responds again.
            b->setEnabled(true);
            b->interactable = true;
        }
    }
}

// Replaces the whole text without touching `l` or `mission1`, so a typing run in progress is
// undisturbed. A level without a text leaves the previous message standing.
void StatementHandler::messageLevelingFor(Kind kind) {
    const char* text = textFor(creatureKind(kind));
    if (!text) return;
    if (missionMessageTextMesh) missionMessageTextMesh->text = text;
}

void StatementHandler::dinoMessageLeveling() { messageLevelingFor(Kind::Dino); }
void StatementHandler::gorillaMessageLeveling() { messageLevelingFor(Kind::Gorilla); }
void StatementHandler::snakeMessageLeveling() { messageLevelingFor(Kind::Snake); }

void StatementHandler::describe(Describe<StatementHandler>& d) {
    COLOSSAL_FIELDS(d, statementIcons, mission1, mission2, l, missionTextMesh, missionMessageTextMesh,
                    statementPanel, isMissionTyping, controls, note, note2, note3, arrow, hand, rightarrow,
                    all, joystick, dinoattack, gorillaattack, snakeattack);
    COLOSSAL_OPS(d, dinoLeveling, gorillaLeveling, snakeLeveling);
    // The name is overloaded, so the cast picks the version without arguments, the one that types
    // `mission2`.
    d.op("StartMissionMessage",
         static_cast<void (StatementHandler::*)()>(&StatementHandler::StartMissionMessage));
    COLOSSAL_OPS(d, missionOne, missionTwo, startMission, message, dinoMessageLeveling,
                 gorillaMessageLeveling, snakeMessageLeveling, DeActiveUIlable);
}

}  // namespace colossal
