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

// The runs of character data between the tags of a generated document's
// text, which holds no comments, PIs or CDATA sections, nor ">" in values.
inline std::vector<tk::Range> contentRuns(const std::string& text) {
  std::vector<tk::Range> runs;
  tk::Position at{1, 0};
  for (size_t i = 0; i < text.size();) {
    const size_t lt = std::min(text.find('<', i), text.size());
    if (lt > i) {
      const tk::Position end = at.after(std::string_view(text).substr(i, lt - i));
      runs.push_back({at.str(), end.str()});
      at = end;
    }
    if (lt == text.size()) break;
    const size_t gt = text.find('>', lt) + 1;
    at = at.after(std::string_view(text).substr(lt, gt - lt));
    i = gt;
  }
  return runs;
}
inline std::vector<tk::Range> contentRuns(const tk::Text& text) { return contentRuns(text.get("1.0", "end-1c")); }

}  // namespace vembench
