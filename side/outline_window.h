// Options, Outline: a side window with the element tree as rows, each the
// element's type, id and the first words of its title. A row's children
// are read from the text when it is first opened, a slice at a time, so a
// document of any size shows its outline at once. The row of the element
// at the cursor follows the cursor; a click or Return on a row takes the
// cursor to that element and selects it. After a change, once the typing
// pauses, the open rows are read again in place: rows keep their items,
// so what was open, selected and scrolled to stays.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editing/cursor.h"
#include "model/ancestry.h"
#include "model/children.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/timer.h"
#include "ui/notifier.h"

namespace vem {

class OutlineWindow {
 public:
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    Markup& markup;
    Cursor& cursor;
    Notifier& notifier;
    const std::optional<std::string>& icon;
    std::function<bool()> building;  // the document's tags are not all in yet
  };
  explicit OutlineWindow(const Parts& parts) : p_(parts) {}

  // Shows the window beside the main window with the keyboard; made the first time.
  void show();
  // The elements at the cursor, outermost first: their rows are opened and
  // the innermost selected.
  void follow(const std::vector<Ancestor>& path);
  // The text changed: the rows are read again after a pause.
  void documentChanged();
  // The row's element gets the cursor, selected, and the text the keyboard.
  void go(const std::string& item);

  bool shown() const;
  bool filling() const { return !fills_.empty() || refresh_.pending(); }
  // The rows as shown, each indented by two blanks a level; closed rows'
  // children left out. For tests.
  std::vector<std::string> rows() const;
  std::string selectedRow() const;
  std::string itemOf(const std::string& label) const;  // the first row of that label

  const std::string path = ".outline";
  const std::string tree = path + ".tree";
  static constexpr int kPauseMs = 300;

 private:
  // Reading an element's children into its row's children, reusing items.
  struct Fill {
    std::string item;
    std::string from, to;                     // what is left of its content
    std::map<std::string, std::string> had;  // its child items before, by where their marks are
    std::vector<std::string> order;          // its child items as read
  };
  struct Row {
    Child element;
    std::string label;
  };

  void build();
  void place();
  void refresh();
  void opened();
  void queue(const std::string& item, bool first = false);
  void fillOn();
  // One child read into the fill; false when there are no more.
  bool fillStep(Fill& fill);
  void finish(Fill& fill);
  void drop(const std::vector<std::string>& items);
  std::string rowFor(Fill& fill, const Child& child);
  void closedRow(const std::string& item, const Child& element);
  void followOn();
  std::string command(const std::string& prefix, std::function<void(const tk::Args&)> action);

  Parts p_;
  bool built_ = false;
  std::vector<tk::CommandHandle> commands_;
  std::map<std::string, Row> rows_;                  // by item
  std::map<tk::Position, std::string> starts_;       // item by where its element's name begins
  std::deque<Fill> fills_;
  std::vector<Ancestor> target_;                      // the path to follow
  bool following_ = false;                            // its innermost row not reached yet
  bool stale_ = false;                                // the text changed since the rows were read
  tk::Timer nextSlice_, refresh_;
  int items_ = 0;                                     // items made, for fresh names
};

}  // namespace vem
