/*
 * Gives each test an interpreter and an editor built on it, and drives them with generated Tk
 * events. After a key is sent the event loop runs until Tk is idle, so a test can check the result
 * on its next line. The editor goes before the interpreter, both at the end of a test and when
 * another one is opened.
 */
#include "tests/support/tk_fixture.h"

#include "tests/support/editor_document.h"
#include "tests/support/process.h"

namespace vemtest {

void EditorTest::SetUp() {
  forgetWindowSizes();
  // The interpreter is made in open, so the base class's SetUp is not called.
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

std::vector<std::string> EditorTest::menuLabels(const std::string& menu) const {
  std::vector<std::string> all;
  const int last = interp->call({menu, "index", "end"}).toInt();
  for (int i = 0; i <= last; ++i)
    all.push_back(interp->call({menu, "type", i}).str() == "separator"
                      ? "-"
                      : interp->call({menu, "entrycget", i, "-label"}).str());
  return all;
}

std::string EditorTest::postedMenu() const {
  const std::string& menu = editor->tagMenus.postedMenu();
  return !menu.empty() && winfo("ismapped", menu) == "1" ? menu : "";
}

void TkTest::pressIn(const std::string& window, const std::string& key) const {
  if (interp->call({"focus"}).str() != window) {
    interp->call({"focus", "-force", window});
    settle();
  }
  interp->call({"event", "generate", window, keyEvent(key)});
  settle();
}

std::string TkTest::keyEvent(const std::string& key) {
  // Splits at the last dash: "Control-Right" becomes <Control-KeyPress-Right>. Without a dash,
  // npos + 1 wraps to 0 and the whole key is the keysym.
  const size_t dash = key.rfind('-');
  const std::string modifiers = dash == std::string::npos ? "" : key.substr(0, dash + 1);
  return "<" + modifiers + "KeyPress-" + key.substr(dash + 1) + ">";
}

void EditorTest::key(const std::string& keysym) {
  // The focus is asked for at each key, since the key before may have moved it to a menu or a
  // prompt.
  interp->call({"event", "generate", interp->call({"focus"}).str(), "<KeyPress-" + keysym + ">"});
  settle();
}

void EditorTest::keys(const std::vector<std::string>& keysyms) {
  for (const std::string& k : keysyms) key(k);
}

void EditorTest::loadForKeys(const std::string& document) {
  loadDocument(*editor, document);
  editor->settings.autoEol = false;
  interp->call({"focus", "-force", editor->text->path()});
  settle();
}

void EditorTest::later(std::function<void()> action, int ms) {
  // A new name for each call keeps a second pending action from replacing the first.
  const std::string name = "vem::testStep" + std::to_string(++steps_);
  interp->command(name, [action](const tk::Args&) {
    action();
    return tk::Flow::Continue;
  });
  interp->call({"after", ms, name});
}

void EditorTest::answerDialog(tk::Interp& in, const std::string& name) {
  in.call({".fdm.entry", "delete", 0, "end"});
  in.call({".fdm.entry", "insert", 0, name});
  in.call({".fdm.buttons.ok", "invoke"});
}

}  // namespace vemtest
