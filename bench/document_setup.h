// Documents for the benchmarks: parsed, built into the shared editor, and
// laid out as text and tag ranges for the bare-widget floors.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/generated_document.h"
#include "bench/shared_editor.h"
#include "editor/edit_window.h"
#include "xml/parser.h"

namespace vembench {

constexpr unsigned kDocument = xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                               xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits;

struct Parsed {
  std::unique_ptr<xml::File> file;
  std::shared_ptr<const xml::Item> root;
};

inline Parsed parse(const std::string& text) {
  Parsed parsed{xml::File::OpenString(text, kDocument), nullptr};
  while (auto bit = parsed.file->GetNextBit())
    if (bit->item) parsed.root = parsed.file->ItemParse(*bit);
  return parsed;
}

inline void buildInto(vem::EditWindow& window, const xml::Item& root) {
  window.mainWindow.enable();
  window.reader.buildDocument(root);
}

// The text and every tag's ranges that the editor makes for a document.
struct Layout {
  std::string text;
  std::map<std::string, std::vector<tk::Position>> ranges;
  std::vector<std::pair<size_t, std::string>> order;  // tags with few ranges first, as the builder adds them
};

inline Layout layoutOf(int elements) {
  vem::EditWindow& window = editor().window;
  Parsed parsed = parse(vembench::proseDocument(elements));
  buildInto(window, *parsed.root);
  Layout layout{window.text->get("1.0", "end-1c"), {}, {}};
  for (const std::string& tag : window.text->tagNames()) {
    if (tag == "sel") continue;
    for (const tk::Range& range : window.text->tagRanges(tag)) {
      layout.ranges[tag].push_back(tk::Position::parse(range.start));
      layout.ranges[tag].push_back(tk::Position::parse(range.end));
    }
    layout.order.emplace_back(layout.ranges[tag].size(), tag);
  }
  std::sort(layout.order.begin(), layout.order.end());
  return layout;
}

// The leaner layout chosen by bench/layout_probe.tcl, on the same text: each
// tag from "<" to ">" carries one tag named by its element's depth and its
// parity among its siblings ("T3.1"); attribute values and references keep
// tags of their own. For the generated prose, which has no comments, PIs or
// CDATA sections.
inline Layout leanLayoutOf(const std::string& text) {
  Layout layout{text, {}, {}};
  const auto add = [&layout](const std::string& tag, tk::Position from, tk::Position to) {
    std::vector<tk::Position>& ends = layout.ranges[tag];
    if (!ends.empty() && ends.back() == from) {
      ends.back() = to;
    } else {
      ends.push_back(from);
      ends.push_back(to);
    }
  };
  tk::Position at{1, 0};
  std::vector<int> parity, open;  // the last sibling's parity at each depth; the open elements' parities
  for (size_t i = 0; i < text.size();) {
    const size_t next = text.find_first_of("<&", i);
    if (next != i) {
      at = at.after(std::string_view(text).substr(i, next - i));
      i = next;
      continue;
    }
    const size_t end = text.find(text[i] == '<' ? '>' : ';', i) + 1;
    const std::string_view piece = std::string_view(text).substr(i, end - i);
    const tk::Position after = at.after(piece);
    if (piece[0] == '&') {
      add("!ENTREF", at, after);
    } else if (piece[1] == '/') {
      add("T" + std::to_string(open.size()) + "." + std::to_string(open.back()), at, after);
      open.pop_back();
    } else {
      const size_t depth = open.size() + 1;
      parity.resize(depth, 1);
      parity[depth - 1] = 1 - parity[depth - 1];
      add("T" + std::to_string(depth) + "." + std::to_string(parity[depth - 1]), at, after);
      for (size_t eq = piece.find("='"); eq != std::string_view::npos; eq = piece.find("='", eq + 1)) {
        const size_t close = piece.find('\'', eq + 2);
        add("!RCD", at.after(piece.substr(0, eq + 2)), at.after(piece.substr(0, close)));
      }
      if (piece[piece.size() - 2] != '/') open.push_back(parity[depth - 1]);
    }
    at = after;
    i = end;
  }
  for (const auto& [tag, ends] : layout.ranges) layout.order.emplace_back(ends.size(), tag);
  std::sort(layout.order.begin(), layout.order.end());
  return layout;
}

}  // namespace vembench
