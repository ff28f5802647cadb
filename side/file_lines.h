// Where a line of the document's file, as Save writes it, is shown: the
// prolog's and the epilog's lines in the Extras window (either side of the
// document's line there), the others in the document text.
#pragma once

#include <optional>

#include "tk/text.h"

namespace vem {

class FileLines {
 public:
  struct Place {
    bool inBody;
    int line;  // in the document text, or in the Extras window
  };
  // None while there is no document (the Extras window has no "eop").
  static std::optional<FileLines> of(const tk::Text& extras, const tk::Text& body) {
    if (!extras.markExists("eop")) return std::nullopt;
    const int prolog = extras.position("eop").line - 1;
    return FileLines(prolog, body.position("end").line + prolog);
  }
  Place place(int fileLine) const {
    if (fileLine <= prolog_) return {false, fileLine};
    if (fileLine < eot_) return {true, fileLine - prolog_};
    return {false, prolog_ + (fileLine - eot_) + 2};
  }

 private:
  FileLines(int prolog, int eot) : prolog_(prolog), eot_(eot) {}
  int prolog_;  // lines written before the body
  int eot_;     // the file's first line after the body
};

}  // namespace vem
