// Loading a document into the editor from a string, as the reader does.
#pragma once

#include <string>

#include "editor/edit_window.h"

namespace vemtest {

// Bulk from the tree, bulk from the parser's events as a file is read, or piece by piece.
enum class Build { Bulk, Events, Piecewise };

// Parses text and builds its document element into the (emptied) editor,
// with the cursor at the start of the content.
void loadDocument(vem::EditWindow& editor, const std::string& text, Build how = Build::Bulk);

// A test's document: a fixture's name (.xml, .xhtml) stands for its bytes,
// anything else is the text itself.
std::string documentOrFixture(const std::string& nameOrText);

}  // namespace vemtest
