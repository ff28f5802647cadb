/*
 * Searches the document for a literal pattern and moves the cursor to the match. Both flavours
 * take the same path: startFor chooses where to begin, the text's find looks, and matched marks
 * the two ends of the hit for the next search. Those marks, searchPat and lastHitPoint_ are
 * shared, so either flavour can go on from the other's hit. searchPoint serves the Emacs flavour
 * alone, which prompts again once it is gone.
 */
#include "editing/text_search.h"

#include "model/bell.h"

namespace vem {
namespace {

constexpr const char* kMatchStart = "vem::searchStart";
constexpr const char* kMatchEnd = "vem::searchEnd";

}  // namespace

void TextSearch::prompt(void (TextSearch::*action)(const std::string&)) {
  p_.tagMenus.choiceMade();
  const auto search = [this, action](const std::string& s) { (this->*action)(s); };
  p_.prompts.genEntry->enable("Search for:", search, Restrict::Any);
}

void TextSearch::dosSearch() { prompt(&TextSearch::doDosSearch); }

// Forward from the cursor, round the end and on to the cursor again.
void TextSearch::doDosSearch(const std::string& pattern) {
  // While windowSearch is set the repeat keys go to it, so it is dropped here for this pattern to
  // be the one repeated.
  windowSearch = nullptr;
  // Worked out before searchPat is overwritten, because startFor compares the new pattern with the
  // previous one.
  const std::string from = startFor(false, pattern);
  searchPat = pattern;
  const std::optional<std::string> start = p_.text->find(pattern, from, std::nullopt, false, p_.settings.caseFold);
  if (!start) return bell();
  p_.cursor.setPointMaybe(matched(*start, pattern));
  lastHitPoint_ = p_.text->index("insert");
}

void TextSearch::dosSearchAgain() {
  if (windowSearch) return windowSearch(false);
  if (!searchPat) return p_.notifier.notify("No prior search pattern");
  doDosSearch(*searchPat);
}

void TextSearch::search(bool back) {
  if (windowSearch) return windowSearch(back);
  searchDir = back;
  if (searchPat && searchPoint == p_.text->index("insert")) return doSearch(*searchPat);
  prompt(&TextSearch::doSearch);
}

void TextSearch::doSearch(const std::string& pattern) {
  windowSearch = nullptr;
  const std::string from = startFor(searchDir, pattern);
  // A repeat extends only if the first search of the run did: the element
  // a hit in a tag selected is no selection to grow.
  if (from == "insert") extending_ = p_.cursor.extSel;
  searchPat = pattern;
  const std::optional<std::string> start =
      p_.text->find(pattern, from, searchDir ? "1.0" : "end", searchDir, p_.settings.caseFold);
  if (!start) {
    // Without a searchPoint the next press of the key prompts instead of repeating a pattern that
    // has just failed.
    searchPoint.reset();
    return bell();
  }
  const std::string end = matched(*start, pattern);
  const std::string hit = searchDir ? *start : end;
  if (extending_)
    p_.cursor.changeTo(hit, !searchDir);
  else
    p_.cursor.setPointMaybe(hit);
  searchPoint = lastHitPoint_ = p_.text->index("insert");
}

void TextSearch::documentChanged() {
  searchPoint.reset();
  lastHitPoint_.reset();
}

std::string TextSearch::startFor(bool backward, const std::string& pattern) const {
  const tk::Text& text = *p_.text;
  // The marks count only for the same pattern with the cursor unmoved since the hit; after an edit
  // documentChanged has cleared lastHitPoint_, so the search starts at the cursor.
  if (searchPat != pattern || !lastHitPoint_ || *lastHitPoint_ != text.index("insert") || !text.markExists(kMatchStart)) return "insert";
  return backward ? kMatchStart : kMatchEnd;
}

std::string TextSearch::matched(const std::string& start, const std::string& pattern) {
  const std::string end = tk::Position::parse(start).after(pattern).str();  // the match is the pattern's length
  p_.text->markSet(kMatchStart, start);
  p_.text->markSet(kMatchEnd, end);
  return end;
}

}  // namespace vem
