// The reference gearboxes: gearbox types whose measurements get a test kind
// of their own. The accessor reads the whole table into a map at the first
// type it does not know and answers known types from memory.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"

#include <map>

class WESSAMIR_API CReferenzGetriebeTabelle : public CDatabaseTableAccessor {
public:
  explicit CReferenzGetriebeTabelle(const CDatabaseConnectionData& settings);
  ~CReferenzGetriebeTabelle() override;

  // -1 when the table does not list the type; a miss reads the table again.
  int GetTestKind(int typeId);
  void AddNewRow() override;

  CDatabaseColumnLong m_type;
  CDatabaseColumnLong m_testKind;

private:
  std::map<int, int> m_testKinds;
  CDatabaseColumnList m_columns;
};
