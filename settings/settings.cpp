/*
 * Gives the Tk variables their interpreter and vem_ names; the plain members keep their default
 * values, and nothing here copies between the two.
 */
#include "settings/settings.h"

namespace vem {

Settings::Settings(tk::Interp& interp)
    : autoFillVar(interp, "vem_autoFill"),
      autoIndentVar(interp, "vem_autoIndent"),
      autoEolVar(interp, "vem_autoEol"),
      unixKeysVar(interp, "vem_unixKeys"),
      caseFoldVar(interp, "vem_caseFold"),
      autoSaveVar(interp, "vem_autoSave"),
      attrQuoteVar(interp, "vem_attrQuote"),
      fontSizeVar(interp, "vem_fontSize") {}

}  // namespace vem
