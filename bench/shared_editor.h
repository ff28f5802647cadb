// The one editor the benchmarks of a run share, as the program has one.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/edit_window.h"
#include "tk/interp.h"

namespace vembench {

struct Editor {
  tk::Interp interp;
  vem::EditWindow window{interp, vem::InitDict{}};
};

inline Editor& editor() {
  static Editor* shared = new Editor;  // never destroyed: Tk goes down with the process
  return *shared;
}

// The editor emptied and enabled, ready for a document to be read into it.
inline void emptyEditor(vem::EditWindow& window) {
  if (window.state.enabled) window.reader.clear();
  window.mainWindow.enable();
}

// A big document builds its structure from the event loop after it is
// shown; this waits until it can be edited.
inline void waitForStructure(vem::EditWindow& window) {
  window.tk.waitUntil([&window] { return !window.structureBuild.running(); });
}

// The document text read into the editor from a file of that name in the
// temporary folder, as Open reads it, its structure built and its validity
// checked; the file's path.
inline std::string readIntoEditor(const std::string& text, const std::string& fileName) {
  const std::string name = (std::filesystem::temp_directory_path() / fileName).string();
  std::ofstream(name) << text;
  vem::EditWindow& w = editor().window;
  emptyEditor(w);
  w.reader.readFile(name, vem::ReadMode::WholeDocument);
  waitForStructure(w);
  w.tk.waitUntil([&w] { return !w.liveValidation.checking(); });
  return name;
}

// A field of a process's /proc status ("VmRSS", "VmHWM") in megabytes;
// process is a pid or "self".
inline double statusMegabytes(const std::string& process, const std::string& field) {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

}  // namespace vembench
