// The program entry.
#pragma once

namespace vem {

// Runs the editor with the process's arguments; returns the exit status.
int vem(int argc, char** argv);

}  // namespace vem
