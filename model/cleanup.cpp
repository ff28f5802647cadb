#include "model/layout.h"
#include "model/markup.h"
#include "model/tag_names.h"
#include "model/text_sink.h"

namespace vem {
namespace {

struct Delimiter {
  Loc kind;
  const char* end;          // the sequence that would end the item early
  const char* replacement;  // what its first character becomes
};

constexpr Delimiter kDelimiters[] = {{Loc::Comment, "--", "- "}, {Loc::CData, "]]>", "] "}, {Loc::PI, "?>", "? "}};

const Delimiter& delimiterOf(Loc kind) {
  for (const Delimiter& d : kDelimiters)
    if (d.kind == kind) return d;
  return kDelimiters[0];
}

}  // namespace

// Repairs the text just inserted between index and the cursor: markup
// characters in content become references; an item's end sequence inside
// it is broken up.
void Markup::cleanup(const std::string& inserted, const std::string& index, bool attrOnly) {
  const Loc lct = attrOnly ? Loc::RCD : locType(index);
  text->markSet("resume", "insert");
  if (lct == Loc::CD) {
    const Delimiter& d = delimiterOf(CDiagnose(nextPart(Part::EndTag, index)->start));
    if (inserted.find(d.end) != std::string::npos) replBad(d.end, d.replacement, index, 0, Loc::CD);
    for (const std::string& seam : {idx("resume"), idx(index)}) {
      const std::string pair = text->get(offset(seam, -1), offset(seam, 1));
      const bool joins = d.kind == Loc::CData ? text->get(offset(seam, -1), offset(seam, 2)) == "]]>" ||
                                               text->get(offset(seam, -2), offset(seam, 1)) == "]]>"
                                         : pair == std::string(d.end).substr(0, 2);
      if (!joins) continue;
      TextSink put{*text, seam};
      layout::outOfBandText(put, " ", uidAt(seam));
    }
  } else {
    if (!attrOnly && inserted.find('&') != std::string::npos) replBad("&", "&amp;", index, 0, lct);
    if (inserted.find('<') != std::string::npos) replBad("<", "&lt;", index, 0, lct);
    if (inserted.find("]]>") != std::string::npos) replBad("]]>", "&gt;", index, 2, lct);
    // Only the value's own quote, which may not be the preference's.
    if (lct == Loc::RCD && inserted.find_first_of("'\"") != std::string::npos) {
      const std::string quote = valueQuote(index);
      if (inserted.find(quote) != std::string::npos) replBad(quote, "&" + layout::quoteEntity(quote) + ";", index, 0, lct);
    }
    breakEndOfCDataAtSeams(index, lct);
  }
  text->markSet("insert", "resume");
  text->markUnset("resume");
}

// "]]>" made with the text around it at either edge of the inserted text
// (between index and the mark "resume"): the match's last inserted
// character becomes a reference, so the text around stays as it was.
void Markup::breakEndOfCDataAtSeams(const std::string& index, Loc lct) {
  for (const std::string& seam : {idx(index), idx("resume")}) {
    for (int back : {2, 1}) {
      const std::string start = offset(seam, -back);
      if (text->get(start, offset(start, 3)) != "]]>") continue;
      for (int i = 2; i >= 0; --i) {
        const std::string at = offset(start, i);
        if (before(at, idx(index)) || !before(at, idx("resume"))) continue;
        const std::string good = i == 2 ? "&gt;" : "&#93;";
        text->markSet("insert", at);
        text->del(at);
        doInsert(good, {.lct = lct, .undo = UndoMode::Unrecorded, .checkWhite = false, .fixEnt = true});
        break;
      }
    }
  }
}

// Replaces one character of each match of bad (from index up to the mark
// "resume") by good, tagging the references that good makes.
void Markup::replBad(const std::string& bad, const std::string& good, const std::string& index, int offsetChars,
                     Loc lct) {
  std::string from = idx(index);
  while (const std::optional<std::string> match = text->find(bad, from, "resume")) {
    const std::string at = offset(*match, offsetChars);
    text->markSet("insert", at);
    text->del(at);
    doInsert(good, {.lct = lct, .undo = UndoMode::Unrecorded, .checkWhite = false, .fixEnt = true});
    from = idx("insert");
  }
}

}  // namespace vem
