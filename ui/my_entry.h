// The one-line prompt entry: while a prompt is open it holds the keyboard
// and mouse, filters what may be typed, and hands the text to an action.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/widget.h"

namespace vem {

// What a prompt needs of the edit window.
struct PromptHooks {
  std::function<void()> focusText;                          // the keyboard focus goes back to the document text
  std::function<void()> dismissed;                          // the prompt was cancelled (the edit window's menuUp)
  std::function<void(const std::string& entryPath)> ended;  // the edit window's checkMenu
  std::function<bool()> emacsKeys;                          // Delete acts like BackSpace
};

// What may be typed: anything, name characters, digits ("#"), hexadecimal
// digits ("#x").
enum class Restrict { Any, Name, Digits, Hex };

class MyEntry : public tk::Widget {
 public:
  using Action = std::function<void(const std::string&)>;

  // Makes the entry at path, disabled; masterClear is its holder's clear.
  MyEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks, std::function<void()> masterClear);
  // A waiting prompt returns unanswered; the widget, if it outlives this,
  // keeps no binding that names a command of this object. Goes before the
  // interpreter does.
  ~MyEntry();
  MyEntry(const MyEntry&) = delete;
  MyEntry& operator=(const MyEntry&) = delete;

  // Opens the prompt with init offered. With wait, runs the event loop
  // until the prompt ends and returns whether it was answered; without,
  // returns false at once and the action runs on Return.
  bool enable(Action action, Restrict restrict, bool wait, const std::string& init);
  // Return: the text goes to the action, once the prompt is idle again; an
  // empty text cancels.
  void done();
  // Escape or destruction (dying: the widget is going, leave it alone).
  void abort(bool dying = false);
  void clear(bool dying = false);
  // Destroying the entry no longer counts as a cancel (the program is ending).
  void relax();

 private:
  void bindEvents();
  tk::Flow keypress(const std::string& chars);
  // Whether c may not go in at the character position `at`.
  bool refused(char32_t c, int at) const;
  tk::Flow paste(const char* selection);
  tk::Flow deleteKey();
  tk::Flow ctld();
  tk::Flow back();
  tk::Flow checkFocus();
  int cursor() const;
  void answer(bool answered);

  PromptHooks hooks_;
  std::function<void()> masterClear_;
  Action action_;  // set while a prompt is open
  Restrict restricted_ = Restrict::Name;
  // The answer of the prompt opened last, shared with its enable so that a
  // wait ends safely even when this object goes meanwhile.
  std::shared_ptr<std::optional<bool>> answer_;
  std::vector<std::pair<std::string, tk::CommandHandle>> bindings_;  // event sequence, its command
};

}  // namespace vem
