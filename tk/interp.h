// The one embedded Tcl interpreter with Tk, and the only door into it.
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tk/obj.h"
#include "tk/tcl_error.h"

struct Tcl_Interp;

namespace tk {

// What a callback tells Tk: go on with the later binding tags, or stop.
enum class Flow { Continue, Break };

using Args = std::vector<std::string>;
using Handler = std::function<Flow(const Args& args)>;

class Interp;

// A Tcl command owned by a C++ object: registered under a name of its own
// and removed when the handle goes (unless the interpreter went first).
class CommandHandle {
 public:
  CommandHandle() = default;
  CommandHandle(CommandHandle&& other) noexcept
      : interp_(std::move(other.interp_)), name_(std::move(other.name_)) {
    other.interp_.reset();
  }
  CommandHandle& operator=(CommandHandle&& other) noexcept;
  ~CommandHandle();
  // The command's name, to be written into binding scripts.
  const std::string& name() const { return name_; }

 private:
  friend class Interp;
  void release() noexcept;  // removes the command, if its interpreter still lives
  std::weak_ptr<Tcl_Interp> interp_;
  std::string name_;
};

// An interpreter with Tk loaded and its root window ".". Every call goes
// through Tcl_EvalObjv with one object per word: no script is ever built
// from data. Callbacks never throw into Tcl; an exception becomes a Tcl
// error, which the background-error handler writes to standard error.
class Interp {
 public:
  // Own: Tk talks to the display over a connection of its own. Tk keeps
  // per-connection state (which window holds the focus) that a destroyed
  // root can leave dangling; a second root started after that one is gone
  // must not share it.
  enum class Connection { Shared, Own };
  explicit Interp(Connection connection = Connection::Shared);
  // Whether an Own connection could be had (only for a local display).
  bool ownConnection() const { return ownConnection_; }
  ~Interp();
  Interp(const Interp&) = delete;
  Interp& operator=(const Interp&) = delete;

  Obj call(std::initializer_list<Obj> words) { return call(words.begin(), words.size()); }
  Obj call(const std::vector<Obj>& words) { return call(words.data(), words.size()); }
  // Runs fixed Tcl source written in this program, never text from data.
  void evalFixed(const char* script);

  void command(const std::string& name, Handler handler);
  // A command that lives as long as the handle, named prefix and a number
  // no other command of this interpreter has.
  CommandHandle ownCommand(const std::string& prefix, Handler handler);
  void bind(const std::string& target, const std::string& sequence, const std::string& script);
  // Binds sequence on target to the command followed by words: fixed words
  // of ours and event fields ("%W", "%A"), never data.
  void bindCommand(const std::string& target, const std::string& sequence, std::string_view command,
                   const std::vector<std::string_view>& words = {});

  void afterIdle(std::function<void()> task);
  void update();
  void updateIdleTasks();
  // Runs the event loop until the global variable is written or the root
  // window is gone.
  void waitVariable(const std::string& name);
  // Runs the event loop until done() holds or the root window is gone.
  void waitUntil(const std::function<bool()>& done);
  // Handles one pending event, if any, without waiting: whether there was one.
  bool handleOneEvent();
  // Runs the idle tasks waiting now, not those they start (the next slice of
  // work done in slices): what Tk does between two events.
  void idleOnce();
  // Runs the event loop until the root window is destroyed.
  void mainLoop();
  bool rootExists() const;

  // Reports a failure as a background error (to standard error), as Tk
  // does for an error in a binding.
  void reportBackground(const std::string& message);

  Tcl_Interp* raw() const { return interp_; }

 private:
  Obj call(const Obj* words, size_t count);
  struct Callback;
  struct IdleTask;
  Tcl_Interp* interp_;
  std::shared_ptr<Tcl_Interp> alive_;  // expires when the interpreter is deleted
  int ownCommands_ = 0;
  std::vector<std::unique_ptr<Callback>> callbacks_;
  std::list<IdleTask*> idleTasks_;  // owned until they fire or are cancelled
  bool ownConnection_ = false;
};

}  // namespace tk
