// Validity as the document is edited: once changes pause, the text Save
// would write is checked on a thread of its own against the DTD or schema
// the document names; each problem marks its place (in the document text,
// or its line in the Extras window), and the right end of the prompt line
// says "valid" or how many errors. Keys are never held up by a check.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "files/file_names.h"
#include "files/structure_build.h"
#include "settings/settings.h"
#include "side/file_lines.h"
#include "side/side_windows.h"
#include "tk/background.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/timer.h"
#include "ui/notifier.h"
#include "xml/content_models.h"
#include "xml/validity.h"

namespace vem {

class LiveValidation {
 public:
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    SideWindows& sides;
    const FileNames& names;
    Settings& settings;
    Notifier& notifier;
    const StructureBuild& structureBuild;
  };
  explicit LiveValidation(const Parts& parts) : p_(parts) {}
  ~LiveValidation();
  LiveValidation(const LiveValidation&) = delete;
  LiveValidation& operator=(const LiveValidation&) = delete;

  // The status, shown at the right end of row (the prompt line), packed before first.
  void createStatus(const std::string& row, const std::string& first);
  // The document changed, or another one came: a check once changes pause.
  void changed();
  // The view moved: problems on the lines now shown are marked.
  void markInView();
  // Turns checking on or off (the Options menu's entry); off, the marks
  // and the strip go.
  void toggle();
  // Checks against the schema file (a .rng or .xsd) instead of what the
  // document names, until another document comes; "" goes back to that.
  void useSchema(const std::string& file);
  const std::string& chosenSchema() const { return schemaFile_; }
  // The Errors window lists the problems the last check found, each tied to
  // its place, to be stepped through as Process File's are.
  void listErrors();
  // The DTD's content models, for the menus to show which names fit: none
  // while checking is off or no DTD could be read.
  const xml::ContentModels* contentModels();
  // The problems the last check found, marked; what it was checked against.
  int errors() const { return errors_; }
  const std::string& schema() const { return schema_; }
  bool checking() const { return worker_.busy() || pause_.pending() || slice_.pending(); }

  // The strip's path, once made.
  const std::string& statusPath() const { return status_; }

  static constexpr const char* kMark = "invalid";  // a display tag: nothing else reads it
  static constexpr int kPauseMs = 500;
  static constexpr int kSliceLines = 4000;  // taken from the text at once: a few milliseconds
  static constexpr std::size_t kMarkedInPlace = 1000;  // beyond these, only problems in view are marked

 private:
  // A document is there, with its Extras window's prolog and epilog.
  bool hasDocument() const;
  void check();
  void gather();
  void show(const xml::ValidityReport& report);
  // Marks the problem's place; its column there, from 0.
  int mark(const xml::ValidityProblem& problem, const FileLines& lines);
  void markSome(const std::vector<xml::ValidityProblem>& problems, const FileLines& lines);
  std::string listing() const;
  // The messages of the marked places on the line under the pointer, in a
  // small window beside it, while the pointer is over a mark.
  void bindTips();
  void showTip(int x, int y);
  void hideTip();
  void clear();

  Parts p_;
  tk::Timer pause_;
  tk::Timer slice_;          // the next slice of the text to take
  std::string gathered_;     // the text taken so far
  std::shared_ptr<xml::TextFeed> feed_;  // the check's way to it
  int gatheredTo_ = 1;       // the line the next slice begins at
  long gatherFor_ = 0;       // the change it is taken after
  tk::Background worker_;
  // Used on the worker only; shared with a job, which may outlive this.
  std::shared_ptr<xml::ValidityChecker> checker_ = std::make_shared<xml::ValidityChecker>();
  std::string status_, first_;
  long edits_ = 0;           // changes so far: a check's result is shown only if none came after it
  std::string lastText_;     // what the newest check was asked for
  std::string lastFailure_;  // said once
  std::string schema_;
  int errors_ = 0;
  std::vector<xml::ValidityProblem> problems_;  // what the last check found
  std::vector<int> markedColumns_;              // each one's column as marked, or -1
  bool listed_ = false;                         // the Errors window was given them
  std::multimap<int, std::size_t> unmarked_;    // the document text's line of each problem not marked yet
  std::vector<std::pair<int, std::string>> bodyMessages_;  // the document text's line of each, and its message
  std::vector<tk::CommandHandle> tipCommands_;
  const std::string tip_ = ".validityTip";
  xml::ContentModels models_;
  std::string schemaFile_, schemaFor_;  // the schema chosen, and the document it was chosen for
};

}  // namespace vem
