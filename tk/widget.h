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
