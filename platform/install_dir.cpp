/*
 * Finds the data folder from the running executable's path, and derives the Tcl library folder
 * from the same answer.
 */
#include "platform/install_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string findVemRoot() {
  std::error_code failure;
  fs::path exe = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return ".";
  fs::path beside = exe.parent_path();
  if (fs::exists(beside / "vem.png", failure)) return beside.string();
  // For /opt/bin/vem this is /opt/share/vem.
  fs::path shared = beside.parent_path() / "share" / "vem";
  if (fs::is_directory(shared, failure)) return shared.string();
  return beside.string();
}

}  // namespace

const std::string& vemRoot() {
  // The search runs on the first call only; later calls return the same string.
  static const std::string root = findVemRoot();
  return root;
}

void setTclLibrary() {
  fs::path library = fs::path(vemRoot()) / "lib" / "tcl8.6";
  std::error_code failure;
  // The final 1 replaces a TCL_LIBRARY already set.
  if (fs::exists(library / "init.tcl", failure)) setenv("TCL_LIBRARY", library.c_str(), 1);
}

}  // namespace platform
