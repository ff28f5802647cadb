/*
 * Starts the editor binary on a freshly written file and finds its window by the title, which ends
 * in the file's path; also supplies DocBook input and checks results with xmllint.
 */
#include "tests/support/editor_session.h"

#include <chrono>
#include <thread>

namespace vemtest {

// The members are initialised in the order they are declared, and each needs earlier ones: file
// needs dir, vem needs file, and window needs both display and a running vem.
EditorSession::EditorSession(const std::string& name, const std::string& contents)
    : file(dir.write(name, contents)), vem(VEM_BINARY, {file}), window(display.waitForWindow("VEM 0.5: " + file)) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // keys sent as the window maps can be lost
}

// para goes in unescaped, so it may hold markup but must itself be well-formed.
std::string docBookArticle(const std::string& para) {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE article PUBLIC \"-//OASIS//DTD DocBook XML V4.5//EN\"\n"
         "  \"http://www.oasis-open.org/docbook/xml/4.5/docbookx.dtd\">\n"
         "<article>\n<title>T</title>\n<para>" + para + "</para>\n</article>\n";
}

::testing::AssertionResult validXml(const std::string& file) {
  Process xmllint("/usr/bin/xmllint", {"--noout", "--valid", "--nonet", file});
  if (xmllint.wait() == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << xmllint.standardError();
}

}  // namespace vemtest
