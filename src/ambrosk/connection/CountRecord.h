// The one 32-bit integer column of a COUNT(*) statement.
// Internal: only this library's own files include it.
#pragma once

#include <db/db.h>

class CAmbroskCountRecord {
public:
  LONG m_count = 0;

  BEGIN_COLUMN_MAP(CAmbroskCountRecord)
    COLUMN_ENTRY(1, m_count)
  END_COLUMN_MAP()
};

using CAmbroskCountCommand = db::CCommand<db::CAccessor<CAmbroskCountRecord>>;
