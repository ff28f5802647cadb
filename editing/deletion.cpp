#include "editor/edit_window.h"
#include "model/tag_names.h"

namespace vem {
namespace {

// "beg+200l" lies before end: the range spans more than 200 lines.
bool spansOver200Lines(const tk::Position& beg, const tk::Position& end) {
  return end.line - beg.line > 200 || (end.line - beg.line == 200 && end.column > beg.column);
}

}  // namespace

// deleteRange: deletes from..to (one character when to is absent) unless
// that would break the markup (then says why and returns false). Takes the
// content type of the place when known (lct). Records the deletion (per
// mode); a large one turns autosave off.
bool EditWindow::deleteRange(const std::string& from, const std::optional<std::string>& to, UndoMode mode,
                             std::optional<Loc> lct) {
  const std::string beg = markup.idx(from);
  // One character needs no index of its own: Tk reads "+1c" as it goes.
  const std::string end = to ? markup.idx(*to) : beg + "+1c";
  Markup::DeletionCheck check = markup.checkDeletion(beg, end, lct ? *lct : markup.locType(beg, true));
  if (check.refusal) {
    notify(*check.refusal);
    return false;
  }
  if (mode != UndoMode::Undo) {
    undoLog.record(mode, Delete{beg, std::make_shared<Dump>(Dump{Loc::None, std::move(check.text), nullptr})});
    if (to && spansOver200Lines(tk::Position::parse(beg), tk::Position::parse(end))) {
      settings.autoSave = false;
      settings.autoSaveVar.set(0);
      notify("large deletion, auto save turned off");
    }
  }
  text->del(beg, end);
  return true;
}

// Clears the way before typing or pasting; refused when the selection
// does not hold the cursor or is the document element.
EditWindow::Cleared EditWindow::delSel(bool quiet) {
  cursor.extSel = false;
  const std::optional<tk::Range> S = text->tagNextRange(tag::Sel, "1.0");
  if (!S) return Cleared::NoSelection;
  if (S->start == "1.0") {
    if (!quiet) notify("attempt to delete document element ignored -- use NEW");
    return Cleared::Refused;
  }
  if (!markup.pointWithin(markup.idx("insert"), S)) return Cleared::Refused;
  text->tagRemove(tag::Sel, S->start, S->end);
  return deleteRange(S->start, S->end) ? Cleared::Deleted : Cleared::Refused;
}

}  // namespace vem
