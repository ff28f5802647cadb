// A Tk widget known by its path name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tk/interp.h"

namespace tk {

using Options = std::vector<std::pair<std::string, Obj>>;

class Widget {
 public:
  Widget(Interp& interp, std::string path) : interp_(&interp), path_(std::move(path)), pathObj_(path_) {}

  const std::string& path() const { return path_; }
  Interp& interp() const { return *interp_; }
  bool exists() const;
  void configure(const Options& options) const;
  Obj cget(const std::string& option) const;
  void destroy() const;

  // What winfo tells of the window.
  bool mapped() const;
  // Whether this application owns the selection (such as "CLIPBOARD") on
  // the widget's display: Tk's "selection own" does not tell the clipboard.
  bool ownsSelection(const std::string& selection) const;
  int rootX() const;
  int rootY() const;
  int width() const;
  int height() const;
  int reqWidth() const;
  int reqHeight() const;
  int screenWidth() const;
  int screenHeight() const;

  // What the window manager does with a toplevel window.
  void setTitle(const std::string& title) const;
  void setIconName(const std::string& name) const;
  void withdraw() const;
  void deiconify() const;
  // Puts the window's corner at x, y on the screen (a negative y counts
  // from the bottom), wherever the user placed it before; kept inside the
  // screen by the size it asks for.
  void geoChange(int x, int y) const;
  void setMinSize(int width, int height) const;
  // Raises the window above the one named (above everything when empty).
  void raise(const std::string& above = "") const;
  void focus() const;

 protected:
  // The widget command with its sub-command words, then the option pairs.
  std::vector<Obj> words(std::initializer_list<Obj> head, const Options& options = {}) const;
  Obj run(std::initializer_list<Obj> head, const Options& options = {}) const {
    return interp_->call(words(head, options));
  }

 private:
  Interp* interp_;
  std::string path_;
  Obj pathObj_;
};

}  // namespace tk
