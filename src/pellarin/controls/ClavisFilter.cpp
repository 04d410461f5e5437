/*
 * Finds the bits of one element in the source that belongs to its kind and tests them against the
 * mask. One common bit is enough: flags 6 pass mask 2. A mask of 0 would fail the four kinds
 * handled here, so ClavisEntries::Offered deals with 0 itself.
 */
#include "pellarin/controls/ClavisFilter.h"

// A mode or a sensor without a property record has no property.
bool ClavisElementHasFlag(Clavis::qOrder kind, int id, int mask, const CQtParamInstance& facade) {
  const unsigned bits = static_cast<unsigned>(mask);
  switch (kind) {
  case Clavis::qMode: {
    const auto& properties = facade.ModeProperty();
    const auto record = properties.find(QIdx1(id));
    return record != properties.end() && (record->second.flags & bits) != 0;
  }
  case Clavis::qInstrument:
    return (static_cast<unsigned>(CQtParamInstance::ResultType(id)) & bits) != 0;
  case Clavis::qLocation:
    return (facade.LocationPropertyFlag(id) & bits) != 0;
  case Clavis::qSensor: {
    const auto& properties = facade.AppSignalProperty();
    const auto record = properties.find(QIdx1(id));
    return record != properties.end() && (static_cast<unsigned>(record->second.signal_kind) & bits) != 0;
  }
  default:
    return true;
  }
}
