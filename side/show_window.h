// A side window showing text the user does not edit: the Extras window,
// which holds what lies outside the document element.
#pragma once

#include <optional>
#include <string>

#include "model/surroundings.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "xml/document.h"

namespace vem {

class ShowWindow {
 public:
  // The Extras window's text that is not markup, in the lighter font.
  static constexpr const char* kPlain = "!PLAIN";

  // Builds the window, placed under the main window; path names its
  // toplevel. It stays headline pixels clear of the screen's bottom.
  ShowWindow(tk::Interp& interp, const std::string& path, const std::string& type, int width, int lines,
             const std::optional<std::string>& icon, int headline);

  void position();
  void newName(const std::string& name);
  // Appends one item on a line of its own: left, mid (the content), right.
  void insertLine(const std::string& left, const std::string& mid, const std::string& right);
  void insertDocIcon();
  void clear(std::optional<int> newLines = std::nullopt);
  void enable();
  void disable();
  // Puts the XML declaration on top (as the file wrote it, else from the
  // parsed document's declaration values, or those of a new document) and
  // makes the window read-only; true when the document has no prolog or
  // epilog items.
  bool ready(const xml::Doctype* doctype, const std::optional<std::string>& asWritten = std::nullopt);
  void saveContents();
  // What comes before the document element, as it stands.
  // Whether it stands around a document (its icon is there).
  bool holdsDocument() const { return text.markExists("eop"); }
  std::string prologText() const;
  // What comes after it.
  std::string epilogText() const;
  // The saved form of a document whose element text is body.
  std::string compose(const std::string& body, bool dying) const;
  // Fills a new window with the prolog and epilog of one that was closed,
  // the ranges plain in the plain font as they were.
  void restore(const std::string& prolog, const std::string& epilog, const std::vector<tk::Range>& plain);
  // The lines around the document icon, kept so a replaced document can
  // have them back.
  using Surroundings = vem::Surroundings;
  Surroundings surroundings() const;
  void putBack(const Surroundings& lines);

  std::string frame;
  std::string type;
  tk::Text text;
  int width, lines, maxlines;
  bool enabled = true;
  bool dying = false;
  bool empty = true;
  bool minimal = false;
  std::string prolog, epilog;
  std::vector<tk::Range> plain;

 private:
  tk::Interp& tk_;
  int headline_;
};

}  // namespace vem
