// Generated prose documents of a given number of elements, for benchmarks.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace vembench {

// Chapters of a title and four paragraphs with inline markup and references:
// ten elements a chapter, on lines of ordinary length.
inline std::string proseDocument(int elements) {
  std::string out = "<book>\n";
  for (int chapter = 1; chapter * 10 <= elements; ++chapter) {
    const std::string n = std::to_string(chapter);
    out += " <chapter id='c" + n + "'>\n  <title>Chapter " + n + "</title>\n";
    for (int p = 0; p < 4; ++p)
      out += "  <para>Text with <emphasis>inline</emphasis> markup &amp; a reference &#233; and\n"
             "  more words to make the paragraph run over two lines.</para>\n";
    out += " </chapter>\n";
  }
  return out + "</book>\n";
}

// The same with a DTD of its own in an internal subset, so that it can be validated.
inline std::string generatedWithDtd(int elements) {
  return "<!DOCTYPE book [\n<!ELEMENT book (chapter+)>\n<!ELEMENT chapter (title, para+)>\n"
         "<!ATTLIST chapter id ID #REQUIRED>\n<!ELEMENT title (#PCDATA)>\n"
         "<!ELEMENT para (#PCDATA|emphasis)*>\n<!ELEMENT emphasis (#PCDATA)>\n]>\n" +
         proseDocument(elements);
}

// The generated document of that many elements, as a file.
inline std::string documentFile(int elements) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vem-bench-" + std::to_string(elements) + ".xml");
  if (!std::filesystem::exists(path)) std::ofstream(path) << proseDocument(elements);
  return path.string();
}

}  // namespace vembench
