#include "model/edit_window.h"
#include "model/element_tags.h"
#include "model/syntax.h"

namespace vem {
namespace {

std::vector<std::pair<std::string, std::string>> attributesOf(const xml::Item& item) {
  std::vector<std::pair<std::string, std::string>> result;
  for (const xml::Attribute& attribute : item.attributes)
    result.emplace_back(std::string(attribute.name), std::string(attribute.value));
  return result;
}

}  // namespace

// Walked without recursion: a document may nest as deep as the parser allows.
void EditWindow::insertItem(const xml::Item& root, const std::optional<std::string>& ingi) {
  struct Open {
    std::string gi;
    std::optional<std::string> parent;
    std::string uid;
    bool empty;
  };
  std::vector<Open> open;
  xml::walkTree(
      root,
      [&](const xml::Item& item) {
        Open made{std::string(item.label), open.empty() ? ingi : std::optional(open.back().gi), "",
                  item.type == "empty"};
        shortedEmpty = made.empty;
        made.uid = insertStartTag(made.gi, made.parent, attributesOf(item));
        shortedEmpty = false;
        open.push_back(std::move(made));
      },
      [&](const xml::Member& member) { insertMember(member, open.back().gi); },
      [&](const xml::Item&) {
        const Open& done = open.back();
        shortedEmpty = done.empty;
        insertEndTag(done.gi, done.parent, done.uid);
        shortedEmpty = false;
        if (eltCnt % 50 == 0) progressDot();
        open.pop_back();
      });
}

void EditWindow::insertItemData(std::span<const xml::Member> data, const std::optional<std::string>& gi) {
  for (const xml::Member& member : data) {
    if (const xml::Item* const* child = std::get_if<const xml::Item*>(&member))
      insertItem(**child, gi);
    else
      insertMember(member, gi);
  }
}

// A piece of parsed content other than an element, at the cursor.
void EditWindow::insertMember(const xml::Member& member, const std::optional<std::string>& gi) {
  std::visit(xml::Overloaded{
                 [&](std::string_view chars) { doInsert(std::string(chars), PCD, Unrecorded, gi, true); },
                 [&](const xml::Item*) {},
                 [&](const xml::EntityRef& reference) {
                   std::vector<std::string> tags{"!PCD", "!ENTREF"};
                   if (gi) tags.push_back(eltTag(*gi));
                   text->insert("insert", std::string(reference.name), tags);
                   newEntMaybe(std::string(reference.name.substr(1, reference.name.size() - 2)));
                 },
                 [&](const xml::OutOfBand& oob) {
                   const std::string inside(oob.data);
                   if (oob.type == "comment")
                     insertComment(inside, false, gi);
                   else if (oob.type == "cdata")
                     insertCData(inside, false, gi);
                   else
                     insertPI(inside, false, gi);
                 }},
             member);
}

void EditWindow::insertComment(const std::string& inside, bool undoable, const Enclosing& in) {
  insertLine("<!--", inside, "-->", undoable, in);
}

void EditWindow::insertCData(const std::string& inside, bool undoable, const Enclosing& in) {
  insertLine("<![CDATA[", inside, "]]>", undoable, in);
}

// inside is the target, then (after white space) the data; the target is
// registered as "?" + target.
void EditWindow::insertPI(const std::string& inside, bool undoable, const Enclosing& in) {
  const auto [target, rest] = splitPITarget(inside);
  newGIMaybe("?" + target);
  insertLine("<?" + target, rest, "?>", undoable, in);
}

// While parsed content is built, the character after the cursor may still
// belong to an outer element (the end tags come last): the builder names
// the enclosing element itself.
void EditWindow::insertLine(const std::string& left, const std::string& mid, const std::string& right,
                            bool undoable, const Enclosing& in) {
  const std::string start = idx("insert");
  std::optional<std::string> P = in ? in : ingi(start);
  if (!P) P = ingi(offset(start, -1));
  const std::string N = insertOOBStart(left, P);
  text->insert("insert", mid, {"!CD"});
  insertOOBEnd(N, right, P);
  if (undoable) change(Normal, InsertAtom, {start, idx("insert")});
}

std::string EditWindow::insertOOBStart(const std::string& txt, const std::optional<std::string>& ingi) {
  const std::string at = idx("insert");
  const std::string N = newUid(at);
  text->insert(at, txt, {"!not"});
  const std::string second = offset(at, 1), end = idx("insert");
  if (ingi) text->tagAdd(eltTag(*ingi), at, second);
  text->tagAdd("!START", second, end);
  text->tagAdd(N, second, end);
  text->tagRemove("!not", at, end);
  return N;
}

void EditWindow::insertOOBEnd(const std::string& uid, const std::string& txt, const std::optional<std::string>& ingi) {
  const std::string at = idx("insert");
  text->insert(at, txt, {"!not"});
  const std::string end = idx("insert"), last = offset(end, -1);
  if (ingi) text->tagAdd(eltTag(*ingi), last, end);
  text->tagAdd("!END", at, last);
  text->tagAdd(uid, at, last);
  text->tagRemove("!not", at, end);
}

// A new comment, PI or CDATA section at the cursor, or around the range up
// to newTagEnd; where it starts, or absent when refused.
std::optional<std::string> EditWindow::newOOB(int kind, const std::string& ruledOut, const std::string& piName) {
  const auto insertFn = [this, kind](const std::string& inside, bool undoable) {
    if (kind == Comment) insertComment(inside, undoable);
    if (kind == CData) insertCData(inside, undoable);
    if (kind == PI) insertPI(inside, undoable);
  };
  if (newTagEnd && text->find(ruledOut, "insert", *newTagEnd)) {
    notify("can't wrap, includes end-delimiter: " + ruledOut);
    clearOpen(true);
    return std::nullopt;
  }
  if (!delSel()) return std::nullopt;
  const std::string at = idx("insert");
  if (!newTagEnd) {
    insertFn(piName, true);
    return at;
  }
  std::shared_ptr<Dump> prior = dump(at, *newTagEnd, 0);
  text->del(at, *newTagEnd);
  insertFn(piName.empty() ? prior->text : piName + " " + prior->text, false);
  change(Normal, UndoEntry{Replace, {at, idx("insert")}, prior});
  newTagEnd.reset();
  return at;
}

void EditWindow::insertEmptyComment() {
  menuUp = false;
  if (const std::optional<std::string> at = newOOB(Comment, "--")) weAreHere(offset(*at, 4));
}

void EditWindow::newCData() {
  menuUp = false;
  if (const std::optional<std::string> at = newOOB(CData, "]]>")) weAreHere(offset(*at, 9));
}

void EditWindow::doNewPI(const std::string& name) { newOOB(PI, "?>", name); }

// A dot in the message window for every 50 identifiers handed out. Laying
// out the message costs time in its length, so dots are shown in batches.
void EditWindow::progressDot() {
  pendingDots += ".";
  if (std::chrono::steady_clock::now() - lastDots >= std::chrono::milliseconds(100)) flushDots();
}

void EditWindow::flushDots() {
  lastDots = std::chrono::steady_clock::now();
  if (pendingDots.empty() || tk.call({"winfo", "exists", noticew}).toInt() == 0) return;
  tk.call({noticew, "configure", "-text", tk.call({noticew, "cget", "-text"}).str() + pendingDots});
  pendingDots.clear();
  tk.updateIdleTasks();
}

}  // namespace vem
