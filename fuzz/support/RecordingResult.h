// Fuzz inputs as result sets of the database layer's recording connection,
// for the readers of rows: the bytes give the columns (their count, OLE DB
// types and text sizes), then row after row a NULL flag and a value per cell.
// A recording script registered once per process answers every statement
// with the result of the current input.
#pragma once

#include <db/db.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace FuzzSupport {

// Reads bytes as a result set; what runs out ends the last row with NULLs.
class CResultBytes {
public:
  CResultBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  db::CResultSet Result() {
    static const DBTYPE kTypes[] = {DBTYPE_I4, DBTYPE_I2, DBTYPE_UI1, DBTYPE_I8, DBTYPE_R4, DBTYPE_R8,
                                    DBTYPE_BOOL, DBTYPE_DBTIMESTAMP, DBTYPE_DBDATE, DBTYPE_WSTR,
                                    DBTYPE_WSTR | DBTYPE_BYREF, DBTYPE_BYTES};
    db::CResultSet result;
    const std::size_t columns = 1 + Byte() % 12;
    for (std::size_t c = 0; c < columns; ++c) {
      db::ColumnInfo info;
      info.name = L"c" + std::to_wstring(c);
      info.type = kTypes[Byte() % (sizeof kTypes / sizeof kTypes[0])];
      info.size = (info.type & DBTYPE_BYREF) ? 65536 : 1 + Byte() % 40;
      result.columns.push_back(info);
    }
    for (std::size_t rows = 0; m_at < m_size && rows < 256; ++rows) {
      result.BeginRow();
      for (const db::ColumnInfo& info : result.columns)
        AddCell(result, info);
    }
    return result;
  }

private:
  std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  std::uint64_t Bytes(int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return v;
  }

  void AddCell(db::CResultSet& result, const db::ColumnInfo& info) {
    const std::uint8_t flag = Byte();
    if (flag % 5 == 0 || m_at >= m_size) {
      result.AddNull();
      return;
    }
    // A cell may hold another kind than its column's, as a driver's text
    // in a date column does.
    switch (flag % 7 == 1 ? db::CellKind::Text : db::CellKindOf(info.type)) {
      case db::CellKind::Integer: result.AddInteger(static_cast<std::int64_t>(Bytes(flag & 8 ? 8 : 4))); break;
      case db::CellKind::Real: {
        const std::uint64_t bits = Bytes(8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        result.AddReal(value);
        break;
      }
      case db::CellKind::Timestamp: {
        DBTIMESTAMP t{};
        t.year = static_cast<SHORT>(Bytes(2));
        t.month = Byte();
        t.day = Byte();
        t.hour = Byte();
        t.minute = Byte();
        t.second = Byte();
        result.AddTimestamp(t);
        break;
      }
      case db::CellKind::Bytes: {
        const std::size_t n = Byte();
        std::uint8_t bytes[256];
        for (std::size_t i = 0; i < n; ++i)
          bytes[i] = Byte();
        result.AddBytes(bytes, n);
        break;
      }
      default: {
        const std::size_t n = Byte();
        std::wstring text;
        for (std::size_t i = 0; i < n; ++i)
          text += static_cast<wchar_t>(Byte());
        result.AddText(text.c_str(), text.size());
      }
    }
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

// A recording connection that answers every statement with the result set
// given last; made once per process.
class CRecordingAnswer {
public:
  static CRecordingAnswer& Instance() {
    static CRecordingAnswer answer;
    return answer;
  }
  void Set(const db::CResultSet& result) {
    m_script->rules.clear();
    m_script->Answer(L"", result);
  }
  db::CSession& Session() { return m_session; }
  // An ADO connection of the facade on the same script, opened once.
  static db::ado::ConnectionPtr& AdoConnection() {
    static db::ado::ConnectionPtr connection = [] {
      Instance();  // registers the script and its ProgID
      db::ado::ConnectionPtr c;
      c.CreateInstance(L"ADODB.Connection");
      c->Open(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;", L"", L"", db::ado::adOptionUnspecified);
      return c;
    }();
    return connection;
  }

private:
  CRecordingAnswer() : m_script(std::make_shared<db::CRecordingScript>()) {
    db::CRecordingScript::Register(L"fuzz", m_script);
    db::CDriverTable::Set(L"Lumetra.Fuzz.Recording", {{db::Dialect::None, true, L"Script=fuzz;"}});
    db::CDBPropSet set(DBPROPSET_DBINIT);
    set.AddProperty(DBPROP_INIT_CATALOG, L"fuzz");
    m_source.Open(L"Lumetra.Fuzz.Recording", &set);
    m_session.Open(m_source);
  }
  std::shared_ptr<db::CRecordingScript> m_script;
  db::CDataSource m_source;
  db::CSession m_session;
};

}  // namespace FuzzSupport
