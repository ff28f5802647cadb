// The side windows beside the main one: the Extras window (what lies
// outside the document element) and the Errors window (what Process File
// said). A window the user closes is made again, hidden, for its next use.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editing/cursor.h"
#include "files/file_names.h"
#include "side/error_list.h"
#include "side/show_window.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/menu_bar.h"
#include "ui/message_window.h"
#include "ui/notifier.h"

namespace vem {

class SideWindows {
 public:
  SideWindows(tk::Interp& interp, const std::optional<tk::Text>& text, Cursor& cursor, MenuBar& menuBar,
              MessageWindow& messages, Notifier& notifier, const FileNames& names,
              const std::optional<std::string>& icon, int headline)
      : tk_(interp), text_(text), cursor_(cursor), menuBar_(menuBar), messages_(messages), notifier_(notifier),
        names_(names), icon_(icon), headline_(headline) {}

  // The Extras window.
  void createWrap(int width, int lines);
  // The user closed it: a new, hidden one takes its place with the same
  // prolog and epilog.
  void recreateWrap();
  void wrapHide();
  void wrapReveal();
  void toggleWrap();
  // The Extras lines of a document that was replaced, shown as they were.
  void restoreExtras(const Surroundings& lines);

  // The Errors window.
  void createErrList(int width);
  // The user closed it: a new, withdrawn one takes its place and the list is gone.
  void recreateErrList();

  std::unique_ptr<ShowWindow> wrapper;  // the Extras window
  bool wrapperVis = true;
  std::unique_ptr<ErrorList> errorw;  // the Errors window

 private:
  tk::Interp& tk_;
  const std::optional<tk::Text>& text_;
  Cursor& cursor_;
  MenuBar& menuBar_;
  MessageWindow& messages_;
  Notifier& notifier_;
  const FileNames& names_;
  const std::optional<std::string>& icon_;
  const int headline_;
  int extrasCount_ = 0;  // Extras windows made, for fresh window names
  int errorsCount_ = 0;  // Errors windows made
};

}  // namespace vem
