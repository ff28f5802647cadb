#include "model/edit_window.h"

namespace vem {

namespace {

// Removing what lies between would join "]]>": before2 and after2 are the
// (up to) two characters on either side.
bool joinsEndOfCData(const std::string& before2, const std::string& after2) {
  return (after2 == "]>" && before2.ends_with("]")) || (after2.starts_with(">") && before2 == "]]");
}

// "beg+200l" lies before end: the range spans more than 200 lines.
bool spansOver200Lines(const tk::Position& beg, const tk::Position& end) {
  return end.line - beg.line > 200 || (end.line - beg.line == 200 && end.column > beg.column);
}

}  // namespace

bool EditWindow::deleteRange(const std::string& from, const std::optional<std::string>& to, int type,
                             std::optional<int> lct) {
  const std::string beg = idx(from);
  // One character needs no index of its own: Tk reads "+1c" as it goes.
  const std::string end = to ? idx(*to) : beg + "+1c";
  if (!lct) lct = locType(beg, true);
  int cdt = 0;
  tk::Range R;
  if (*lct == CD) {
    R = myContext(beg).range;
    cdt = CDiagnose(R.end);
  }
  const std::vector<std::string> texts = text->get({{beg + "-2c", beg}, {beg, end}, {end, end + "+2c"}});
  const std::string &before2 = texts[0], &after2 = texts[2];
  const std::string before1 = before2.empty() ? "" : before2.substr(before2.size() - 1);
  if ((*lct == PCD || *lct == RCD || cdt == CData) && joinsEndOfCData(before2, after2)) {
    notify("deletion would create ]]>: disallowed");
    return false;
  }
  if (cdt == Comment && after2.starts_with("-") && beg != R.start && before1 == "-") {
    notify("deletion would create --: disallowed");
    return false;
  }
  if (cdt == PI && after2.starts_with(">") && before1 == "?") {
    notify("deletion would create ?>: disallowed");
    return false;
  }
  auto d = std::make_shared<Dump>(Dump{0, texts[1], nullptr});
  if (type != Undo) {
    change(type, UndoEntry{Delete, {beg}, d});
    if (to && spansOver200Lines(tk::Position::parse(beg), tk::Position::parse(end))) {
      autoSave = false;
      autoSaveVar.set(0);
      notify("large deletion, auto save turned off");
    }
  }
  text->del(beg, end);
  return true;
}

bool EditWindow::makeEOCD(const std::string& beg, const std::string& end) const {
  return joinsEndOfCData(text->get(beg + "-2c", beg), text->get(end, end + "+2c"));
}

bool EditWindow::uwMakeEOCD(const std::string& at, const std::string& bot, const std::string& eot,
                            const std::string& end) {
  const bool joins = (bot == eot && makeEOCD(at, end)) || makeEOCD(at, bot) || makeEOCD(eot, end) ||
                     (charAt(bot) == "]" && eot == offset(bot, 1) && charAt(end) == ">" &&
                      charAt(offset(at, -1)) == "]");
  if (joins) notify("deletion would create ]]>: disallowed");
  return joins;
}

std::shared_ptr<Dump> EditWindow::dump(const std::string& index1, const std::string& index2,
                                       std::optional<int> lct) {
  if (!lct) lct = contentTypeAt("insert");
  return std::make_shared<Dump>(Dump{*lct, text->get(idx(index1), idx(index2)), nullptr});
}

// Clears the way before typing or pasting: 1 when there is no selection,
// 2 when the selection (holding the cursor) was deleted, 0 when refused.
int EditWindow::delSel(bool quiet) {
  extSel = false;
  const std::optional<tk::Range> S = text->tagNextRange("sel", "1.0");
  if (!S) return 1;
  if (S->start == "1.0") {
    if (!quiet) notify("attempt to delete document element ignored -- use NEW");
    return 0;
  }
  if (!pointWithin(idx("insert"), S)) return 0;
  text->tagRemove("sel", S->start, S->end);
  return deleteRange(S->start, S->end) ? 2 : 0;
}

}  // namespace vem
