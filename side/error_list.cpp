#include "side/error_list.h"

#include "editor/edit_window.h"
#include "model/bell.h"
#include "model/tag_names.h"
#include "platform/paths.h"
#include "side/error_messages.h"

namespace vem {
namespace {

std::string at(int line, int column) { return std::to_string(line) + "." + std::to_string(column); }

}  // namespace

ErrorList::ErrorList(EditWindow& owner, const std::string& path, int width)
    : window(owner, path, "Errors", width, 4), e_(owner) {
  tk::Widget(owner.tk, path).withdraw();
}

void ErrorList::loadup(const std::string& output, const std::string& cmd) {
  window.clear();
  window.text.insert("1.0", output, {});
  window.position();  // placed before it maps: a move of a window just mapped can be lost
  tk::Widget(e_.tk, window.frame).deiconify();
  window.disable();
  if (parseErrors(output) > 0) return nextError();
  e_.notifier.notify("Errors occured executing " + cmd + ",\nbut none were in " + platform::fileNamePart(e_.documentFileName()) +
            ".");
}

int ErrorList::parseErrors(const std::string& output) {
  const std::string fileName = platform::fileNamePart(e_.documentFileName());
  const tk::Text& extras = e_.wrapper->text;
  const tk::Text& body = *e_.text;
  numErrs = curErr = 0;
  if (!extras.markExists("eop")) return 0;  // no document: no message names a place in it
  const int offset = extras.position("eop").line - 1;  // prolog lines written before the body
  const int eot = body.position("end").line + offset;  // the first epilog line of the file
  int n = 0;
  for (const ErrorMessage& message : findMessages(output, fileName)) {
    const std::string mark = "err" + std::to_string(++n);
    const bool inBody = message.fileLine > offset && message.fileLine < eot;
    const int line = message.fileLine <= offset ? message.fileLine
                     : inBody                   ? message.fileLine - offset
                                                : offset + (message.fileLine - eot) + 2;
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
  const tk::Widget errors(e_.tk, window.frame);
  if (numErrs == 0) {
    errors.withdraw();
    return bell();
  }
  if (curErr == numErrs) {
    numErrs = 0;
    return errors.withdraw();
  }
  const std::string mark = "err" + std::to_string(++curErr);
  window.text.tagRemove(tag::ErrorLine, "1.0", "end");
  window.text.tagAdd(tag::ErrorLine, mark, mark + " lineend");
  window.text.see(mark);
  e_.messages.notifyDown();
  showPlace(mark);
  e_.tk.afterIdle([&editor = e_] {
    if (editor.text && editor.text->exists()) editor.text->focus();
  });
  errors.raise();
}

// In the document the cursor goes there; a place in the prolog or epilog
// is shown in the Extras window, brought up if it was hidden.
void ErrorList::showPlace(const std::string& mark) const {
  if (e_.text->markExists(mark)) {
    e_.text->tagAdd(tag::Spot, mark, mark + "+1c");
    return e_.cursor.setPointMaybe(e_.text->index(mark), true);
  }
  const tk::Text& extras = e_.wrapper->text;
  if (!extras.markExists(mark)) return bell();  // its text was replaced since
  if (!e_.wrapperVis) e_.wrapReveal();
  extras.tagAdd(tag::Spot, mark, mark + "+1c");
  extras.see(mark);
}

void ErrorList::killError() {
  removeSpots();
  tk::Widget(e_.tk, window.frame).withdraw();
  numErrs = 0;
}

void ErrorList::removeSpots() const {
  if (e_.wrapper) e_.wrapper->text.tagRemove(tag::Spot, "1.0", "end");
  if (e_.text && e_.text->exists()) e_.text->tagRemove(tag::Spot, "1.0", "end");
}

}  // namespace vem
