// Edit, Go to XPath...: an XPath 1.0 expression, asked for in the prompt
// strip, evaluated on the text Save would write; the cursor goes to the
// element of each node it selects in turn, the same expression again
// going on to the next.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/cursor.h"
#include "files/file_names.h"
#include "model/markup.h"
#include "side/side_windows.h"
#include "structure/tag_menus.h"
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

 private:
  void visit(std::size_t hit);
  // Where the start tag of the hit's element begins in the document text.
  std::optional<std::string> startTagOf(const xml::XPathHit& hit) const;

  Parts p_;
  std::string expression_;
  std::vector<xml::XPathHit> hits_;
  std::size_t next_ = 0;
};

}  // namespace vem
