/*
 * Flattens the editor's text tags, element counter, registry and cursor into one string, so that
 * two builds can be compared with a single equality and a mismatch shows where they differ.
 */
#include "tests/support/editor_state.h"

#include "tests/support/tag_runs.h"

namespace vemtest {

std::string editorState(vem::EditWindow& editor) {
  std::string out = show(tagRuns(*editor.text)) + "\neltCnt " + std::to_string(editor.markup.eltCnt) + "\nentities";
  for (const std::string& entity : editor.registry.allEnt()) out += " " + entity;
  // One line per element name: a mixed p with daughter b and attribute id reads "p mixed [ b ]
  // attrs id".
  for (const auto& [name, record] : editor.registry.giContains()) {
    out += "\n" + name + (record->mixed ? " mixed" : "") + " [";
    for (const std::string& daughter : record->daughters) out += " " + daughter;
    out += " ] attrs";
    for (const auto& [attribute, decl] : record->attrs) out += " " + attribute;
  }
  return out + "\ninsert " + editor.text->index("insert");
}

}  // namespace vemtest
