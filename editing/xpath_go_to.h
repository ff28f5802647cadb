// Edit, Go to XPath...: an XPath 1.0 expression, asked for in the prompt
// strip, evaluated on the text Save would write; the cursor goes to the
// element of each node it selects in turn, the same expression again, or
// Next XPath Match, going on to the next, Previous XPath Match back. After
// a change the expression is evaluated again before the next step. An
// expression is evaluated on a thread of its own, so that the window keeps
// drawing and keys and signals are served meanwhile; Escape stops it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/cursor.h"
#include "files/file_names.h"
#include "model/markup.h"
#include "side/side_windows.h"
#include "structure/tag_menus.h"
#include "tk/background.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "ui/prompts.h"
#include "xml/xpath_query.h"

namespace vem {

class XPathGoTo {
 public:
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    SideWindows& sides;
    const FileNames& names;
    TagMenus& tagMenus;
    Prompts& prompts;
    Notifier& notifier;
  };
  explicit XPathGoTo(const Parts& parts) : p_(parts) {}

  void ask();
  void go(const std::string& expression);
  // The next (or previous) node of the last expression.
  void step(bool forward);
  void documentChanged() {
    stale_ = true;
    ++changes_;
  }
  // Stops an evaluation under way (Escape); false when none was.
  bool stop();
  bool evaluating() const { return worker_.busy(); }

 private:
  // Evaluates the expression on the worker; its nodes, once there, go to
  // found (none: what it gave was said instead).
  void evaluate(const std::string& expression, std::function<void()> found);
  void take(const xml::XPathResult& result, const std::function<void()>& found);
  void stepAmong(bool forward);
  void visit(std::size_t hit);
  // Where the start tag of the hit's element begins in the document text.
  std::optional<std::string> startTagOf(const xml::XPathHit& hit) const;

  Parts p_;
  std::string expression_;
  std::vector<xml::XPathHit> hits_;
  std::size_t current_ = 0;
  bool stale_ = false;  // the text changed since the expression was evaluated
  long changes_ = 0;    // changes of the text so far
  long asked_ = 0;      // evaluations asked for: only the newest one's result counts
  tk::Background worker_;
};

}  // namespace vem
