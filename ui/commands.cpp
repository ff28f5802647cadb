#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {

// The commands that menu entries and keys reach by name. A name not here
// belongs to an operation still to be built: choosing it rings the bell.
void EditWindow::registerMenuCommands() {
  commandTable = {
      {"newDoc", [this] { newDoc(); }},
      {"openDoc", [this] { openDoc(); }},
      {"saveDoc", [this] { saveDoc(); }},
      {"saveAs", [this] { saveAs(); }},
      {"insertXMLFile", [this] { insertXMLFile(); }},
      {"insertTextFile", [this] { insertTextFile(); }},
      {"doInsertMenu", [this] { doInsertMenu(); }},
      {"stop", [this] { stop(); }},
      {"undo", [this] { undoLog.empty() ? bell() : undo(); }},
      {"toggleWrap", [this] { toggleWrap(); }},
      {"setFontSize", [this] { setFontSize(std::nullopt); }},
      {"help", [this] { help(); }},
      {"winHelp", [this] { winHelp(); }},
      {"about", [this] { about(); }},
      {"insertEmptyComment", [this] { insertEmptyComment(); }},
      {"newCData", [this] { newCData(); }},
  };
  const auto run = [this](const std::string& name) {
    auto found = commandTable.find(name);
    if (found == commandTable.end()) return bell();
    try {
      found->second();
    } catch (const MarkupError& fault) {
      error(fault.what());
    }
  };
  tk.command("vem::menu", [run](const tk::Args& args) {
    run(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::key", [run](const tk::Args& args) {
    run(args.at(0));
    return tk::Flow::Break;
  });
  tk.command("vem::fontSizeAt", [this](const tk::Args& args) {
    setFontSize(std::pair{std::stoi(args.at(0)), std::stoi(args.at(1))});
    return tk::Flow::Break;
  });
  tk.command("vem::entity", [this](const tk::Args& args) {
    insertEnt(args.at(0));
    return tk::Flow::Continue;
  });
  tk.command("vem::otherKey", [](const tk::Args& args) {
    // Alt, Control and Meta keys with no binding of their own: the bell,
    // unless the key is the modifier itself or has no character.
    const std::string& kind = args.at(0);
    const std::string& keysym = args.at(1);
    const std::string& chars = args.at(2);
    if (kind == "Alt" && keysym != "Alt_L" && keysym != "Alt_R") bell();
    if (kind == "Meta" && keysym != "Meta_L" && keysym != "Meta_R") bell();
    if (kind == "Control" && !chars.empty()) bell();
    return kind == "Control" ? tk::Flow::Break : tk::Flow::Continue;
  });
}

// The keys that reach menu commands, and the catch-alls for the others.
void EditWindow::bindWinMenus() {
  const std::string& t = text->path();
  for (const auto& [key, command] :
       {std::pair{"a", "saveAs"}, {"c", "setProcCom"}, {"i", "doInsertMenu"}, {"m", "memClear"}, {"n", "newDoc"},
        {"o", "openDoc"}, {"p", "postPref"}, {"q", "stop"}, {"r", "procFile"}, {"s", "saveDoc"}, {"u", "undo"},
        {"x", "toggleWrap"}}) {
    const std::string script = std::string("vem::key ") + command;
    for (const char* modifier : {"Alt", "Meta"})
      tk.call({"bind", t, std::string("<") + modifier + "-" + key + ">", script});
  }
  for (const char* modifier : {"Alt", "Meta"})  // the Font Size window opens at the pointer
    tk.call({"bind", t, std::string("<") + modifier + "-z>", "vem::fontSizeAt %X %Y"});
  for (const char* key : {"e", "t", "f", "l", "h"}) tk.call({"bind", t, std::string("<Alt-") + key + ">", " "});
  tk.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
}

}  // namespace vem
