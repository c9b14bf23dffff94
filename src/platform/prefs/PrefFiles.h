#pragma once
// File-system steps around the preference file: private directories and file, moving a bad file aside.
// Each throws std::system_error carrying the errno of the step that failed.
#include <string>

namespace colossal::preffiles {

// Creates the missing directories above path, each 0700; existing ones are left as they are.
void createParentDirs(const std::string& path);
// Creates path as an empty 0600 file unless something already exists there.
void createPrivateFile(const std::string& path);
// Renames path (and its -wal, -shm and -journal companions) to "<path>.corrupt-YYYYMMDD-HHMMSS", with a
// counter when that name is taken; never replaces an existing file. Returns the new name.
std::string moveAside(const std::string& path);

}  // namespace colossal::preffiles
