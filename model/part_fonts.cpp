// How the parts of the markup look: the markup bold, content (values and
// items' insides among it) in the lighter font, references red.
#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {
namespace {

void showContentLooks(const tk::Text& text, bool shown) {
  text.tagConfigure(tag::EntRef, {{"-foreground", shown ? "red" : ""}});
  for (const char* content : {tag::CD, tag::RCD}) text.tagConfigure(content, {{"-font", shown ? "vemmedium" : ""}});
}

}  // namespace

void showMarkupParts(const tk::Text& text) {
  text.configure({{"-font", "vemmedium"}});
  showContentLooks(text, true);
  for (const char* content : {tag::CD, tag::RCD}) text.tagRaise(content);
}

// Markup in the bolder font, below every other tag.
void Markup::showUid(const std::string& uid) const {
  text->tagConfigure(uid, {{"-font", "vemmediumbold"}});
  text->tagLower(uid);
}

// A tag that sets no font costs Tk no measuring of the lines it is added
// to, one that sets nothing no redrawing either.
void Markup::holdLooks() const {
  for (const std::string& name : text->tagNames())
    if (isElementId(name)) text->tagConfigure(name, {{"-font", ""}});
  showContentLooks(*text, false);
}

// Tk measures lines again when a tag that sets a font is added over them,
// not when tags already there are given one: every line is handed to its
// measuring in the background once more.
void Markup::showLooks() const {
  for (const std::string& name : text->tagNames())
    if (isElementId(name)) showUid(name);
  showContentLooks(*text, true);
  text->tagConfigure(tag::Measure, {{"-font", "vemmedium"}});
  text->tagAdd(tag::Measure, "1.0", "end");
  text->tagRemove(tag::Measure, "1.0", "end");
}

}  // namespace vem
