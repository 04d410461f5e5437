// What the row-reader targets share: the fuzzed result answered to every
// statement with its first columns named as the reader under test binds
// them, and a reader run where only the accessor's exception may leave it.
#pragma once

#include <cstddef>

#include "db/db.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseAccessor.h"

namespace FuzzRecordedRows {

template <std::size_t N>
void Answer(const db::CResultSet& input, const wchar_t* const (&names)[N]) {
  db::CResultSet named = input;
  for (std::size_t c = 0; c < named.columns.size() && c < N; ++c)
    named.columns[c].name = names[c];
  FuzzSupport::CRecordingAnswer::Instance().Set(named);
}

template <class F>
void Guarded(F read) {
  try {
    read();
  } catch (const CDatabaseAccessorException&) {
  }
}

}  // namespace FuzzRecordedRows
