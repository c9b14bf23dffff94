#pragma once
// An enemy on patrol (its PathFollower walks it). Catching the creature ends the level: a strike, slow
// motion, a camera circling the enemy, then the fail dialog, 8 s in all. A man it meets is killed.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class EnemyAI : public Component {
public:
    std::string checkName;  // the object that entered the trigger last
    // Objects matched by name against whatever entered: shown for 2 s, counted nowhere.
    std::vector<Ref<Object>> animals, Pedestrians, Dinos, Players;
    Ref<Object> camera;         // the orbit camera, inactive until the catch
    bool rotateCamera = false;  // camera circling the enemy

    void start() override;
    void update() override;
    void onTriggerEnter(Object& other) override;
    Sequence Fail();
    void animalsDisable();

    static constexpr float kOrbitDegreesPerSecond = 20 * 3;

    static void describe(Describe<EnemyAI>& d) {
        COLOSSAL_FIELDS(d, checkName, animals, Pedestrians, Dinos, Players, camera, rotateCamera);
        d.op("Fail", &EnemyAI::startFail);
        COLOSSAL_OPS(d, animalsDisable);
    }

private:
    void startFail() { startSequence(Fail()); }
    void catchCreature(Object& creature);
    void playFromStart(const char* state);
};

}  // namespace colossal
