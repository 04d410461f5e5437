// The operations on a parameter database as a whole: recognising one, its
// version bookkeeping, the language of its texts, and configuration seas
// stored in its tables (the database side of the sea library's table rows).
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/ResSeaTableInterface.h>

#include <cstdint>
#include <set>

#include "ambrosk/connection/WunekDbConnection.h"

class CResourceSea;

class AMBROSK_API CWunekParamDbServices : public CResSeaTableInterface {
public:
  CWunekParamDbServices();
  // Copies get row buffers and a command of their own.
  CWunekParamDbServices(const CWunekParamDbServices& other);
  CWunekParamDbServices& operator=(const CWunekParamDbServices& other);
  ~CWunekParamDbServices() override;

  // True when the database has "AliasType", "Mode" and "ApplicationSignal";
  // the flags (either may be null) tell whether "IpParamAndStore" and
  // "IpLearnParams" exist. A table list that cannot be read closes the
  // connection.
  static bool CheckIsParamDb(CWunekDbConnection* connection, bool* hasIpParamAndStore, bool* hasIpLearnParams);

  // -1 when the query fails or yields no row, -2 without connection or session.
  int GetDbVersion(CWunekDbConnection* connection);
  int GetGeneralDataVersion(CWunekDbConnection* connection);
  int GetTypeDataVersion(CWunekDbConnection* connection, const wchar_t* aliasName);
  // Raises the counters, records the raise in [Version] and returns the new
  // database version; 0 without connection or session. A type set holding
  // -1 raises every type.
  std::uint32_t IncreaseDbVersion(const wchar_t* comment, CWunekDbConnection* connection, bool generalData,
                                  const std::set<int>& typeIds);

  // 1024 when there is no code or it cannot be read.
  static std::uint16_t GetParamDbLanguage(CWunekDbConnection* connection);
  // An identifier without a code changes nothing.
  static void SetParamDbLanguage(std::uint16_t languageId, CWunekDbConnection* connection);

  // One sea to or from a table; the Application and Preference seas to or
  // from the table "<prefix>SeaBase". Table names holding "]" are refused:
  // they cannot stand between brackets.
  bool SaveResSeaAs(CResourceSea* sea, const wchar_t* tableName, CWunekDbConnection* connection);
  bool LoadResSeaAs(CResourceSea* sea, const wchar_t* tableName, CWunekDbConnection* connection);
  bool SaveSeabaseAs(const wchar_t* prefix, CWunekDbConnection* connection);
  bool LoadSeabaseAs(const wchar_t* prefix, CWunekDbConnection* connection);

  // The table rows, called by the sea library.
  bool StartTableSave() override;
  void SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t listCounter) override;
  void FinishTableSave() override;
  bool StartTableRead() override;
  bool ReadNextLine() override;
  void FinishTableRead() override;

  // The line index the next written row gets.
  int NextLineIndex() const { return m_lineIdx; }

protected:
  // Empties the table named by m_tableName, or creates it.
  bool PreapreSeaTable();

private:
  bool BeginSeaWork(const wchar_t* tableName, CWunekDbConnection* connection);
  void EndSeaWork();
  bool OpenSeaTableForLoad();
  // Copies the current row into the row buffers; false for a row without a
  // name, which is skipped.
  bool TakeRow();
  bool NextUsableRow(HRESULT moved);

  CWunekDbConnection* m_connection = nullptr;
  CString m_tableName;
  int m_seaIdx = 0;
  int m_lineIdx = 5;
  int m_firstLineIdx = 5;
  CWunekDbCommand m_command;
};
