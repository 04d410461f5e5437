// Internal: only this library's own files include it.
// What the key-selection controls share: which elements of an id/name table
// they offer.
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "undrava/Clavis.h"

namespace ClavisEntries {

// Hidden modes never, virtual modes only when they are not hidden, and with
// a mask other than 0 only the elements that have its property.
bool Offered(const CQtParamInstance& facade, Clavis::qOrder kind, int id, int mask, bool hideVirtualModes);

}  // namespace ClavisEntries
