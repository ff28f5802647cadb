// A journal of a text widget's changes, kept so that they can be taken back
// exactly: the characters and tags each deletion removed, the range each
// insertion filled, the ranges a tag had where it was added or removed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Text;

class TextJournal {
 public:
  // While it lives, the changes made through text are kept in journal
  // (or in none).
  class Recording {
   public:
    Recording(const Text& text, TextJournal* journal);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

   private:
    const Text& text_;
    TextJournal* outer_;
  };

  // Something kept outside the text changed too: back puts it back, in
  // its turn among the text's changes.
  void also(std::function<void()> back) {
    backs_.push_back([back = std::move(back)](const Text&) { back(); });
  }
  // Takes every kept change back, newest first, and forgets them.
  void takeBack(const Text& text);
  bool empty() const { return backs_.empty(); }

  // What Text tells before each change it makes.
  void inserting(const Text& text, const std::string& at, const std::string& chars);
  void deleting(const Text& text, const std::string& from, const std::optional<std::string>& to);
  void tagging(const Text& text, const std::string& tag, const std::string& from, const std::string& to,
               bool adding);

 private:
  std::vector<std::function<void(const Text&)>> backs_;
};

}  // namespace tk
