// A measurement list file's bytes (UTF-8) read from memory into a selection
// on the recording connection, which holds no ident and knows every one:
// the result counts the ident pieces of the text, each added at most once,
// nothing is removed, and a text that is no XML changes nothing.
#include <framework/FrameworkCore.h>

#include <objbase.h>

#include <cstdint>
#include <memory>
#include <string>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/maindata/MeasurementListFile.h"
#include "wessamir/tables/TemporaryTable.h"

namespace FuzzMeasurementList {

// The recording connection gives whatever answer was set last, so the order in the constructor
// matters: the empty "name" result has to be in place while the table is built, and the single row
// 0 replaces it for the statements that follow.
struct Selection {
  Selection() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
    FuzzSupport::CRecordingAnswer::Instance().Set(db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    table = std::make_unique<CTemporaryTable>(settings, L"Selection");
    // Every existence test answers "not held".
    FuzzSupport::CRecordingAnswer::Instance().Set(db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}));
  }
  CDatabaseConnectionData settings;
  // Held by pointer because the table can only be built after the connection string and the first
  // answer are set in the constructor body.
  std::unique_ptr<CTemporaryTable> table;
};

Selection& TheSelection() {
  static Selection selection;
  return selection;
}

// Converts in two passes, first measuring, then filling the buffer. With flags 0, malformed UTF-8
// becomes U+FFFD instead of failing, so broken input still reaches the parser.
CString Utf8Text(const std::uint8_t* data, std::size_t size) {
  CString text;
  if (size == 0)
    return text;
  const int length = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data), static_cast<int>(size),
                                         nullptr, 0);
  if (length <= 0)
    return text;
  wchar_t* buffer = text.GetBuffer(length);
  MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data), static_cast<int>(size), buffer, length);
  // The explicit length keeps text after an embedded NUL, where a plain ReleaseBuffer() would cut
  // it.
  text.ReleaseBuffer(length);
  return text;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // Runs once per process; S_FALSE, for COM already started on this thread, also counts as
  // success.
  static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  Fuzz::Check(com, "COM does not start");
  Selection& s = TheSelection();
  const CString text = Utf8Text(data, size);
  // Drops the statements logged while the table was built, which would otherwise be counted below.
  db::CStatementLog::Clear();
  // A value no count can give, so an output left untouched can be told from a written 0.
  long removed = -7;
  int read = 0;
  try {
    read = CMeasurementListFile::ReadAddText(*s.table, text, &removed);
  } catch (const CDatabaseAccessorException&) {
    Fuzz::Check(false, "the recording connection refused a statement");
  }
  std::size_t inserts = 0, statements = 0;
  for (const std::wstring& sql : db::CStatementLog::Texts()) {
    ++statements;
    if (sql.rfind(L"INSERT", 0) == 0)
      ++inserts;
  }
  Fuzz::Check(read >= 0, "a negative count without removals");
  // Pieces of one byte with one byte between them are the densest case: 5 bytes hold at most 5 / 2
  // + 1 = 3.
  Fuzz::Check(static_cast<std::size_t>(read) <= size / 2 + 1, "more idents than pieces the bytes can hold");
  Fuzz::Check(inserts == static_cast<std::size_t>(read), "an ident piece not added once");
  if (statements == 0)
    Fuzz::Check(read == 0 && removed == -7, "an unread text changed the outputs");
  else
    Fuzz::Check(removed == 0, "removals where MainData knows every ident");

  // Splits the whole text, markup included, so the splitter also runs on input that is no XML.
  const std::vector<long> pieces = CMeasurementListFile::SplitIdents(text);
  Fuzz::Check(pieces.size() <= static_cast<std::size_t>(text.GetLength()), "more pieces than characters");
  db::CStatementLog::Clear();
  return 0;
}

// The bytes C2 A7 and the reference &#167; are the same character, U+00A7, raw and escaped.
const Fuzz::CRegistration registration("measurementlist", FuzzOne,
                                       {"<MessungenListe>", "</MessungenListe>", "<PkIdents", "</PkIdents>",
                                        " Anzahl=\"2\"", "\xC2\xA7", "&#167;", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                        "<![CDATA[", "]]>", "12", "-3", " 7x"},
                                       2048);

}  // namespace FuzzMeasurementList
