// The application signals of a parameter database: ids and names from
// "ApplicationSignal", properties from "AppSignalProperty" (a standard
// record for every signal without a row there), looked up from memory.
#pragma once

#include <framework/FrameworkCore.h>

#include <pellarin/tables/SignalRecords.h>

#include <cstdint>
#include <map>

#include "ambrosk/connection/WunekDbConnection.h"

class AMBROSK_API CWunekDbAppSignalTable {
public:
  CWunekDbAppSignalTable();
  CWunekDbAppSignalTable(const CWunekDbAppSignalTable& other);
  CWunekDbAppSignalTable& operator=(const CWunekDbAppSignalTable& other);
  ~CWunekDbAppSignalTable();

  // False on every failure, with no message of its own; the session begun
  // stays with the caller.
  bool ReadData(CWunekDbConnection* connection);

  const std::map<std::int32_t, CString>& GetIdNameMap() const { return m_names; }
  const std::map<std::int32_t, QVAppSignalProperty>& GetTableMap() const { return m_properties; }

  // The smallest id of exactly this name (case counts); -1 for none.
  std::int32_t GetAppSigId(const CString& name) const;
  // The id, with its record copied; -1 (record untouched) without one.
  std::int32_t GetAppSigInfos(const CString& name, QVAppSignalProperty& properties) const;
  // True when the id has a name and a record (both copied).
  bool GetAppSigInfos(std::int32_t id, CString& name, QVAppSignalProperty& properties) const;

private:
  std::map<std::int32_t, CString> m_names;
  std::map<std::int32_t, QVAppSignalProperty> m_properties;
};
