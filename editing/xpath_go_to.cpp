/*
 * Evaluates an XPath expression in the background and walks the cursor through the elements it
 * selects. go and step either move within hits_ or call evaluate, which passes a snapshot of the
 * document to the worker; the result comes back through take, which stores the hits and runs the
 * move that was waiting. Two counters guard that return: asked_ discards results that were
 * superseded or stopped, and changes_ detects edits made during the run. visit then turns a hit's
 * file line into a position in the text.
 */
#include "editing/xpath_go_to.h"

#include <memory>
#include <regex>

#include "side/file_lines.h"

namespace vem {
namespace {

// For a document whose elements are in a default namespace, how to name
// them: "; elements here are in namespace N: write them as h:tr".
std::string prefixHint(const xml::XPathResult& result, const std::string& expression) {
  if (!result.defaultNamespace) return "";
  // Finds the first unprefixed name that begins the expression or follows a slash. The lookahead
  // rejects prefixes and function names: "count(//p)" gives "p", and "/h:a/b" gives "b".
  static const std::regex step(R"((^|/)([A-Za-z_][\w.-]*)(?![\w.:(-]))");
  std::smatch name;
  const std::string example = std::regex_search(expression, name, step) ? name[2].str() : "name";
  const auto& [prefix, uri] = *result.defaultNamespace;
  return "; elements here are in namespace " + uri + ": write them as " + prefix + ":" + example;
}

}  // namespace

void XPathGoTo::ask() {
  p_.tagMenus.choiceMade();
  MyFixedEntry& prompt = *p_.prompts.genEntry;
  prompt.enable("XPath:", [this](const std::string& expression) { go(expression); }, Restrict::Any, false,
                expression_);
  // The last expression, selected: Return goes on with it, typing replaces it.
  if (!expression_.empty()) prompt.entry.interp().call({prompt.entry.path(), "selection", "range", 0, "end"});
}

void XPathGoTo::go(const std::string& expression) {
  if (expression == expression_ && !hits_.empty()) return step(true);
  evaluate(expression, [this] { visit(0); });
}

void XPathGoTo::step(bool forward) {
  if (expression_.empty()) return p_.notifier.notify("No XPath expression yet: Go to XPath... asks for one");
  // evaluate leaves current_ alone, so after an edit the walk goes on from the same index in the
  // fresh hits.
  if (stale_ || hits_.empty()) return evaluate(expression_, [this, forward] { stepAmong(forward); });
  stepAmong(forward);
}

void XPathGoTo::stepAmong(bool forward) {
  const std::size_t count = hits_.size();
  if (current_ >= count) return visit(forward ? 0 : count - 1);  // the last ones went: round again
  // Adding count - 1 steps back without going below zero in an unsigned type: with 3 hits, going
  // back from 0 gives 2, and going forward from 2 gives 0.
  visit(forward ? (current_ + 1) % count : (current_ + count - 1) % count);
}

bool XPathGoTo::stop() {
  if (!worker_.busy()) return false;
  worker_.cancel();
  // A result that is already on its way back now carries an old number and is dropped in evaluate.
  ++asked_;
  p_.notifier.notify("XPath: " + expression_ + " stopped");
  return true;
}

void XPathGoTo::evaluate(const std::string& expression, std::function<void()> found) {
  if (!p_.text || !p_.sides.wrapper) return;
  if (!p_.sides.wrapper->holdsDocument()) return p_.notifier.notify("No document to evaluate " + expression + " on");
  expression_ = expression;
  hits_.clear();
  stale_ = false;
  // Both counters are captured as they stand at the snapshot, to be compared when the result
  // arrives.
  const long asked = ++asked_, changes = changes_;
  std::string text = p_.sides.wrapper->compose(p_.text->get("1.0", "end"), false);
  p_.notifier.notify("Evaluating " + expression + " . . . (Escape stops it)", true);
  // The outer function works only on the copies it captured and merely passes this along; the
  // members are touched in the function it returns.
  worker_.run([this, text = std::move(text), name = p_.names.baseName(), expression, asked, changes,
               found = std::move(found)] {
    auto result = std::make_shared<xml::XPathResult>(xml::evaluateXPath(text, name, expression));
    return std::function<void()>([this, result, asked, changes, found] {
      if (asked != asked_) return;
      // The text changed meanwhile: the lines found are no longer where they were.
      if (changes != changes_) return evaluate(expression_, found);
      p_.notifier.reportFaults([&] { take(*result, found); });
    });
  });
}

void XPathGoTo::take(const xml::XPathResult& result, const std::function<void()>& found) {
  if (result.failure) return p_.notifier.notify("XPath: " + *result.failure);
  if (result.hits.empty()) {
    const bool value = !result.value.empty();
    // An expression that gives a value instead of nodes is answered in the message: "count(//p)"
    // might show "count(//p) = 12".
    return p_.notifier.notify(value ? expression_ + " = " + result.value
                                    : "Nothing matches " + expression_ + prefixHint(result, expression_));
  }
  hits_ = result.hits;
  found();
}

void XPathGoTo::visit(std::size_t hit) {
  // Set before the start tag is looked up, so that a hit outside the document text still counts as
  // visited and the next step moves past it.
  current_ = hit;
  const xml::XPathHit& found = hits_[hit];
  const std::string where = std::to_string(hit + 1) + " of " + std::to_string(hits_.size()) + ": " + found.path;
  const std::optional<std::string> start = startTagOf(found);
  if (!start) return p_.notifier.notify(where + " (not in the document text)");
  p_.cursor.setPointMaybe(*start);
  p_.text->see(*start);
  p_.notifier.notify(where);
}

// The hit's line holds its element's start tag after `ordinal` others.
std::optional<std::string> XPathGoTo::startTagOf(const xml::XPathHit& hit) const {
  const std::optional<FileLines> lines = FileLines::of(p_.sides.wrapper->text, *p_.text);
  if (!lines || hit.line <= 0) return std::nullopt;
  const FileLines::Place place = lines->place(hit.line);
  if (!place.inBody) return std::nullopt;
  const std::string line = std::to_string(place.line);
  int before = 0;
  for (std::optional<tk::Range> tag = p_.markup.nextPart(Markup::Part::StartTag, line + ".0", line + ".0 lineend"); tag;
       tag = p_.markup.nextPart(Markup::Part::StartTag, tag->end, line + ".0 lineend")) {
    if (!p_.markup.ingi(tag->start)) continue;  // a comment's or PI's
    // ordinal counts from zero: for 2, the two earlier element start tags on the line are passed
    // over and the third is returned.
    if (before++ == hit.ordinal) return tag->start;
  }
  return std::nullopt;
}

}  // namespace vem
