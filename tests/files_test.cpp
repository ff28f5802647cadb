// Reading documents into the editor and writing them back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "files/autosave_copy.h"
#include "model/bulk_builder.h"
#include "model/line_breaks.h"
#include "model/tag_names.h"
#include "tests/support/process.h"
#include "tests/support/tk_fixture.h"
#include "tests/support/xml_render.h"
#include "tk/timer.h"
#include "xml/encoding.h"
#include "xml/parser.h"

namespace vemtest {
namespace {

// Start tags as the editor writes them: one blank before each attribute,
// the value in single quotes, nothing before ">" or "/>".
std::string rewriteStartTags(const std::string& original) {
  // Group 1 is the element name, group 2 all attributes with their blanks, group 3 the slash of an
  // empty element. Quoted values are matched whole, so a ">" inside one does not end the tag. The
  // name must begin with a letter or underscore, which leaves end tags, comments, processing
  // instructions and declarations unmatched and so copied as they stand.
  static const std::regex tag(R"re(<([A-Za-z_][\w.:-]*)((?:\s+[\w.:-]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(/?)>)re");
  // Group 2 holds a value that stood in double quotes, group 3 one in single quotes; one of the
  // two is matched. The pattern contains a parenthesis followed by a double quote, so the raw
  // string needs its own delimiter.
  static const std::regex attribute(R"re(([\w.:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'))re");
  std::string out;
  // Marks how far the input has been copied. The loop first copies what lies between the previous
  // tag and this one unchanged, then appends the rewritten tag and moves the mark past the
  // original.
  auto last = original.cbegin();
  for (std::sregex_iterator it(original.begin(), original.end(), tag), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += "<" + (*it)[1].str();
    const std::string attributes = (*it)[2].str();
    // Walking the attributes one by one drops the original spacing: a="1" followed by two blanks
    // and b = 'two' comes out as a='1' b='two', with one blank before each.
    for (std::sregex_iterator a(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a)
      out += " " + (*a)[1].str() + "='" + ((*a)[2].matched ? (*a)[2].str() : (*a)[3].str()) + "'";
    out += (*it)[3].str() + ">";
    last = (*it)[0].second;
  }
  // What follows the last tag; with no tag matched, this is the whole input.
  return out.append(last, original.cend());
}

// Runs what with a file-size limit of 100 bytes, which stands in for a full disk.
void onAFullDisk(const std::function<void()>& what) {
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with EFBIG instead, the "File too large" that the tests look for.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Just the soft limit is lowered. The hard limit stays as it was, because an unprivileged
  // process could not raise it again afterwards.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  // The limit holds for the whole process and not for one file, so what should contain little more
  // than the write that is meant to fail.
  what();
  setrlimit(RLIMIT_FSIZE, &old);
}

// Gives each test an editor and a temporary folder of its own. Tests read a document through
// read(), change it, and then compare files byte by byte or look at the message shown.
class Files : public EditorTest {
 protected:
  // As Open does: forget the document, then read the new one whole.
  std::optional<std::string> read(const std::string& file) {
    // Clearing is left out when no document is open, as at the start of a test or after a read
    // that failed.
    if (editor->state.enabled) editor->reader.clear();
    editor->mainWindow.enable();
    // A short pause lets the autosave happen within the 50 to 300 ms the tests wait. It is set
    // again on each read, so a test that needs another value must set it after calling read().
    editor->settings.autoSavePauseMs = 20;
    return editor->reader.readFile(file, vem::ReadMode::WholeDocument);
  }
  // Asks the Tk widget itself for its text, so the tests check what the user sees.
  std::string shown() const { return interp->call({editor->messages.noticew, "cget", "-text"}).str(); }
  // The user does nothing for ms milliseconds: the event loop runs.
  void pause(int ms) {
    // The callback refers to locals of this method. That holds because waitUntil comes back only
    // when the callback has set over, while both still exist.
    tk::Timer wait;
    bool over = false;
    wait.start(ms, [&over] { over = true; });
    interp->waitUntil([&over] { return over; });
  }
  // Holds the documents a test writes and the autosave copies that appear beside them.
  TempDir dir;
};

TEST_F(Files, ADocumentSavedBackIsWhatWasReadWithTheEditorsOwnStartTags) {
  // Holds the constructs a round trip could lose: a declared entity and its reference, a character
  // reference, CDATA, an empty element written both ways, and items before and after the root
  // element.
  const std::string constructed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before --><?pi before?>\n<!DOCTYPE doc [\n"
      "<!ENTITY e \"E\">\n]>\n<doc a=\"1\"  b = 'two'>\n  <p>x &e; &amp; &#233;<br/><![CDATA[<raw>]]></p>\n"
      "  <empty></empty>\n</doc>\n<!-- after --><?end?>";
  // Differs from the input in two ways: the start tag of doc has the editor's quotes and spacing,
  // and items of the prolog and epilog that shared a line now stand on lines of their own.
  const std::string constructedSaved =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<?pi before?>\n<!DOCTYPE doc [\n"
      "<!ENTITY e \"E\">\n]>\n<doc a='1' b='two'>\n  <p>x &e; &amp; &#233;<br/><![CDATA[<raw>]]></p>\n"
      "  <empty></empty>\n</doc>\n<!-- after -->\n<?end?>";  // no final line break, as read
  struct Case {
    std::string name, original, expected;
  };
  // Carriage returns must survive the trip. The declaration is already in single quotes, so input
  // and expected output are the same string.
  const std::string crlf = "<?xml version='1.0'?>\r\n<d>\r\n<p>a\r\nb</p>\r\n</d>\r\n";
  // The last case has no XML declaration. Saving adds one and ends it with CR LF, as the
  // document's other lines end, while the missing final line break stays missing.
  std::vector<Case> cases{{"constructed.xml", constructed, constructedSaved},
                          {"crlf.xml", crlf, crlf},
                          {"crlf-unended.xml", "<d>\r\n<p/>\r\n</d>", "<?xml version='1.0'?>\r\n<d>\r\n<p/>\r\n</d>"}};
  // For the fixtures the expected bytes are computed, since their start tags are the one thing
  // saving may change.
  for (const char* fixture : {"docbook-article.xml", "xhtml-page.xhtml", "latin1.xml"}) {
    const std::string original = fixtureBytes(fixture);
    cases.push_back({fixture, original, rewriteStartTags(original)});
  }
  for (const Case& c : cases) {
    // The document is saved under a second name, so the comparison reads what saveFile wrote and
    // not the input left in place.
    const std::string in = dir.write(c.name, c.original);
    ASSERT_TRUE(read(in)) << c.name << ": " << shown();
    EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged);
    const std::string out = dir.path() + "/saved-" + c.name;
    ASSERT_TRUE(editor->writer.saveFile(out)) << c.name << ": " << shown();
    EXPECT_EQ(readBytes(out), c.expected) << c.name;
    // After saving under a new name, that name becomes the output name and appears in the window
    // title.
    EXPECT_EQ(editor->names.outFileName, out);
    EXPECT_EQ(interp->call({"wm", "title", "."}).str(), "VEM 0.5: " + out);
  }
}

TEST_F(Files, TheExtrasWindowIsShownOnlyForADocumentWithAPrologOrEpilog) {
  struct Case {
    std::string document, extras;
    bool shown;
  };
  // The line with the two guillemets stands between prolog and epilog, where the document itself
  // belongs. A document without a declaration is given one in the window, but that alone does not
  // make the window show. The last line break of each expected text is the one a Tk text widget
  // reports at its end.
  const Case cases[] = {
      {"<d>x</d>", "<?xml version='1.0'?>\n\u00ab\u00bb\n", false},
      {"<?xml version='1.0' standalone='yes'?><d>x</d><!--c-->",
       "<?xml version='1.0' standalone='yes'?>\n\u00ab\u00bb\n<!--c-->\n", true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(read(dir.write("d.xml", c.document)));
    EXPECT_EQ(editor->sideWindows.wrapper->text.get("1.0", "end"), c.extras);
    EXPECT_EQ(editor->sideWindows.wrapperVis, c.shown);
  }
}

TEST_F(Files, AClosedExtrasWindowComesBackHiddenWithTheSameContents) {
  // One item before the root and one after it, so that losing either part of the window's contents
  // would change the saved form.
  const std::string in = dir.write("d.xml", "<!--a--><d>x</d><?z?>");
  ASSERT_TRUE(read(in));
  const std::string before = editor->writer.savedForm(false);
  // The ranges are kept for comparison after the window is rebuilt, since equal text alone would
  // not show that its tags came back.
  const std::vector<tk::Range> plain = editor->sideWindows.wrapper->text.tagRanges(vem::ShowWindow::kPlain);
  ASSERT_FALSE(plain.empty());
  // Destroying the frame stands for the user closing the window. settle() then lets the editor
  // react before anything is checked.
  interp->call({"destroy", editor->sideWindows.wrapper->frame});
  settle();
  EXPECT_FALSE(editor->sideWindows.wrapperVis);
  // The saved form includes prolog and epilog, so this shows that closing the window takes nothing
  // out of the document.
  EXPECT_EQ(editor->writer.savedForm(false), before);
  EXPECT_EQ(editor->sideWindows.wrapper->text.tagRanges(vem::ShowWindow::kPlain), plain) << "the items' insides stay in the plain font";
}

TEST_F(Files, ReadingFailuresSayWhyAndLeaveTheEditorEmpty) {
  // The name also decides how the path is made: empty means the missing file, a leading slash a
  // path used as it is, folder and pipe are created specially, and the others are written with the
  // given contents.
  struct Case {
    std::string name, contents, message;
  };
  const std::string missing = dir.path() + "/missing.xml";
  const Case cases[] = {
      {"", "", "couldn't open " + missing + ": No such file or directory"},
      {"bad.xml", "<a><b></a>", "Input not well-formed, sorry.\nmismatched tag, line 1, column 9"},
      {"epilog.xml", "<a/>\n<!-- x -- y -->", "Input not well-formed, sorry.\nnot well-formed (invalid token), line 2, column 10"},
      {"folder", "", "couldn't open " + dir.path() + "/folder: Is a directory"},
      {"pipe", "", "couldn't open " + dir.path() + "/pipe: not a regular file"},
      {"/dev/zero", "", "couldn't open /dev/zero: not a regular file"},
      {"empty.xml", "", "Oops! Nothing found in/as " + dir.path() + "/empty.xml\n"},
      {"enc.xml", "<?xml version='1.0' encoding='x-nothing'?><a/>",
       "Error while reading " + dir.path() + "/enc.xml,unknown encoding: x-nothing"},
  };
  for (const Case& c : cases) {
    if (c.name == "folder") std::filesystem::create_directory(dir.path() + "/folder");
    // Opening a pipe with no writer would normally block, and /dev/zero never ends. Both must
    // therefore be refused by their file type, or the test would hang.
    if (c.name == "pipe") mkfifo((dir.path() + "/pipe").c_str(), 0600);
    const std::string file = c.name.empty()                          ? missing
                             : c.name.starts_with("/")               ? c.name
                             : c.name == "folder" || c.name == "pipe" ? dir.path() + "/" + c.name
                                                                      : dir.write(c.name, c.contents);
    EXPECT_FALSE(read(file)) << c.name;
    EXPECT_EQ(shown(), c.message) << c.name;
    // A failed read must leave no document open; the read() of the next case relies on this state
    // to decide whether to clear.
    EXPECT_FALSE(editor->state.enabled) << c.name;
  }
  const std::string refused = "http://127.0.0.1:9/x.xml";  // nothing listens there
  EXPECT_FALSE(read(refused));
  // Just the start is compared, as the reason that follows comes from the network code and may
  // vary.
  EXPECT_EQ(shown().rfind("Error while reading " + refused + ",", 0), 0u) << shown();
  // The second search starts one character after the first match, so it finds the name only if the
  // message repeats it.
  EXPECT_EQ(shown().find(refused, shown().find(refused) + 1), std::string::npos) << "named once: " << shown();
}

TEST_F(Files, AFailedSaveLeavesTheFileAsItWas) {
  // More than 2000 bytes, far beyond the limit of 100, so the save cannot complete.
  const std::string original = "<d>\n" + std::string(2000, 'x') + "\n</d>\n";
  const std::string file = dir.write("d.xml", original);
  ASSERT_TRUE(read(file));
  editor->text->insert("2.0", "y", {});
  // Starts as true, so that a false afterwards can only have come from saveDoc.
  bool saved = true;
  onAFullDisk([&] { saved = editor->writer.saveDoc(); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(shown(), "Error:  file not written: File too large");
  // The old contents must be intact byte for byte, although the write broke off after the edit had
  // been made in the editor.
  EXPECT_EQ(readBytes(file), original);
  // Counts the entries of the folder: d.xml must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary file was left";
  EXPECT_FALSE(editor->writer.saveFile("/no/such/folder/d.xml"));
  EXPECT_EQ(shown(), "Error:  file not written: No such file or directory");
}

TEST_F(Files, SavingKeepsTheFilesPermissionsAndWritesInItsEncoding) {
  // The byte E9 is é in ISO-8859-1. The editor's text is UTF-8, so the à inserted below is given
  // as two bytes and must come out as the single byte E0.
  const std::string file = dir.write("l.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><d>\xe9</d>\n");
  // Mode 0640 differs from both 0600 and 0644, so a file replaced without carrying its permissions
  // over would be noticed.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_TRUE(read(file));
  editor->text->insert("1.3", "\xc3\xa0", {});  // à
  ASSERT_TRUE(editor->writer.saveDoc());
  EXPECT_EQ(readBytes(file), "<?xml version='1.0' encoding='ISO-8859-1'?>\n<d>\xe0\xe9</d>\n");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

// A character the declared encoding lacks becomes a character reference
// where XML allows one; elsewhere Save says which and where, and takes the
// cursor there, while the autosave copy is written whole in UTF-8.
TEST_F(Files, ACharacterTheEncodingLacksIsAReferenceOrRefusedWhereNoneCanStand) {
  // at is a Tk text index, with lines counted from 1 and characters from 0, and typed is inserted
  // there.
  struct Case {
    std::string document, at, typed;
    std::optional<std::string> saved;  // none: refused
    std::string place;                 // where the refusal says it is
  };
  const std::string decl = "<?xml version='1.0' encoding='ISO-8859-1'?>";
  const Case cases[] = {
      {"<d>x</d>", "1.3", "\u20ac", decl + "\n<d>&#x20AC;x</d>\n", ""},
      {"<d>x</d>", "1.3", "\U0001F600", decl + "\n<d>&#x1F600;x</d>\n", ""},
      {"<d a='v'>x</d>", "1.6", "\u65e5\u672c", decl + "\n<d a='&#x65E5;&#x672C;v'>x</d>\n", ""},
      {"<d><!--c--></d>", "1.7", "\u20ac", std::nullopt, "line 2, column 8"},
      {"<d>\n<![CDATA[c]]></d>", "2.9", "\u20ac", std::nullopt, "line 3, column 10"},
      {"<d><?pi c?></d>", "1.9", "\u20ac", std::nullopt, "line 2, column 10"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.write("l.xml", decl + c.document + "\n");
    ASSERT_TRUE(read(file)) << c.document;
    editor->text->insert(c.at, c.typed, {});
    // The cursor is put at the start, away from the inserted character, so that finding it at c.at
    // later proves the refused save moved it.
    editor->text->markSet("insert", "1.0");
    editor->state.changed = vem::ChangeState::Changed;
    EXPECT_EQ(editor->writer.saveDoc(), c.saved.has_value()) << c.document;
    if (c.saved) {
      EXPECT_EQ(readBytes(file), *c.saved);
      continue;
    }
    // All refused cases type the same character, so the message can name it outright and only the
    // place differs.
    EXPECT_EQ(shown(), "Error:  file not written: the character \u20ac (U+20AC) at " + c.place +
                           " cannot be written in ISO-8859-1: only text and attribute values can hold it, as a "
                           "character reference");
    EXPECT_EQ(editor->text->index("insert"), c.at) << "the cursor is taken to it";
    EXPECT_EQ(readBytes(file), decl + c.document + "\n") << "the file is left as it was";
    const std::string copy = editor->writer.writeAutosave(false);
    // Reading up to "end" includes the line break Tk keeps after the last character, which here
    // matches the document's final one.
    std::string expected = "<?xml version='1.0' encoding='UTF-8'?>\n" + editor->text->get("1.0", "end");
    EXPECT_EQ(readBytes(copy), expected) << "the copy keeps everything, in UTF-8";
    // The next case reuses the same file name, and a newer copy left beside it would bring up the
    // recovery question.
    std::filesystem::remove(copy);
  }
}

TEST_F(Files, EveryFiftiethChangeWritesTheAutosaveFileAtAPauseWhichTheNextSaveDeletes) {
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  ASSERT_TRUE(read(file));
  editor->registry.lookupGI("d")->mixed = true;
  // The cursor is put back after the start tag each time, so the 50 letters all land before the x.
  for (int i = 0; i < 50; ++i) {
    editor->text->markSet("insert", "1.3");
    editor->markup.doInsert("y");
  }
  // The fiftieth change only asks for the copy. The event loop has not run since, so nothing can
  // have been written yet.
  EXPECT_FALSE(std::filesystem::exists(file + ".sav"));  // not while the user is at work
  pause(300);
  EXPECT_EQ(editor->names.saveFileName, file + ".sav");
  EXPECT_EQ(readBytes(file + ".sav"), "<?xml version='1.0'?>\n<d>" + std::string(50, 'y') + "x</d>\n");
  // A proper save makes the copy pointless: both the file and the remembered name go.
  ASSERT_TRUE(editor->writer.saveDoc());
  EXPECT_FALSE(std::filesystem::exists(file + ".sav"));
  EXPECT_EQ(editor->names.saveFileName, "");
  // The copy's name follows the output name, so a folder that does not exist makes the next
  // autosave fail.
  editor->names.outFileName = "/no/such/folder/d.xml";
  for (int i = 0; i < 50; ++i) editor->markup.doInsert("z");
  pause(300);
  EXPECT_EQ(shown(), "Error:  autosave failed: No such file or directory");
  // No copy was made this time and the earlier one is gone, so no name may be remembered.
  EXPECT_EQ(editor->names.saveFileName, "");
}

// A copy of changes that were undone or thrown away is not kept to be
// offered later; a copy that holds what the file holds is not offered.
TEST_F(Files, TheAutosaveCopyGoesWhenItsChangesAreUndoneOrThrownAway) {
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  // Reads the document afresh, makes enough changes for an autosave and waits for it. A failing
  // ASSERT leaves just this lambda, and the checks that follow it still run.
  const auto fiftyChanges = [this] {
    ASSERT_TRUE(read(dir.path() + "/d.xml"));
    editor->registry.lookupGI("d")->mixed = true;
    for (int i = 0; i < 50; ++i) {
      editor->text->markSet("insert", "1.3");
      editor->markup.doInsert("y");
    }
    pause(300);
    ASSERT_TRUE(std::filesystem::exists(dir.path() + "/d.xml.sav"));
  };
  fiftyChanges();
  while (!editor->undoLog.empty()) editor->undoRunner.undo();
  EXPECT_FALSE(std::filesystem::exists(file + ".sav")) << "undone back to the file";
  fiftyChanges();
  editor->reader.clear();  // as Open or New after "without saving"
  EXPECT_FALSE(std::filesystem::exists(file + ".sav")) << "thrown away";
  // The copy is an exact duplicate given a time ten seconds later than the file, so newness alone
  // would make it count. The equal contents must be what rules it out.
  std::filesystem::copy_file(file, file + ".sav");
  std::filesystem::last_write_time(file + ".sav",
                                   std::filesystem::last_write_time(file) + std::chrono::seconds(10));
  EXPECT_FALSE(vem::newerCopySavedAt(file)) << "nothing in it that the file does not hold";
}

// Where NAME.sav cannot be written, or holds a copy the user kept, the
// copy goes beside it under another name, which is given.
TEST_F(Files, TheCopyGoesBesideWhatStandsAtItsName) {
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  // A folder at the first name cannot be replaced by a file, which forces the choice of the next
  // name, ending in .1.
  std::filesystem::create_directory(file + ".sav");
  ASSERT_TRUE(read(file));
  editor->text->insert("1.3", "y", {});
  EXPECT_EQ(editor->writer.writeAutosave(false), file + ".sav.1");
  EXPECT_EQ(readBytes(file + ".sav.1"), "<?xml version='1.0'?>\n<d>yx</d>\n");
  // Sets the state in which the copy ending in .1 belongs to the user: it is no longer the
  // editor's current copy but is recorded as kept. The next free name, ending in .2, must then be
  // taken.
  editor->names.saveFileName.clear();
  editor->names.keptCopy = file + ".sav.1";
  EXPECT_EQ(editor->writer.writeAutosave(false), file + ".sav.2") << "the kept copy stays";
}

TEST_F(Files, ChangesThatKeepComingGetTheAutosaveCopyAtTheLatestAfterTheLongestWait) {
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  ASSERT_TRUE(read(file));
  // Set after read(), which would put back 20. A pause of a minute cannot end during the test, so
  // a copy that appears must come from the longest wait, which at 0 has passed at once.
  editor->settings.autoSavePauseMs = 60000;
  editor->settings.autoSaveLatestMs = 0;
  editor->registry.lookupGI("d")->mixed = true;
  // The fiftieth change asks for the copy and starts the wait; a later change is needed to find
  // the wait over.
  for (int i = 0; i < 50; ++i) editor->markup.doInsert("y");
  EXPECT_FALSE(std::filesystem::exists(file + ".sav"));
  editor->markup.doInsert("y");  // the 51st comes after the longest wait
  EXPECT_FALSE(std::filesystem::exists(file + ".sav")) << "not inside what makes the changes";
  // Far shorter than the pause set above, but enough for the event loop to become idle.
  pause(50);
  EXPECT_TRUE(std::filesystem::exists(file + ".sav")) << "once the loop is idle";
}

TEST_F(Files, ASaveDropsTheAutosaveCopyAskedFor) {
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  ASSERT_TRUE(read(file));
  // The changes ask for a copy, and the save comes before the event loop has run. The wait below
  // is ten times the autosave pause, so a request that survived the save would leave a file.
  for (int i = 0; i < 50; ++i) editor->markup.doInsert("y");
  ASSERT_TRUE(editor->writer.saveDoc());
  pause(200);
  EXPECT_FALSE(std::filesystem::exists(file + ".sav"));
}

TEST_F(Files, InsertFileAsTextOfAFolderSaysItCannotBeOpened) {
  ASSERT_TRUE(read(dir.write("d.xml", "<d>x</d>")));
  editor->text->markSet("insert", "1.3");
  const std::string folder = dir.path();
  // Arranged beforehand, because insertTextFile waits for its dialog and does not return until it
  // has been answered.
  later([this, folder] { answerDialog(*interp, folder); });
  editor->reader.insertTextFile();
  EXPECT_EQ(shown(), "couldn't open " + folder + ": Is a directory");
  // The failed insertion must leave the text as it was; "end-1c" leaves out the line break Tk adds
  // at the end.
  EXPECT_EQ(editor->text->get("1.0", "end-1c"), "<d>x</d>");
}

TEST_F(Files, SaveOfAWebDocumentTriesItsNameAsALocalFileAndSaysWhy) {
  ASSERT_TRUE(read(dir.write("d.xml", "<d>x</d>")));
  // The document came from a local file and is made to look like one from the web. With the output
  // name empty, saving has just the input name to go by.
  editor->names.inFileName = "http://127.0.0.1:9/d.xml";
  editor->names.outFileName = "";
  EXPECT_FALSE(editor->writer.saveDoc());
  // The system's reason after the prefix is left open.
  EXPECT_EQ(shown().rfind("Error:  file not written: ", 0), 0u) << shown();
}

TEST_F(Files, SaveAsAndOpenRememberTheFolderOfTheNameGiven) {
  ASSERT_TRUE(read(dir.write("d.xml", "<d>x</d>")));
  std::filesystem::create_directory(dir.path() + "/saved");
  later([this] { answerDialog(*interp, dir.path() + "/saved/s.xml"); });
  ASSERT_TRUE(editor->writer.saveAs());
  // A name given in Save As sets the folder for both dialogs, opening as well as saving.
  EXPECT_EQ(editor->names.outfileDir, dir.path() + "/saved");
  EXPECT_EQ(editor->names.infileDir, dir.path() + "/saved");
  std::filesystem::create_directory(dir.path() + "/opened");
  const std::string opened = dir.write("opened/o.xml", "<o/>");
  // Emptied so that the value checked at the end can only come from openDoc, and not from the Save
  // As before.
  editor->names.outfileDir.reset();
  later([this, opened] { answerDialog(*interp, opened); });
  editor->reader.openDoc();
  EXPECT_EQ(editor->names.inFileName, opened);
  EXPECT_EQ(editor->names.infileDir, dir.path() + "/opened");
  EXPECT_EQ(editor->names.outfileDir, dir.path() + "/opened");
}

TEST_F(Files, TheAutosaveFileIsReadableByNoMoreThanTheDocument) {
  namespace fs = std::filesystem;
  // The modes are 0600 and 0640. The copy must have exactly the document's mode, neither wider nor
  // narrower.
  for (const fs::perms perms : {fs::perms::owner_read | fs::perms::owner_write,
                                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    const std::string file = dir.write("p.xml", "<d>x</d>");
    fs::permissions(file, perms);
    // The copy of the previous round would otherwise still stand there when the document is read
    // again.
    fs::remove(file + ".sav");
    ASSERT_TRUE(read(file));
    editor->registry.lookupGI("d")->mixed = true;
    editor->text->markSet("insert", "1.3");
    for (int i = 0; i < 50; ++i) editor->markup.doInsert("y");
    pause(100);  // the autosave copy is written when the user pauses
    EXPECT_EQ(fs::status(file + ".sav").permissions() & fs::perms::all, perms);
  }
}

// Whatever already has the autosave file's name (a link, another user's
// file) is replaced by a new file of the user's own, never written into.
TEST_F(Files, TheAutosaveFileIsAlwaysANewFileOfTheUsersOwn) {
  namespace fs = std::filesystem;
  const std::string file = dir.write("d.xml", "<d>x</d>\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // The target of the planted link. Its contents show whether anything was written through the
  // link.
  const std::string elsewhere = dir.write("elsewhere", "untouched");
  // plant puts something at the path where the autosave copy is about to go.
  struct Case {
    std::string what;
    std::function<void(const std::string&)> plant;
  };
  const Case cases[] = {
      {"a link", [&](const std::string& at) { fs::create_symlink(elsewhere, at); }},
      {"another user's file",
       [&](const std::string& at) {
         // Written under the fixed name, which is the same path as at. Mode 0777 makes the file
         // writable, so being unable to write cannot be why it is replaced.
         dir.write("d.xml.sav", "planted");
         fs::permissions(at, fs::perms::all);
         // Giving a file to another user takes privileges. Without them the test is marked as
         // skipped, but GTEST_SKIP returns just from this lambda and the checks below still run.
         if (chown(at.c_str(), 12345, 12345) != 0) GTEST_SKIP() << "needs to give a file away";
       }},
  };
  for (const Case& c : cases) {
    const std::string autosave = file + ".sav";
    // For a link this removes the link itself and leaves its target alone.
    fs::remove(autosave);
    c.plant(autosave);
    ASSERT_TRUE(read(file));
    editor->registry.lookupGI("d")->mixed = true;
    editor->text->markSet("insert", "1.3");
    for (int i = 0; i < 50; ++i) editor->markup.doInsert("y");
    pause(100);  // the autosave copy is written when the user pauses
    struct stat written {};
    // lstat and not stat, since stat would follow a link left in place and describe its target as
    // a regular file.
    ASSERT_EQ(lstat(autosave.c_str(), &written), 0) << c.what;
    EXPECT_TRUE(S_ISREG(written.st_mode)) << c.what;
    EXPECT_EQ(written.st_uid, geteuid()) << c.what;
    // The document's own mode, 0600. A planted file that had merely been reused would still show
    // 0777.
    EXPECT_EQ(written.st_mode & 07777, 0600u) << c.what;
    EXPECT_EQ(readBytes(elsewhere), "untouched") << c.what;
  }
}

TEST_F(Files, AFailedAutosaveKeepsTheLastGoodOne) {
  const std::string file = dir.write("l.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><d>x</d>");
  ASSERT_TRUE(read(file));
  editor->registry.lookupGI("d")->mixed = true;
  editor->text->markSet("insert", "1.3");
  for (int i = 0; i < 50; ++i) editor->markup.doInsert("y");
  pause(100);  // the autosave copy is written when the user pauses
  // Kept to compare with what stands there after the second autosave has failed.
  const std::string good = readBytes(file + ".sav");
  ASSERT_NE(good, "");
  for (int i = 0; i < 50; ++i) editor->markup.doInsert("z");
  // The limit surrounds the pause and not the typing, because the copy is written from the event
  // loop. With a hundred letters and the declaration, the new copy exceeds 100 bytes.
  onAFullDisk([this] { pause(100); });  // the next copy cannot be written
  EXPECT_NE(shown().find("autosave failed"), std::string::npos) << shown();
  EXPECT_EQ(readBytes(file + ".sav"), good);
  // The name stays remembered because the earlier copy is still there, unlike after a failure with
  // no copy on disk.
  EXPECT_EQ(editor->names.saveFileName, file + ".sav");
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

using LineBreaks = EditorTest;

// The most markup on one line, as the layout counts it.
int mostMarkupOnALine(vem::Markup& markup, const xml::Item& root) {
  // The count is a result of layOut, so that must run first.
  vem::BulkBuilder builder(markup);
  builder.layOut(root);
  return builder.mostMarkupOnALine();
}

TEST_F(LineBreaks, AreAddedOnlyInElementOnlyContent) {
  struct Case {
    std::string document, broken;
    int most;
  };
  const Case cases[] = {
      {"<r><a>x</a><b/></r>", "<r>\n <a>x</a>\n <b/>\n</r>", 5},
      {"<r><s><t/><!--c--></s></r>", "<r>\n <s>\n  <t/>\n  <!--c-->\n </s>\n</r>", 6},
      {"<r>text <a/> more</r>", "<r>text <a/> more</r>", 3},
      {"<r>\n<a/></r>", "<r>\n <a/>\n</r>", 2},
  };
  for (const Case& c : cases) {
    auto file = xml::File::OpenString(c.document, xml::Ovel_read | xml::Ovel_read_no_expand);
    std::shared_ptr<const xml::Item> root = file->ItemParse(*file->GetNextBit());
    // Counted on the tree as parsed; withLineBreaks then returns a tree whose text form is
    // compared.
    EXPECT_EQ(mostMarkupOnALine(editor->markup, *root), c.most) << c.document;
    EXPECT_EQ(reassemble(*vem::withLineBreaks(root)), c.broken) << c.document;
  }
}

// Deep nesting is walked without recursion, and breaking its lines adds
// characters in proportion to the document, not to the square of its depth.
TEST_F(LineBreaks, AnyDepthIsWalkedAndTheIndentationStopsGrowing) {
  // Deep enough that a function calling itself once per level would be likely to exhaust the
  // stack.
  constexpr int depth = 100000;
  std::string document;
  for (int i = 0; i < depth; ++i) document += "<a>";
  for (int i = 0; i < depth; ++i) document += "</a>";
  auto file = xml::File::OpenString(document, xml::Ovel_read | xml::Ovel_read_no_expand);
  std::shared_ptr<const xml::Item> root = file->ItemParse(*file->GetNextBit());
  ASSERT_EQ(root->type, xml::Kind::Start);
  // The document is one line, with a start and an end tag for each level: 200000 in all.
  EXPECT_EQ(mostMarkupOnALine(editor->markup, *root), 2 * depth);
  size_t added = 0;
  int elements = 0;
  // The first callback counts elements as they are entered, and the second adds up the characters
  // between tags. The document had none, so all of them were added by the breaking.
  xml::walkTree(
      *vem::withLineBreaks(root), [&](const xml::Item&) { ++elements; },
      [&](const xml::Member& member) {
        if (const auto* chars = std::get_if<std::string_view>(&member)) added += chars->size();
      },
      [](const xml::Item&) {});
  EXPECT_EQ(elements, depth);
  // That allows 200000 times 41, or 8.2 million characters. One more blank for each level without
  // a stop would add about ten thousand million.
  EXPECT_LE(added, size_t{2} * depth * 41);  // a line break and at most 40 blanks before each tag
}

// Builds on Files with a document long enough to bring up the question about long lines, and with
// a way to answer it.
class LongLines : public Files {
 protected:
  // The elements give 1202 tags on a single line of 3 + 600 * 8 + 4 = 4807 characters.
  std::string oneLine() {
    std::string document = "<r>";
    for (int i = 0; i < 600; ++i) document += "<a>x</a>";
    return dir.write("long.xml", document + "</r>");
  }
  // Chooses the entry, or (with none) closes the question as Escape does.
  void answer(std::optional<int> entry) {
    // Must be called before read(), which waits while the question is open. The command is named
    // here before it is registered, which works because the event loop does not run in between.
    interp->call({"after", 50, "vem::testAnswer"});
    // entry is captured by value, as the command runs after answer() has returned.
    interp->command("vem::testAnswer", [this, entry](const tk::Args&) {
      if (entry) interp->call({editor->questions.longLines->path(), "invoke", *entry});
      interp->call({editor->questions.longLines->path(), "unpost"});
      return tk::Flow::Continue;
    });
  }
};

TEST_F(LongLines, CanBeBrokenWhenTheDocumentIsOpenedAndThenItIsChanged) {
  answer(2);
  ASSERT_TRUE(read(oneLine()));
  EXPECT_EQ(text().get("1.0", "1.end"), "<r>");
  EXPECT_EQ(text().get("2.0", "2.end"), " <a>x</a>");
  // The added breaks are not in the undo log, so undoing cannot bring the document back to what
  // the file holds.
  EXPECT_EQ(editor->state.changed, vem::ChangeState::BeyondUndo);
}

TEST_F(LongLines, OrOpenedAsTheyAreWhenTheUserSaysSoOrClosesTheQuestion) {
  // Entry 3 opens the document unbroken, and closing the question without a choice must do the
  // same and not cancel the opening.
  for (std::optional<int> entry : {std::optional<int>(3), std::optional<int>()}) {
    answer(entry);
    ASSERT_TRUE(read(oneLine()));
    EXPECT_TRUE(editor->state.enabled) << entry.has_value();
    EXPECT_EQ(text().index("end-1c"), "1." + std::to_string(3 + 600 * 8 + 4)) << entry.has_value();
    EXPECT_EQ(editor->state.changed, vem::ChangeState::Unchanged) << entry.has_value();
  }
}

}  // namespace
}  // namespace vemtest

namespace vemtest {
namespace {

// Opening a document whose autosaved copy is newer asks first: the copy
// recovered (the document named as before, unsaved, and Save writes it and
// removes the copy), the document as saved (the copy kept), or nothing
// opened. An older copy, or one that is not a file of the user's own, asks
// nothing; an unreadable one leaves the document opened as saved.
TEST_F(Files, ANewerAutosavedCopyIsOfferedForRecovery) {
  struct Case {
    std::string what, copy;
    int entry;  // chosen in the question menu: 2 Cancel, 3 Recover it, 4 Open as saved; -1 no question
    bool copyNewer;
    std::string text;  // the document text afterwards ("" when nothing opened)
  };
  const Case cases[] = {
      {"recovered", "<d>recovered</d>", 3, true, "<d>recovered</d>"},
      {"as saved", "<d>recovered</d>", 4, true, "<d>saved</d>"},
      {"cancelled", "<d>recovered</d>", 2, true, ""},
      {"an older copy", "<d>recovered</d>", -1, false, "<d>saved</d>"},
      {"an unreadable copy", "<d>broken", 3, true, "<d>saved</d>"},
      {"a link to a newer file", "<d>recovered</d>", -1, true, "<d>saved</d>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.write("r.xml", "<d>saved</d>");
    const bool link = c.what.starts_with("a link");
    const std::string copy = dir.path() + "/r.xml.sav";
    if (link)
      std::filesystem::create_symlink(dir.write("elsewhere.xml", c.copy), copy);
    else
      dir.write("r.xml.sav", c.copy);
    // The file and its copy are written moments apart, too close to rely on their order. Whichever
    // is to be the older one is set back by a minute.
    const auto older = std::filesystem::last_write_time(file) - std::chrono::seconds(60);
    std::filesystem::last_write_time(c.copyNewer ? file : copy, older);  // a link: the file it names
    // Where no question is expected no answer is arranged.
    if (c.entry >= 0)
      later([this, entry = c.entry] {
        interp->call({".vem.recovery", "invoke", entry});
        interp->call({".vem.recovery", "unpost"});
      });
    const bool opened = read(file).has_value();
    // An empty text in the table means that the read must give nothing, as after Cancel.
    EXPECT_EQ(opened, !c.text.empty());
    EXPECT_EQ(opened ? text().get("1.0", "end-1c") : "", c.text);
    // A recovered document goes by the name of the file and not of the copy, so Save will write to
    // the right place.
    EXPECT_EQ(editor->names.inFileName, opened ? file : "");
    const bool recovered = c.text == "<d>recovered</d>";
    // Recovered text is not yet in the file and so counts as a change. With the broken copy,
    // recovery was chosen too, but the saved document was opened and counts as unchanged.
    EXPECT_EQ(editor->state.changed != vem::ChangeState::Unchanged, recovered);
    if (recovered) {
      ASSERT_TRUE(editor->writer.saveDoc());
      EXPECT_EQ(readBytes(file), "<?xml version='1.0'?>\n<d>recovered</d>\n");
      EXPECT_FALSE(std::filesystem::exists(copy)) << "Save removes the copy";
    } else {
      EXPECT_TRUE(std::filesystem::exists(copy)) << "the copy stays";
    }
    // Clears the name for the next case. For the link this removes the link only, and after a
    // recovery there is nothing left to remove.
    std::filesystem::remove(copy);
  }
}

TEST_F(Files, TheExtrasWindowShrinksToAShortPrologButNeverGrowsPastHalfTheText) {
  const int half = text().cget("-height").toInt() / 2;
  std::string longProlog;
  // Twice as many lines as the window may have, so that the upper bound is what decides.
  for (int i = 0; i < 2 * half; ++i) longProlog += "<!--" + std::to_string(i) + "-->\n";
  struct Case {
    std::string prolog;
    int lines;
  };
  // The short prolog needs 3 lines: the added declaration, the comment and the line marking the
  // document's place. The long one is cut off at half the height of the main text.
  for (const Case& c : {Case{"<!--one-->\n", 3}, Case{longProlog, half}}) {
    editor->sideWindows.wrapper->clear(half);
    ASSERT_TRUE(read(dir.write("d.xml", c.prolog + "<d>x</d>")));
    EXPECT_EQ(editor->sideWindows.wrapper->lines, c.lines);
    EXPECT_EQ(editor->sideWindows.wrapper->text.cget("-height").toInt(), c.lines);
  }
}

}  // namespace
}  // namespace vemtest
