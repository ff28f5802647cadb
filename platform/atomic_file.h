// Writing a file so that a failure never leaves it half-written.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Writes bytes to path: into a temporary file in the same folder, renamed
// over the target (which keeps its permissions, owner and group) once
// everything is on disk. A target that is not a regular file (a device, a
// pipe) is written in place; so is one with other hard links, or whose
// owner a new file could not keep, once the complete copy is on disk beside
// it (removed after success, named in the failure otherwise). A new file
// gets 0666 less the umask. The copies left in the folder by this user's
// saves on this machine whose process is gone (killed in a save) are
// removed first; the copy beside a file written in place is renamed
// ".vem-kept-XXXXXX" while that lasts, and stays after a failure. SIGINT,
// SIGTERM and SIGHUP wait until the write is done. Throws
// std::runtime_error with the system's reason; on failure the target is as
// it was.
void writeFileSafely(const std::string& path, const std::string& bytes);

// Writes bytes to a new file of this user's with the given mode bits and
// renames it to path, replacing whatever has that name (a link is replaced,
// not followed; another user's file is never written into or given away).
void writePrivateCopy(const std::string& path, const std::string& bytes, unsigned permissions);

// How the name of the copy a save by process pid makes begins:
// ".vem-save-PID@HOST-", for a folder may be shared by several machines.
std::string saveCopyPrefix(int pid);

// The permission bits of the file a path names, when it exists.
std::optional<unsigned> permissionBits(const std::string& path);

}  // namespace platform
