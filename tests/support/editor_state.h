// What two ways of building a document must agree on, as one string.
#pragma once

#include <string>

#include "editor/edit_window.h"

namespace vemtest {

// The text as runs of tag sets, the identifiers handed out, the registry's
// names and the cursor.
std::string editorState(vem::EditWindow& editor);

}  // namespace vemtest
