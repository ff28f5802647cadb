// What the undo log keeps: dumps of text and the entries themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "side/show_window.h"
#include "xml/document.h"

namespace vem {

struct Element;

// Text as it stood in the widget, markup included, with the kind of place
// it came from; its parse is cached the first time it is needed.
struct Dump {
  int lct = 0;
  std::string text;
  std::shared_ptr<const xml::Item> cache;  // the wrapper element of the parsed text
};

// An undo operation code and what is needed to take the change back.
struct UndoEntry {
  UndoEntry() = default;
  UndoEntry(int op_, std::vector<std::string> args_, std::shared_ptr<Dump> dump_ = nullptr,
            std::shared_ptr<Element> record_ = nullptr,
            std::shared_ptr<const ShowWindow::Surroundings> extras_ = nullptr)
      : op(op_), args(std::move(args_)), dump(std::move(dump_)), record(std::move(record_)), extras(std::move(extras_)) {}

  int op = 0;
  std::vector<std::string> args;     // positions, names and values, as text
  std::shared_ptr<Dump> dump;        // of Delete and Replace
  std::shared_ptr<Element> record;   // of SetMixed
  std::vector<UndoEntry> members;    // of Compound: the entries it joins, newest first
  std::shared_ptr<const ShowWindow::Surroundings> extras;  // of ExtrasLines
};

}  // namespace vem
