// The Find and Replace window: the pattern, its replacement and the
// options, the buttons and keys that find and replace, and, while it is
// open, a light background on the matches in view.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "editing/find_replace.h"
#include "editing/text_search.h"
#include "settings/settings.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/timer.h"
#include "tk/var.h"
#include "ui/notifier.h"

namespace vem {

class FindWindow {
 public:
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Settings& settings;
    FindReplace& findReplace;
    TextSearch& textSearch;
    Notifier& notifier;
    const std::optional<std::string>& icon;
  };
  explicit FindWindow(const Parts& parts);

  // Shows the window beside the main window, the find field holding the
  // keyboard with its text selected; made the first time.
  void post();
  void close();
  void findNext(bool backward = false);
  void replace();
  void replaceAll();
  // The query the fields and options make.
  FindQuery query() const;
  // Marks the matches in view (and nothing once the window is closed).
  void showMatches();

  const std::string path = ".find";
  static constexpr const char* kHighlight = "findHit";  // display tags: nothing else reads them
  static constexpr const char* kCurrent = "findCurrent";
  static constexpr int kViewWatchMs = 250;
  // How long trying a regular expression, then marking the matches, may
  // each take before it gives up.
  static constexpr std::chrono::milliseconds kHighlightBudget{300};
  // The document changed: the matches in view are marked again.
  void matchesChanged();

 private:
  bool quickOnView(const FindQuery& query) const;
  void build();
  void addFields();
  void addOptions();
  void addButtons();
  std::string command(std::function<void()> action);
  void fieldKeys(const std::string& entry);
  std::string invoking(const std::string& widget);
  void altKey(const std::string& label, int underline, const std::string& action);
  void watchView();
  // The lines in view, whole.
  tk::Range viewLines() const;

  Parts p_;
  tk::Var pattern_, replacement_, ignoreCase_, regexp_, wholeWords_, where_;
  std::vector<tk::CommandHandle> commands_;
  tk::Timer highlight_, viewWatch_;
  tk::Range shownView_;  // the lines in view when the matches were last marked
  bool open_ = false;
};

}  // namespace vem
