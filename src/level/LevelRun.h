#pragma once
// One run of a level, from its start to its end, as the dialogue controller and the points keeper
// share it: a level completes once, and Free-mode pauses bank only what is not banked yet (the
// completion would otherwise pay the coins again for each further qualifying check or pause).
namespace colossal {

struct LevelRun {
    bool completionScheduled = false;
    bool completed = false;
    int bankedPoints = 0;  // of GameHandler::currentscore, already in the coins

    // The run of the open level (kept in its level context); begin() starts a fresh one.
    static LevelRun& current();
    static void begin();
    // True (and the completion marked as scheduled) when this run has not claimed its completion yet.
    bool claimCompletion();
};

}  // namespace colossal
