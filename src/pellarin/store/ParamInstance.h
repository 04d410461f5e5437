// The facade of the parameter database: a pointer to the distillery it asks,
// read at every call, so that a facade made before a load sees the loaded
// tables. Made freely where a question is asked; copies share the store.
#pragma once

#include "pellarin/store/ParamDistillery.h"

class PELLARIN_API CQtParamInstance {
public:
  // Null means the process-wide store.
  CQtParamInstance(CQtParamDistillery* distillery = nullptr);

  // Maintenance: the load, its flag and the four texts it read.
  bool ReadTablesFromCandidateLake();
  bool Initialized() const;
  void PurgeTables();
  void DumpTables(int level);
  // Nothing is written when the auto-mode lists cannot be refilled.
  bool WriteTablesToLocalSeas() const;
  void SetAutoModeNaming(const CQtParamDistillery::AutoModeNaming& naming);
  CString LearnFileName() const;
  CString CalibFileName() const;
  CString BaseType() const;
  CString AliasType() const;
  // The time signal of the last load that passed its integrity check; -1
  // before one.
  static int TimeSignalId();

private:
  CQtParamDistillery* m_distillery;
};
