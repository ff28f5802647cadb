#include "tests/support/editor_session.h"

#include <chrono>
#include <thread>

namespace vemtest {

EditorSession::EditorSession(const std::string& name, const std::string& contents)
    : file(dir.write(name, contents)), vem(VEM_BINARY, {file}), window(display.waitForWindow("VEM 0.5: " + file)) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // keys sent as the window maps can be lost
}

}  // namespace vemtest
