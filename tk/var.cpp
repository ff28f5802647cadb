/*
 * Reads, sets and unsets a global variable through Tcl's C interface; TCL_GLOBAL_ONLY keeps a
 * procedure's local variable of the same name out of it.
 */
#include "tk/var.h"

#include <tcl.h>

namespace tk {

bool Var::exists() const {
  return Tcl_GetVar2Ex(interp_->raw(), name_.c_str(), nullptr, TCL_GLOBAL_ONLY) != nullptr;
}

Obj Var::get() const {
  Tcl_Obj* value = Tcl_GetVar2Ex(interp_->raw(), name_.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
  // TCL_LEAVE_ERR_MSG has put the reason in the interpreter's result.
  if (!value) throw TclError(Tcl_GetStringResult(interp_->raw()));
  return Obj::adopt(value);
}

void Var::unset() const { Tcl_UnsetVar2(interp_->raw(), name_.c_str(), nullptr, TCL_GLOBAL_ONLY); }

void Var::set(const Obj& value) const {
  if (!Tcl_SetVar2Ex(interp_->raw(), name_.c_str(), nullptr, value.get(), TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG))
    throw TclError(Tcl_GetStringResult(interp_->raw()));
}

}  // namespace tk
