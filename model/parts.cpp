#include <algorithm>

#include "model/markup.h"
#include "model/tag_names.h"

namespace vem {
namespace {

const char* tagOf(Markup::Part part) {
  switch (part) {
    case Markup::Part::StartTag: return tag::Start;
    case Markup::Part::EndTag: return tag::End;
    case Markup::Part::Content: return tag::PCD;
    case Markup::Part::Value: return tag::RCD;
    case Markup::Part::ItemInside: return tag::CD;
    case Markup::Part::Reference: return tag::EntRef;
  }
  return tag::PCD;
}

// The tags that make the layout; display tags (the selection, highlights) are not among them.
bool ofLayout(const std::string& name) {
  return name == tag::PCD || name == tag::RCD || name == tag::CD || name == tag::Start || name == tag::End ||
         name == tag::EntRef || giOfTag(name) || isElementId(name);
}

bool contains(const std::vector<std::string>& tags, const char* name) {
  return std::find(tags.begin(), tags.end(), name) != tags.end();
}

}  // namespace

bool Markup::isIn(const std::string& at, Part part) const { return hasTag(at, tagOf(part)); }

std::optional<tk::Range> Markup::nextPart(Part part, const std::string& from, const std::string& to) const {
  return text->tagNextRange(tagOf(part), from, to);
}

std::optional<tk::Range> Markup::prevPart(Part part, const std::string& at, const std::string& to) const {
  return text->tagPrevRange(tagOf(part), at, to);
}

std::optional<tk::Range> Markup::partAround(Part part, const std::string& at) const {
  return rangeAround(tagOf(part), at);
}

void Markup::markReference(const std::string& from, const std::string& to) const {
  text->tagAdd(tag::EntRef, from, to);
}

// The widget's own font is the markup's; content takes the lighter one.
void showMarkupParts(const tk::Text& text) {
  text.tagConfigure(tag::EntRef, {{"-foreground", "red"}});
  for (const char* content : {tag::PCD, tag::CD, tag::RCD}) {
    text.tagConfigure(content, {{"-font", "vemmedium"}});
    text.tagRaise(content);
  }
}

std::optional<Markup::TextRun> Markup::textRunAt(const std::string& at) const {
  const std::vector<std::string> tags = tagsAt(at);
  if (contains(tags, tag::EntRef)) return std::nullopt;
  const Loc lct = contains(tags, tag::PCD) ? Loc::PCD
                  : contains(tags, tag::RCD) ? Loc::RCD
                  : contains(tags, tag::CD)  ? Loc::CD
                                             : Loc::None;
  if (lct == Loc::None) return std::nullopt;
  TextRun run{lct, std::nullopt, {}};
  for (const std::string& name : tags) {
    if (!ofLayout(name)) continue;
    run.tags.push_back(name);
    if (!run.gi) run.gi = giOfTag(name);
  }
  return run;
}

bool Markup::withinOneRun(const std::string& from, const std::string& to) const {
  const std::vector<tk::Obj> toggles = text->dump({"-tag"}, from, to);
  for (std::size_t i = 0; i + 2 < toggles.size(); i += 3)
    if (toggles[i + 2].str() != from && ofLayout(toggles[i + 1].str())) return false;
  return true;
}

}  // namespace vem
