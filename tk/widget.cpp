#include "tk/widget.h"

namespace tk {

bool Widget::exists() const { return interp_->call({"winfo", "exists", pathObj_}).toInt() != 0; }

void Widget::configure(const Options& options) const { run({"configure"}, options); }

Obj Widget::cget(const std::string& option) const { return run({"cget", option}); }

void Widget::destroy() const { interp_->call({"destroy", pathObj_}); }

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
