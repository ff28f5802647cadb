#include "side/live_validation.h"

#include <algorithm>
#include <memory>

namespace vem {
namespace {

// A pattern for the start of element gi's tag: "<", the name, then what may
// follow a name.
std::string startTagPattern(const std::string& gi) {
  std::string pattern = "<";
  for (char c : gi) {
    if (c == '.') pattern += '\\';
    pattern += c;
  }
  return pattern + "[\\s/>]";
}

}  // namespace

LiveValidation::~LiveValidation() {
  if (feed_) feed_->abandon();  // a check waiting for the rest of the text ends, and the worker with it
}

void LiveValidation::createStatus(const std::string& row, const std::string& first) {
  first_ = first;
  status_ = row + ".validity";
  p_.tk.call({"label", status_, "-font", "vemmedium", "-padx", 6, "-pady", 0, "-cursor", "hand2"});
  p_.tk.bind(status_, "<Button-1>", "vem::menu validityErrors");
}

void LiveValidation::changed() {
  ++edits_;
  if (!p_.settings.validateLive) return;
  pause_.start(kPauseMs, [this] { p_.notifier.reportFaults([this] { check(); }); });
}

bool LiveValidation::hasDocument() const {
  return p_.text && p_.sides.wrapper && p_.sides.wrapper->holdsDocument();
}

void LiveValidation::check() {
  if (!hasDocument()) return clear();
  if (p_.structureBuild.running()) return changed();  // the text is not all there yet
  if (schemaFor_ != p_.names.baseName()) schemaFile_.clear();
  if (feed_) feed_->abandon();
  feed_ = std::make_shared<xml::TextFeed>();
  gathered_ = p_.sides.wrapper->prologText();
  feed_->put(gathered_);
  gatheredTo_ = 1;
  gatherFor_ = edits_;
  // A check still running is not waited for; it keeps its checker.
  if (worker_.running()) checker_ = std::make_shared<xml::ValidityChecker>();
  worker_.run([this, checker = checker_, feed = feed_, name = p_.names.baseName(), schema = schemaFile_,
               asked = edits_] {
    std::optional<xml::ValidityReport> checked = checker->check(*feed, name, schema);
    if (!checked) return std::function<void()>([] {});
    auto report = std::make_shared<xml::ValidityReport>(std::move(*checked));
    return std::function<void()>([this, report, asked] {
      if (asked == edits_) p_.notifier.reportFaults([&] { show(*report); });
    });
  });
  gather();
}

// The text is taken a slice of lines at a time, so that keys are served in
// between, and the check parses each slice as it comes; a change meanwhile
// leaves it to the next pause, and the same text as last time is not checked again.
void LiveValidation::gather() {
  if (gatherFor_ != edits_ || !p_.text) return feed_->abandon();
  const int end = p_.text->position("end").line;
  const int to = std::min(gatheredTo_ + kSliceLines, end);
  std::string slice = p_.text->get(std::to_string(gatheredTo_) + ".0", std::to_string(to) + ".0");
  if (to == end) slice += p_.sides.wrapper->epilogText();
  gathered_ += slice;
  feed_->put(std::move(slice));
  gatheredTo_ = to;
  if (to < end) return slice_.whenIdle([this] { p_.notifier.reportFaults([this] { gather(); }); });
  if (gathered_ == lastText_) return feed_->abandon();
  lastText_ = std::exchange(gathered_, {});
  feed_->end();
}

const xml::ContentModels* LiveValidation::contentModels() {
  if (!p_.settings.validateLive || !hasDocument()) return nullptr;
  models_.use(p_.sides.wrapper->prologText(), p_.names.baseName());
  return models_.known() ? &models_ : nullptr;
}

void LiveValidation::show(const xml::ValidityReport& report) {
  clear();
  schema_ = report.schema;
  errors_ = static_cast<int>(report.problems.size());
  if (report.failure && *report.failure != lastFailure_) p_.notifier.notify("Not validated: " + *report.failure);
  lastFailure_ = report.failure.value_or("");
  if (schema_.empty()) return;
  const std::optional<FileLines> lines = FileLines::of(p_.sides.wrapper->text, *p_.text);
  for (const tk::Text* text : std::initializer_list<const tk::Text*>{&*p_.text, &p_.sides.wrapper->text})
    text->tagConfigure(kMark, {{"-underline", 1}, {"-underlinefg", "#d00000"}, {"-background", "#ffe4e4"}});
  problems_ = report.problems;
  if (lines) markSome(problems_, *lines);
  // Problems listed before are gone once the document is valid: so is the list.
  if (listed_ && problems_.empty() && !report.failure && p_.sides.errorw) p_.sides.errorw->killError();
  listed_ = listed_ && !problems_.empty();
  bindTips();
  const std::string said = report.failure ? "not checked"
                           : errors_ == 0 ? "valid"
                           : errors_ == 1 ? "1 error"
                                          : std::to_string(errors_) + " errors";
  p_.tk.call({status_, "configure", "-text", schema_ + ": " + said, "-foreground",
              errors_ == 0 && !report.failure ? "#006000" : "#b00000"});
  p_.tk.call({"pack", status_, "-side", "right", "-before", first_});
}

// The start tag's name of the element the problem names on its line, else
// the line from its first character that is not white space.
int LiveValidation::mark(const xml::ValidityProblem& problem, const FileLines& lines) {
  if (problem.line <= 0) return 0;
  const auto [inBody, line] = lines.place(problem.line);
  const tk::Text& text = inBody ? *p_.text : p_.sides.wrapper->text;
  const std::string start = std::to_string(line) + ".0", end = std::to_string(line) + ".0 lineend";
  if (!problem.element.empty())
    if (const std::optional<std::string> tag = text.search({}, startTagPattern(problem.element), start, end)) {
      const std::string name = text.index(*tag + "+1c");
      text.tagAdd(kMark, name, name + "+" + std::to_string(problem.element.size()) + "c");
      return tk::Position::parse(name).column;
    }
  const std::string first = text.index(text.search({}, "\\S", start, end).value_or(start));
  text.tagAdd(kMark, first, end);
  return tk::Position::parse(first).column;
}

// Every problem counts, but only the first ones and those on the lines in
// view are marked in place: marking costs the widget, listing does not.
void LiveValidation::markSome(const std::vector<xml::ValidityProblem>& problems, const FileLines& lines) {
  markedColumns_.assign(problems.size(), -1);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const xml::ValidityProblem& problem = problems[i];
    const FileLines::Place place = lines.place(problem.line);
    if (i < kMarkedInPlace)
      markedColumns_[i] = mark(problem, lines);
    else if (place.inBody)
      unmarked_.emplace(place.line, i);
    if (place.inBody && problem.line > 0) bodyMessages_.emplace_back(place.line, problem.message);
  }
  markInView();
}

// The problems on the lines in view that are not marked yet (beyond the
// first ones), as the view moves to them.
void LiveValidation::markInView() {
  if (unmarked_.empty() || !p_.text || !p_.text->exists()) return;
  const std::optional<FileLines> lines = FileLines::of(p_.sides.wrapper->text, *p_.text);
  if (!lines) return;
  const int firstShown = p_.text->position("@0,0").line;
  const int lastShown = p_.text->position("@0," + std::to_string(p_.text->height())).line;
  const auto from = unmarked_.lower_bound(firstShown), to = unmarked_.upper_bound(lastShown);
  for (auto at = from; at != to; ++at) markedColumns_[at->second] = mark(problems_[at->second], *lines);
  unmarked_.erase(from, to);
}

// The problems as the Errors window reads messages: "file:line:column: message".
std::string LiveValidation::listing() const {
  const std::string file = p_.names.documentFileName();
  std::string listed;
  for (std::size_t i = 0; i < problems_.size(); ++i) {
    const xml::ValidityProblem& problem = problems_[i];
    const int column = i < markedColumns_.size() && markedColumns_[i] >= 0 ? markedColumns_[i] : problem.column;
    listed += file + ":" + std::to_string(problem.line) + ":" + std::to_string(column) + ": " +
              (problem.element.empty() ? "" : "element " + problem.element + ": ") + problem.message + "\n";
  }
  return listed;
}

void LiveValidation::useSchema(const std::string& file) {
  schemaFile_ = file;
  schemaFor_ = p_.names.baseName();
  lastText_.clear();
  if (p_.sides.errorw) p_.sides.errorw->killError();  // what it lists was found against the other schema
  if (!p_.settings.validateLive) return p_.notifier.notify("Validation is off: Options, Validate as You Type checks");
  changed();
}

void LiveValidation::listErrors() {
  if (schema_.empty()) return p_.notifier.notify("Nothing to validate against: the document names no DTD or schema");
  if (problems_.empty()) return p_.notifier.notify("No validity errors");
  p_.sides.errorw->loadup(listing(), schema_ + " validation");
  listed_ = true;
}

void LiveValidation::bindTips() {
  if (tipCommands_.empty()) {
    tipCommands_.push_back(p_.notifier.command(
        "vem::validityTip", [this](const tk::Args& args) { showTip(std::stoi(args.at(0)), std::stoi(args.at(1))); }));
    tipCommands_.push_back(p_.notifier.command("vem::validityTipGone", [this](const tk::Args&) { hideTip(); }));
  }
  p_.text->tagBind(kMark, "<Enter>", tipCommands_[0].name() + " %x %y");
  p_.text->tagBind(kMark, "<Leave>", tipCommands_[1].name());
}

void LiveValidation::showTip(int x, int y) {
  const int line = p_.text->position("@" + std::to_string(x) + "," + std::to_string(y)).line;
  std::string shown;
  for (const auto& [at, message] : bodyMessages_)
    if (at == line) shown += (shown.empty() ? "" : "\n") + message;
  if (shown.empty()) return;
  if (!tk::Widget(p_.tk, tip_).exists()) {
    p_.tk.call({"toplevel", tip_, "-class", "VemTip", "-background", "#ffffe0", "-borderwidth", 1, "-relief", "solid"});
    p_.tk.call({"wm", "overrideredirect", tip_, 1});
    p_.tk.call({"label", tip_ + ".message", "-background", "#ffffe0", "-justify", "left", "-wraplength", 600,
                "-font", "vemmedium"});
    p_.tk.call({"pack", tip_ + ".message"});
  }
  p_.tk.call({tip_ + ".message", "configure", "-text", shown});
  const tk::Widget tip(p_.tk, tip_);
  tip.geoChange(p_.text->rootX() + x + 12, p_.text->rootY() + y + 18);
  tip.deiconify();
  tip.raise();
}

void LiveValidation::hideTip() {
  if (tk::Widget(p_.tk, tip_).exists()) tk::Widget(p_.tk, tip_).withdraw();
}

void LiveValidation::clear() {
  errors_ = 0;
  problems_.clear();
  markedColumns_.clear();
  unmarked_.clear();
  bodyMessages_.clear();
  hideTip();
  const tk::Text* texts[] = {p_.text ? &*p_.text : nullptr, p_.sides.wrapper ? &p_.sides.wrapper->text : nullptr};
  for (const tk::Text* text : texts)
    if (text && text->exists()) text->tagRemove(kMark, "1.0", "end");
  if (tk::Widget(p_.tk, status_).exists()) p_.tk.call({"pack", "forget", status_});
}

void LiveValidation::toggle() {
  p_.settings.validateLive = !p_.settings.validateLive;
  lastText_.clear();
  if (p_.settings.validateLive) return changed();
  pause_.cancel();
  slice_.cancel();
  if (feed_) feed_->abandon();
  worker_.cancel();
  schema_.clear();
  clear();
}

}  // namespace vem
