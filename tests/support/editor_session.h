// The real program started on a file of given contents, with its main
// window found on the screen and ready for keys.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {

struct EditorSession {
  EditorSession(const std::string& name, const std::string& contents);

  TempDir dir;
  X11Display display;
  std::string file;
  Process vem;
  std::optional<unsigned long> window;  // absent when it never showed
};

// A DocBook 4.5 article (its DTD through the system catalog) holding a
// title T and one para of the given text, on lines of their own.
std::string docBookArticle(const std::string& para);
// Whether xmllint finds the file valid against its DTD, without the network;
// its messages when not.
::testing::AssertionResult validXml(const std::string& file);

}  // namespace vemtest
