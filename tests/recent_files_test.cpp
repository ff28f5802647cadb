// The Recent Files list: what it keeps, in which order, across runs, and
// the menu made from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/recent_files.h"
#include "tests/support/editor_document.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"
#include "ui/menu_bar.h"

namespace vemtest {
namespace {

using Names = std::vector<std::string>;

TEST(RecentFiles, NewestFirstOnceEachAtMostTenKeptAcrossRuns) {
  TempDir dir;
  // The folders state/vem do not exist yet, so storing the list has to make them.
  const std::string list = dir.path() + "/state/vem/recent";
  {
    vem::RecentFiles recent(list);
    EXPECT_EQ(recent.names(), Names{});
    // The second /a.xml moves the name to the front instead of adding it twice, the file: form is
    // stored as a plain path, and the web address is left out. That leaves a, c, b.
    for (const char* name : {"/a.xml", "/b.xml", "file:///c.xml", "/a.xml", "http://example.org/w.xml"})
      recent.add(name);
    EXPECT_EQ(recent.names(), (Names{"/a.xml", "/c.xml", "/b.xml"}));
    // Twelve names, n0 to n11, push out all the older ones and then n0 and n1, so the last of the
    // ten left is n2.
    for (int i = 0; i < 12; ++i) recent.add("/n" + std::to_string(i) + ".xml");
    EXPECT_EQ(recent.names().size(), vem::RecentFiles::kMost);
    EXPECT_EQ(recent.names().front(), "/n11.xml");
  }
  EXPECT_EQ(vem::RecentFiles(list).names().back(), "/n2.xml") << "read back at the next start";
  const std::string cwd = std::filesystem::current_path();
  vem::RecentFiles relative(list);
  // A relative name is stored absolute, with "d/.." folded away although no folder d was made.
  relative.add("d/../e.xml");
  EXPECT_EQ(relative.names().front(), cwd + "/e.xml");
  // The first text holds a line that is no path and a duplicate, leaving one name. The second is
  // over 65536 bytes and gives an empty list.
  for (const std::string& bad : {std::string("not a path\n/ok.xml\n/ok.xml\n"), std::string(70000, '/')}) {
    dir.write("bad", bad);
    EXPECT_EQ(vem::RecentFiles(dir.path() + "/bad").names(), bad.size() > 65536 ? Names{} : Names{"/ok.xml"});
  }
  vem::RecentFiles unwritable("/proc/no/such/recent");
  unwritable.add("/a.xml");  // costs nothing but the list
  EXPECT_EQ(unwritable.names(), Names{"/a.xml"});
}

// The submenu lists the documents opened or saved, newest first, a file
// that is gone greyed, and an entry opens its file.
TEST(RecentFiles, ANameIsShownWithControlCharactersEscapedAndShortenedInTheMiddle) {
  EXPECT_EQ(vem::MenuBar::shownName("/tmp/a\nb\x1b.xml"), "/tmp/a\\x0ab\\x1b.xml");
  // The name is 3009 bytes long. Its start and its file name must survive the cut to at most 130.
  const std::string longName = "/" + std::string(3000, 'd') + "/end.xml";
  const std::string shown = vem::MenuBar::shownName(longName);
  EXPECT_LE(shown.size(), 130u);
  EXPECT_EQ(shown.substr(0, 2), "/d");
  EXPECT_EQ(shown.substr(shown.size() - 8), "/end.xml");
  EXPECT_NE(shown.find("..."), std::string::npos);
}

TEST_F(EditorTest, TheRecentFilesMenuListsAndOpensTheDocuments) {
  TempDir dir;
  const std::string a = dir.write("a.xml", "<a/>"), b = dir.write("b.xml", "<b/>"), gone = dir.write("g.xml", "<g/>");
  // Read in the order gone, a, b, so that newest first puts b at 0, a at 1 and gone at 2.
  for (const std::string& file : {gone, a, b}) {
    if (editor->state.enabled) editor->reader.clear();
    editor->mainWindow.enable();
    ASSERT_TRUE(editor->reader.readFile(file, vem::ReadMode::WholeDocument));
  }
  // Removed before showRecent fills the menu, which is when a file's absence can show as a
  // disabled entry.
  std::filesystem::remove(gone);
  interp->call({"vem::showRecent"});
  const std::string menu = ".menubar.file.recent";
  const auto entry = [&](int i, const char* option) { return interp->call({menu, "entrycget", i, option}).str(); };
  EXPECT_EQ(entry(0, "-label"), b);
  EXPECT_EQ(entry(1, "-label"), a);
  EXPECT_EQ(entry(2, "-label"), gone);
  EXPECT_EQ(entry(1, "-state"), "normal");
  EXPECT_EQ(entry(2, "-state"), "disabled");
  interp->call({menu, "invoke", 1});
  EXPECT_EQ(editor->names.inFileName, a);
  EXPECT_EQ(text().get("1.0", "end-1c"), "<a/>");
}

}  // namespace
}  // namespace vemtest
