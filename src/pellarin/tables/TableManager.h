// The table manager: the list of every table of the parameter store, and the
// passes that read, write, dump, purge and clear them all in the order they
// were registered. The two read passes first check the source's version.
#pragma once

#include "pellarin/tables/ParamTables.h"

#include <cstddef>
#include <vector>

class PELLARIN_API CQTableManager {
public:
  // The parameter-database version this program reads: major 216, minor 1 on.
  static constexpr int supported_major = 216;
  static constexpr int supported_minor = 1;

  CQTableManager();
  ~CQTableManager();
  CQTableManager(const CQTableManager&) = delete;
  CQTableManager& operator=(const CQTableManager&) = delete;

  // Appends the table (the manager never owns it); the count after it.
  std::size_t RegisterTable(CQParamSeaTable& table);
  // Null from the count on.
  CQParamSeaTable* Table(std::size_t index) const;

  // From the process-wide table set; false when it is empty or of another version.
  bool ReadTables();
  // From the process-wide candidate lake; false when it is empty or of another version.
  bool ReadTablesFromCandidateLake();
  void WriteTablesToLocalSeas();
  // A negative limit lists every row.
  void DumpTables(int maxLines) const;
  void PurgeTables();
  void Clear();

  // True when the version may be read; otherwise says why and returns false.
  static bool CheckTableVersion(int major, int minor);

private:
  std::vector<CQParamSeaTable*> m_tables;
};
