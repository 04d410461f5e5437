// The id/name tables of the result database, read once per connection:
// names of types, benches, modes, channels and units by id and back, the id
// of a channel-key row, the name of an archive file, and the result codes
// converted between the result database's coding and the system's.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstdint>
#include <map>

#include "ambrosk/idname/WunekDbIdNameTable.h"

class CWunekDbConnection;

class AMBROSK_API CResultDbIdNameService {
public:
  static constexpr unsigned kTableCount = 12;
  // Table indexes, as callers pass them.
  enum TableIndex : unsigned {
    TypeTable = 0, BaseTypeTable = 1, BenchTable = 2, FactoryTable = 3, ModeTable = 4, InstrumentTable = 5,
    InstanceTable = 6, LocationTable = 7, InstrParamTable = 8, ApplicationSignalTable = 9, StoreModuleTable = 10,
    UnitTable = 11
  };
  // The file name buffer of GetFileName, with terminator.
  static constexpr unsigned kFileNameSize = 260;

  CResultDbIdNameService();
  // No caller copies a service: two services never share their tables.
  CResultDbIdNameService(const CResultDbIdNameService&) = delete;
  CResultDbIdNameService& operator=(const CResultDbIdNameService&) = delete;
  ~CResultDbIdNameService();

  // Without reread a service read before answers true at once.
  bool ReadData(CWunekDbConnection* connection, bool reread);
  void Reset();
  bool IsRead() const { return m_read; }

  // An index of 12 or above names an empty table.
  const CString& GetName(unsigned table, int id) const { return IdNameTable(table).GetName(id); }
  int GetId(unsigned table, const wchar_t* name) const { return IdNameTable(table).GetId(name); }
  CWunekDbIdNameTable& IdNameTable(unsigned table);
  const CWunekDbIdNameTable& IdNameTable(unsigned table) const;
  const std::map<std::int32_t, CString>& GetIdNameMap(unsigned table) const { return IdNameTable(table).TheMap(); }

  // buffer: at least kFileNameSize characters.
  bool GetFileName(int fileId, wchar_t* buffer, CWunekDbConnection* connection);
  // The id of the channel-key row, -1 when there is none.
  int GetPalvornKey(CWunekDbConnection* connection, const wchar_t* mode, const wchar_t* channel,
                    const wchar_t* location, const wchar_t* instrument, const wchar_t* parameter);
  int GetPalvornKey(CWunekDbConnection* connection, const wchar_t* mode, const wchar_t* channel,
                    const wchar_t* location, const wchar_t* instrument, const wchar_t* parameter,
                    const wchar_t* sensor);
  int GetPalvornKey(CWunekDbConnection* connection, int mode, int instance, int location, int instrument,
                    int instrumentParameter);

  static int ResultIdRDb2Wunek(int result);
  static int ResultIdWunek2RDb(int result);

private:
  std::array<CWunekDbIdNameTable, kTableCount> m_tables;
  bool m_read = false;
};
