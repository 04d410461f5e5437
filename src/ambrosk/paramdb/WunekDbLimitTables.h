// The limit tables of the parameter database in memory, keyed by the
// eight-element key: the scalar limits of "LimSValue" (read only) and the
// curve limits of "LimCValue" (read, changed in memory and written back),
// each with the set of every key it holds.
#pragma once

#include <framework/FrameworkCore.h>

#include <pellarin/tables/LimitRecords.h>
#include <pellarin/tables/ParamKeys.h>
#include <pellarin/tables/QIdx8Set.h>

#include <cstdint>
#include <list>
#include <map>

#include "ambrosk/connection/WunekDbConnection.h"

class AMBROSK_API CWunekDbLimCValueTable {
public:
  using TableMap = std::map<QIdx8, QVLimCValue>;
  enum ChangeKind : std::int32_t { ChangeUpdate = 1, ChangeInsert = 2 };
  // The polygon references FindNextPolygonReference looks for.
  enum ReferenceKind : int { AnyReference = -1, BoundReference = 1, FixedLimitReference = 2 };

  CWunekDbLimCValueTable();
  CWunekDbLimCValueTable(const CWunekDbLimCValueTable& other);
  CWunekDbLimCValueTable& operator=(const CWunekDbLimCValueTable& other);
  ~CWunekDbLimCValueTable();

  // False when no session can be begun or the table cannot be read; the
  // session begun stays with the caller.
  bool ReadData(CWunekDbConnection* connection);
  bool GetValues(const QIdx8& key, QVLimCValue& values) const;
  void SetValues(const QIdx8& key, const QVLimCValue& values);
  // False only without a session; failed statements are reported and
  // counted, and every change is dropped either way.
  bool WriteData(CWunekDbConnection* connection);

  // limitType -1: any limit type.
  std::uint64_t CollectKeys(const CQIdx8Set& set, std::list<QIdx8>& keys, int limitType) const;
  unsigned int UsageCount(const CQIdx8Set& set, unsigned& notLimitType1, unsigned& limitType1) const;
  bool FindNextPolygonReference(int polygonId, TableMap::const_iterator& it, int referenceKind) const;

  const TableMap& GetTableMap() const { return m_map; }
  TableMap::const_iterator GetTableMapBegin() const { return m_map.begin(); }
  const CQIdx8Set& GetIdCollection() const { return m_idCollection; }
  // The "LimitType" column's number found by the last read, 0 for none.
  std::int32_t LimitTypeColumn() const { return m_limitTypeCol; }

private:
  TableMap m_map;
  CQIdx8Set m_idCollection;
  std::map<QIdx8, std::int32_t> m_changes;
  std::int32_t m_limitTypeCol = 0;
};

class AMBROSK_API CWunekDbLimSValueTable {
public:
  using TableMap = std::map<QIdx8, QVLimSValue>;

  CWunekDbLimSValueTable();
  CWunekDbLimSValueTable(const CWunekDbLimSValueTable& other);
  CWunekDbLimSValueTable& operator=(const CWunekDbLimSValueTable& other);
  ~CWunekDbLimSValueTable();

  // Reads through a statement of its own on the connection; false (and
  // nothing printed) on a closed connection.
  bool ReadData(CWunekDbConnection* connection);
  bool GetValues(const QIdx8& key, QVLimSValue& values) const;
  void SetValues(const QIdx8& key, const QVLimSValue& values);

  const TableMap& GetTableMap() const { return m_map; }
  const CQIdx8Set& GetIdCollection() const { return m_idCollection; }

private:
  TableMap m_map;
  CQIdx8Set m_idCollection;
};
