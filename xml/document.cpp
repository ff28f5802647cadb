#include "xml/document.h"

namespace xml {

Error::Error(std::string file_, int line_, int column_, std::string message_)
    : std::runtime_error(file_ + ":" + std::to_string(line_) + ":" + std::to_string(column_) + ": " + message_),
      file(std::move(file_)),
      line(line_),
      column(column_),
      message(std::move(message_)) {}

Error::Error(std::string message_) : std::runtime_error(message_), message(std::move(message_)) {}

}  // namespace xml
