/*
 * Keeps one reusable message window: createNotify builds it and leaves it withdrawn, show fills,
 * places and maps it, and a key or click withdraws it again, so the next show needs no rebuild.
 * The message text lives in the Tk widget, not in a member; only dots not yet drawn are held here.
 * show, say and text address that widget without testing that it exists, so createNotify has to
 * come first.
 */
#include "ui/message_window.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "tk/widget.h"

namespace vem {

MessageWindow::MessageWindow(tk::Interp& interp) : tk_(interp) {
  down_ = tk_.ownCommand("vem::notifyDown", [this](const tk::Args&) {
    notifyDown();
    return tk::Flow::Continue;
  });
}

void MessageWindow::createNotify(const std::optional<std::string>& icon) {
  MyToplevel window(tk_, notifyFrame, {{"-class", "Tk"}}, std::nullopt, icon);
  const std::string title = std::string(kProgramTitle) + " Message";
  tk::Widget(tk_, notifyFrame).setTitle(title);
  tk::Widget(tk_, notifyFrame).setIconName(title);
  tk_.call({"message", noticew, "-font", "vemmedium", "-justify", "left", "-aspect", 400});
  tk_.bind(notifyFrame, "<KeyPress>", down_.name());
  tk_.bind(notifyFrame, "<1>", down_.name());
  tk::Widget(tk_, notifyFrame).withdraw();
}

bool MessageWindow::exists() const { return tk::Widget(tk_, notifyFrame).exists(); }

bool MessageWindow::shown() const { return exists() && tk::Widget(tk_, noticew).mapped(); }

std::string MessageWindow::text() const { return tk_.call({noticew, "cget", "-text"}).str(); }

void MessageWindow::show(const std::string& msg, std::pair<int, int> at) {
  tk_.call({noticew, "configure", "-text", msg});
  tk_.call({"pack", noticew, "-side", "top"});
  tk::Widget(tk_, notifyFrame).raise(".");
  tk::Widget(tk_, notifyFrame).geoChange(at.first, at.second);
  if (!tk::Widget(tk_, noticew).mapped()) tk::Widget(tk_, notifyFrame).deiconify();
}

void MessageWindow::say(const std::string& msg) {
  tk_.call({noticew, "configure", "-text", msg});
  tk_.updateIdleTasks();
}

void MessageWindow::notifyDown() {
  if (exists()) tk::Widget(tk_, notifyFrame).withdraw();
}

void MessageWindow::progressDot() {
  pendingDots_ += ".";
  // No timer is set: dots added within 100 ms of the last flush wait for a later progressDot or a
  // direct call of flushDots, which is what brings out the last ones of a run.
  if (std::chrono::steady_clock::now() - lastDots_ >= std::chrono::milliseconds(100)) flushDots();
}

void MessageWindow::flushDots() {
  lastDots_ = std::chrono::steady_clock::now();
  // The time above is taken even when nothing is drawn, and without a window the dots stay
  // pending.
  if (pendingDots_.empty() || !tk::Widget(tk_, noticew).exists()) return;
  tk_.call({noticew, "configure", "-text", tk_.call({noticew, "cget", "-text"}).str() + pendingDots_});
  pendingDots_.clear();
  tk_.updateIdleTasks();
}

}  // namespace vem
