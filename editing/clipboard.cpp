/*
 * Copying keeps a dump of the selected range in clip and gives its plain text to Tk's clipboard.
 * Pasting reads the desktop's text back and compares it with clip's to choose between inserting
 * the dump and inserting plain text. Both ways of pasting first delete the editor's own selection,
 * and insert nothing when that is refused.
 */
#include "editing/clipboard.h"


#include "model/tag_names.h"
#include "platform/x_selection.h"

namespace vem {

void Clipboard::copyMaybe(bool dodel) {
  const tk::Text& text = *p_.text;
  const std::optional<tk::Range> S = text.tagNextRange(tag::Sel, "1.0");
  if (!S) return;
  // Checked before anything changes, so a refused cut leaves the selection, clip and the desktop's
  // clipboard as they were.
  if (dodel && text.index(S->start) == "1.0")
    return p_.notifier.notify("attempt to delete document element ignored -- use NEW");
  text.tagRemove(tag::Sel, "1.0", "end");
  p_.cursor.extSel = false;
  const Loc here = p_.markup.locType("insert", true);
  clip = p_.markup.dump(S->start, S->end, here == Loc::None ? Loc::PCD : here);
  winClip(clip->text);
  if (dodel) {
    // Deleted only after the dump, which reads the range from the widget.
    p_.edits.deleteRange(S->start, S->end);
    p_.cursor.extSel = false;
  } else {
    text.tagAdd(tag::Sel, S->start, S->end);
  }
}

void Clipboard::winClip(const std::string& content) {
  // Append adds to what the clipboard holds, so it is cleared first; "--" keeps content that
  // starts with "-" from being read as an option.
  p_.tk.call({"clipboard", "clear", "-displayof", p_.text->path()});
  p_.tk.call({"clipboard", "append", "-displayof", p_.text->path(), "--", content});
}

void Clipboard::pasteMaybe() {
  const std::optional<std::string> desktop = selectionText("CLIPBOARD");
  UndoLog::Group step(p_.undoLog);  // a paste over a selection undoes in one step
  // Only the text is compared: if another program also copies "abc" after "abc" was copied here,
  // the dump with its markup is still pasted. It is also used when no desktop text could be read.
  if (clip && (!desktop || *desktop == clip->text)) {
    if (p_.edits.delSel() != Edits::Cleared::Refused) p_.edits.insertDump(*clip, UndoMode::Normal);
    return;
  }
  clip.reset();  // another program's text took its place
  if (desktop && !desktop->empty() && p_.edits.delSel() != Edits::Cleared::Refused) p_.edits.pasteStuff(*desktop);
}

void Clipboard::button2action(const std::string& seln) {
  if (seln == "PRIMARY" && p_.text->tagNextRange(tag::Sel, "1.0"))
    return p_.notifier.notify("Pasting on top of yourself is a noop -- Use Copy and Paste");
  const std::optional<std::string> stext = selectionText(seln);
  UndoLog::Group step(p_.undoLog);
  if (stext && !stext->empty() && p_.edits.delSel() != Edits::Cleared::Refused) p_.edits.pasteStuff(*stext);
}

std::optional<std::string> Clipboard::selectionText(const std::string& seln) const {
  // Our own selection Tk hands over at once; xclip would wait for this very
  // event loop to answer it.
  if (!tk::Widget(p_.tk, p_.text->path()).ownsSelection(seln)) {
    // Tk takes another program's selection only up to a size, and reads
    // none larger; this reads it whole, or not at all.
    platform::SelectionRead read = platform::readSelection(seln, 5000);
    // Every outcome returns, so the Tk request below serves only a selection this widget's program
    // owns.
    switch (read.end) {
      case platform::SelectionRead::End::Done: return std::move(read.text);
      case platform::SelectionRead::End::NoOwner: return std::nullopt;
      case platform::SelectionRead::End::NoText: return std::nullopt;
      case platform::SelectionRead::End::TimedOut:
        p_.notifier.notify("Can't paste: the program that holds the selection does not answer; nothing was pasted");
        return std::nullopt;
      case platform::SelectionRead::End::Failed:
        p_.notifier.notify("Can't paste: " + read.why + "; nothing was pasted");
        return std::nullopt;
    }
  }
  std::string why;
  for (const char* type : {"UTF8_STRING", "STRING"}) {
    try {
      return p_.tk.call({"selection", "get", "-displayof", p_.text->path(), "-selection", seln, "-type", type}).str();
    } catch (const tk::TclError& failure) {
      // The first type's error is the one kept for the message.
      if (why.empty()) why = failure.what();
    }
  }
  // A selection that doesn't exist is no failure to report, just nothing to paste.
  if (why.find("doesn't exist") == std::string::npos) p_.notifier.notify("Can't paste: " + why);
  return std::nullopt;
}

}  // namespace vem
