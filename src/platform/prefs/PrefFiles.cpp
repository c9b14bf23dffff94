#include "platform/prefs/PrefFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace colossal {
namespace preffiles {
namespace {

// The errno travels with the message: the store tells a full disk from a read-only one by it.
[[noreturn]] void failWithErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string parentDir(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new directory entry survives a power cut only once its directory is synced.
void syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// rename() that fails with EEXIST instead of replacing the target.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot do it atomically; nothing else writes names of this form, so check first.
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

void createParentDirs(const std::string& path) {
    const std::string dir = parentDir(path);
    for (std::string::size_type pos = 1;; ++pos) {
        pos = dir.find('/', pos);
        const std::string prefix = dir.substr(0, pos);
        if (prefix.back() != '/') {
            if (::mkdir(prefix.c_str(), 0700) == 0) {
                ::chmod(prefix.c_str(), 0700);  // whatever the umask took away
            } else if (errno != EEXIST) {
                failWithErrno("cannot create directory " + prefix);
            }
        }
        if (pos == std::string::npos) break;
    }
}

void createPrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return;
        failWithErrno("cannot create " + path);
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    syncDir(parentDir(path));
}

std::string moveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + timestamp();
    std::string target = base;
    for (int counter = 1; !renameNoReplace(path, target); ++counter) {
        if (errno != EEXIST) {
            failWithErrno("cannot move the unreadable preference store " + path + " aside to " + target);
        }
        target = base + "-" + std::to_string(counter);
    }
    // A stale log left at the old name would be replayed into the fresh store, so it goes along.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (exists(from) && !renameNoReplace(from, target + suffix)) {
            failWithErrno("cannot move " + from + " aside to " + target + suffix);
        }
    }
    syncDir(parentDir(path));
    return target;
}

}  // namespace preffiles

namespace {
std::string withoutTrailingSlashes(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

std::string defaultPrefsPath(const std::string& appId) {
    std::string base;
    // Relative values of XDG_DATA_HOME are invalid and to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
            home = env;
        } else {
            std::vector<char> buffer(16384);
            passwd entry{};
            passwd* found = nullptr;
            if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
                home = found->pw_dir;
        }
        base = withoutTrailingSlashes(home) + "/.local/share";
    }
    return withoutTrailingSlashes(base) + "/" + appId + "/prefs.sqlite";
}

}  // namespace colossal
