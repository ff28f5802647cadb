#include "ui/help_texts.h"

#include <vector>

namespace vem {
namespace {

// Each column begins with a line break, so it starts with an empty line.
std::string lines(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += "\n" + row;
  return out;
}

// The left column's rows, with the key prefix ("A+" or "M-") and the scheme's own rows.
std::string leftColumn(bool unix) {
  const std::string p = unix ? "M-" : "A+";
  std::vector<std::string> rows = {
      (unix ? "M-l" : "A+f") + std::string("  File menu"),
      p + "n  New document (prompt for doc. elt.)",
      p + "o  Open file",
      p + "s  Save file",
      p + "a  Prompt for filename and save",
      p + "i  Insert file [XML or Text]",
      p + "r  Process file",
      p + "q  Quit",
      p + "e  Edit menu",
      p + "u  Undo",
      p + "t  Options menu",
      p + "x  Toggle doctype etc. display",
      p + "m  Forget all element/attr/ent names",
      p + "z  Change font size",
      p + "c  Set file processing command",
      p + "p  Display preferences settings",
      p + "h  Display this summary",
      "",
      "<    Insert tag pair or comment etc.",
      "&    Insert entity reference",
      "TAB  Open tag for editing",
  };
  if (unix) {
    rows.push_back("     [wrap, unwrap, rename, attrs]");
  } else {
    rows.push_back("     [wrap, unwrap, rename,");
    rows.push_back("      toggle empty, attrs]");
  }
  for (const std::string& row :
       {std::string("Right Mouse   ditto"), p + "<  Wrap selection in tag or comment etc.",
        (unix ? "C-j" : "C+j") + std::string("  new line and maybe indent"), std::string("Home Beginning of line"),
        std::string("End  End of line"), std::string("Page Up [sic]"), std::string("Page Down [sic]"),
        std::string("Left Mouse  set insertion point"), std::string("Double Left  select word/element/..."),
        std::string("Arrow keys  move one char/tag/ent or line"),
        (unix ? "Control-" : "Control+") + std::string("left/right arrow  move one word/element")})
    rows.push_back(row);
  return lines(rows);
}

const std::vector<std::string> kWindowsRight = {
    "BS   Delete 1 char/ent back", "Del  Delete 1 char/ent forward", "A+BS Delete 1 word/elt back",
    "A+del  Delete 1 word/elt forward", "C+x  Cut", "C+v  Paste", "C+c  Copy", "C+f  Search forward (wrapping)",
    "C+g  Search again (wrapping)", "C+`  Next error (after processing)", "C+A+` Kill error listing"};

const std::vector<std::string> kEmacsRight = {
    "BS   Delete 1 char/entity back", "Del  Delete 1 char/entity back", "M-del Delete 1 word/element back",
    "C-d  Delete 1 char/entity forward", "M-d  Delete 1 word/element forward", "C-w  Cut", "C-y  Paste", "M-w  Copy",
    "C-f  Forward one char/tag/ent", "C-b  Backward one char/tag/ent", "M-f  Forward one word/element",
    "M-b  Backward one word/element", "C-p  Up line", "C-n  Down line", "C-a  Beginning of line", "C-e  End of line",
    "C-v  Page down", "M-v  Page up", "Middle Mouse  paste selection at point if X", "C-s  Search forward",
    "C-r  Search backward", "C-space Set mark", "C-`  Next error (after processing)", "C-M-` Kill error listing"};

HelpSheet make(bool unix) {
  return {"                     VEM version 0.5 Command Summary\n\nKey  Action  " +
              std::string(unix ? "[M-x means Meta-x; C-x means Control-x]" : "[A+x means Alt+x; C+x means Control+x]"),
          leftColumn(unix), lines(unix ? kEmacsRight : kWindowsRight),
          lines({"Italic 'File' or 'File*' means file needs to be saved", "Undo of large deletions is very expensive",
                 "Shift with any arrow key or mouse extends selection", "Mouse or type in message window to close it"})};
}

}  // namespace

const HelpSheet& helpSheet(bool unixKeys) {
  static const HelpSheet windows = make(false), emacs = make(true);
  return unixKeys ? emacs : windows;
}

}  // namespace vem
