#pragma once
// Starting another program without a shell, so no argument is ever interpreted as shell syntax.
#include <string>
#include <vector>

namespace colossal {

// Starts argv[0] (looked up in PATH) with exactly these arguments and does not wait for it; the
// child is reaped in the background. False, with the reason in *why, when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv, std::string* why = nullptr);

}  // namespace colossal
