#pragma once
// Opens the level-selection scene on the city of the stored environment and the level screen of the
// current creature kind. The cities and the three screens wait inactive in the scene until then.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class LevelHandler_Mode : public Component {
public:
    Ref<Object> toonCity;   // ENV1
    Ref<Object> UrbanCity;  // ENV2
    std::vector<Ref<Object>> dinoLevelHandler;
    std::vector<Ref<Object>> gorillaLevelHandler;
    std::vector<Ref<Object>> snakeLevelHandler;

    void awake() override;

    static void describe(Describe<LevelHandler_Mode>& d) {
        COLOSSAL_FIELDS(d, toonCity, UrbanCity, dinoLevelHandler, gorillaLevelHandler, snakeLevelHandler);
    }
};

}  // namespace colossal
