// The content and attribute menus of the registry's element types, made
// when first asked for and rebuilt when the record has changed since.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "elements/element.h"
#include "tk/interp.h"
#include "ui/name_menu_view.h"

namespace vem {

class RegistryMenus {
 public:
  // makeMenu makes a pop-up menu at the path it is given.
  RegistryMenus(tk::Interp& interp, std::string frame, std::function<void(const std::string&)> makeMenu)
      : tk_(interp), frame_(std::move(frame)), makeMenu_(std::move(makeMenu)) {}
  RegistryMenus(const RegistryMenus&) = delete;
  RegistryMenus& operator=(const RegistryMenus&) = delete;

  // buildContentMenu: the daughters of record, sorted, above "^ full
  // menu", "< &lt;", "> type-in" and "<empty/>".
  NameMenuView& contentMenu(const std::string& gi, const std::shared_ptr<Element>& record);
  // buildAttrMenu: the attributes of record above "> type-in".
  NameMenuView& attrMenu(const std::string& gi, const std::shared_ptr<Element>& record);
  // The menu of an enumerated attribute's values, made once per declaration.
  NameMenuView& valueMenu(const std::shared_ptr<xml::AttributeDecl>& decl);
  // Destroys every menu (the registry was cleared).
  void forget();

 private:
  struct Shown {
    std::weak_ptr<Element> record;  // expires when the registry drops the record
    std::unique_ptr<NameMenuView> view;
  };
  using Build = std::function<std::unique_ptr<NameMenuView>(const std::string& path)>;
  NameMenuView& upToDate(std::map<std::string, Shown>& menus, const std::string& gi,
                         const std::shared_ptr<Element>& record, const Build& build);
  std::unique_ptr<NameMenuView> buildContentMenu(const std::string& path);
  std::unique_ptr<NameMenuView> buildAttrMenu(const std::string& path);

  tk::Interp& tk_;
  std::string frame_;
  std::function<void(const std::string&)> makeMenu_;
  std::map<std::string, Shown> contentMenus_, attrMenus_;
  std::map<std::shared_ptr<xml::AttributeDecl>, std::unique_ptr<NameMenuView>> valueMenus_;
  int made_ = 0;  // menus made, for fresh window names
};

}  // namespace vem
