// The file tables the library exports, and the table header they share.
#include "tobrekk/values/FileTables.h"

#include <cstring>

#include "fannulo/PrWin.h"

namespace TobrekkFileTables {

namespace {

const char kMarker[8] = {'+', '+', '+', '+', '+', '+', '+', '+'};

}  // namespace

void WriteHeader(CValueFileWriter& writer, std::uint32_t valueVersion, std::uint32_t count) {
  DynTables::QtTableHeader header;
  DynTables::FillHeader(header, 2, 1, valueVersion, count);
  writer.Write(&header, sizeof header);
}

bool ReadHeader(CValueFileReader& reader, DynTables::QtTableHeader& header) {
  // The fields go into a local header first, so the caller's header stays as it was on a failing
  // path.
  DynTables::QtTableHeader read;
  if (!reader.Value(read.size) || !reader.Read(read.magic, sizeof read.magic) ||
      std::memcmp(read.magic, kMarker, sizeof kMarker) != 0 || !reader.Value(read.version))
    return false;
  // Preset for a version 1 header, whose count follows the version directly; reading record
  // versions there would take the count for a key version. From version 2 on the file's values
  // replace these.
  read.keyVersion = 1;
  read.recordVersion = 1;
  if (read.version >= 2 && (!reader.Value(read.keyVersion) || !reader.Value(read.recordVersion)))
    return false;
  if (!reader.Value(read.count))
    return false;
  header = read;
  return true;
}

void DumpOutput(const std::wstring& text) { PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Plain); }

}  // namespace TobrekkFileTables

// These definitions pair with the extern template lines of the header, which keep users from
// instantiating the members themselves; a table declared there needs its line here too, or its
// users do not link.
template class CQParamFileTypedTable<CUniqueTreeMap<QClavis, QIdx1>>;
template class CQParamFileTypedTable<CUniqueTreeMap<QIdx7, TobrekkStoreSValue>>;
template class CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnSValue>>;
template class CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnCurve>>;
template class CQParamFileTypedTable<TobrekkLearnTree<QClavis, QLearnMatrix>>;
template class TobrekkLearnMachine::TLearnTrack<TobrekkLearnSValue>;
template class TobrekkLearnMachine::TLearnTrack<TobrekkLearnCurve>;
