// The autosave copy beside a document: its name, and whether it holds work
// newer than the document's file.
#pragma once

#include <optional>
#include <string>

namespace vem {

// "NAME.sav" beside NAME.
std::string autosaveName(const std::string& document);
// When the copy is a file of the user's own, written after the document (or
// the document is gone): the time it was written, as local time
// ("2026-12-16 14:05").
std::optional<std::string> newerCopySavedAt(const std::string& document);

}  // namespace vem
