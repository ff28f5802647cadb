/*
 * Wraps Tcl's manual reference counting in a value type. Constructors that make a new value build
 * a Tcl object and delegate to the private one, which takes the count; the destructor gives it
 * back. Text passes through the UTF conversions on its way in and out, but only when a quick byte
 * scan says it may need them.
 */
#include "tk/obj.h"

#include <tcl.h>

#include <utility>

#include "tk/tcl_error.h"
#include "tk/tcl_utf.h"

namespace tk {

// A fresh Tcl object starts with a count of zero, so this raises it to one; for an object already
// in use it adds a share.
Obj::Obj(Tcl_Obj* obj) : obj_(obj) { Tcl_IncrRefCount(obj_); }

Obj::Obj() : Obj(Tcl_NewObj()) {}

namespace {

Tcl_Obj* newString(std::string_view text) {
  if (!hasFourByteSequence(text)) return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
  const std::string converted = toTclUtf(text);
  return Tcl_NewStringObj(converted.data(), static_cast<int>(converted.size()));
}

}  // namespace

Obj::Obj(std::string_view text) : Obj(newString(text)) {}

Obj::Obj(int value) : Obj(Tcl_NewIntObj(value)) {}

Obj Obj::adopt(Tcl_Obj* obj) { return Obj(obj); }

Obj Obj::list(const std::vector<Obj>& items) {
  Obj result(Tcl_NewListObj(0, nullptr));
  for (const Obj& item : items) Tcl_ListObjAppendElement(nullptr, result.obj_, item.obj_);
  return result;
}

Obj Obj::list(const std::vector<std::string>& items) {
  return list(std::vector<Obj>(items.begin(), items.end()));
}

Obj::Obj(const Obj& other) : Obj(other.obj_) {}

Obj::Obj(Obj&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }

// The argument is already a copy or a moved value, so after the swap it drops the old reference as
// it dies, and self-assignment needs no test.
Obj& Obj::operator=(Obj other) noexcept {
  std::swap(obj_, other.obj_);
  return *this;
}

Obj::~Obj() {
  if (obj_) Tcl_DecrRefCount(obj_);
}

std::string Obj::str() const {
  int length = 0;
  const char* bytes = Tcl_GetStringFromObj(obj_, &length);
  const std::string_view text(bytes, static_cast<size_t>(length));
  return hasSurrogate(text) ? fromTclUtf(text) : std::string(text);
}

int Obj::toInt() const {
  int value = 0;
  if (Tcl_GetIntFromObj(nullptr, obj_, &value) != TCL_OK)
    throw TclError("expected an integer but got \"" + str() + "\"");
  return value;
}

bool Obj::toBool() const {
  int value = 0;
  if (Tcl_GetBooleanFromObj(nullptr, obj_, &value) != TCL_OK)
    throw TclError("expected a boolean but got \"" + str() + "\"");
  return value != 0;
}

std::vector<Obj> Obj::elements() const {
  int count = 0;
  Tcl_Obj** items = nullptr;
  if (Tcl_ListObjGetElements(nullptr, obj_, &count, &items) != TCL_OK)
    throw TclError("not a list: \"" + str() + "\"");
  std::vector<Obj> result;
  result.reserve(static_cast<size_t>(count));
  // The array belongs to the list object, so each element takes its own reference and can outlive
  // the list.
  for (int i = 0; i < count; ++i) result.push_back(adopt(items[i]));
  return result;
}

std::vector<std::string> Obj::strings() const {
  std::vector<std::string> result;
  for (const Obj& item : elements()) result.push_back(item.str());
  return result;
}

}  // namespace tk
