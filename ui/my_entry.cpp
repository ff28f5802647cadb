#include "ui/my_entry.h"

#include <tuple>

#include "model/bell.h"
#include "model/syntax.h"

namespace vem {
namespace {

void runHook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

MyEntry::MyEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks, std::function<void()> masterClear)
    : Widget(interp, path), hooks_(std::move(hooks)), masterClear_(std::move(masterClear)) {
  interp.call({"entry", path, "-font", "vemmedium", "-state", "disabled"});
  // Neither the toplevel's bindings nor "all" (Tab traversal, Alt to the
  // menu bar) may take a key from an open prompt.
  interp.call({"bindtags", path, tk::Obj::list(std::vector<std::string>{path, "Entry"})});
  bindEvents();
}

MyEntry::~MyEntry() {
  answer(false);
  if (!interp().rootExists()) return;
  try {
    if (!exists()) return;
    for (const auto& [sequence, command] : bindings_) interp().bind(path(), sequence, "");
    interp().call({"grab", "release", path()});
  } catch (const tk::TclError&) {
  }
}

// Keys with a binding of their own stop there, so that the Entry class
// bindings after them do not act a second time.
void MyEntry::bindEvents() {
  using tk::Args, tk::Flow;
  // Each event's sequence, the fields Tk adds to the command, its handler.
  const std::tuple<const char*, const char*, tk::Handler> table[] = {
      {"<Return>", "", [this](const Args&) {
         if (action_) done();
         return Flow::Break;
       }},
      {"<Escape>", "", [this](const Args&) {
         if (action_) abort();
         return Flow::Break;
       }},
      {"<Delete>", "", [this](const Args&) { return deleteKey(); }},
      {"<Control-d>", "", [this](const Args&) { return ctld(); }},
      {"<BackSpace>", "", [this](const Args&) { return back(); }},
      {"<KeyPress>", "%A", [this](const Args& args) { return keypress(args.at(0)); }},
      // The Entry class moves the cursor.
      {"<Left>", "", [](const Args&) { return Flow::Continue; }},
      {"<Right>", "", [](const Args&) { return Flow::Continue; }},
      {"<Home>", "", [](const Args&) { return Flow::Continue; }},
      {"<End>", "", [](const Args&) { return Flow::Continue; }},
      {"<Control-v>", "", [this](const Args&) { return paste("CLIPBOARD"); }},
      {"<<PasteSelection>>", "", [this](const Args&) { return paste("PRIMARY"); }},
      {"<FocusIn>", "", [this](const Args&) { return checkFocus(); }},
      {"<Destroy>", "", [this](const Args&) {
         abort(true);
         return Flow::Continue;
       }},
  };
  for (const auto& [sequence, fields, handler] : table) {
    bindings_.emplace_back(sequence, interp().ownCommand("vem::prompt", handler));
    std::vector<std::string_view> words;
    if (*fields) words.push_back(fields);
    interp().bindCommand(path(), sequence, bindings_.back().second.name(), words);
  }
}

bool MyEntry::enable(Action action, Restrict restrict, bool wait, const std::string& init) {
  action_ = std::move(action);
  restricted_ = restrict;
  const auto answer = answer_ = std::make_shared<std::optional<bool>>();
  tk::Interp& tk = interp();
  tk.call({"grab", "set", path()});  // local: the other windows ignore mouse and keys
  focus();
  tk.update();
  if (answer->has_value()) return false;  // cancelled, or the entry destroyed, meanwhile
  configure({{"-state", "normal"}});
  tk.call({path(), "delete", 0, "end"});
  tk.call({path(), "insert", 0, init});
  if (!wait) return false;
  tk.waitUntil([answer] { return answer->has_value(); });
  return answer->value_or(false);
}

void MyEntry::done() {
  const std::string s = interp().call({path(), "get"}).str();
  if (s.empty()) return abort();
  const Action kept = action_;
  const auto answered = answer_;  // the action may open the next prompt
  clear();
  if (kept) kept(s);
  if (answered && !answered->has_value()) *answered = true;
}

void MyEntry::abort(bool dying) {
  answer(false);
  runHook(hooks_.dismissed);
  clear(dying);
}

void MyEntry::clear(bool dying) {
  action_ = nullptr;
  try {
    interp().call({"grab", "release", path()});
  } catch (const tk::TclError&) {  // the entry is being destroyed
  }
  if (dying) return;
  runHook(hooks_.focusText);
  interp().call({path(), "delete", 0, "end"});
  configure({{"-state", "disabled"}});
  runHook(masterClear_);
  if (hooks_.ended) hooks_.ended(path());
}

void MyEntry::relax() {
  if (exists()) interp().bind(path(), "<Destroy>", "");
}

// Keys that give no single character (function keys, Up, Down) are
// swallowed.
tk::Flow MyEntry::keypress(const std::string& chars) {
  size_t length = 0;
  const char32_t c = chars.empty() ? 0 : decodeUtf8(chars, 0, &length);
  if (chars.empty() || length != chars.size()) return tk::Flow::Break;
  if (!refused(c, cursor())) return tk::Flow::Continue;  // the Entry class inserts it
  bell();
  return tk::Flow::Break;
}

bool MyEntry::refused(char32_t c, int at) const {
  const int syn = syntaxOf(c);
  if (restricted_ == Restrict::Any) return false;
  if (restricted_ == Restrict::Digits && !(syn & digitSyn)) return true;
  if (restricted_ == Restrict::Hex && !(syn & hexSyn)) return true;
  if (!(syn & nameSyn)) return true;
  return (c == '.' || c == '-') && at == 0;  // a name cannot start with them
}

// The selection's text goes in at the cursor, less what the restriction
// keeps out (the bell says something was).
tk::Flow MyEntry::paste(const char* selection) {
  std::string chars;
  try {
    chars = interp().call({"selection", "get", "-displayof", path(), "-selection", selection}).str();
  } catch (const tk::TclError&) {  // nothing to paste
    return tk::Flow::Break;
  }
  int at = cursor();
  std::string kept;
  bool dropped = false;
  for (size_t i = 0, length = 0; i < chars.size(); i += length) {
    const char32_t c = decodeUtf8(chars, i, &length);
    if (c < 0x20 || refused(c, at)) {
      dropped = true;
    } else {
      kept.append(chars, i, length);
      ++at;
    }
  }
  if (!kept.empty()) interp().call({path(), "insert", "insert", kept});
  if (dropped) bell();
  return tk::Flow::Break;
}

tk::Flow MyEntry::deleteKey() {
  const bool emacs = hooks_.emacsKeys && hooks_.emacsKeys();
  return emacs ? back() : ctld();
}

tk::Flow MyEntry::ctld() {
  const int at = cursor();
  if (at < interp().call({path(), "index", "end"}).toInt())
    interp().call({path(), "delete", at});
  else
    bell();
  return tk::Flow::Break;
}

tk::Flow MyEntry::back() {
  const int at = cursor();
  if (at > 0)
    interp().call({path(), "delete", at - 1});
  else
    bell();
  return tk::Flow::Break;
}

// An idle entry that gets the focus hands it back to the document text.
tk::Flow MyEntry::checkFocus() {
  if (!action_) {
    interp().call({"grab", "release", path()});
    runHook(hooks_.focusText);
  }
  return tk::Flow::Continue;
}

int MyEntry::cursor() const { return interp().call({path(), "index", "insert"}).toInt(); }

void MyEntry::answer(bool answered) {
  if (answer_ && !answer_->has_value()) *answer_ = answered;
}

}  // namespace vem
