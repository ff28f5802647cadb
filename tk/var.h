// A global Tcl variable, as Tk's check buttons, radio buttons and waits use them.
#pragma once

#include <string>

#include "tk/interp.h"

namespace tk {

class Var {
 public:
  Var(Interp& interp, std::string name) : interp_(&interp), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool exists() const;
  Obj get() const;  // throws TclError when the variable is not set
  std::string str() const { return get().str(); }
  int toInt() const { return get().toInt(); }
  void set(const Obj& value) const;
  void unset() const;
  void wait() const { interp_->waitVariable(name_); }

 private:
  Interp* interp_;
  std::string name_;
};

}  // namespace tk
