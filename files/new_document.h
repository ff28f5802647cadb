// File, New: an empty document begun from a DTD the user names, its
// document element chosen from the DTD's element types, or typed.
#pragma once

#include <optional>
#include <string>

namespace vem {

class EditWindow;

// The internal subset of the document through which a DTD file is read
// alone: the file is its one external parameter entity.
std::string dtdWrapper(const std::string& dtdFile);

class NewDocument {
 public:
  explicit NewDocument(EditWindow& editor) : e_(editor) {}

  void newDoc();
  // Reads the DTD file; on success its names replace the registry's.
  bool processDTD(const std::string& filename);
  // The document element, with the document type declaration that names
  // filename when one is given.
  void insertDocElt(const std::string& tag, const std::optional<std::string>& filename = std::nullopt);
  void insertGotDE(const std::string& tag);
  void promptForDocElt();

  std::string dtdFileName;  // the DTD chosen last

 private:
  EditWindow& e_;
};

}  // namespace vem
