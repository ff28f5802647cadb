/*
 * Reads and parses a whole document on opening, then hands out its top-level pieces from a queue.
 * Both ways of opening end in parse, which decodes the bytes to UTF-8, runs a TreeBuilder over
 * them and keeps the bits it returns. GetNextBit takes these from the front until none are left.
 */
#include "xml/parser.h"

#include <filesystem>

#include "xml/encoding.h"
#include "xml/fetch.h"
#include "xml/tree_builder.h"

namespace xml {

std::unique_ptr<File> File::Open(const std::string& name, unsigned flags, ElementEvents* events) {
  const std::string location = withoutFileScheme(name);
  std::string base = location;
  if (!isWebName(location)) base = std::filesystem::absolute(location).string();
  std::unique_ptr<File> file(new File);
  file->parse(fetch(location), flags, name, base, events);
  return file;
}

std::unique_ptr<File> File::OpenString(const std::string& text, unsigned flags, const std::string& base,
                                        ElementEvents* events) {
  std::unique_ptr<File> file(new File);
  // The last component only fills the place of a file name: with /work/string as base, a.dtd is
  // meant to be /work/a.dtd.
  std::string where = base.empty() ? (std::filesystem::current_path() / "string").string() : base;
  file->parse(text, flags, "string", where, events);
  return file;
}

void File::parse(std::string bytes, unsigned flags, const std::string& source, const std::string& base,
                 ElementEvents* events) {
  Decoded decoded = decodeToUtf8(std::move(bytes), source);
  doctype.encoding = decoded.encoding;
  auto tree = std::make_shared<Tree>();
  // Must precede the builder, which keeps a reference to this text and cuts views from it.
  tree->text = std::move(decoded.utf8);
  TreeBuilder builder(tree, flags, source, base, doctype, events);
  bits_ = builder.run();
  // Reading for validation, a DTD that could not be had or read makes the
  // whole document bad.
  if ((flags & Ovel_read_validate) && !doctype.warnings.empty())
    bits_ = {Bit{Kind::Bad, "", nullptr, Error(doctype.warnings.front())}};
}

std::optional<Bit> File::GetNextBit() {
  if (bits_.empty()) return std::nullopt;
  Bit bit = std::move(bits_.front());
  bits_.pop_front();
  return bit;
}

std::shared_ptr<const Item> File::ItemParse(const Bit& bit) const { return bit.item; }

void File::Close() { bits_.clear(); }

std::span<const Attribute> ItemActualAttributes(const Item& item) { return item.attributes; }

}  // namespace xml
