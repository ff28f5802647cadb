/*
 * Keeps the pop-up menus for element content, attributes and enumerated values, each built on
 * first request and held in a map. Content and attribute menus pass through upToDate, which ties a
 * menu to the record it was built for; the view then gets the record's revision and a function
 * that supplies the names. Value menus are keyed by the declaration itself. Window paths are
 * numbered from one shared counter that forget leaves alone, so a path is not used again.
 */
#include "ui/registry_menus.h"

#include <vector>

#include "model/syntax.h"
#include "ui/command_menu.h"

namespace vem {
namespace {

// A list, not a joined string, so that a name stays one word when Tcl runs the command.
tk::Obj script(std::vector<std::string> words) { return tk::Obj::list(words); }

}  // namespace

NameMenuView& RegistryMenus::contentMenu(const std::string& gi, const std::shared_ptr<Element>& record) {
  NameMenuView& view =
      upToDate(contentMenus_, gi, record, [this](const std::string& path) { return buildContentMenu(path); });
  view.show(record->revision, [&record] { return record->daughters; });
  return view;
}

NameMenuView& RegistryMenus::attrMenu(const std::string& gi, const std::shared_ptr<Element>& record) {
  NameMenuView& view = upToDate(attrMenus_, gi, record, [this](const std::string& path) { return buildAttrMenu(path); });
  view.show(record->revision, [&record] {
    std::vector<std::string> names;
    for (const auto& [name, decl] : record->attrs) names.push_back(name);
    return names;
  });
  return view;
}

// A record that replaced an earlier one of the same name gets a new menu.
NameMenuView& RegistryMenus::upToDate(std::map<std::string, Shown>& menus, const std::string& gi,
                                      const std::shared_ptr<Element>& record, const Build& build) {
  Shown& shown = menus[gi];
  // Records are compared by identity, not by name: a weak pointer whose record is gone locks to
  // null, so its menu does not pass for that of a new record.
  if (shown.view && shown.record.lock() == record) return *shown.view;
  // The old window has to go while its view still exists, since the path is read from the view.
  if (shown.view) tk_.call({"destroy", shown.view->path()});
  const std::string path = frame_ + ".m" + std::to_string(made_++);
  makeMenu_(path);
  shown = Shown{record, build(path)};
  return *shown.view;
}

std::unique_ptr<NameMenuView> RegistryMenus::buildContentMenu(const std::string& path) {
  CommandMenu menu(tk_, path);
  // The five entries added here go with the 5 given to the view below; buildAttrMenu pairs 2 with
  // two entries, and valueMenu 0 with none.
  menu.addCommands({"-", "subpost", "insertLT", "promptForGI", "shortEmpty"});
  for (const char* italic : {"subpost", "promptForGI"}) menu.configureEntry(italic, {{"-font", "vemmediumbolditalic"}});
  return std::make_unique<NameMenuView>(tk_, path, 5, 0, toCodePoints, [](const std::string& name) {
    return script({"vem::gi", name});
  });
}

std::unique_ptr<NameMenuView> RegistryMenus::buildAttrMenu(const std::string& path) {
  CommandMenu menu(tk_, path);
  menu.addCommands({"-", "promptForAtt"});
  menu.configureEntry("promptForAtt", {{"-font", "vemmediumbolditalic"}});
  // The path is captured by value because the callback is kept after this function returns.
  return std::make_unique<NameMenuView>(tk_, path, 2, 0, toCodePoints, [path](const std::string& name) {
    return script({"vem::att", name, path});
  });
}

NameMenuView& RegistryMenus::valueMenu(const std::shared_ptr<xml::AttributeDecl>& decl) {
  // The map's shared pointer keeps the declaration alive until forget, so its address cannot come
  // to stand for another one.
  std::unique_ptr<NameMenuView>& view = valueMenus_[decl];
  if (view) return *view;
  const std::string path = frame_ + ".m" + std::to_string(made_++);
  makeMenu_(path);
  view = std::make_unique<NameMenuView>(tk_, path, 0, 0, toCodePoints, [](const std::string& value) {
    return script({"vem::enumValue", value});
  });
  view->show(0, [&decl] { return decl->allowedValues; });
  return *view;
}

void RegistryMenus::forget() {
  // Windows are destroyed before the maps are cleared, as the views hold their paths.
  for (const auto& [decl, view] : valueMenus_) tk_.call({"destroy", view->path()});
  valueMenus_.clear();
  for (auto* menus : {&contentMenus_, &attrMenus_}) {
    for (const auto& [gi, shown] : *menus)
      if (shown.view) tk_.call({"destroy", shown.view->path()});
    menus->clear();
  }
}

}  // namespace vem
