#include <set>
#include <string_view>

#include "model/edit_window.h"
#include "model/element_tags.h"
#include "model/syntax.h"
#include "xml/parser.h"

namespace vem {
namespace {

const char* contentTag(int lct) {
  static constexpr const char* kTags[] = {"!PCD", "!RCD", "!CD"};
  return kTags[lct - PCD];
}

// An internal subset declaring every entity that chars refers to, so each
// reference is kept as written whether or not the text's document declares it.
std::string entityDeclarations(const std::string& chars) {
  static const std::set<std::string, std::less<>> kBuiltIn{"amp", "lt", "gt", "apos", "quot"};
  std::set<std::string, std::less<>> names;
  for (size_t amp = chars.find('&'); amp != std::string::npos; amp = chars.find('&', amp + 1)) {
    const size_t semi = chars.find(';', amp);
    if (semi == std::string::npos) break;
    const std::string_view name = std::string_view(chars).substr(amp + 1, semi - amp - 1);
    const bool isName = !name.empty() && name[0] != '#' && name.find_first_of(" \t\r\n<>&'\"%") == std::string_view::npos;
    if (isName && !kBuiltIn.contains(name)) names.emplace(name);
  }
  if (names.empty()) return "";
  std::string subset = "<!DOCTYPE xml:vem [";
  for (const std::string& name : names) subset += "<!ENTITY " + name + " ''>";
  return subset + "]>";
}

}  // namespace

// Inserts chars at the cursor with the text tags of the place; returns where
// they begin.
std::string EditWindow::doInsert(const std::string& chars, std::optional<int> lct, int undoType,
                                 std::optional<std::string> gi, bool checkWhite, bool withCleanup, bool fixEnt) {
  const std::string at = idx("insert");
  if (!lct) lct = locType("insert");
  if (!gi && (*lct == PCD || *lct == RCD)) gi = ingi(at);
  std::vector<std::string> tags{contentTag(*lct)};
  if (*lct == RCD) tags.push_back("!START");
  if (gi) tags.push_back(eltTag(*gi));
  text->insert(at, chars, tags);
  if (withCleanup) cleanup(chars, at);
  const std::string epos = withCleanup ? idx("insert") : tk::Position::parse(at).after(chars).str();
  if (fixEnt && *lct != CD) refEnt(at, epos);
  change(undoType, InsertAtom, {at, epos});
  if (checkWhite && gi && *lct == PCD && !isMixed(gi) && !allWhite(chars)) setMixed(gi, undoType);
  return at;
}

void EditWindow::insChar(const std::string& c, std::optional<int> code) {
  const std::string at = doInsert(c, code, Unrecorded, std::nullopt, false);
  change(Normal, InsertText, {at});
}

void EditWindow::insWhite(const std::string& chars) { doInsert(chars, std::nullopt, Unrecorded, std::nullopt, false); }

void EditWindow::insertEnt(const std::string& etxt, std::optional<int> lct, bool wrap) {
  menuUp = false;
  const std::string ins = doInsert(wrap ? "&" + etxt + ";" : etxt, lct);
  text->tagAdd("!ENTREF", ins, "insert");
}

// Puts a dump back at the cursor; markup in element content is parsed (once)
// and rebuilt with new identifiers.
void EditWindow::insertDump(Dump& d, int type, bool same) {
  const std::string start = idx("insert");
  const std::optional<std::string> g = ingi(start);
  // An empty text (the whole document element went) takes markup as content does.
  int L = locType("insert");
  if (L == 0) L = PCD;
  if (!same && d.lct != L) return pasteStuff(d.text);
  text->see(start);
  // Text that came out of an attribute value is already clean: its "&"
  // always begins a reference, which repair would escape a second time.
  if (L == RCD) {
    doInsert(d.text, L, type, g, true, false, true);
  } else if (L != PCD) {
    doInsert(d.text, L, type, g, true, true, true);
  } else if (d.text.find('<') == std::string::npos) {
    doInsert(d.text, L, type, g, true, false, true);
  } else {
    if (!d.cache) d.cache = parseString(d.text);
    insertItemData(d.cache->data, g);
    change(type, InsertAtom, {start, idx("insert")});
  }
}

// The items of text, parsed as the content of a wrapper element.
std::shared_ptr<const xml::Item> EditWindow::parseString(const std::string& chars) {
  const std::string wrapped = entityDeclarations(chars) + "<xml:vem>" + chars + "</xml:vem>\n";
  std::unique_ptr<xml::File> file;
  try {
    file = xml::File::OpenString(wrapped, xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                                              xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits);
  } catch (const xml::Error&) {
    error("nofile|" + wrapped + "|");
  }
  std::optional<xml::Bit> bit = file->GetNextBit();
  while (bit && bit->type == "doctype") bit = file->GetNextBit();
  std::shared_ptr<const xml::Item> item = bit && bit->item ? file->ItemParse(*bit) : nullptr;
  if (!item || item->type == "bad") error("noitem|" + wrapped + "|");
  file->Close();
  return item;
}

void EditWindow::pasteStuff(const std::string& chars) {
  const int L = locType("insert");
  if (L == PCD || L == CD || L == RCD)
    doInsert(chars, L, Normal, std::nullopt, true, true, true);
  else
    notify("Can't insert text here");
}

}  // namespace vem
