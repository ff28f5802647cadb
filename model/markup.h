// The document in the text widget: how its markup is laid out in text
// tags, what each place in it is, and the insertions that keep the markup
// whole. It knows the text, the registry and the undo log, not the
// windows: where it must refuse it says so in its result, and a layout it
// cannot read is a MarkupError.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "elements/registry.h"
#include "model/context.h"
#include "model/layout.h"
#include "model/vocabulary.h"
#include "settings/settings.h"
#include "tk/text.h"
#include "undo/undo_log.h"
#include "xml/document.h"

namespace vem {

// The text's tags do not make sense where they were read: a fault of the
// program, not of the user.
class MarkupError : public std::logic_error {
 public:
  explicit MarkupError(const std::string& message) : std::logic_error(message) {}
};

// How doInsert puts text in.
struct InsertOptions {
  std::optional<Loc> lct;                // the kind of place; the cursor's when absent
  UndoMode undo = UndoMode::Normal;
  std::optional<std::string> gi;         // the enclosing element; the cursor's when absent
  bool checkWhite = true;                // text that is not white space makes the element mixed
  bool withCleanup = false;              // markup characters become references
  bool cleanValue = false;               // in a value: its own quote and "<" only
  bool fixEnt = false;                   // references in it are tagged and registered
};

// The fonts and colours of the markup's parts, on a new document widget.
void showMarkupParts(const tk::Text& text);

class Markup {
 public:
  Markup(const std::optional<tk::Text>& text, ElementRegistry& registry, UndoLog& undo, const Settings& settings);

  // Text access shared by every concern.
  std::string idx(const std::string& expr) const { return text->index(expr); }
  tk::Position pos(const std::string& expr) const { return text->position(expr); }
  std::string charAt(const std::string& at) const { return text->get(at); }
  std::vector<std::string> tagsAt(const std::string& at) const { return text->tagNames(at); }
  bool hasTag(const std::string& at, const std::string& tag) const;
  bool before(const std::string& a, const std::string& b) const { return pos(a) < pos(b); }
  std::string offset(const std::string& at, int chars) const;  // at +/- chars, normalised
  // The same for a normalised index whose neighbour, chars away on the
  // same line, is a tag's delimiter ("<" before a name, ">" after one):
  // worked out without asking Tk, for walks over thousands of elements.
  static std::string alongLine(const std::string& at, int chars);
  // Whether normalised index a comes before b, without asking Tk.
  static bool earlier(const std::string& a, const std::string& b) {
    return tk::Position::parse(a) < tk::Position::parse(b);
  }
  // The range of tag that holds the character at `at`.
  std::optional<tk::Range> rangeAround(const std::string& tag, const std::string& at) const;
  bool pointWithin(const std::string& at, const std::optional<tk::Range>& range) const;
  bool charWithin(const std::string& at, const std::optional<tk::Range>& range) const;

  // --- The parts of the markup --------------------------------------------
  // What walks over the markup look for; how each is laid out in the text
  // is the layout's own business.
  enum class Part {
    StartTag,    // a start tag's name and attributes; an item's open delimiter
    EndTag,      // an end tag's "/name" (the empty form's "/"); an item's close delimiter
    Content,     // character data
    Value,       // an attribute value
    ItemInside,  // the inside of a comment, PI or CDATA section
    Reference,   // an entity or character reference
  };
  // Whether the character at `at` belongs to part.
  bool isIn(const std::string& at, Part part) const;
  // The first run of part that begins at or after `from` (and before `to`).
  std::optional<tk::Range> nextPart(Part part, const std::string& from, const std::string& to = "") const;
  // The last run of part that begins before `at` (and at or after `to`).
  std::optional<tk::Range> prevPart(Part part, const std::string& at, const std::string& to = "") const;
  // The run of part that holds the character at `at`.
  std::optional<tk::Range> partAround(Part part, const std::string& at) const;
  // A run of text that new characters may replace in place: its kind (PCD,
  // RCD or CD), the element it is in, and the tags its characters carry.
  struct TextRun {
    Loc lct;
    std::optional<std::string> gi;
    std::vector<std::string> tags;
  };
  // The run that holds the character at `at`; none on markup or a reference.
  std::optional<TextRun> textRunAt(const std::string& at) const;
  // Whether from..to lies in one run: no part of the layout begins or ends inside.
  bool withinOneRun(const std::string& from, const std::string& to) const;
  // A tag from "<" to ">", or a comment, PI or CDATA section whole: its
  // parts as the walks above see them.
  struct Unit {
    enum class Kind { Start, Empty, End, Item };
    Kind kind;
    tk::Range whole;
    tk::Range open;   // a start tag's name and attributes; an item's open delimiter (none for an end tag)
    tk::Range close;  // an end tag's "/name"; the empty form's "/"; an item's close delimiter
    std::string uid;
  };
  // The unit whose "<" is at lt (a normalised index).
  Unit unitFrom(const std::string& lt) const;
  // The last unit that begins before `at`.
  std::optional<Unit> unitBefore(const std::string& at) const;
  // The unit that holds the character at `at`; none in content.
  std::optional<Unit> unitAt(const std::string& at) const;
  // The element a start, empty or end tag belongs to; empty for an item.
  std::string nameOf(const Unit& unit) const;
  // The start tag of the element that encloses the place `at` (in content,
  // or where a unit begins); none outside the document element.
  std::optional<Unit> enclosingStart(const std::string& at) const;
  // The start tag that pairs with an end tag, and the other way round.
  Unit partnerOf(const Unit& unit) const;
  // From the "<" of the unit's start tag to the ">" of its end tag.
  tk::Range wholeOf(const Unit& unit) const;
  // Gives the identifier tag uid the markup's font.
  void showUid(const std::string& uid) const;
  // While a whole document's tags go in no tag sets a font or a colour, so
  // adding them costs Tk no measuring or redrawing of lines; then they get
  // them back.
  void holdLooks() const;
  void showLooks() const;
  // Marks from..to, just inserted, as one entity reference.
  void markReference(const std::string& from, const std::string& to) const;
  // The part that holds content of type lct (PCD, RCD or CD).
  static Part contentPart(Loc lct) {
    return lct == Loc::RCD ? Part::Value : lct == Loc::CD ? Part::ItemInside : Part::Content;
  }

  // --- What a place is ---------------------------------------------------
  // Whether c is a quote that may delimit an attribute value. A document
  // may hold both kinds: those read before the preference changed keep theirs.
  static bool isQuote(const std::string& c) { return c == "'" || c == "\""; }
  // The quote that delimits the attribute value holding (or ending at) `at`.
  std::string valueQuote(const std::string& at);
  // Whether the character at `at` is an attribute value's delimiting quote.
  bool isValueDelimiter(const std::string& at) const;

  // The element the character at index belongs to; none in the prolog.
  std::optional<std::string> ingi(const std::string& index) const;

  // myContext: classifies the position `at` (a text index).
  // Takes: full = true treats a place in a tag's content run as the tag.
  // Returns: the location type; its range (the content run, or the whole
  // element or item for markup); `rest`, where the cursor goes for it.
  // Changes nothing. Throws MarkupError where the tags make no sense.
  Context myContext(const std::string& at, bool full = false);

  // locType: the content type at `at`: PCD, RCD or CD from the content
  // tags, else from myContext. Returns Loc::None before or after the
  // document element, and (with noErr) on markup; otherwise markup throws.
  Loc locType(const std::string& at = "insert", bool noErr = false);
  // The content type at `at`, markup counting as element content.
  Loc contentTypeAt(const std::string& at);
  // The kind of item whose close delimiter begins at `at`.
  Loc CDiagnose(const std::string& at);

  // The whole element or item whose start part (or, with end, end part) is given.
  tk::Range wholeElt(const tk::Range& range, bool end = false);
  static std::string findUid(const std::vector<std::string>& names);
  // The identifier that pairs the tag holding `at` with its partner.
  std::string uidAt(const std::string& at) { return findUid(tagsAt(at)); }
  // Where the tag that holds `at` ends.
  std::string eot(const std::string& at) const;
  std::optional<tk::Range> entLoc(const std::string& at, bool right = true) const;
  std::optional<tk::Range> parent(const std::string& index);
  // The types of the elements in the content of the element enclosing `at`,
  // those before `at` and those after it.
  struct Children {
    std::vector<std::string> before, after;
  };
  Children childrenAround(const std::string& at);
  // The smallest identifier free at `at` (see the definition).
  std::string newUid(const std::string& at);
  int eltCnt = 0;  // identifiers handed out

  // --- Markup insertion --------------------------------------------------
  // insertTagPair: a new element gi at the cursor, or around the cursor up
  // to `end` (a wrap), on lines of their own in element content when the
  // settings ask. Records the insertions as one undo step (per mode).
  // Returns where the cursor goes: inside the new element (after the end
  // tag for the empty form <gi/>, which `empty` asks for and a type
  // declared EMPTY gets without a wrap).
  std::string insertTagPair(const std::string& gi, const std::optional<std::string>& end = std::nullopt,
                            UndoMode mode = UndoMode::Normal, bool empty = false);
  // "<gi attrs>" at the cursor, inside ingi (without its ">" in the empty
  // form); returns its identifier.
  std::string insertStartTag(const std::string& gi, const std::optional<std::string>& ingi,
                             const std::vector<std::pair<std::string, std::string>>& attrs = {}, bool empty = false);
  // "</gi>" (or the empty form's "/>") at index (else the cursor), closing
  // identifier uid.
  void insertEndTag(const std::string& gi, const std::string& uid,
                    const std::optional<std::string>& index = std::nullopt, bool empty = false);
  // Tags and registers the entity references between index and eot.
  void refEnt(const std::string& index, const std::string& eot);

  // Inserts chars at the cursor with the text tags of the place; returns
  // where they begin.
  std::string doInsert(const std::string& chars, const InsertOptions& options = {});
  // Marks the element type at the cursor (or ingi) mixed; recorded with
  // the insertion recorded just before, as one step.
  void setMixed(std::optional<std::string> ingi = std::nullopt, UndoMode mode = UndoMode::Normal);
  // Repairs the text just inserted between index and the cursor.
  void cleanup(const std::string& inserted, const std::string& index, bool attrOnly = false);

  // --- Parsed content ----------------------------------------------------
  // The items of chars, parsed as the content of a wrapper element.
  std::shared_ptr<const xml::Item> parseString(const std::string& chars);
  void insertItem(const xml::Item& item, const std::optional<std::string>& ingi = std::nullopt);
  void insertItemData(std::span<const xml::Member> data, const std::optional<std::string>& gi);
  void insertMember(const xml::Member& member, const std::optional<std::string>& gi);
  // The whole document element into the empty text, in bulk.
  void buildDocument(const xml::Item& root);
  void insertComment(const std::string& inside, UndoMode mode = UndoMode::Normal);
  void insertPI(const std::string& inside, UndoMode mode = UndoMode::Normal);
  void insertCData(const std::string& inside, UndoMode mode = UndoMode::Normal);
  // Runs for every 50 identifiers handed out while a document is built.
  std::function<void()> progressDot = [] {};

  // --- Deletion guards ---------------------------------------------------
  // Whether beg..end may be deleted from a place of type lct: the text it
  // holds, or why deleting it would break the markup.
  struct DeletionCheck {
    std::string text;
    std::optional<std::string> refusal;
  };
  DeletionCheck checkDeletion(const std::string& beg, const std::string& end, Loc lct);
  // Removing beg..end would join "]]>".
  bool makeEOCD(const std::string& beg, const std::string& end) const;
  bool uwMakeEOCD(const std::string& at, const std::string& bot, const std::string& eot, const std::string& end);
  // The text between two indices, with the content type of the cursor (or lct).
  std::shared_ptr<Dump> dump(const std::string& index1, const std::string& index2, std::optional<Loc> lct = std::nullopt);

  const std::optional<tk::Text>& text;
  ElementRegistry& registry;
  UndoLog& undo;
  const Settings& settings;

 private:
  std::optional<std::string> lastBefore(const std::string& at, const std::string& stop = "1.0") const;
  std::optional<Unit> lastUnitOf(const std::string& uid, const std::string& at) const;
  std::optional<Unit> enclosingByIds(const std::string& at) const;
  std::optional<tk::Range> contentRunAround(const std::string& at) const;
  std::optional<std::string> unitEndBefore(const std::string& at, const std::string& stop = "1.0") const;
  std::optional<std::string> unitEndFrom(const std::string& from, const std::string& stop) const;
  std::optional<tk::Range> nextEndPart(const std::string& from, const std::string& to) const;
  std::optional<tk::Range> endPartAt(const std::string& candidate) const;
  std::optional<tk::Range> contentRunAfter(const std::string& gt) const;
  std::optional<tk::Range> prevEndPart(const std::string& at, const std::string& to) const;
  bool isContentChar(const std::vector<std::string>& tags, const std::string& at) const;
  void insertLine(const layout::Delimiters& delimiters, const std::string& mid, UndoMode mode);
  void breakEndOfCDataAtSeams(const std::string& index, Loc lct);
  void replBad(const std::string& bad, const std::string& good, const std::string& index, int offsetChars, Loc lct);
  [[noreturn]] static void fault(const std::string& msg) { throw MarkupError(msg); }
};

}  // namespace vem
