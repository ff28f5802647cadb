#include "tests/support/tk_fixture.h"

namespace vemtest {

void EditorTest::SetUp() {
  open(vem::InitDict{.windowTitle = "VEM 0.5", .inFileName = "", .outFileName = "", .infileDir = "/tmp", .outfileDir = std::nullopt});
}

void EditorTest::TearDown() {
  editor.reset();
  TkTest::TearDown();
}

void EditorTest::open(const vem::InitDict& initDict) {
  editor.reset();
  interp = std::make_unique<tk::Interp>();
  editor = std::make_unique<vem::EditWindow>(*interp, initDict);
}

std::string EditorTest::winfo(const std::string& what, const std::string& window) const {
  return interp->call({"winfo", what, window}).str();
}

}  // namespace vemtest
