// One owned reference to a Tcl object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Tcl_Obj;

namespace tk {

// Holds exactly one reference to a Tcl_Obj: taken on construction or copy,
// dropped on destruction. Implicitly made from text and integers so that
// call sites can list the words of a command as they would write them.
class Obj {
 public:
  Obj();  // the empty string
  Obj(std::string_view text);
  Obj(const std::string& text) : Obj(std::string_view(text)) {}
  Obj(const char* text) : Obj(std::string_view(text)) {}
  Obj(int value);
  static Obj adopt(Tcl_Obj* obj);  // takes a new reference to obj
  static Obj list(const std::vector<std::string>& items);
  static Obj list(const std::vector<Obj>& items);

  Obj(const Obj& other);
  Obj(Obj&& other) noexcept;
  Obj& operator=(Obj other) noexcept;
  ~Obj();

  Tcl_Obj* get() const { return obj_; }
  std::string str() const;
  int toInt() const;  // throws TclError when the text is not an integer
  bool toBool() const;  // Tcl's booleans ("1", "true", "yes", ...); throws TclError otherwise
  std::vector<Obj> elements() const;  // the object read as a Tcl list
  std::vector<std::string> strings() const;

 private:
  explicit Obj(Tcl_Obj* obj);
  Tcl_Obj* obj_;
};

}  // namespace tk
