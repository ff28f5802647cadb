/*
 * Walks a range's direct content by child and by text run, and registers the children under a new
 * parent. retag supplies the callback and mapContents does the walk. They share childName_, which
 * the walk sets before it reports a child, so the callback can read that child's name.
 */
#include "model/relabel.h"

namespace vem {

int Relabel::retag(const tk::Range& range, const std::string& gi) {
  int places = 0;
  const bool ofElement = !gi.empty() && gi[0] != '!' && gi[0] != '?';
  mapContents(range, [&](const std::string& kind, const std::string&, const std::string&) {
    places += kind == "text" ? 1 : 2;
    if (kind == "elt" && ofElement && !childName_.empty()) markup_.registry.newContentMaybe(childName_, gi);
  });
  // 497 children and one text run give 2 * 497 + 1 = 995, which is enough to empty the log.
  if (places >= kOverflow) markup_.undo.clear();
  return places;
}

void Relabel::mapContents(const tk::Range& range,
                             const std::function<void(const std::string&, const std::string&, const std::string&)>& f) {
  std::string at = markup_.idx(range.start);
  const std::string epos = markup_.idx(range.end);
  while (true) {
    // A child found here is reported before the text run that precedes it, so callbacks do not get
    // document order.
    const std::optional<tk::Range> srange = markup_.nextPart(Markup::Part::StartTag, at, epos);
    std::string send;
    if (srange) {
      // The part begins just after the "<", which unitFrom needs.
      const Markup::Unit child = markup_.unitFrom(Markup::alongLine(srange->start, -1));
      childName_ = markup_.nameOf(child);
      const tk::Range w = markup_.wholeOf(child);
      send = w.end;
      f("elt", w.start, send);
      // The child begins right at `at`, so no text precedes it.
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
    // Normalised indices (from Tk's ranges and index), compared without asking
    // Tk, as a walk over thousands of children would.
    if (!srange || Markup::earlier(run->start, srange->start))
      f("text", Markup::earlier(at, run->start) ? run->start : at, Markup::earlier(run->end, epos) ? run->end : epos);
    if (!srange) return;
    at = send;
  }
}

}  // namespace vem
