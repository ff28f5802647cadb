// The main window's text and its layout: the fonts, the text widget with
// its scroll bar and key bindings, its width in characters (and the fill
// column that gives), and the note shown while no document is open.
#pragma once

#include <functional>

#include <optional>
#include <string>
#include <utility>

#include "files/document_state.h"
#include "settings/settings.h"
#include "side/side_windows.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/menu_bar.h"

namespace vem {

class MainWindow {
 public:
  // frame is the editor's own frame; text is made here and held by the caller.
  MainWindow(tk::Interp& interp, const std::string& frame, std::optional<tk::Text>& text, const Settings& settings,
             MenuBar& menuBar, DocumentState& state, SideWindows& sideWindows)
      : tk_(interp), frame_(frame), text_(text), settings_(settings), menuBar_(menuBar), state_(state),
        sideWindows_(sideWindows) {}

  void makeFonts();
  // Makes the frame, scroll bar and text of the main window; returns the
  // text's first width and height in characters and lines.
  std::pair<int, int> createText(const std::string& master, int maxHeight);
  void buildText(const std::string& master, int lines, int chars);
  // Empties the document text; a long one is replaced by a fresh widget,
  // which is faster than deleting its lines.
  void textKill();
  // The text's width in characters follows the window; the fill column is
  // a tenth less.
  void handleWidth(std::optional<int> eventWidth = std::nullopt);
  void bindWidth();
  // A new size for all five fonts; the text keeps its width in characters
  // and the window grows or shrinks with the font.
  void updateFonts();
  // bindTextKeys: the document text's bindings of the current key scheme
  // and its menu texts.
  void bindTextKeys();
  // The text takes input again (emptied), or shows the note of an empty editor.
  void enable();
  void disable();

  // After the text's view moved (a scroll, a jump, a change), once it is drawn.
  std::function<void()> viewMoved;

  std::string bigFrame = ".big", textFrame, scroller;
  int headline = 30, sideline = 60, screenheight = 0, screenwidth = 0, linespace = 0, cwidth = 0;
  int textWidth = 0, fillCol = 0;
  std::string fcIndex, twIndex;  // the fill column and the text's width on the cursor's line

 private:
  tk::Interp& tk_;
  const std::string& frame_;
  std::optional<tk::Text>& text_;
  const Settings& settings_;
  MenuBar& menuBar_;
  DocumentState& state_;
  SideWindows& sideWindows_;
  tk::CommandHandle scrolled_;  // the text's scroll command: the scroll bar, then viewMoved
};

}  // namespace vem
