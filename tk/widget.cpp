/*
 * Drives a Tk widget by building Tcl commands around its path name: winfo for its measures, wm for
 * what the window manager does, and the widget's own command, put together by words, for configure
 * and cget. The object holds no window, only the name, so exists asks Tk afresh and a Widget can
 * outlast the window it names.
 */
#include "tk/widget.h"

#include <tk.h>

#include <algorithm>

namespace tk {

bool Widget::exists() const { return interp_->call({"winfo", "exists", pathObj_}).toInt() != 0; }

void Widget::configure(const Options& options) const { run({"configure"}, options); }

Obj Widget::cget(const std::string& option) const { return run({"cget", option}); }

void Widget::destroy() const { interp_->call({"destroy", pathObj_}); }

namespace {

// Suits the winfo sub-commands that answer with a whole number, yes or no included as 1 or 0.
int winfo(Interp& interp, const char* what, const Obj& path) { return interp.call({"winfo", what, path}).toInt(); }

}  // namespace

bool Widget::mapped() const { return winfo(*interp_, "ismapped", pathObj_) != 0; }
int Widget::rootX() const { return winfo(*interp_, "rootx", pathObj_); }
int Widget::rootY() const { return winfo(*interp_, "rooty", pathObj_); }
int Widget::width() const { return winfo(*interp_, "width", pathObj_); }
int Widget::height() const { return winfo(*interp_, "height", pathObj_); }
int Widget::reqWidth() const { return winfo(*interp_, "reqwidth", pathObj_); }
int Widget::reqHeight() const { return winfo(*interp_, "reqheight", pathObj_); }
int Widget::screenWidth() const { return winfo(*interp_, "screenwidth", pathObj_); }
int Widget::screenHeight() const { return winfo(*interp_, "screenheight", pathObj_); }

void Widget::setTitle(const std::string& title) const { interp_->call({"wm", "title", pathObj_, title}); }
void Widget::setIconName(const std::string& name) const { interp_->call({"wm", "iconname", pathObj_, name}); }

void Widget::withdraw() const { interp_->call({"wm", "withdraw", pathObj_}); }
void Widget::deiconify() const { interp_->call({"wm", "deiconify", pathObj_}); }

bool Widget::ownsSelection(const std::string& selection) const {
  const Tk_Window window = Tk_NameToWindow(interp_->raw(), path_.c_str(), Tk_MainWindow(interp_->raw()));
  if (!window) return false;
  const Window owner = XGetSelectionOwner(Tk_Display(window), Tk_InternAtom(window, selection.c_str()));
  // The owner is an X window id, which Tk_IdToWindow resolves only for windows of this process, so
  // a selection held by another program gives false.
  return owner != None && Tk_IdToWindow(Tk_Display(window), owner) != nullptr;
}

void Widget::geoChange(int x, int y) const {
  // Kept on the screen by the size it asks for: a window asked for past an
  // edge comes in.
  x = std::clamp(x, 0, std::max(0, screenWidth() - reqWidth()));
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires, when the
  // window is larger than the screen. With a screen 1000 high and a window asking for 300, a y of
  // 900 becomes 700; a negative y is left as it is.
  if (y >= 0) y = std::clamp(y, 0, std::max(0, screenHeight() - reqHeight()));
  std::string geometry = "+";  // built piece by piece: GCC 12 warns wrongly on one expression
  geometry += std::to_string(x);
  // A negative number brings its own sign: 10, -5 gives "+10-5", while 10, 5 gives "+10+5".
  if (y >= 0) geometry += '+';
  geometry += std::to_string(y);
  interp_->call({"wm", "geometry", pathObj_, geometry});
  interp_->call({"wm", "sizefrom", pathObj_, ""});
}

void Widget::setMinSize(int width, int height) const { interp_->call({"wm", "minsize", pathObj_, width, height}); }

void Widget::raise(const std::string& above) const {
  if (above.empty())
    interp_->call({"raise", pathObj_});
  else
    interp_->call({"raise", pathObj_, above});
}

void Widget::focus() const { interp_->call({"focus", pathObj_}); }

std::vector<Obj> Widget::words(std::initializer_list<Obj> head, const Options& options) const {
  std::vector<Obj> result;
  result.reserve(1 + head.size() + 2 * options.size());
  result.push_back(pathObj_);
  result.insert(result.end(), head.begin(), head.end());
  for (const auto& [name, value] : options) {
    result.emplace_back(name);
    result.push_back(value);
  }
  return result;
}

}  // namespace tk
