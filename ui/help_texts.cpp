/*
 * Builds the two help sheets, one per key scheme, that the help window shows. helpSheet makes both
 * on its first call and hands out references to them. For each, make joins a left column, which
 * leftColumn composes with the scheme's own key prefixes, with a fixed right column and a shared
 * footer. The same line lists feed the display strings and the flat list of lines, so both hold
 * the same texts in the same order. The key names are written out here and not read from the
 * command table, so a changed binding needs its line changed too.
 */
#include "ui/help_texts.h"

namespace vem {
namespace {

using Lines = std::vector<HelpLine>;

// Each column begins with a line break, so it starts with an empty line.
std::string column(const Lines& lines) {
  // An empty list gives an empty string. The number of breaks equals the number of lines, and
  // HelpWindow::build counts these breaks to size its font, so a text should not contain a break
  // of its own.
  std::string out;
  for (const HelpLine& line : lines) out += "\n" + line.text;
  return out;
}

// Put together in steps because the continuation under the TAB line depends on the scheme: the
// Emacs column comes to 37 lines, the Windows one to 38.
Lines leftColumn(bool emacs) {
  const std::string p = emacs ? "M-" : "A+";
  // The Alt key, and in the Windows scheme its Control twin.
  const auto twin = [&](const char* alt, const char* control) {
    // For example, twin("a", "Shift+s") gives "A+a/C+Shift+s" for Windows and "M-a" for Emacs,
    // where the second argument is dropped.
    return emacs ? p + alt : p + alt + "/C+" + control;
  };
  // A choice between two literals is a plain char pointer, so the text after it is wrapped in
  // std::string to make the plus sign join strings.
  Lines lines = {
      {{"fileMenu"}, (emacs ? "M-l" : "A+f") + std::string("  File menu")},
      {{"newDoc"}, twin("n", "n") + "  New document (prompt for doc. elt.)"},
      {{"openDoc"}, twin("o", "o") + "  Open file"},
      {{"saveDoc"}, twin("s", "s") + "  Save file"},
      {{"saveAs"}, twin("a", "Shift+s") + "  Prompt for filename and save"},
      {{"doInsertMenu"}, p + "i  Insert file [XML or Text]"},
      {{"procFile"}, p + "r  Process file"},
      {{"stop"}, twin("q", "q") + "  Quit"},
      {{"editMenu"}, p + "e  Edit menu"},
      {{"undo"}, twin("u", "z") + "  Undo"},
      {{"redo"}, (emacs ? "C-?" : "C+y/C+Shift+z") + std::string("  Redo")},
      {{"optionsMenu"}, p + "t  Options menu"},
      {{"toggleWrap"}, p + "x  Toggle doctype etc. display"},
      {{"outline"}, p + "y  Outline of the element tree"},
      {{"memClear"}, p + "m  Forget all element/attr/ent names"},
      {{"setFontSize"}, p + "z  Change font size"},
      {{"setProcCom"}, p + "c  Set file processing command"},
      {{"postPref"}, p + "p  Display preferences settings"},
      {{"helpMenu"}, p + "h  Display this summary"},
      {{}, ""},
      {{}, "<    Insert tag pair or comment etc."},
      {{}, "&    Insert entity reference"},
      {{"openTag"}, "TAB  Open tag for editing"},
  };
  if (emacs) {
    lines.push_back({{}, "     [wrap, unwrap, rename, attrs]"});
  } else {
    lines.push_back({{}, "     [wrap, unwrap, rename,"});
    lines.push_back({{}, "      toggle empty, attrs]"});
  }
  const Lines rest = {
      {{"button3"}, "Right Mouse   ditto"},
      {{"wrapMaybe"}, p + "<  Wrap selection in tag or comment etc."},
      {{"nlAndIndent"}, (emacs ? "C-j" : "C+j") + std::string("  new line and maybe indent")},
      {{"bol"}, "Home Beginning of line"},
      {{"eol"}, "End  End of line"},
      {{"pageUpMaybe"}, "Page Up [sic]"},
      {{"pageDownMaybe"}, "Page Down [sic]"},
      {{"button1"}, "Left Mouse  set insertion point"},
      {{"wheelUp", "wheelDown"}, "Mouse Wheel  scroll"},
      {{"fontUp", "fontDown"}, "Control Mouse Wheel  font size"},
      {{"button1double"}, "Double Left  select word/element/..."},
      {{"rightMaybe", "leftMaybe", "upMaybe", "downMaybe"}, "Arrow keys  move one char/tag/ent or line"},
      {{"rightWord", "leftWord"}, (emacs ? "Control-" : "Control+") + std::string("left/right arrow  move one word/element")},
  };
  // Appended last to keep these lines below the continuation of the TAB line, which the "ditto" of
  // the right mouse button refers back to.
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The command names are views of string literals, which last as long as the program, so copies of
// these lines stay valid.
const Lines kWindowsRight = {
    {{"backMaybe"}, "BS   Delete 1 char/ent back"},
    {{"deleteMaybe"}, "Del  Delete 1 char/ent forward"},
    {{"delWordBack"}, "A+BS Delete 1 word/elt back"},
    {{"delWord"}, "A+del  Delete 1 word/elt forward"},
    {{"cutMaybe"}, "C+x  Cut"},
    {{"pasteMaybe"}, "C+v  Paste"},
    {{"copyMaybe"}, "C+c  Copy"},
    {{"dosSearch"}, "C+f  Search forward (wrapping)"},
    {{"dosSearchAgain"}, "C+g  Search again (wrapping)"},
    {{"findReplace"}, "C+h  Find and replace"},
    {{"selectAll"}, "C+a  Select the document element"},
    {{"docStart"}, "C+Home  Start of the document"},
    {{"docEnd"}, "C+End  End of the document"},
    {{"xpathNext"}, "F8  Next XPath match"},
    {{"xpathPrevious"}, "Shift+F8  Previous XPath match"},
    {{"stopWork"}, "Escape  Stop an XPath evaluation"},
    {{"nextError"}, "C+`  Next error (after processing)"},
    {{"killError"}, "C+A+` Kill error listing"},
};

// The line, page, arrow and word movements stand here with their Control and Meta keys and again
// in the left column, so a search of the Emacs sheet by command can find more than one line.
const Lines kEmacsRight = {
    {{"backMaybe"}, "BS   Delete 1 char/entity back"},
    {{"deleteMaybe"}, "Del  Delete 1 char/entity back"},
    {{"delWordBack"}, "M-del Delete 1 word/element back"},
    {{"ctldMaybe"}, "C-d  Delete 1 char/entity forward"},
    {{"delWord"}, "M-d  Delete 1 word/element forward"},
    {{"cutMaybe"}, "C-w  Cut"},
    {{"pasteMaybe"}, "C-y  Paste"},
    {{"copyMaybe"}, "M-w  Copy"},
    {{"rightMaybe"}, "C-f  Forward one char/tag/ent"},
    {{"leftMaybe"}, "C-b  Backward one char/tag/ent"},
    {{"rightWord"}, "M-f  Forward one word/element"},
    {{"leftWord"}, "M-b  Backward one word/element"},
    {{"upMaybe"}, "C-p  Up line"},
    {{"downMaybe"}, "C-n  Down line"},
    {{"bol"}, "C-a  Beginning of line"},
    {{"eol"}, "C-e  End of line"},
    {{"pageDownMaybe"}, "C-v  Page down"},
    {{"pageUpMaybe"}, "M-v  Page up"},
    {{"button2action"}, "Middle Mouse  paste selection at point if X"},
    {{"search"}, "C-s  Search forward"},
    {{"searchBack"}, "C-r  Search backward"},
    {{"findReplace"}, "M-%  Find and replace"},
    {{"docStart"}, "C-Home  Start of the document"},
    {{"docEnd"}, "C-End  End of the document"},
    {{"xpathNext"}, "F8  Next XPath match"},
    {{"xpathPrevious"}, "Shift+F8  Previous XPath match"},
    {{"stopWork"}, "Escape  Stop an XPath evaluation"},
    {{"setAnchor"}, "C-space Set mark"},
    {{"nextError"}, "C-`  Next error (after processing)"},
    {{"killError"}, "C-M-` Kill error listing"},
};

// The Shift line stands for thirteen commands at once, so each of them leads to the same text.
const Lines kFooter = {
    {{}, "Italic 'File' or 'File*' means file needs to be saved"},
    {{}, "Undo of large deletions is very expensive"},
    {{"changeRight", "changeRightWord", "changeLeft", "changeLeftWord", "changeUp", "changeDown", "changeUpMaybe",
      "changeDownMaybe", "changeEol", "changeBol", "changeDocStart", "changeDocEnd", "button1shift"},
     "Shift with any arrow key or mouse extends selection"},
    {{}, "Mouse or type in message window to close it"},
};

HelpSheet make(bool emacs) {
  // left is a list of its own, while right only refers to one of the constant tables.
  const Lines left = leftColumn(emacs), &right = emacs ? kEmacsRight : kWindowsRight;
  HelpSheet sheet{"                     VEM version 0.5 Command Summary\n\nKey  Action  " +
                      std::string(emacs ? "[M-x means Meta-x; C-x means Control-x]"
                                        : "[A+x means Alt+x; C+x means Control+x]"),
                  column(left), column(right), column(kFooter), {}};
  // Copies the lines, so the sheet does not depend on left after the return. Windows gets 38 + 18
  // + 4 = 60 lines, Emacs 37 + 30 + 4 = 71.
  for (const Lines* part : {&left, &right, &kFooter}) sheet.lines.insert(sheet.lines.end(), part->begin(), part->end());
  return sheet;
}

}  // namespace

const HelpSheet& helpSheet(KeyScheme scheme) {
  // Both sheets live until the program ends, so a caller may keep the reference. The first call
  // must come after the tables above are constructed, so not from the constructor of a global in
  // another source file.
  static const HelpSheet windows = make(false), emacs = make(true);
  return scheme == KeyScheme::Emacs ? emacs : windows;
}

}  // namespace vem
