// A Tk menu showing a NameMenu above its fixed entries. The names are
// rebuilt into it when it is about to be posted and they have changed, so
// reading a DTD of thousands of names costs no Tk calls. A cascade's menu
// is made only when the menu holding it is posted (or an entry in it is
// asked for): a big DTD's names fill hundreds of cascades, most never seen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/interp.h"
#include "ui/name_menu.h"

namespace vem {

class NameMenuView {
 public:
  // path: the menu, holding `protect` fixed entries; depth: the key's
  // position in the labels; labelOf gives a name's label, commandOf the
  // script its entry runs.
  NameMenuView(tk::Interp& interp, std::string path, int protect, int depth,
               std::function<std::u32string(const std::string&)> labelOf,
               std::function<tk::Obj(const std::string&)> commandOf);

  // Brings the Tk menu up to date with the names (in the order they became
  // known), asked for only when their version changed since last shown.
  void show(long version, const std::function<std::vector<std::string>()>& names);
  // The menu and index that show name, through cascades; the menus on the
  // way are made.
  std::optional<std::pair<std::string, int>> entryOf(const std::string& name);
  // setEntryState: makes the entry of name normal or disabled, and each
  // cascade above it disabled exactly when all it holds is. Found by name,
  // so a label that got a backslash is found too. False for a name the
  // menu does not show.
  bool setEntryState(const std::string& name, bool enable);
  // Shows the entries of the names in colours (a name to its colour), the
  // others in the menu's own, each menu as it is next posted (or an entry
  // in it asked for). A cascade shows the colour every name under it has.
  // A cascade takes the colour its names share, or urgent when any name
  // under it has that colour (a required attribute among others).
  void setForegrounds(std::map<std::string, std::string> colours, const std::string& urgent = "");
  // Whether every entry of menu up to its first separator is disabled.
  bool allDisabled(const std::string& menu) const;
  const std::string& path() const { return path_; }

 private:
  // A cascade's menu: what it shows, and the entry that posts it.
  struct Level {
    const NameMenu* names;
    std::string parent;
    int index;
    bool made = false;
    std::string colour;  // its entry's, as shown
  };
  // Gives every entry and cascade of names (shown at path) its place.
  void plan(const NameMenu& names, const std::string& path);
  // Puts the entries of names into the Tk menu at path, from index 0.
  void fill(const NameMenu& names, const std::string& path);
  // Makes the menu at path, and the menus above it, if not yet made.
  void make(const std::string& path);
  void makeChildren(const std::string& path);
  void clear();
  void refresh(const std::string& menu);
  std::string foregroundOf(const std::string& name) const;
  std::string foregroundOf(const NameMenu& names) const;

  tk::Interp& tk_;
  std::string path_;
  int protect_;
  int depth_;
  std::function<std::u32string(const std::string&)> labelOf_;
  std::function<tk::Obj(const std::string&)> commandOf_;
  tk::CommandHandle posting_;  // run as each menu is posted
  std::optional<long> shownVersion_;
  std::unique_ptr<NameMenu> shown_;
  std::map<std::string, Level> levels_;                     // each cascade's menu, by path
  std::map<std::string, std::vector<std::string>> children_;  // the cascade menus of each menu
  std::map<std::string, std::pair<std::string, int>> entries_;
  std::map<std::string, std::string> foregrounds_;
  std::string urgent_;
  long generation_ = 0;                              // counts the changes of foregrounds_
  std::map<std::string, long> refreshed_;            // the generation each menu shows
  std::map<std::string, std::string> shownColours_;  // each name's entry's colour, as shown
};

}  // namespace vem
