/*
 * Builds a parsed string into the editor by one of three routes that should end in the same
 * document. The editor is emptied or enabled first, then the parser's bits are read until a start
 * or empty tag, which is where building happens. Afterwards the undo log and the changed state are
 * reset, so a test starts as if the file had just been read.
 */
#include "tests/support/editor_document.h"

#include <stdexcept>

#include "model/bulk_builder.h"
#include "tests/support/process.h"
#include "xml/parser.h"

namespace vemtest {

void loadDocument(vem::EditWindow& editor, const std::string& text, Build how) {
  constexpr unsigned kFlags = xml::Ovel_read | xml::Ovel_read_no_expand | xml::Ovel_read_no_consume_prolog |
                              xml::Ovel_read_no_normalise_attributes | xml::Ovel_read_all_bits;
  if (editor.state.enabled)
    editor.mainWindow.textKill();
  else
    editor.mainWindow.enable();
  // Declared before the parser, which may hold a pointer to it, so it is destroyed after it. The
  // other two routes pass null and leave it unused.
  vem::BulkBuilder events(editor.markup);
  auto file = xml::File::OpenString(text, kFlags, "", how == Build::Events ? &events : nullptr);
  while (auto bit = file->GetNextBit()) {
    if (bit->type != xml::Kind::Start && bit->type != xml::Kind::Empty) continue;
    if (how == Build::Events) {
      if (bit->error) throw std::runtime_error(bit->error->what());
      events.endLayOut();
      events.registerNames();
      events.insertText();
      events.addAllTags();
      continue;
    }
    auto item = file->ItemParse(*bit);
    if (item->type == xml::Kind::Bad) throw std::runtime_error(item->error->what());
    if (how == Build::Bulk)
      editor.reader.buildDocument(*item);
    else
      editor.markup.insertItem(*item);
  }
  editor.state.clearUndo();
  editor.state.unchanged();
  editor.cursor.goTop();
}

// Just the ending decides: "a.xml" is read as a fixture, "<a/>" is returned as it is.
std::string documentOrFixture(const std::string& nameOrText) {
  const bool named = nameOrText.ends_with(".xml") || nameOrText.ends_with(".xhtml");
  return named ? fixtureBytes(nameOrText) : nameOrText;
}

}  // namespace vemtest
