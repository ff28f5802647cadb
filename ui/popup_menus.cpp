/*
 * Builds the pop-up menus with their fixed entries and keeps the collected element and entity
 * names above those entries. createPopMenus must run first, since the other methods use the
 * optionals it fills. showNames hands each name view the registry's version and a function that
 * lists the names, which the view calls only when that version is new to it.
 */
#include "ui/popup_menus.h"

#include <vector>

#include "app/my_toplevel.h"
#include "elements/registry.h"
#include "model/syntax.h"

namespace vem {
namespace {

CommandMenu makePopMenu(tk::Interp& interp, const std::string& path) {
  interp.call({"menu", path, "-tearoff", 0, "-font", "vemmediumbold"});
  transient(interp, path, ".");
  interp.bind(path, "<Unmap>", "vem::menuDown %W");
  return CommandMenu(interp, path);
}

}  // namespace

void PopupMenus::createPopMenus(tk::Interp& interp, const std::string& frame) {
  allGIs = makePopMenu(interp, frame + ".allGIs");
  allGIs->addCommands({"-", "insertLT", "promptForGI", "shortEmpty", "-", "insertEmptyComment", "newPI", "newCData"});
  allGIs->configureEntry("promptForGI", {{"-font", "vemmediumbolditalic"}});
  allEnts = makePopMenu(interp, frame + ".allEnts");
  allEnts->add("separator");
  for (const auto& [name, character] : ElementRegistry::builtEnt()) {
    std::string label = "&" + name + ";";
    // Pads the label to 10 characters, so the character itself stands at index 10, the one
    // underlined: "&amp;" gets five spaces.
    label.resize(10, ' ');
    allEnts->addNamed(name, "command", {{"-label", label + character}, {"-underline", 10},
                                        {"-command", tk::Obj::list(std::vector<std::string>{"vem::entity", name})}});
  }
  allEnts->addCommands({"-", "promptForHexEnt", "promptForDecEnt", "promptForEnt"});
  allEnts->configureEntry("promptForEnt", {{"-font", "vemmediumbolditalic"}});
  tagOpr = makePopMenu(interp, frame + ".tagOpr");
  tagOpr->addCommands({"tagWrap", "tagUnwrap", "tagRename", "toggleEmpty", "openAttr", "fillContent"});
  interp.bind(tagOpr->path(), "<Tab>", "vem::menu openAttr; break");  // Tk's Tab would move the focus away
  OOBOpr = makePopMenu(interp, frame + ".oobOpr");  // Tk window names begin in lower case
  OOBOpr->addCommands({"tagWrap", "tagUnwrap"});
  attrOpr = makePopMenu(interp, frame + ".attrOpr");
  attrOpr->addCommands({"attrAdd", "attrDel", "attrRen"});
  const auto command = [](const char* script) {
    return [script](const std::string& name) { return tk::Obj::list(std::vector<std::string>{script, name}); };
  };
  // The 8 counts the fixed entries added above, separators included, and must change with them.
  // For the entity menu, 10 is one separator, five built-in entities and the last four entries;
  // its key position is 1 because the labels begin with "&".
  elementNames.emplace(interp, allGIs->path(), 8, 0, toCodePoints, command("vem::gi"));
  registryMenus.emplace(interp, frame, [&interp](const std::string& path) { makePopMenu(interp, path); });
  entityNames.emplace(interp, allEnts->path(), 10, 1, [](const std::string& name) { return U"&" + toCodePoints(name) + U";"; },
                      command("vem::entity"));
}

void PopupMenus::clearTagMemory(ElementRegistry& registry) {
  // The registry is emptied first, as showNames reads the names back from it.
  registry.memClear();
  registryMenus->forget();
  showNames(registry);  // the names leave the menus at once
}

void PopupMenus::showNames(const ElementRegistry& registry) {
  const long version = registry.version();
  elementNames->show(version, [&registry] {
    std::vector<std::string> names;
    for (const std::string& name : registry.elementNames())
      if (!name.starts_with('?')) names.push_back(name);
    return names;
  });
  entityNames->show(version, [&registry] {
    // Skips the built-in entities, which have fixed entries already; this relies on allEnt listing
    // them first.
    const std::vector<std::string>& all = registry.allEnt();
    return std::vector<std::string>(all.begin() + static_cast<long>(ElementRegistry::builtEnt().size()), all.end());
  });
}

}  // namespace vem
