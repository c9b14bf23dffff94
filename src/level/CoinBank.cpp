#include "level/CoinBank.h"

#include "level/GameHandler.h"
#include "level/LevelRun.h"
#include "platform/core/Math.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void CoinBank::payIn(LevelRun& run) {
    int unbanked = GameHandler::currentscore - run.bankedPoints;
    if (unbanked > 0)
        run.bankedPoints = GameHandler::currentscore;
    else
        unbanked = 0;
    // Written even when nothing is due: paying in always leaves "Score" stored. The coins stop at the
    // largest amount the store holds.
    prefs::set(keys::kScore, saturatingAdd(prefs::get(keys::kScore), unbanked));
}

}  // namespace colossal
