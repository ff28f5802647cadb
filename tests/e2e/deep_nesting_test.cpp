// Documents nested deeper than a small stack could hold in recursion are
// built whole, in bulk (Open) and piece by piece (Insert XML File).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

constexpr int kDepth = 1000;

std::string nested() {
  std::string document;
  for (int i = 0; i < kDepth; ++i) document += "<a>\n";
  for (int i = 0; i < kDepth; ++i) document += "</a>\n";
  return document;
}

// Waits until the file holds what it should, as Save writes it.
bool becomes(const std::string& file, const std::string& expected) {
  for (int i = 0; i < 600 && readBytes(file) != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return readBytes(file) == expected;
}

TEST(DeepNesting, IsBuiltWithAStackOfAQuarterMegabyte) {
  TempDir dir;
  X11Display display;
  const std::string deep = dir.write("deep.xml", nested());
  const std::string small = dir.write("small.xml", "<r>x</r>\n");
  struct Case {
    std::string what, file;
    bool insert;
    std::string saved;
  };
  const Case cases[] = {
      {"opened", deep, false, "<?xml version='1.0'?>\n" + nested()},
      {"inserted", small, true, "<?xml version='1.0'?>\n<r>" + nested().substr(0, nested().size() - 1) + "x</r>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Process vem("/usr/bin/prlimit", {"--stack=262144", VEM_BINARY, c.file}, dir.path());
    const auto window = display.waitForWindow("VEM 0.5: " + c.file);
    ASSERT_TRUE(window) << vem.standardError();
    if (c.insert) {
      ASSERT_TRUE(chooseInsertXmlFile(*window));
      ASSERT_TRUE(answerFileDialog(deep));
    }
    keys(*window, {"alt+f", "s"});
    EXPECT_TRUE(becomes(c.file, c.saved)) << vem.standardError();
    vem.signal(SIGINT);
    EXPECT_EQ(vem.wait(60000), 0) << vem.standardError();
  }
}

}  // namespace
}  // namespace vemtest
