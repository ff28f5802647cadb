/*
 * Logs changes in uds, newest at the front, and takes them back one entry at a time. A change
 * either extends the newest typed entry or is pushed, then updates the changed state and may
 * trigger an autosave. Undo pops the front entry and has doUndo apply its inverse. The count udl
 * has to move together with uds, since undo relies on it to tell when the log is empty.
 */
#include "model/edit_window.h"
#include "ui/messages.h"

namespace vem {

// Records a change of kind chg; typed characters at the advancing cursor
// merge into one entry, up to udcLimit + 2 of them.
void EditWindow::change(int chg, UndoEntry entry) {
  if (chg != Normal) return;
  if (entry.op == InsertText && mergeTyped(entry.args[0])) {
    ++udcCount;
  } else {
    if (entry.op == InsertText) udcCount = 0;
    // The members leave the log before the compound is pushed: joining 3 of 10 entries leaves 7,
    // and the push makes 8.
    if (entry.op == Compound) joinNewest(entry);
    udl = pushUds(udl, uds, std::move(entry));
  }
  if (changed != 1) {
    if (enabled)
      setChanged();
    else
      bell();
  } else {
    enableUndoEntry(true);
  }
  ++tops;
  // Merged characters count in tops too, so autosaving follows the number of changes, not of
  // entries.
  if (autoSave && tops % autoSaveInt == 0) autoSaveNow();
}

// Extends the newest entry when it holds the characters typed just before p.
bool EditWindow::mergeTyped(const std::string& p) {
  // The count is 0 after an entry's first character, so with a limit of 20 the 21st merge still
  // passes and the entry ends at 22 characters.
  if (uds.empty() || uds.front().op != InsertText || udcCount > udcLimit) return false;
  std::vector<std::string>& typed = uds.front().args;
  // With both ends known, p must equal the end: 1.4 to 1.5 extended at 1.5 becomes 1.4 to 1.6.
  if (typed.size() == 2 && p == typed[1]) {
    typed[1] = offset(p, 1);
    return true;
  }
  // An entry with only a start holds one character, so its end is worked out as one past the
  // start.
  if (typed.size() == 1 && offset(typed[0], 1) == p) {
    typed = {typed[0], offset(p, 1)};
    return true;
  }
  return false;
}

// A Compound entry takes the n newest entries off the log, newest first.
void EditWindow::joinNewest(UndoEntry& entry) {
  const int n = std::stoi(entry.args[0]);
  if (uds.empty() || udl < n) error("Insufficient entries to combine: " + std::to_string(n) + "," + std::to_string(udl));
  entry.args.clear();
  entry.members.assign(uds.begin(), uds.begin() + n);
  uds.erase(uds.begin(), uds.begin() + n);
  udl -= n;
}

int EditWindow::pushUds(int count, std::deque<UndoEntry>& stack, UndoEntry entry) {
  stack.push_front(std::move(entry));
  // At the limit the oldest entry drops off the back and the count stays as it was.
  if (count != udLimit) return count + 1;
  stack.pop_back();
  return count;
}

void EditWindow::undo() {
  if (udl == 0) error("shouldn't 2");
  UndoEntry entry = std::move(uds.front());
  uds.pop_front();
  --udl;
  text->tagRemove("sel", "1.0", "end");
  try {
    doUndo(entry);
  } catch (const std::exception&) {  // reported where it failed; the step stays to be undone
    uds.push_front(std::move(entry));
    ++udl;
    throw;
  }
  // While entries remain, the document still counts as changed.
  if (udl != 0) return setChanged();
  if (!uds.empty()) error("shouldn't " + std::to_string(uds.size()) + " entries left");
  // An emptied log means an unchanged document only if nothing was saved in between; with saved
  // set, going back past the save is itself a change.
  if (changed == 1 && !saved) {
    unchanged();
  } else if (changed == 2) {
    enableUndoEntry(false);
  } else if (saved) {
    enableUndoEntry(false);
    setChanged();
  } else {
    error("shouldn't 1");
  }
}

void EditWindow::doUndo(const UndoEntry& entry) {
  const std::vector<std::string>& a = entry.args;
  switch (entry.op) {
    case InsertText:
    case InsertAtom:
      deleteRange(a[0], a.size() > 1 ? std::optional<std::string>(a[1]) : std::nullopt, Undo);
      weAreHere(a[0]);
      break;
    case Delete:
      text->markSet("insert", a[0]);
      if (!entry.dump->text.empty()) insertDump(*entry.dump, Undo, true);
      break;
    case Change:
      changeTag(a[0], a[1], a[2], a[3], Undo);
      break;
    case Compound:
      // Members run newest first, because the positions in an older one hold only once the later
      // changes are undone.
      for (const UndoEntry& member : entry.members) doUndo(member);
      break;
    case SetMixed:
      entry.record->mixed = false;
      break;
    case ExtrasLines:
      restoreExtras(*entry.extras);
      break;
    case Replace:
      // The replacement is removed first, so that the old text goes back in at the same start.
      text->del(a[0], a[1]);
      text->markSet("insert", a[0]);
      insertDump(*entry.dump, Unrecorded, true);
      break;
    default:
      error("Undo operation " + std::to_string(entry.op) + " not supported yet, sorry");
  }
}

void EditWindow::clearUndo() {
  uds.clear();
  udl = 0;
  enableUndoEntry(false);
}

}  // namespace vem
