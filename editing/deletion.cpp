#include "model/edit_window.h"

namespace vem {

bool EditWindow::deleteRange(const std::string& from, const std::optional<std::string>& to, int type,
                             std::optional<int> lct) {
  const std::string beg = idx(from);
  const std::string end = to ? idx(*to) : offset(beg, 1);
  if (!lct) lct = locType(beg, true);
  int cdt = 0;
  tk::Range R;
  if (*lct == CD) {
    R = myContext(beg).range;
    cdt = CDiagnose(R.end);
  }
  const std::string before1 = charAt(offset(beg, -1));
  if ((*lct == PCD || *lct == RCD || cdt == CData) && makeEOCD(beg, end)) {
    notify("deletion would create ]]>: disallowed");
    return false;
  }
  if (cdt == Comment && charAt(end) == "-" && beg != R.start && before1 == "-") {
    notify("deletion would create --: disallowed");
    return false;
  }
  if (cdt == PI && charAt(end) == ">" && before1 == "?") {
    notify("deletion would create ?>: disallowed");
    return false;
  }
  std::shared_ptr<Dump> d = dump(beg, end, 0);
  if (type != Undo) {
    change(type, UndoEntry{Delete, {beg}, d});
    if (before(idx(beg + "+200l"), end)) {
      autoSave = false;
      autoSaveVar.set(0);
      notify("large deletion, auto save turned off");
    }
  }
  text->del(beg, end);
  return true;
}

bool EditWindow::makeEOCD(const std::string& beg, const std::string& end) const {
  return (text->get(end, offset(end, 2)) == "]>" && charAt(offset(beg, -1)) == "]") ||
         (charAt(end) == ">" && text->get(offset(beg, -2), beg) == "]]");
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
