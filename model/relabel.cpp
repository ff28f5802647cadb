#include "model/relabel.h"

#include "model/tag_names.h"
#include "model/scope_guard.h"

namespace vem {

int Relabel::retag(const tk::Range& range, const std::string& tag, const std::string& oldTag, UndoMode mode) {
  rtc_ = 0;
  UndoLog& undoLog = markup_.undo;
  const int savedLimit = undoLog.limit();
  undoLog.setLimit(1000);  // the entries stay until the caller combines them
  ScopeGuard restore([&] { undoLog.setLimit(savedLimit); });
  mapContents(range, [&](const std::string& kind, const std::string& start, const std::string& end) {
    retagText(kind, start, end, tag, oldTag, mode);
  });
  if (rtc_ >= kOverflow) undoLog.clear();
  return rtc_;
}

void Relabel::retagText(const std::string& kind, const std::string& start, const std::string& end,
                           const std::string& tag, const std::string& oldTag, UndoMode mode) {
  if (rtc_ >= kOverflow) mode = UndoMode::Unrecorded;  // the log is emptied at the end anyway
  // Element names become their text tags; the program's own tags stay as they are.
  const auto textTag = [](const std::string& name) { return name.empty() || name.starts_with('!') ? name : eltTag(name); };
  if (kind == "text") {
    changeTag(start, end, textTag(oldTag), textTag(tag), mode);
    rtc_ += 1;
    return;
  }
  // The child's "<" and final ">", one character each.
  const std::string afterOpen = Markup::alongLine(start, 1), close = Markup::alongLine(end, -1);
  changeTag(start, afterOpen, textTag(oldTag), textTag(tag), mode);
  changeTag(close, end, textTag(oldTag), textTag(tag), mode);
  rtc_ += 2;
  if (tag[0] != '!' && tag[0] != '?')
    for (const std::string& name : childTags_)  // the child's own, read by the walk
      if (const std::optional<std::string> child = giOfTag(name)) return markup_.registry.newContentMaybe(*child, tag);
}

namespace {

// Both are normalised indices (from Tk's ranges and index): compared here
// without asking Tk, as a walk over thousands of children would.
bool earlier(const std::string& a, const std::string& b) { return tk::Position::parse(a) < tk::Position::parse(b); }

}  // namespace

void Relabel::mapContents(const tk::Range& range,
                             const std::function<void(const std::string&, const std::string&, const std::string&)>& f) {
  std::string at = markup_.idx(range.start);
  const std::string epos = markup_.idx(range.end);
  while (true) {
    const std::optional<tk::Range> srange = markup_.nextPart(Markup::Part::StartTag, at, epos);
    std::string send;
    if (srange) {
      childTags_ = markup_.tagsAt(srange->start);
      const tk::Range w = markup_.wholeElt(*srange, childTags_);
      send = w.end;
      f("elt", w.start, send);
      if (srange->start == Markup::alongLine(at, 1)) {
        at = send;
        continue;
      }
    }
    using Part = Markup::Part;
    std::optional<tk::Range> run = markup_.isIn(at, Part::Content)
                                       ? markup_.partAround(Part::Content, at)
                                       : markup_.nextPart(Part::Content, markup_.offset(at, -1), epos);
    if (!run) return;
    if (!srange || earlier(run->start, srange->start))
      f("text", earlier(at, run->start) ? run->start : at, earlier(run->end, epos) ? run->end : epos);
    if (!srange) return;
    at = send;
  }
}

void Relabel::changeTag(const std::string& start, const std::string& end, const std::string& old,
                           const std::string& nu, UndoMode mode) {
  const std::string last = end.empty() ? markup_.offset(start, 1) : end;
  if (!old.empty()) markup_.text->tagRemove(old, start, last);
  if (!nu.empty()) markup_.text->tagAdd(nu, start, last);
  markup_.undo.record(mode, Change{start, end, nu, old});
}

}  // namespace vem
