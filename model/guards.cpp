/*
 * Before a range is deleted, the characters on either side of it are read to see whether they
 * would join into a delimiter such as "]]>". checkDeletion returns the doomed text, or an empty
 * string with the refusal; the two predicates test for "]]>" alone.
 */
#include "model/markup.h"

namespace vem {
namespace {

// Removing what lies between would join "]]>": before2 and after2 are the
// (up to) two characters on either side.
bool joinsEndOfCData(const std::string& before2, const std::string& after2) {
  return (after2 == "]>" && before2.ends_with("]")) || (after2.starts_with(">") && before2 == "]]");
}

}  // namespace

Markup::DeletionCheck Markup::checkDeletion(const std::string& beg, const std::string& end, Loc lct) {
  Loc cdt = Loc::None;
  tk::Range R;
  if (lct == Loc::CD) {
    R = myContext(beg).range;
    cdt = CDiagnose(R.end);
  }
  // Near the start of the text before2 can hold fewer than two characters, hence the empty test
  // for before1.
  std::vector<std::string> texts = text->get({{beg + "-2c", beg}, {beg, end}, {end, end + "+2c"}});
  const std::string &before2 = texts[0], &after2 = texts[2];
  const std::string before1 = before2.empty() ? "" : before2.substr(before2.size() - 1);
  if ((lct == Loc::PCD || lct == Loc::RCD || cdt == Loc::CData) && joinsEndOfCData(before2, after2))
    return {"", "deletion would create ]]>: disallowed"};
  // Taking b out of a-b-c would leave two hyphens together; a hyphen just before R.start does not
  // count.
  if (cdt == Loc::Comment && after2.starts_with("-") && beg != R.start && before1 == "-")
    return {"", "deletion would create --: disallowed"};
  if (cdt == Loc::PI && after2.starts_with(">") && before1 == "?") return {"", "deletion would create ?>: disallowed"};
  return {std::move(texts[1]), std::nullopt};
}

bool Markup::makeEOCD(const std::string& beg, const std::string& end) const {
  return joinsEndOfCData(text->get(beg + "-2c", beg), text->get(end, end + "+2c"));
}

bool Markup::uwMakeEOCD(const std::string& at, const std::string& bot, const std::string& eot, const std::string& end) {
  // Two stretches go, at to bot and eot to end, while bot to eot stays. The last test catches a
  // lone "]" kept between "]" and ">".
  return (bot == eot && makeEOCD(at, end)) || makeEOCD(at, bot) || makeEOCD(eot, end) ||
         (charAt(bot) == "]" && eot == offset(bot, 1) && charAt(end) == ">" && charAt(offset(at, -1)) == "]");
}

std::shared_ptr<Dump> Markup::dump(const std::string& index1, const std::string& index2, std::optional<Loc> lct) {
  // Without lct the kind comes from the insertion cursor, not from index1.
  if (!lct) lct = contentTypeAt("insert");
  return std::make_shared<Dump>(Dump{*lct, text->get(idx(index1), idx(index2)), nullptr});
}

}  // namespace vem
