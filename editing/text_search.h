// Searching the document text, markup included, for a literal string: the
// Windows scheme's search forward that wraps round the end, and the Emacs
// scheme's search in either direction that stops at the ends and repeats
// while the cursor stays at the last hit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editing/cursor.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "ui/prompts.h"

namespace vem {

class TextSearch {
 public:
  // What it works with.
  struct Parts {
    const std::optional<tk::Text>& text;
    Cursor& cursor;
    Settings& settings;
    TagMenus& tagMenus;
    Notifier& notifier;
    Prompts& prompts;
  };
  explicit TextSearch(const Parts& parts) : p_(parts) {}

  void dosSearch();
  void doDosSearch(const std::string& pattern);
  void dosSearchAgain();
  // The Emacs scheme's keys: the same pattern again while the cursor is
  // where the last hit put it, else the prompt.
  void search(bool back = false);
  void doSearch(const std::string& pattern);
  // Any change ends a run of searches: the keys ask for a pattern again.
  void documentChanged();

  std::optional<std::string> searchPat;
  bool searchDir = false;                  // backward
  std::optional<std::string> searchPoint;  // the cursor after the last Emacs-scheme hit
  // Set while the Find and Replace window made the last search: the keys
  // that search again repeat that one (forward, or backward).
  std::function<void(bool backward)> windowSearch;

 private:
  // Where a search for pattern starts: from the cursor, or, when it repeats
  // the last one and the cursor is where its hit put it, beyond that match,
  // so that a hit whose end fell inside a tag is not found again.
  std::string startFor(bool backward, const std::string& pattern) const;
  // The match at start: its end, and the marks that remember it.
  std::string matched(const std::string& start, const std::string& pattern);
  void prompt(void (TextSearch::*action)(const std::string&));

  Parts p_;
  std::optional<std::string> lastHitPoint_;  // the cursor after the last hit of either flavour
  bool extending_ = false;                   // the run of searches grows the selection
};

}  // namespace vem
