#include "model/edit_window.h"
#include "model/tag_names.h"
#include "ui/messages.h"

namespace vem {
void EditWindow::weAreHere(const std::string& at, const std::optional<tk::Range>& range, bool right) {
  hpos = markup.idx(at);
  std::optional<tk::BBox> box = text->bbox(hpos);
  if (!box) {
    text->see(hpos);
    box = text->bbox(hpos);
  }
  hrange = range;
  if (range) {
    text->markSet("insert", right ? range->end : range->start);
  } else {
    text->markSet("insert", at);
  }
  text->see("insert");
}

void EditWindow::setPointMaybe(const std::string& at, bool noRange) {
  if (!enabled) return bell();
  const Context context = markup.myContext(markup.idx(at));
  text->tagRemove("sel", "1.0", "end");
  const tk::Range& R = context.range;
  if (context.type >= Loc::Ent) {
    weAreHere(context.rest);
    text->markSet("anchor", "insert");
  } else if ((context.type == Loc::SElt || context.type == Loc::EElt) && noRange) {
    setPointMaybe(context.type == Loc::SElt ? R.start : R.end);
  } else if (context.type == Loc::SElt || context.type == Loc::EElt) {
    const bool atEnd = context.type == Loc::EElt;
    weAreHere(context.rest, R, atEnd);
    text->markSet("anchor", atEnd ? R.start : R.end);
    text->tagAdd("sel", R.start, R.end);
  } else {
    if (context.type == Loc::Start) goTop();
    if (context.type == Loc::End) goBot();
    text->markSet("anchor", "insert");
  }
}

bool EditWindow::goTop() {
  const std::optional<tk::Range> S = text->tagNextRange(tag::Start, "1.0");
  if (S) {
    const Context context = markup.myContext(markup.eot(S->end));
    if (context.type == Loc::PCD || context.type == Loc::Ent) {
      weAreHere(context.rest);
      return true;
    }
  }
  text->markSet("insert", "1.0");
  return false;
}

bool EditWindow::goBot() {
  const std::optional<tk::Range> E = text->tagPrevRange(tag::End, "end");
  if (E) {
    const std::string i = markup.offset(E->start, -1);
    if (markup.myContext(i).type == Loc::PCD) {
      weAreHere(i);
      return true;
    }
  }
  text->markSet("insert", "1.0");
  return false;
}

}  // namespace vem
