/*
 * Decides whether a selection control lists an element: the hiding rules for modes come first,
 * then the mask test through ClavisElementHasFlag.
 */
#include "pellarin/controls/ClavisEntries.h"

#include "pellarin/controls/ClavisFilter.h"

bool ClavisEntries::Offered(const CQtParamInstance& facade, Clavis::qOrder kind, int id, int mask,
                            bool hideVirtualModes) {
  if (kind == Clavis::qMode && (facade.ModeIsHidden(id) || (hideVirtualModes && facade.IsVirtualMode(id))))
    return false;
  return mask == 0 || ClavisElementHasFlag(kind, id, mask, facade);
}
