/*
 * Moves the content of an element from one element's text tag to another's without altering the
 * text. mapContents splits the range into child elements and text runs, retagText picks the
 * characters of each that belong to the parent, and changeTag swaps the tag and records a Change.
 * rtc counts these changes for the caller, so retag resets it first.
 */
#include "model/edit_window.h"
#include "model/tag_names.h"
#include "model/scope_guard.h"

namespace vem {

// Relabels the content of range from the element name oldTag to tag: text
// runs, and the outer "<" and ">" of child elements and items.
int EditWindow::retag(const tk::Range& range, const std::string& tag, const std::string& oldTag, UndoMode mode) {
  rtc = 0;
  const int savedLimit = undoLog.limit();
  undoLog.setLimit(1000);  // the entries stay until the caller combines them
  ScopeGuard restore([&] { undoLog.setLimit(savedLimit); });
  mapContents(range, [&](const std::string& kind, const std::string& start, const std::string& end) {
    retagText(kind, start, end, tag, oldTag, mode);
  });
  // Close to the raised limit the log may no longer hold the whole relabelling, so it is emptied
  // rather than left with a part. The caller can tell from the returned count.
  if (rtc >= 995) {
    notify("Undo stack overflow, sorry");
    undoLog.clear();
  }
  return rtc;
}

void EditWindow::retagText(const std::string& kind, const std::string& start, const std::string& end,
                           const std::string& tag, const std::string& oldTag, UndoMode mode) {
  // Element names become their text tags; the program's own tags stay as they are.
  const auto textTag = [](const std::string& name) { return name.empty() || name.starts_with('!') ? name : eltTag(name); };
  if (kind == "text") {
    changeTag(start, end, textTag(oldTag), textTag(tag), mode);
    rtc += 1;
    return;
  }
  // Only the outermost "<" and ">" of a child carry the parent's tag; what lies between them is
  // the child's own. Hence two changes for a child and one for a text run: ab<i>x</i>c counts 4.
  changeTag(start, "", textTag(oldTag), textTag(tag), mode);
  changeTag(markup.offset(end, -1), "", textTag(oldTag), textTag(tag), mode);
  rtc += 2;
  if (tag[0] != '!' && tag[0] != '?')
    if (const std::optional<std::string> child = markup.ingi(markup.offset(start, 1))) registry.newContentMaybe(*child, tag);
}

void EditWindow::mapContents(const tk::Range& range,
                             const std::function<void(const std::string&, const std::string&, const std::string&)>& f) {
  std::string at = markup.idx(range.start);
  const std::string epos = markup.idx(range.end);
  while (true) {
    const std::optional<tk::Range> srange = text->tagNextRange(tag::Start, at, epos);
    std::string send;
    if (srange) {
      // A child is reported before the text in front of it. With ab<i>x</i>c from 1.3 to 1.14, the
      // first pass gives the element 1.5 to 1.13, then the text 1.3 to 1.5; the second gives the
      // text 1.13 to 1.14. The positions hold throughout because f may change tags but must not
      // change the text.
      const tk::Range w = markup.wholeElt(*srange, markup.tagsAt(srange->start));
      send = w.end;
      f("elt", w.start, send);
      // The child's "<" is at the current position, so no text precedes it.
      if (srange->start == markup.offset(at, 1)) {
        at = send;
        continue;
      }
    }
    std::optional<tk::Range> run = markup.hasTag(at, tag::PCD) ? markup.rangeAround(tag::PCD, at)
                                                       : text->tagNextRange(tag::PCD, markup.offset(at, -1), epos);
    if (!run) return;
    // A run can reach beyond the stretch being walked, so it is cut to begin no earlier than at
    // and to end no later than epos.
    if (!srange || markup.before(run->start, srange->start))
      f("text", markup.before(at, run->start) ? run->start : at, markup.before(run->end, epos) ? run->end : epos);
    if (!srange) return;
    at = send;
  }
}

void EditWindow::changeTag(const std::string& start, const std::string& end, const std::string& old,
                           const std::string& nu, UndoMode mode) {
  // An empty end stands for the single character at start, and goes into the Change as it is.
  const std::string last = end.empty() ? markup.offset(start, 1) : end;
  if (!old.empty()) text->tagRemove(old, start, last);
  if (!nu.empty()) text->tagAdd(nu, start, last);
  undoLog.record(mode, Change{start, end, nu, old});
}

}  // namespace vem
