// The name menus' entries: one key each, whatever names arrive. No display.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "model/syntax.h"
#include "ui/name_menu.h"

namespace vemtest {
namespace {

using vem::NameMenu;

std::string utf8(const std::u32string& text) { return vem::toUtf8(text); }

// The menu as "label underline", cascades with their entries in brackets.
std::string shown(const NameMenu& menu) {
  std::string out;
  for (const NameMenu::Entry& entry : menu.entries()) {
    if (!out.empty()) out += ", ";
    out += utf8(entry.label) + " " + std::to_string(entry.underline);
    if (entry.submenu) out += " [" + shown(*entry.submenu) + "]";
  }
  return out;
}

TEST(NameMenu, TheWorkedExampleOfTheElementMenu) {
  NameMenu menu;
  // The names go into one menu, so each expected string builds on the one before. "part" shares
  // "par" with "para", which makes a cascade whose keys are at position 3. "p" has no character
  // left at position 1, so ">" becomes its key. "Para" would differ from "p..." only in case, so a
  // backslash goes in front, and that sorts before "p".
  const std::pair<const char32_t*, const char*> steps[] = {
      {U"para", "para 0"},
      {U"part", "par... 0 [para 3, part 3]"},
      {U"p", "p... 0 [p> 1, par... 1 [para 3, part 3]]"},
      {U"Para", "\\Para 0, p... 0 [p> 1, par... 1 [para 3, part 3]]"},
  };
  for (const auto& [name, after] : steps) {
    menu.addCommand(name, utf8(name));
    EXPECT_EQ(shown(menu), after) << utf8(name);
  }
}

TEST(NameMenu, EntitiesShareACascadeByTheirNamesFirstCharacter) {
  // Depth 1 puts the keys after the "&" that all these labels share. The label "&a;" needs no
  // added ">", because its own ";" serves as the key at position 2.
  NameMenu menu(1);
  for (const char32_t* name : {U"alpha", U"agrave", U"a"})
    menu.addCommand(U"&" + std::u32string(name) + U";", utf8(name));
  EXPECT_EQ(shown(menu), "&a... 1 [&a; 2, &agrave; 2, &alpha; 2]");
}

TEST(NameMenu, ANameThatSharesPartOfACascadesBeginningSplitsIt) {
  NameMenu menu;
  // "section" and "sect1" first share "sect..."; "set" agrees with that only up to "se", so a new
  // cascade "se..." takes in the old one and "set", with keys "c" and "t" at position 2.
  for (const char32_t* name : {U"section", U"sect1", U"set"}) menu.addCommand(name, utf8(name));
  EXPECT_EQ(shown(menu), "se... 0 [sect... 2 [sect1 4, section 4], set 2]");
  menu.addCommand(U"sect", "sect");  // the shared beginning itself: ">" is its key
  EXPECT_EQ(shown(menu), "se... 0 [sect... 2 [sect1 4, sect> 4, section 4], set 2]");  // ">" after digits
}

// Every invariant of a name menu, down through its cascades; the command
// entries' names are collected.
void checkInvariants(const NameMenu& menu, const std::u32string& prefix, std::multiset<std::string>& names) {
  // The ASSERT macros return from the current call only and need a void function, so the names
  // come back through a parameter and the caller has to test HasFatalFailure.
  const int d = menu.depth();
  std::optional<char32_t> previous;
  std::set<char32_t> keys;
  for (const NameMenu::Entry& entry : menu.entries()) {
    ASSERT_GT(static_cast<int>(entry.label.size()), d) << utf8(entry.label);
    ASSERT_EQ(entry.underline, d) << utf8(entry.label);
    ASSERT_TRUE(entry.label.starts_with(prefix)) << utf8(entry.label) << " under " << utf8(prefix);
    const char32_t key = entry.label[d];
    if (previous) {
      // Strictly rising keys prove two things at once: the entries are sorted, and no key occurs
      // twice.
      ASSERT_LT(*previous, key) << utf8(entry.label);
    }
    previous = key;
    // For ASCII letters, flipping bit 0x20 changes the case, so "P" finds an earlier "p" and the
    // reverse. Other characters are left out, as the flip would pair unrelated ones.
    const bool letter = (key >= U'a' && key <= U'z') || (key >= U'A' && key <= U'Z');
    if (letter) {
      ASSERT_FALSE(keys.contains(key ^ 0x20)) << "case partners share a key: " << utf8(entry.label);
    }
    keys.insert(key);
    if (entry.submenu) {
      ASSERT_TRUE(entry.label.ends_with(U"...")) << utf8(entry.label);
      // Without its three dots the label is the beginning that all entries below must share, and
      // its length is their key position: "par..." gives "par" and depth 3.
      const std::u32string shared = entry.label.substr(0, entry.label.size() - 3);
      ASSERT_EQ(entry.submenu->depth(), static_cast<int>(shared.size()));
      ASSERT_GE(entry.submenu->entries().size(), 1u);
      checkInvariants(*entry.submenu, shared, names);
    } else {
      names.insert(entry.name);
    }
  }
}

std::u32string randomName(std::mt19937& rng) {
  // The pieces overlap on purpose: "s", "se" and "sect" yield names that begin other names, and
  // "a" with "A" yields case partners.
  static const std::vector<std::u32string> kPieces = {U"s", U"se", U"sect", U"ion", U"para", U"P", U"a", U"A", U"b",
                                                      U"1", U"2", U".", U"-", U"_", U":", U"x", U"\u00e9", U"\u00c9"};
  std::u32string name;
  const int pieces = std::uniform_int_distribution<int>(1, 4)(rng);
  for (int i = 0; i < pieces; ++i) name += kPieces[std::uniform_int_distribution<size_t>(0, kPieces.size() - 1)(rng)];
  return name;
}

TEST(NameMenu, RandomNameSetsKeepEveryInvariantAfterEachAddition) {
  std::mt19937 rng(20261216);
  struct Case {
    int depth, count;
  };
  for (const Case c : {Case{0, 400}, Case{1, 2000}}) {
    NameMenu menu(c.depth);
    std::set<std::u32string> seen;
    std::multiset<std::string> added;
    // The loop counts distinct names, not attempts; a repeated name is skipped and does not bring
    // the end nearer.
    while (static_cast<int>(seen.size()) < c.count) {
      std::u32string name = randomName(rng);
      if (name.find(U'\\') != std::u32string::npos || !seen.insert(name).second) continue;  // callers add a name once
      const std::u32string label = c.depth == 1 ? U"&" + name + U";" : name;
      menu.addCommand(label, utf8(name));
      added.insert(utf8(name));
      // The whole tree is walked again after each addition, so a failure names the addition that
      // caused it. Comparing multisets also catches a name that is lost or entered twice.
      std::multiset<std::string> names;
      checkInvariants(menu, label.substr(0, 0), names);
      ASSERT_FALSE(HasFatalFailure()) << "after adding " << utf8(name);
      ASSERT_EQ(names, added) << "after adding " << utf8(name);
    }
  }
}

}  // namespace
}  // namespace vemtest

#include "tests/support/tk_fixture.h"

namespace vemtest {
namespace {

// A Tk menu's entries as "label underline", cascades with theirs in
// brackets; each menu is prepared as Tk prepares it for posting.
std::string tkEntries(tk::Interp& interp, const std::string& menu) {
  // The post command runs at global level before anything is read, because it is what fills in a
  // menu's cascades. The recursion below does the same for each submenu.
  interp.call({"uplevel", "#0", interp.call({menu, "cget", "-postcommand"})});
  std::string out;
  const std::string end = interp.call({menu, "index", "end"}).str();
  // An empty menu answers "none" for its last index, which must be ruled out before std::stoi sees
  // it.
  for (int i = 0; end != "none" && i <= std::stoi(end); ++i) {
    if (!out.empty()) out += ", ";
    const std::string type = interp.call({menu, "type", i}).str();
    // A separator has no label or underline to ask for, so it is written as "-" and skipped.
    if (type == "separator") {
      out += "-";
      continue;
    }
    out += interp.call({menu, "entrycget", i, "-label"}).str() + " " +
           interp.call({menu, "entrycget", i, "-underline"}).str();
    if (type == "cascade") out += " [" + tkEntries(interp, interp.call({menu, "entrycget", i, "-menu"}).str()) + "]";
  }
  return out;
}

TEST_F(EditorTest, TheElementAndEntityMenusShowTheRegistrysNamesAboveTheirFixedEntries) {
  // lookupGI is called here for its effect of registering the name. "?pi" is registered too, but
  // the expected menu has no entry made from it.
  for (const char* name : {"para", "part", "p", "Para", "?pi"}) editor->registry.lookupGI(name);
  for (const char* name : {"alpha", "agrave"}) editor->registry.newEntMaybe(name);
  editor->popups.showNames(editor->registry);
  // This check has to precede the first tkEntries, whose post commands create the cascades.
  EXPECT_EQ(interp->call({"winfo", "children", ".vem.allGIs"}).str(), "") << "cascades are made as they are posted";
  EXPECT_EQ(tkEntries(*interp, ".vem.allGIs"),
            "\\Para 0, p... 0 [p> 1, par... 1 [para 3, part 3]], -, < &lt; 0, > type-in 0, <empty/> 6, -, "
            "<!--comment--> 2, <?pi?> 1, <![CDATA[]]> 2");
  const std::string entities = tkEntries(*interp, ".vem.allEnts");
  EXPECT_TRUE(entities.starts_with("&a... 1 [&agrave; 2, &alpha; 2], -, &amp;")) << entities;
  // The index counts within the cascade: &agrave; is 0 and &alpha; is 1.
  EXPECT_EQ(editor->popups.entityNames->entryOf("alpha")->second, 1);
  editor->registry.processEnts({"beta"});  // another DTD's entities replace these
  editor->popups.showNames(editor->registry);
  EXPECT_TRUE(tkEntries(*interp, ".vem.allEnts").starts_with("&beta; 1, -, &amp;")) << tkEntries(*interp, ".vem.allEnts");
  EXPECT_FALSE(editor->popups.entityNames->entryOf("alpha"));
  editor->runCommand("memClear");  // Clear Tag Memory (its key is in the keys' own test)
  // With no names left the menu starts at the separator above its fixed entries.
  EXPECT_TRUE(tkEntries(*interp, ".vem.allGIs").starts_with("-, < &lt;")) << tkEntries(*interp, ".vem.allGIs");
  EXPECT_TRUE(tkEntries(*interp, ".vem.allEnts").starts_with("-, &amp;")) << tkEntries(*interp, ".vem.allEnts");
}

// Attribute names reach their entries through backslashed labels and
// cascades; a cascade is disabled exactly when everything in it is.
TEST_F(EditorTest, EveryNameOfAnAttributeMenuIsEnabledAndDisabledByItsName) {
  interp->call({"menu", ".names", "-tearoff", 0});
  interp->call({".names", "add", "separator"});
  vem::NameMenuView menu(*interp, ".names", 1, 0, vem::toCodePoints,
                         [](const std::string& name) { return tk::Obj::list(std::vector<std::string>{"set", name}); });
  // "end" and "none" are also index words of Tk menus, so these two names show that entries are
  // found by name and not by handing the name to Tk.
  const std::vector<std::string> names = {"Id", "id", "ida", "idb", "end", "none"};
  menu.show(1, [&] { return names; });
  const auto state = [&](const std::string& name) {
    // The entry may lie in a cascade, so entryOf gives the path of the menu that holds it together
    // with the index there. The name must be present, as the result is dereferenced unchecked.
    const auto [path, index] = *menu.entryOf(name);
    return interp->call({path, "entrycget", index, "-state"}).str();
  };
  for (const std::string& name : names) {
    ASSERT_TRUE(menu.setEntryState(name, false)) << name;
    EXPECT_EQ(state(name), "disabled") << name;
  }
  EXPECT_TRUE(menu.allDisabled(".names"));
  // Enabling one name has to enable the cascades leading to it, or it could not be reached, while
  // its neighbour ida stays disabled.
  EXPECT_TRUE(menu.setEntryState("idb", true));
  EXPECT_EQ(state("idb"), "normal");
  EXPECT_FALSE(menu.allDisabled(".names")) << "the cascades above idb are enabled again";
  EXPECT_EQ(state("ida"), "disabled");
  // A name that is not in the menu is reported as false.
  EXPECT_FALSE(menu.setEntryState("class", true));
}

}  // namespace
}  // namespace vemtest
