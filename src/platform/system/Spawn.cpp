/*
 * Starts a program with posix_spawnp and leaves its exit to a detached thread.
 */
#include "platform/system/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace colossal {

bool spawnDetached(const std::vector<std::string>& argv, std::string* why) {
    if (argv.empty()) {
        if (why) *why = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the spawn call; the null pushed afterwards
    // marks the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        if (why) *why = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    // Browsers hand off and exit quickly; waiting on a side thread keeps no zombie around.
    std::thread([pid] {
        int status = 0;
        // Only a wait interrupted by a signal is retried.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace colossal
