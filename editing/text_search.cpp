#include "editing/text_search.h"

#include "editor/edit_window.h"
#include "model/bell.h"

namespace vem {
namespace {

constexpr const char* kMatchStart = "vem::searchStart";
constexpr const char* kMatchEnd = "vem::searchEnd";

}  // namespace

void TextSearch::prompt(void (TextSearch::*action)(const std::string&)) {
  e_.tagMenus.choiceMade();
  e_.genEntry->enable("Search for:", [this, action](const std::string& s) { (this->*action)(s); }, Restrict::Any);
}

void TextSearch::dosSearch() { prompt(&TextSearch::doDosSearch); }

// Forward from the cursor, round the end and on to the cursor again.
void TextSearch::doDosSearch(const std::string& pattern) {
  const std::string from = startFor(false, pattern);
  searchPat = pattern;
  const std::optional<std::string> start = e_.text->find(pattern, from, std::nullopt, false, e_.settings.caseFold);
  if (!start) return bell();
  e_.cursor.setPointMaybe(matched(*start, pattern));
  lastHitPoint_ = e_.text->index("insert");
}

void TextSearch::dosSearchAgain() {
  if (!searchPat) return e_.notifier.notify("No prior search pattern");
  doDosSearch(*searchPat);
}

void TextSearch::search(bool back) {
  searchDir = back;
  if (searchPat && searchPoint == e_.text->index("insert")) return doSearch(*searchPat);
  prompt(&TextSearch::doSearch);
}

void TextSearch::doSearch(const std::string& pattern) {
  const std::string from = startFor(searchDir, pattern);
  searchPat = pattern;
  const std::optional<std::string> start =
      e_.text->find(pattern, from, searchDir ? "1.0" : "end", searchDir, e_.settings.caseFold);
  if (!start) {
    searchPoint.reset();
    return bell();
  }
  const std::string end = matched(*start, pattern);
  const std::string hit = searchDir ? *start : end;
  if (e_.cursor.extSel)
    e_.cursor.changeTo(hit, !searchDir);
  else
    e_.cursor.setPointMaybe(hit);
  searchPoint = lastHitPoint_ = e_.text->index("insert");
}

std::string TextSearch::startFor(bool backward, const std::string& pattern) const {
  const tk::Text& text = *e_.text;
  if (searchPat != pattern || !lastHitPoint_ || *lastHitPoint_ != text.index("insert") || !text.markExists(kMatchStart)) return "insert";
  return backward ? kMatchStart : kMatchEnd;
}

std::string TextSearch::matched(const std::string& start, const std::string& pattern) {
  const std::string end = tk::Position::parse(start).after(pattern).str();  // the match is the pattern's length
  e_.text->markSet(kMatchStart, start);
  e_.text->markSet(kMatchEnd, end);
  return end;
}

}  // namespace vem
