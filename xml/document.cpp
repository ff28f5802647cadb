/*
 * Composes the text of parser failures and names the kinds of document piece.
 */
#include "xml/document.h"

namespace xml {

// The base is initialised before the members, so what() is joined from file_ and message_ before
// they are moved away.
Error::Error(std::string file_, int line_, int column_, std::string message_)
    : std::runtime_error(file_ + ":" + std::to_string(line_) + ":" + std::to_string(column_) + ": " + message_),
      file(std::move(file_)),
      line(line_),
      column(column_),
      message(std::move(message_)) {}

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::Start: return "start";
    case Kind::Empty: return "empty";
    case Kind::PI: return "pi";
    case Kind::Comment: return "comment";
    case Kind::CData: return "cdata";
    case Kind::Doctype: return "doctype";
    case Kind::Bad: return "bad";
  }
  return "";
}

Error::Error(std::string message_) : std::runtime_error(message_), message(std::move(message_)) {}

}  // namespace xml
