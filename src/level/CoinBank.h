#pragma once
// Paying the level's points into the coins ("Score"): only what the run has not paid in yet.
namespace colossal {

struct LevelRun;

struct CoinBank {
    static void payIn(LevelRun& run);
};

}  // namespace colossal
