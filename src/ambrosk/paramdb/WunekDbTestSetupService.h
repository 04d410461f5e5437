// In which test setups (type and bench) and under which keys an instrument
// parameter is used: read from a parameter database of either form (test
// setups naming parameter procedures, or limit tables per test type) and
// answered from memory.
#pragma once

#include <framework/FrameworkCore.h>

#include <dovrane/SimpleReservoir.h>
#include <pellarin/tables/ParamKeys.h>
#include <pellarin/tables/QIdx8Set.h>

#include <cstdint>
#include <list>
#include <map>
#include <utility>

#include "ambrosk/connection/WunekDbConnection.h"

class AMBROSK_API CWunekDbTestSetupService {
public:
  using KeyList = std::list<QClavis>;

  CWunekDbTestSetupService();
  CWunekDbTestSetupService(const CWunekDbTestSetupService& other);
  CWunekDbTestSetupService& operator=(const CWunekDbTestSetupService& other);
  ~CWunekDbTestSetupService();

  // True when the database was read completely; what was read up to a
  // failure stays. The session begun stays with the caller.
  bool ReadData(CWunekDbConnection* connection);
  // Adds every key the parameter is used under; the set's validity after.
  bool GetIpParamUsageSet(std::int32_t instrParamId, CQIdx8Set& set) const;

  // (type, bench) to procedure, the first setup read of a pair.
  const std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>& TestSetups() const { return m_setups; }
  // The procedure's keys, null for a procedure without a list.
  const KeyList* ProcedureKeys(std::int32_t procedure) const;
  const std::map<std::int32_t, CString>& IpParamNames() const { return m_ipParamNames; }
  std::uint64_t PoolCapacity() const { return m_pool.Capacity(); }

protected:
  bool ReadDataIpps(CWunekDbConnection* connection);
  bool ReadDataLimTables(CWunekDbConnection* connection);

private:
  // The next list of the pool, emptied, by its position.
  std::uint64_t TakeList();
  void AddSetup(std::int32_t type, std::int32_t bench, std::int32_t procedure);
  // The key rows of a limit table, each under the procedure of its type.
  bool ReadLimitKeys(CWunekDbConnection* connection, const wchar_t* tableName, bool needsTypeColumn,
                     const std::map<std::int32_t, std::int32_t>& typeProcedures);

  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> m_setups;
  // Positions in the pool, so that a copy's procedures name its own lists.
  std::map<std::int32_t, std::uint64_t> m_procedureKeys;
  std::map<std::int32_t, CString> m_ipParamNames;
  CSimpleReservoir<KeyList> m_pool;
};
