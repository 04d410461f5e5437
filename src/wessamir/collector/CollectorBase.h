// The common base of the collectors that take archives and defect reports
// from an inbox into the production database: the inbox setting, the
// collector dialog, the main-data writer with the type, reference-gearbox
// and id/name tables; the entry of one measurement's main record (unknown
// types registered, the result code checked, the rules for a measurement
// already stored), the entry of id/name lists, a connection test, and what
// becomes of a processed inbox file. All on the GUI thread, no lock.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/Module.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class CAdoDataMainTable;
class CDatabaseConnectionData;
class CDatabaseSettingsModule;
class CIdNameDoubleMap;
class CIdNameTable;
class CIdStringTable;
class CIdTextTable;
class CProdDbCollectorDialog;
class CReferenzGetriebeTabelle;
class CTypeIdTable;

class WESSAMIR_API CCollectorBase : public CModule {
  DECLARE_DYNAMIC(CCollectorBase)

public:
  enum IdKind : int { Mode = 0, Instrument = 1, Location = 2, ApplicationSignal = 3 };
  enum Disposal : int { Delete = 0, Backup = 1, Garbage = 2 };

  // Test property flags of MainData that the rules below look at.
  static constexpr int kExternalEntry = 256;
  static constexpr int kExternalPass = 32;
  static constexpr int kExternalFail = 64;

  // The statement that makes ApplicationSignalId when it is missing.
  static const wchar_t* const kCreateApplicationSignalTable;

  CCollectorBase();
  ~CCollectorBase() override;

  // Makes the dialog and every table afresh; ok tells whether the database
  // could be prepared. Returns the settings module's connection settings.
  CDatabaseConnectionData& InitDatabase(bool& ok);

  // (ident, existed). Throws CDatabaseAccessorException when the new row
  // cannot be written or the look-up of a stored one failed; the tables'
  // exceptions pass through.
  std::pair<int, bool> EnterMeasurement(const CString& type, const CString& bench, const CString& serial, int result,
                                        std::int64_t time, const std::optional<CString>& baseType = std::nullopt,
                                        std::optional<int> testKind = std::nullopt,
                                        std::optional<int> flags = std::nullopt, const wchar_t* factory = nullptr);
  // False on any failure; nothing is printed.
  bool TestDatabaseConnection();
  // The id is used for a new application signal only.
  bool EnterIdName(IdKind kind, const CString& name, int id);
  // Returns the number of entries, each entered by its kind.
  int EnterIdNames(IdKind kind, const CIdNameDoubleMap& names);
  bool DisposeFile(const CString& path, Disposal disposal, bool report);

  // The result text of a MainData result code ("" outside 1..4).
  static CString ResultText(int result);
  // The property flags kept when a stored row meets new ones.
  static int MergeFlags(int stored, int given, int storedResult, int newResult);
  // Whether the new result replaces the stored one.
  static bool ReplacesResult(int stored, int given, int storedFlags, int newFlags);

  CString m_inboxFolder = L"Inbox\\";
  CString m_lastArchive;
  std::unique_ptr<CProdDbCollectorDialog> m_dialog;
  CDatabaseSettingsModule* m_settingsModule = nullptr;
  std::unique_ptr<CAdoDataMainTable> m_mainTable;
  std::unique_ptr<CTypeIdTable> m_typeTable;
  std::unique_ptr<CReferenzGetriebeTabelle> m_referenceTable;
  std::unique_ptr<CIdNameTable> m_benchTable;
  std::unique_ptr<CIdTextTable> m_factoryTable;
  std::unique_ptr<CIdTextTable> m_testKindTable;
  std::unique_ptr<CIdTextTable> m_instrumentTable;
  std::unique_ptr<CIdTextTable> m_locationTable;
  std::unique_ptr<CIdNameTable> m_applicationSignalTable;
  std::unique_ptr<CIdTextTable> m_modeTable;

private:
  CIdStringTable* TableOf(IdKind kind) const;
  // The test kind gets a name in TestKindID when it has none.
  void EnsureTestKindName(int kind);
  void CorrectStoredRow(int ident, int storedResult, int storedKind, int storedFlags, int newResult,
                        std::optional<int> testKind, std::optional<int> flags);
};
