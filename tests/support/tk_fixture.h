// Fixtures that give each test a fresh interpreter with Tk, and a fresh
// editor in it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/edit_window.h"
#include "tk/interp.h"

namespace vemtest {

class TkTest : public ::testing::Test {
 protected:
  void SetUp() override { interp = std::make_unique<tk::Interp>(); }
  void TearDown() override { interp.reset(); }
  // Runs the event loop until Tk has nothing left to do.
  void settle() const { interp->update(); }
  // Sends a key to window as the keyboard would: a keysym with its
  // modifiers ("Control-Right"), the window taking the focus first if
  // another test on the display took it; then lets Tk finish (a failing
  // binding is reported from the idle queue).
  void pressIn(const std::string& window, const std::string& key) const;
  // The event of a key with its modifiers: "Control-z" is <Control-KeyPress-z>.
  static std::string keyEvent(const std::string& key);

  std::unique_ptr<tk::Interp> interp;
};

class EditorTest : public TkTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void open(const vem::InitDict& initDict);
  tk::Text& text() const { return *editor->text; }
  // Tk's answer to a fixed query on a window, e.g. winfo("ismapped", ".notify").
  std::string winfo(const std::string& what, const std::string& window) const;
  // The labels of a menu's entries, "-" for a separator.
  std::vector<std::string> menuLabels(const std::string& menu) const;
  // The menu the editor posted last, when it is on the screen; "" otherwise.
  std::string postedMenu() const;
  // Loads document as the reader builds it, with no line breaks added
  // around new elements, and gives the text the keyboard.
  void loadForKeys(const std::string& document);
  // Sends a key to the document text (see pressIn).
  void press(const std::string& key) { pressIn(editor->text->path(), key); }
  // Sends keys to the window that has the keyboard: a posted menu or an
  // open prompt takes them.
  void key(const std::string& keysym);
  void keys(const std::vector<std::string>& keysyms);
  // Runs action later, from the event loop, while the editor waits for an answer.
  void later(std::function<void()> action, int ms = 50);
  // Gives name in the file dialog of the root in, and OK.
  static void answerDialog(tk::Interp& in, const std::string& name);

  std::unique_ptr<vem::EditWindow> editor;

 private:
  int steps_ = 0;
};

}  // namespace vemtest
