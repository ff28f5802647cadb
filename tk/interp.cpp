/*
 * Starts a Tcl interpreter with Tk, turns C++ handlers into Tcl commands and runs the event loop.
 * A call goes in as objects and comes back as the result or a TclError; in the other direction Tcl
 * reaches a handler through Callback::invoke, which turns exceptions into Tcl errors. Idle tasks
 * and background reports both come back through the loop, so they need one of the waiting or event
 * functions to be running. The destructor's order matters, because handles, idle tasks and
 * commands all refer to the interpreter.
 */
#include "tk/interp.h"

#include <tcl.h>
#include <tk.h>

#include <cstdlib>
#include <iostream>
#include <list>
#include <optional>
#include <mutex>

namespace tk {
namespace {

// Another name for the same local X display (":0" and "unix:0"), so Tk,
// which keys its connections by the name without the screen, opens a new
// one; absent for a display on another host.
std::optional<std::string> otherNameForDisplay(const char* display) {
  // An unset DISPLAY becomes an empty string, which matches neither prefix and so gives no other
  // name.
  const std::string name = display ? display : "";
  if (name.starts_with(':')) return "unix" + name;
  // Dropping four characters keeps the colon: "unix:0.0" becomes ":0.0".
  if (name.starts_with("unix:")) return name.substr(4);
  return std::nullopt;
}

// Tcl_FindExecutable has to run before the first interpreter is created, and once per process is
// enough however many Interps follow.
void initTclLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
}

std::string resultText(Tcl_Interp* interp) { return Obj::adopt(Tcl_GetObjResult(interp)).str(); }

void setResult(Tcl_Interp* interp, const std::string& text) {
  Tcl_SetObjResult(interp, Obj(text).get());
}

// Writes a background error to standard error in place of Tk's dialog.
int backgroundErrorProc(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  std::string report = objc > 1 ? Tcl_GetString(objv[1]) : "unknown error";
  if (objc > 2) {
    Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
    // A new object has no references; holding one across the lookup lets the matching decrement
    // free it. The info found belongs to the dictionary and is not released here.
    Tcl_IncrRefCount(key);
    Tcl_Obj* info = nullptr;
    if (Tcl_DictObjGet(interp, objv[2], key, &info) == TCL_OK && info) report = Tcl_GetString(info);
    Tcl_DecrRefCount(key);
  }
  std::cerr << "Error: " << report << std::endl;
  return TCL_OK;
}

}  // namespace

struct Interp::Callback {
  Interp* owner;
  Handler handler;

  static int invoke(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* self = static_cast<Callback*>(data);
    Args args;
    // Word 0 is the command's own name, so handlers see only the arguments after it.
    for (int i = 1; i < objc; ++i) args.push_back(Obj::adopt(objv[i]).str());
    try {
      // TCL_BREAK from a binding script makes Tk skip the widget's remaining binding tags.
      return self->handler(args) == Flow::Break ? TCL_BREAK : TCL_OK;
    } catch (const std::exception& failure) {
      // Exceptions must not unwind through Tcl's C frames, so the message becomes the
      // interpreter's result and TCL_ERROR is returned.
      setResult(interp, failure.what());
    } catch (...) {
      setResult(interp, "unknown internal failure");
    }
    return TCL_ERROR;
  }
};

// A heap-allocated task that knows its own place in the owner's list, so firing can unlink it
// without a search.
struct Interp::IdleTask {
  Interp* owner;
  std::function<void()> run;
  std::list<IdleTask*>::iterator self;

  static void fire(ClientData data) {
    std::unique_ptr<IdleTask> task(static_cast<IdleTask*>(data));
    // Unlinked before it runs: from here the unique_ptr owns the task, and the Interp destructor
    // must not find it and delete it again.
    task->owner->idleTasks_.erase(task->self);
    try {
      task->run();
    } catch (const std::exception& failure) {
      task->owner->reportBackground(failure.what());
    }
  }
};

Interp::Interp(Connection connection) {
  initTclLibraryOnce();
  interp_ = Tcl_CreateInterp();
  std::vector<Obj> argv;
  if (connection == Connection::Own) {
    const std::optional<std::string> other = otherNameForDisplay(std::getenv("DISPLAY"));
    ownConnection_ = other.has_value();
    if (other) argv = {"-display", *other};
  }
  // Tk_Init reads its options, -display among them, from the global argv, so these variables are
  // set before it is called.
  Tcl_SetVar2Ex(interp_, "argv", nullptr, Obj::list(argv).get(), TCL_GLOBAL_ONLY);
  Tcl_SetVar2Ex(interp_, "argc", nullptr, Tcl_NewIntObj(static_cast<int>(argv.size())), TCL_GLOBAL_ONLY);
  Tcl_SetVar2Ex(interp_, "argv0", nullptr, Tcl_NewStringObj("vem", -1), TCL_GLOBAL_ONLY);
  if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK) {
    // The message is copied out first, since the result goes with the interpreter.
    std::string message = resultText(interp_);
    Tcl_DeleteInterp(interp_);
    throw TclError(message);
  }
  // The deleter does nothing: this pointer only tells handles whether the interpreter lives, and
  // the destructor does the deleting.
  alive_ = std::shared_ptr<Tcl_Interp>(interp_, [](Tcl_Interp*) {});
  evalFixed("namespace eval vem {}");
  Tcl_CreateObjCommand(interp_, "vem::bgerror", backgroundErrorProc, nullptr, nullptr);
  evalFixed("interp bgerror {} vem::bgerror");
}

Interp::~Interp() {
  // Expires first, so a CommandHandle destroyed while the interpreter is being torn down finds it
  // gone and leaves its command alone.
  alive_.reset();
  for (IdleTask* task : idleTasks_) {
    Tcl_CancelIdleCall(IdleTask::fire, task);
    delete task;
  }
  Tcl_DeleteInterp(interp_);
}

Obj Interp::call(const Obj* words, size_t count) {
  std::vector<Tcl_Obj*> objv(count);
  for (size_t i = 0; i < count; ++i) objv[i] = words[i].get();
  if (Tcl_EvalObjv(interp_, static_cast<int>(count), objv.data(), TCL_EVAL_GLOBAL) != TCL_OK)
    throw TclError(resultText(interp_));
  return Obj::adopt(Tcl_GetObjResult(interp_));
}

void Interp::evalFixed(const char* script) {
  if (Tcl_EvalEx(interp_, script, -1, TCL_EVAL_GLOBAL) != TCL_OK) throw TclError(resultText(interp_));
}

void Interp::command(const std::string& name, Handler handler) {
  // Held by pointer so that the address given to Tcl stays valid when the vector grows; it is
  // freed only with the Interp.
  callbacks_.push_back(std::make_unique<Callback>(Callback{this, std::move(handler)}));
  Tcl_CreateObjCommand(interp_, name.c_str(), Callback::invoke, callbacks_.back().get(), nullptr);
}

CommandHandle Interp::ownCommand(const std::string& prefix, Handler handler) {
  CommandHandle handle;
  handle.name_ = prefix + std::to_string(++ownCommands_);
  handle.interp_ = alive_;
  // Tcl owns this one: the delete procedure frees it when the command goes, whether through its
  // handle or with the interpreter.
  auto* callback = new Callback{this, std::move(handler)};
  Tcl_CreateObjCommand(interp_, handle.name_.c_str(), Callback::invoke, callback,
                       [](ClientData data) { delete static_cast<Callback*>(data); });
  return handle;
}

CommandHandle& CommandHandle::operator=(CommandHandle&& other) noexcept {
  if (this != &other) {
    // The command held until now is removed before the other's is taken over; without the
    // self-assignment check this would delete the very command being kept.
    release();
    interp_ = std::move(other.interp_);
    name_ = std::move(other.name_);
    other.interp_.reset();
    other.name_.clear();
  }
  return *this;
}

CommandHandle::~CommandHandle() { release(); }

// Does nothing for an empty or moved-from handle, and a second call is harmless because the weak
// pointer is cleared.
void CommandHandle::release() noexcept {
  if (const std::shared_ptr<Tcl_Interp> interp = interp_.lock()) Tcl_DeleteCommand(interp.get(), name_.c_str());
  interp_.reset();
}

void Interp::bind(const std::string& target, const std::string& sequence, const std::string& script) {
  call({"bind", target, sequence, script});
}

// Words are joined by spaces without quoting, so "cmd" with "%W" and "%A" gives "cmd %W %A"; a
// word containing a space would split in two.
void Interp::bindCommand(const std::string& target, const std::string& sequence, std::string_view command,
                         const std::vector<std::string_view>& words) {
  std::string script(command);
  for (const std::string_view word : words) script.append(" ").append(word);
  bind(target, sequence, script);
}

void Interp::afterIdle(std::function<void()> task) {
  auto* idle = new IdleTask{this, std::move(task), {}};
  // The iterator exists only after the insertion, so it is filled in here, before Tcl can fire the
  // task.
  idle->self = idleTasks_.insert(idleTasks_.end(), idle);
  Tcl_DoWhenIdle(IdleTask::fire, idle);
}

void Interp::update() { call({"update"}); }

void Interp::updateIdleTasks() { call({"update", "idletasks"}); }

namespace {

char* markWritten(ClientData data, Tcl_Interp*, const char*, const char*, int) {
  *static_cast<bool*>(data) = true;
  return nullptr;
}

}  // namespace

// An unset ends the wait as a write does. The trace points at a local variable, so it must be
// removed before returning, with the same flags, procedure and data it was set with.
void Interp::waitVariable(const std::string& name) {
  bool written = false;
  const int flags = TCL_GLOBAL_ONLY | TCL_TRACE_WRITES | TCL_TRACE_UNSETS;
  Tcl_TraceVar2(interp_, name.c_str(), nullptr, flags, markWritten, &written);
  while (!written && rootExists()) Tcl_DoOneEvent(0);
  Tcl_UntraceVar2(interp_, name.c_str(), nullptr, flags, markWritten, &written);
}

// The condition is tested only between events and the loop sleeps while there are none, so
// whatever makes it true must also wake the loop.
void Interp::waitUntil(const std::function<bool()>& done) {
  while (!done() && rootExists()) Tcl_DoOneEvent(0);
}

bool Interp::handleOneEvent() { return Tcl_DoOneEvent(TCL_DONT_WAIT) != 0; }

void Interp::idleOnce() { Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT); }

void Interp::mainLoop() {
  while (rootExists()) Tcl_DoOneEvent(0);
}

bool Interp::rootExists() const { return Tk_MainWindow(interp_) != nullptr; }

// Tcl_BackgroundException takes the message from the interpreter's result, and the handler set in
// the constructor prints it later, from the event loop.
void Interp::reportBackground(const std::string& message) {
  setResult(interp_, message);
  Tcl_BackgroundException(interp_, TCL_ERROR);
}

}  // namespace tk
