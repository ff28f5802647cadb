// The one editor the benchmarks of a run share, as the program has one.
#pragma once

#include "model/edit_window.h"
#include "tk/interp.h"

namespace vembench {

struct Editor {
  tk::Interp interp;
  vem::EditWindow window{interp, vem::InitDict{}};
};

inline Editor& editor() {
  static Editor* shared = new Editor;  // never destroyed: Tk goes down with the process
  return *shared;
}

}  // namespace vembench
