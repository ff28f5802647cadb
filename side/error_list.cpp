/*
 * Turns a command's output into a list of places that can be stepped through. Loading shows the
 * text, then parsing gives each message a numbered mark, set under one name both on its output
 * line here and on the place it reports. Each step raises the counter and looks the next mark up
 * by name, so places follow later edits to the text.
 */
#include "side/error_list.h"

#include "model/bell.h"
#include "model/tag_names.h"
#include "platform/paths.h"
#include "side/error_messages.h"
#include "side/file_lines.h"
#include "side/side_windows.h"

namespace vem {
namespace {

std::string at(int line, int column) { return std::to_string(line) + "." + std::to_string(column); }

}  // namespace

ErrorList::ErrorList(tk::Interp& interp, const Places& places, const std::string& path, int width,
                     const std::optional<std::string>& icon, int headline)
    : window(interp, path, "Errors", width, 4, icon, headline), tk_(interp), places_(places) {
  tk::Widget(tk_, path).withdraw();
}

void ErrorList::loadup(const std::string& output, const std::string& cmd) {
  window.clear();
  // The output goes in before it is parsed, since parsing sets marks on its lines.
  window.text.insert("1.0", output, {});
  window.position();  // placed before it maps: a move of a window just mapped can be lost
  tk::Widget(tk_, window.frame).deiconify();
  window.disable();
  if (parseErrors(output) > 0) return nextError();
  const std::string fileName = platform::fileNamePart(places_.names.documentFileName());
  places_.notifier.notify("Errors occured executing " + cmd + ",\nbut none were in " + fileName + ".");
}

int ErrorList::parseErrors(const std::string& output) {
  const std::string fileName = platform::fileNamePart(places_.names.documentFileName());
  const tk::Text& extras = places_.sides.wrapper->text;
  const tk::Text& body = *places_.text;
  // Zeroed ahead of the early return, so that without a document the previous list cannot still be
  // stepped through.
  numErrs = curErr = 0;
  const std::optional<FileLines> lines = FileLines::of(extras, body);
  if (!lines) return 0;  // no document: no message names a place in it
  int n = 0;
  for (const ErrorMessage& message : findMessages(output, fileName)) {
    // The name is reused by each new list, so it is also unset in the text that does not hold the
    // place: showPlace tries the document first and would find a stale mark there.
    const std::string mark = "err" + std::to_string(++n);
    const auto [inBody, line] = lines->place(message.fileLine);
    (inBody ? body : extras).markSet(mark, at(line, message.column));
    (inBody ? extras : body).markUnset(mark);
    window.text.markSet(mark, at(message.outputLine, 0));
  }
  numErrs = n;
  curErr = 0;
  return numErrs;
}

void ErrorList::nextError() {
  removeSpots();
  const tk::Widget errors(tk_, window.frame);
  if (numErrs == 0) {
    errors.withdraw();
    return bell();
  }
  // With two errors, the third call closes the window and the fourth rings the bell.
  if (curErr == numErrs) {
    numErrs = 0;
    return errors.withdraw();
  }
  const std::string mark = "err" + std::to_string(++curErr);
  window.text.tagRemove(tag::ErrorLine, "1.0", "end");
  window.text.tagAdd(tag::ErrorLine, mark, mark + " lineend");
  window.text.see(mark);
  places_.messages.notifyDown();
  showPlace(mark);
  // Captures the optional, not this list, and tests it again because the text may be gone by the
  // time it runs.
  tk_.afterIdle([&text = places_.text] {
    if (text && text->exists()) text->focus();
  });
  errors.raise();
}

// In the document the cursor goes there; a place in the prolog or epilog
// is shown in the Extras window, brought up if it was hidden.
void ErrorList::showPlace(const std::string& mark) const {
  if (places_.text->markExists(mark)) {
    places_.text->tagAdd(tag::Spot, mark, mark + "+1c");
    return places_.cursor.setPointMaybe(places_.text->index(mark), true);
  }
  const tk::Text& extras = places_.sides.wrapper->text;
  if (!extras.markExists(mark)) return bell();  // its text was replaced since
  if (!places_.sides.wrapperVis) places_.sides.wrapReveal();
  extras.tagAdd(tag::Spot, mark, mark + "+1c");
  extras.see(mark);
}

void ErrorList::killError() {
  removeSpots();
  if (const tk::Widget frame(tk_, window.frame); frame.exists()) frame.withdraw();
  numErrs = 0;
}

void ErrorList::removeSpots() const {
  if (places_.sides.wrapper) places_.sides.wrapper->text.tagRemove(tag::Spot, "1.0", "end");
  if (places_.text && places_.text->exists()) places_.text->tagRemove(tag::Spot, "1.0", "end");
}

}  // namespace vem
