// The real program: its command line, its window, and how it ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <thread>
#include <chrono>

#include "app/command_line.h"
#include "tests/support/http_stub.h"
#include "tests/support/process.h"
#include "tests/support/x11_window.h"

namespace vemtest {
namespace {

using vem::kUsage;

TEST(CommandLine, AnInvalidInvocationPrintsTheUsageAndEndsWithStatusOne) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string invalid = "vem: Invalid invocation\n";
  const Case cases[] = {
      {{"-help"}, kUsage + invalid},
      {{"-x"}, "Invalid argument '-x'\n" + std::string(kUsage) + invalid},
      {{"-help", "-x"}, kUsage + invalid},
      {{"a.xml", "b.xml", "-q"}, std::string("Maximum of one filename allowed\nInvalid argument '-q'\n") + kUsage + invalid},
  };
  for (const Case& c : cases) {
    auto [status, err] = runToEnd(VEM_BINARY, c.args);
    EXPECT_EQ(status, 1) << testing::PrintToString(c.args);
    EXPECT_EQ(err, c.err) << testing::PrintToString(c.args);
  }
}

// The program started with a name shows its window under the expected
// title; an interrupt then ends it with status 0.
TEST(CommandLine, AValidInvocationOpensTheWindowTitledWithTheArgument) {
  TempDir dir;
  const std::string a = dir.write("a.xml", "<a>x</a>\n");
  dir.write("b.xml", "<b>y</b>\n");
  struct Case {
    std::vector<std::string> args;
    std::string title;
    std::string err;
  };
  const Case cases[] = {
      {{"a.xml", "b.xml"}, "VEM 0.5: a.xml", "Maximum of one filename allowed\n"},
      {{"missing.xml"}, "VEM 0.5: missing.xml", ""},
      {{"file://" + a}, "VEM 0.5: " + a, ""},  // once read, the title names the file
  };
  X11Display display;
  for (const Case& c : cases) {
    Process vem(VEM_BINARY, c.args, dir.path());
    auto window = display.waitForWindow(c.title);
    ASSERT_TRUE(window) << "no window titled " << c.title << "; stderr: " << vem.standardError();
    vem.signal(SIGINT);
    EXPECT_EQ(vem.wait(), 0) << c.title;
    EXPECT_EQ(vem.standardError(), c.err) << c.title;
  }
}

// A pipe would block the start, a device never end: what is not a regular
// file is refused with a message, and the program still ends on an interrupt.
TEST(CommandLine, ANameThatIsNotARegularFileIsRefusedWithAMessage) {
  TempDir dir;
  mkfifo((dir.path() + "/pipe.xml").c_str(), 0600);
  std::filesystem::create_directory(dir.path() + "/folder");
  X11Display display;
  for (const std::string name : {"pipe.xml", "folder", "/dev/zero"}) {
    Process vem(VEM_BINARY, {name}, dir.path());
    EXPECT_TRUE(display.waitForWindow("VEM 0.5 Message")) << name;
    vem.signal(SIGINT);
    EXPECT_EQ(vem.wait(5000), 0) << name;
  }
}

// A server that never answers holds the start; an interrupt ends it at once.
TEST(CommandLine, AnInterruptEndsTheWaitForADocumentFromTheWeb) {
  HttpStub silent("", "");
  X11Display display;
  Process vem(VEM_BINARY, {silent.url("/d.xml")});
  ASSERT_TRUE(display.waitForWindow("VEM 0.5: " + silent.url("/d.xml"), false));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  vem.signal(SIGINT);
  EXPECT_EQ(vem.wait(5000), 0) << vem.standardError();
}

// Tk takes minutes to lay out a line of thousands of tags, and the event
// loop is not reached meanwhile; with nothing unsaved a signal ends the
// program at once.
TEST(Leaving, ASignalWhileALongLineIsLaidOutEndsTheProgramAtOnce) {
  const TempDir dir;
  std::string nested;
  for (int i = 0; i < 3000; ++i) nested += "<a>";
  for (int i = 0; i < 3000; ++i) nested += "</a>";
  const std::string file = dir.write("one-line.xml", nested + "\n");
  X11Display display;
  for (const int signo : {SIGINT, SIGTERM}) {
    Process vem(VEM_BINARY, {file});
    ASSERT_TRUE(display.waitForWindow("VEM 0.5: " + file, true)) << vem.standardError();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    runToEnd("/usr/bin/xdotool", {"key", "o"});  // the question about long lines: "Open it as it is"
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    vem.signal(signo);
    EXPECT_EQ(vem.wait(3000), 0) << "signal " << signo << ": " << vem.standardError();
  }
}

TEST(Leaving, ClosingTheMainWindowAsAWindowManagerWouldEndsWithStatusZero) {
  X11Display display;
  for (bool whileStarting : {false, true}) {
    Process vem(VEM_BINARY, {});
    auto window = display.waitForWindow("VEM 0.5", !whileStarting);
    ASSERT_TRUE(window) << vem.standardError();
    display.sendDeleteWindow(*window);
    EXPECT_EQ(vem.wait(), 0) << (whileStarting ? "closed while starting" : "closed");
    EXPECT_EQ(vem.standardError(), "") << (whileStarting ? "closed while starting" : "closed");
  }
}

}  // namespace
}  // namespace vemtest
