/*
 * Converts the raw record of an error command into an entry of the result shop and supplies the
 * one unit that such entries share.
 */
#include "tobrekk/engine/SequencerErrorEntry.h"

#include <fannulo/PrWin.h>

#include <cstring>

#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/engine/ResultShop.h"

namespace TobrekkSequencer {

const CMeasuringUnit& NeutralUnit() {
  // Built on the first call and kept until program end, so callers may hold the reference.
  static const CMeasuringUnit unit(cuNone, 0, 1, 1.0f, ufNone);
  return unit;
}

long AddErrorEntry(CResultShop& shop, const void* record) {
  if (!record) {
    PrWin::Output(L"CTobrekkSequencer::OnAddErrorEntryCommand: no error entry given\n", PrWin::Evaluation,
                  PrWin::Error);
    return 0;
  }
  // Copied out: the sender's buffer need not be aligned.
  SSequencerErrorEntry entry;
  // The pointer carries no size: the sender must provide at least the 56 bytes of
  // SSequencerErrorEntry.
  std::memcpy(&entry, record, sizeof entry);
  const QClavis key(entry.key[0], entry.key[1], entry.key[2], entry.key[3], entry.key[4], entry.key[5]);
  shop.AddErrorEntry(key, entry.code, NeutralUnit(), entry.value, entry.limit, entry.average, NeutralUnit(),
                     entry.position, MetricData::position_dim::given);
  return 1;
}

}  // namespace TobrekkSequencer
