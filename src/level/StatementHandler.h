#pragma once
// The mission briefing: types the level's mission text into the briefing panel one character at a
// time until the player starts, and shows the same text at once on request. On the first level ever
// played the panel gives way to the tutorial, which this component opens and, through `message`,
// closes ("firsttime" 2 -> 3); the creature drives the steps between.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Image;
class Text;

class StatementHandler : public Component {
public:
    std::vector<Ref<Image>> statementIcons;
    std::string mission1;  // the text being typed
    std::string mission2 = "Criminal is Breaking Out his Gang Members";
    int l = 0;                         // next character to type; never reset, so one text a level scene
    Ref<Text> missionTextMesh;         // typed into; starts empty in the scene
    Ref<Text> missionMessageTextMesh;  // where `message` puts the whole text
    Ref<Object> statementPanel;
    bool isMissionTyping = false;  // true once the typing has finished
    Ref<Object> controls;
    Ref<Object> note, note2, note3, arrow, hand, rightarrow;
    Ref<Object> all;       // revealed when the tutorial closes
    Ref<Object> joystick;  // its Joystick is switched on when the tutorial closes
    Ref<Object> dinoattack, gorillaattack, snakeattack;

    static constexpr float kShowtime = 0.1f;  // seconds a character

    // The mission text of a level, the same for every kind; null when a Challenge level has none.
    static const char* missionText(bool challenge, int level);

    void awake() override;
    void onDestroy() override;
    void start() override;

    void dinoLeveling();
    void gorillaLeveling();
    void snakeLeveling();
    void StartMissionMessage(float showtime, const std::string& text);
    void missionOne(std::string text);
    void StartMissionMessage();
    void missionTwo(std::string text);
    void startMission();
    void message();
    void dinoMessageLeveling();
    void gorillaMessageLeveling();
    void snakeMessageLeveling();
    void DeActiveUIlable() {}  // the typed text stays on screen

    static void describe(Describe<StatementHandler>& d);

private:
    const char* textFor(const CreatureKind& kind) const;
    void levelingFor(Kind kind);
    void messageLevelingFor(Kind kind);
    Sequence typing(float showtime, std::string text, bool second);
    void type(const std::string& from, const std::string& text, float doneDelay);
    void closeTutorial();
};

}  // namespace colossal
