#include "model/edit_window.h"
#include "model/element_tags.h"
#include "model/scope_guard.h"

namespace vem {

// Relabels the content of range from the element name oldTag to tag: text
// runs, and the outer "<" and ">" of child elements and items.
int EditWindow::retag(const tk::Range& range, const std::string& tag, const std::string& oldTag, int uable) {
  rtc = 0;
  const int savedLimit = udLimit;
  udLimit = 1000;  // the entries stay until the caller combines them
  ScopeGuard restore([&] { udLimit = savedLimit; });
  mapContents(range, [&](const std::string& kind, const std::string& start, const std::string& end) {
    retagText(kind, start, end, tag, oldTag, uable);
  });
  if (rtc >= 995) {
    notify("Undo stack overflow, sorry");
    uds.clear();
    udl = 0;
  }
  return rtc;
}

void EditWindow::retagText(const std::string& kind, const std::string& start, const std::string& end,
                           const std::string& tag, const std::string& oldTag, int uable) {
  // Element names become their text tags; the program's own tags stay as they are.
  const auto textTag = [](const std::string& name) { return name.empty() || name.starts_with('!') ? name : eltTag(name); };
  if (kind == "text") {
    changeTag(start, end, textTag(oldTag), textTag(tag), uable);
    rtc += 1;
    return;
  }
  changeTag(start, "", textTag(oldTag), textTag(tag), uable);
  changeTag(offset(end, -1), "", textTag(oldTag), textTag(tag), uable);
  rtc += 2;
  if (tag[0] != '!' && tag[0] != '?')
    if (const std::optional<std::string> child = ingi(offset(start, 1))) newContentMaybe(*child, tag);
}

void EditWindow::mapContents(const tk::Range& range,
                             const std::function<void(const std::string&, const std::string&, const std::string&)>& f) {
  std::string at = idx(range.start);
  const std::string epos = idx(range.end);
  while (true) {
    const std::optional<tk::Range> srange = text->tagNextRange("!START", at, epos);
    std::string send;
    if (srange) {
      const tk::Range w = wholeElt(*srange, tagsAt(srange->start));
      send = w.end;
      f("elt", w.start, send);
      if (srange->start == offset(at, 1)) {
        at = send;
        continue;
      }
    }
    std::optional<tk::Range> run = hasTag(at, "!PCD") ? rangeAround("!PCD", at)
                                                       : text->tagNextRange("!PCD", offset(at, -1), epos);
    if (!run) return;
    if (!srange || before(run->start, srange->start))
      f("text", before(at, run->start) ? run->start : at, before(run->end, epos) ? run->end : epos);
    if (!srange) return;
    at = send;
  }
}

void EditWindow::changeTag(const std::string& start, const std::string& end, const std::string& old,
                           const std::string& nu, int undoType) {
  const std::string last = end.empty() ? offset(start, 1) : end;
  if (!old.empty()) text->tagRemove(old, start, last);
  if (!nu.empty()) text->tagAdd(nu, start, last);
  change(undoType, Change, {start, end, nu, old});
}

}  // namespace vem
