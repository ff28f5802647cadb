#include "app/vem.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/command_line.h"
#include "editor/edit_window.h"
#include "platform/install_dir.h"
#include "tk/signal_watch.h"
#include "xml/fetch.h"

namespace vem {
namespace {

std::string workingDirectory() {
  std::error_code failure;
  std::string cwd = std::filesystem::current_path(failure).string();
  return failure ? "." : cwd;
}

// Builds the editor and runs the event loop until the main window is gone;
// then the exit hook runs once.
void runEditor(const InitDict& initDict) {
  tk::Interp interp;
  const auto closeMainWindow = [&interp] {
    if (interp.rootExists()) interp.call({"destroy", "."});
  };
  // An interrupt on the console closes the main window like the window
  // manager would; a document still coming over the web stops coming at once.
  tk::onSignal(interp, SIGINT, closeMainWindow, xml::cancelTransfers);
  // A request to end (SIGTERM, SIGHUP) saves changes to the autosave file;
  // while the editor is still being built there are none.
  std::optional<EditWindow> built;
  for (int signo : {SIGTERM, SIGHUP})
    tk::onSignal(interp, signo, [&built, closeMainWindow] { built ? built->leaveOnSignal() : closeMainWindow(); });
  try {
    built.emplace(interp, initDict);
  } catch (const std::exception&) {
    if (interp.rootExists()) throw;
    return;  // the main window was closed while the editor was being built
  }
  EditWindow& editor = *built;
  interp.mainLoop();
  editor.checkExit();
}

}  // namespace

int vem(int argc, char** argv) {
  platform::setTclLibrary();
  Invocation invocation = scanArguments(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
  try {
    if (invocation.invalid) throw std::runtime_error("Invalid invocation");
    runEditor(resolveFileName(invocation.fileName, workingDirectory()));
  } catch (const std::exception& failure) {
    std::cerr << "vem: " << failure.what() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace vem
