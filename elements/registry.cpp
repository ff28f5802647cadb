#include <algorithm>

#include "model/edit_window.h"

namespace vem {

std::shared_ptr<Element> EditWindow::lookupGI(const std::string& gi) {
  auto found = giContains.find(gi);
  if (found != giContains.end()) return found->second;
  return giContains[gi] = std::make_shared<Element>();
}

void EditWindow::newGIMaybe(const std::string& gi, const std::optional<std::string>& ingi) {
  lookupGI(gi);
  if (ingi && gi[0] != '?') newContentMaybe(gi, ingi);
}

void EditWindow::newContentMaybe(const std::string& gi, const std::optional<std::string>& ingi) {
  if (ingi) lookupGI(*ingi)->newContentMaybe(gi);
}

std::shared_ptr<xml::AttributeDecl> EditWindow::newAttMaybe(const std::string& gi, const std::string& att) {
  return lookupGI(gi)->newAttMaybe(att);
}

bool EditWindow::isMixed(const std::optional<std::string>& gi) {
  if (!gi || gi->empty()) return true;
  return lookupGI(*gi)->mixed;
}

// Marks the element type at the cursor (or ingi) mixed; recorded so that it
// is taken back with the insertion recorded just before.
void EditWindow::setMixed(std::optional<std::string> ingi, int undoType) {
  if (!ingi) ingi = this->ingi("insert");
  if (!ingi) return;
  auto found = giContains.find(*ingi);
  if (found == giContains.end() || found->second->mixed) return;
  found->second->mixed = true;
  if (undoType == Unrecorded) return;
  change(undoType, UndoEntry{SetMixed, {}, nullptr, found->second});
  change(undoType, Compound, {"2"});
}

// Character references ("#233") are not entity names.
void EditWindow::newEntMaybe(const std::string& ent) {
  if (ent.empty() || ent[0] == '#') return;
  if (std::find(allEnt.begin(), allEnt.end(), ent) == allEnt.end()) allEnt.push_back(ent);
}

}  // namespace vem
