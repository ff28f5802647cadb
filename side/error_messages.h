// Reading a validator's messages: which of them name the document's file,
// and the line and column each reports.
#pragma once

#include <string>
#include <vector>

namespace vem {

struct ErrorMessage {
  int outputLine;  // the line of the output that holds it, from 1
  int fileLine;    // the line of the file it names, from 1
  int column;      // the character on that line, from 0; 0 when it names none
};

// Each occurrence of fileName in output followed by ":line:" or
// ":line:column:" on its line is a message; other occurrences (a validator
// quoting a source line that holds the name) are passed over.
std::vector<ErrorMessage> findMessages(const std::string& output, const std::string& fileName);

}  // namespace vem
