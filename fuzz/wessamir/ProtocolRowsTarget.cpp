// Rows of any columns, types, NULLs and values answered to the readers of
// the protocol values, the channel-key index, the reference gearboxes and
// the type table, the columns named as each reader binds them: a reader
// raises nothing but the accessor's exception, counts no more items than
// the result has rows, and leaves its outputs alone when it finds no row.
#include <framework/FrameworkCore.h>

#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/PalvornIndexTable.h"
#include "wessamir/tables/ReferenzGetriebeTabelle.h"
#include "wessamir/tables/TemporaryTable.h"
#include "wessamir/tables/TypeTables.h"

namespace FuzzProtocolRows {

// Position is what counts in these name lists: Answer gives name c to column c of the input. A
// result of three columns therefore carries only FkIdent, FkMode and FkChannel here, and the
// reader has to cope with the other nine being absent.
const wchar_t* const kProtocolColumns[] = {L"FkIdent", L"FkMode",   L"FkChannel", L"FkLocation",
                                           L"FkInstrument", L"FkParameter", L"Value", L"ULimit",
                                           L"LLimit", L"Position", L"FkUnit", L"FkExtra"};
// The last six names of kProtocolColumns, for the reading of one item whose ident and key the
// caller already gives.
const wchar_t* const kOneValueColumns[] = {L"Value", L"ULimit", L"LLimit", L"Position", L"FkUnit", L"FkExtra"};
const wchar_t* const kKeyListColumns[] = {L"FkMode_ID",       L"FkMode_Name",       L"FkChannel_ID", L"FkChannel_Name",
                                          L"FkLocation_ID",   L"FkLocation_Name",   L"FkInstrument_ID",
                                          L"FkInstrument_Name", L"FkParameter_ID", L"FkParameter_Name"};
const wchar_t* const kValueColumns[] = {L"_Ident", L"_Type", L"_Bench", L"_Time", L"_Val",
                                        L"_ULim",  L"_LLim", L"_Pos",   L"_Unit"};
const wchar_t* const kPalvornColumns[] = {L"Mode", L"Channel", L"Location", L"Instrument", L"Parameter"};
const wchar_t* const kGearboxColumns[] = {L"Type", L"TestKind"};
const wchar_t* const kBaseTypeColumns[] = {L"BaseType"};
const wchar_t* const kModeColumns[] = {L"Mode"};

// The tables under test, with the settings they share. The settings are declared first because the
// tables are built from them, and so they are also destroyed last. The temporary table is held by
// pointer because it can be made only in the constructor's body, once the connection string and an
// answer are set.
struct Tables {
  Tables() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
    // The sweep of old tables reads the catalogue once.
    FuzzSupport::CRecordingAnswer::Instance().Set(db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    // The answer just set has one column and no rows, so the sweep finds no old table to deal
    // with.
    idents = std::make_unique<CTemporaryTable>(settings, L"Idents");
  }
  CDatabaseConnectionData settings;
  CProtocolTable protocol{settings};
  CPalvornIndexTable index{settings};
  CTypeIdTable types{settings};
  std::unique_ptr<CTemporaryTable> idents;
};

// Built at the first call and kept for the whole process, so state in the tables outlives one
// input; FuzzOne has to touch the settings for that reason.
Tables& TheTables() {
  static Tables tables;
  return tables;
}

// The input's result with its first columns named as a reader binds them.
template <std::size_t N>
void Answer(const db::CResultSet& input, const wchar_t* const (&names)[N]) {
  // A copy, because the same input is renamed anew for each reader. Columns past the N names keep
  // the name they came with.
  db::CResultSet named = input;
  for (std::size_t c = 0; c < named.columns.size() && c < N; ++c)
    named.columns[c].name = names[c];
  FuzzSupport::CRecordingAnswer::Instance().Set(named);
}

// Runs one reader; only the accessor's exception may leave it.
template <class F>
void Guarded(F read) {
  // Any other exception passes through to the driver. When the accessor's exception is caught, the
  // checks behind the throwing call in that block are skipped.
  try {
    read();
  } catch (const CDatabaseAccessorException&) {
  }
}

// Decodes the input once and then goes reader by reader: an answer stays in force until the next
// Answer call, so the Guarded blocks between two calls read the same rows. The idents asked for
// (4711, 7, 5, 3) select nothing, as the answer does not depend on the statement.
int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  const db::CResultSet input = bytes.Result();
  const long rows = static_cast<long>(input.RowCount());
  Tables& t = TheTables();
  t.settings.Touch();  // every cache asks again

  Answer(input, kProtocolColumns);
  Guarded([&] {
    // Three items to begin with, so that both directions of sizing are tried: no rows must shrink
    // the vector to 0, five rows must grow it to 5.
    std::vector<CProtocolItem> items(3);
    const int filled = t.protocol.ReadTable(4711, items);
    Fuzz::Check(filled >= 0 && filled <= rows, "ReadTable filled more items than rows");
    Fuzz::Check(static_cast<long>(items.size()) == rows, "ReadTable did not size the items by the rows");
  });
  Guarded([&] {
    CDatabaseReader reader = t.protocol.GetDatabaseReader(t.idents->TableName(), L"Ident");
    // The reader stands on its first row once opened, so Empty is asked before the loop and
    // MoveNext only after a row is used. The other reader loops here follow the same order.
    for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
      // Fresh outputs for each row. Nothing is compared afterwards; the reading itself is the
      // test.
      long ident = 0;
      CProtocolItem item;
      t.protocol.ReadCurrent(ident, item);
    }
  });

  Answer(input, kOneValueColumns);
  Guarded([&] {
    CProtocolItem item;
    item.Palvorn(CPalvornMFC(L"m", L"c", L"l", L"i", L"p", L""));
    // Marker values that are exact in a float, so the comparison with == below is sound.
    item.Value(-3.0f);
    item.Limit(-4.0f);
    if (!t.protocol.ReadTable(4711, item))
      Fuzz::Check(item.Value() == -3.0f && item.Limit() == -4.0f, "ReadTable without a row changed the item");
  });

  Answer(input, kKeyListColumns);
  Guarded([&] {
    CIdNamePalvornList list;
    // One key is there beforehand because the call appends: four rows may give at most five keys.
    // The loop below checks this default key too.
    list.push_back(CIdNamePalvorn());
    t.protocol.GetPalvornList(list, nullptr);
    Fuzz::Check(static_cast<long>(list.size()) <= rows + 1, "GetPalvornList appended more keys than rows");
    for (const CIdNamePalvorn& key : list)
      Fuzz::Check(key.Pair(1).Member() == CMember::CHANNEL, "a listed key holds a pair of another kind");
  });

  Answer(input, kValueColumns);
  Guarded([&] {
    auto reader = t.protocol.GetProtocolReader(CPalvornMFC(L"*", L"*", L"*", L"*", L"*", L""), *t.idents);
    for (bool row = !reader->Empty(); row; row = reader->MoveNext())
      Fuzz::Check(reader->Unit().GetLength() <= CDatabaseColumnString::kBufferLength, "a unit text passed its buffer");
  });

  Answer(input, kModeColumns);
  Guarded([&] {
    auto modes = t.protocol.GetModeReader(4711);
    long seen = 0;
    for (bool row = !modes->Empty(); row; row = modes->MoveNext())
      ++seen;
    // The loop may end early, so the rows seen have only an upper bound, while Rows must match the
    // result exactly.
    Fuzz::Check(seen <= rows && modes->Rows() == rows, "the mode reader counted other rows");
  });

  Answer(input, kPalvornColumns);
  Guarded([&] {
    // All six parts are filled, so a change to a single one shows in the comparison.
    const CPalvornMFC kept(L"k", L"k", L"k", L"k", L"k", L"k");
    CPalvornMFC key = kept;
    if (!t.index.GetPalvorn(7, key))
      Fuzz::Check(key == kept, "GetPalvorn without a row changed the key");
  });

  Answer(input, kGearboxColumns);
  Guarded([&] {
    CReferenzGetriebeTabelle gearboxes(t.settings);  // its map is its own
    const int kind = gearboxes.GetTestKind(5);
    // Only the empty result has a known answer, -1. With rows the kind comes from fuzzed values,
    // and any number is accepted.
    if (rows == 0)
      Fuzz::Check(kind == -1, "an empty reference table gave a test kind");
  });

  Answer(input, kBaseTypeColumns);
  Guarded([&] {
    int base = -17;
    if (!t.types.ReadBaseType(3, base))
      Fuzz::Check(base == -17, "ReadBaseType without a row changed its output");
  });
  // The log is shared by the process; without this, statements of earlier inputs would pile up in
  // it.
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("protocolrows", FuzzOne, {}, 2048);

}  // namespace FuzzProtocolRows
