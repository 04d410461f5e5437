// The names of the result database's tables and columns, for other
// libraries that build their own statements on them. The data server serves
// the same tables, so its name class gives the same texts.
#pragma once

#include <framework/FrameworkCore.h>

// The static names of both classes; only their time shifts stand apart.
class CResultDbNames {
public:
  static const wchar_t* MainDataTableName() { return L"dbo.MainData"; }
  static const wchar_t* MainDataIdentColumnName() { return L"[PkIdent]"; }
  static const wchar_t* MainDataSerialColumnName() { return L"[Serial]"; }
  static const wchar_t* MainDataOrdinalColumnName() { return L"[Ordinal]"; }
  static const wchar_t* MainDataTypeColumnName() { return L"[Type]"; }
  static const wchar_t* MainDataBaseTypeColumnName() { return L"[BaseType]"; }
  static const wchar_t* MainDataTypeClassColumnName() { return L"[TypeClass]"; }
  static const wchar_t* MainDataPropertyColumnName() { return L"[Property]"; }
  static const wchar_t* MainDataTestPropsColumnName() { return L"[Property]"; }
  static const wchar_t* MainDataBenchColumnName() { return L"[TestBench]"; }
  static const wchar_t* MainDataFactoryColumnName() { return L"[Factory]"; }
  static const wchar_t* MainDataTimeColumnName() { return L"[Time]"; }
  static const wchar_t* MainDataTestKindColumnName() { return L"[TestKind]"; }
  static const wchar_t* MainDataResultColumnName() { return L"[Result]"; }
  static const wchar_t* MainDataThisLastColumnName() { return L"[ThisLast]"; }
  static const wchar_t* TypeIdTableName() { return L"dbo.TypeID"; }
  static const wchar_t* BaseTypeIdTableName() { return L"dbo.BaseTypeID"; }
  static const wchar_t* BenchIdTableName() { return L"dbo.BenchID"; }
  static const wchar_t* LineIdTableName() { return L"dbo.FactoryID"; }
  static const wchar_t* ResultIdTableName() { return L"dbo.ResultID"; }
  static const wchar_t* MeasureKindTableName() { return L"dbo.TestKindID"; }
  static const wchar_t* ModeNamesTableName() { return L"dbo.ModeId"; }
  static const wchar_t* ModesPerMsmtTableName() { return L"dbo.ModesPerMeasurement"; }
  static const wchar_t* AddInfoKeysTableName() { return L"dbo.AdditionalKeys"; }
  static const wchar_t* FilenamesTableName() { return L"dbo.Files"; }
};

class AMBROSK_API CResultDbTableInfo : public CResultDbNames {
public:
  // Hours, as the query options edit them; no operation reads it.
  static int TimeShift;
};

// Spelt so where the data server's callers use it.
class AMBROSK_API COstrelTaleInfo : public CResultDbNames {
public:
  // Not used.
  static int TimeShift;
};
