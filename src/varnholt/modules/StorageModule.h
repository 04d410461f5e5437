// CStorageModule: the module that writes the archives of a test bench. At
// the removal of every test object and at every milestone it fills one
// measurement from the evaluation's value store and writes it as the only
// measurement of a new ".rdt" file, replaced in one step when it is complete.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <set>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "fannulo/SeaLookup.h"
#include "pellarin/store/ParamInstance.h"
#include "undrava/ClavisSet.h"

class CArchivInhaltDialog;
class CGtrChunkStore;
class CGtrExtraktor;
class CSigCurve;
class CSigPairs;
class CSignalieee32;
class CStorageDialog3;
class CTobrekkValueStore;
class QClavis;

// The options of the archive content dialog that the module reads at every
// archive; the dialog holds and edits them, the module keeps them while the
// dialog does not exist.
struct CArchivInhaltOptionen {
  int storeAllMeasuredData = 0;   // 1: values without a parameter record too
  int history = 0;                // archive measurement repetitions
  unsigned historyDepth = 1;
  int spectrogramHistory = 0;
  int internalHistoryIndex = 0;   // 1: number history entries by their counter
  int nanWarnings = 1;
  int archiveFormatVersion = 2;   // 0 legacy, 1 parameter polygons, 2 mode results
};

// What the module calls of its archive content dialog at the events of the
// test run. The dialog derives from it; without one the calls do nothing
// and the options keep their defaults.
class VARNHOLT_API CStorageContentLink {
public:
  virtual ~CStorageContentLink();
  virtual CArchivInhaltOptionen& Optionen() { return m_options; }
  virtual void Show() {}
  virtual void Refresh() {}
  virtual void LookupSettings(lookup::mode /*mode*/) {}
  virtual void CandidateInserted() {}
  virtual void CandidateDone() {}
  virtual void UpdateSlotNames() {}
  virtual void WriteExtraLearnArchives() {}
  virtual void WriteExtraLearnArchivesForModes(const std::set<int>& /*endedModes*/, int /*milestoneCode*/) {}

private:
  CArchivInhaltOptionen m_options;
};

// What the module calls of its settings dialog; the dialog derives from it.
class VARNHOLT_API CStorageSettingsLink {
public:
  virtual ~CStorageSettingsLink();
  // Fills the dialog from the module and shows it.
  virtual void Open() {}
  virtual void Refresh() {}
};

// The texts the settings dialog shows of the archive named last.
struct CStorageAnzeige {
  CString insertionTime;
  CString testBench;
  CString type;
  CString serial;
  CString resultText;
};

class VARNHOLT_API CStorageModule : public CModule, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CStorageModule)

public:
  // The file-name parts (bits of the name construction).
  enum NameBits : std::uint32_t {
    kNameBase = 1,
    kNameSerial = 2,
    kNameTime = 4,
    kNameResult = 8,
    kNameModes = 16,
    kNameType = 32,
    kNameBench = 64,
    kNameBaseType = 128,
  };

  // The dialogs are made by the library's dialog code; without a maker the
  // module runs with the plain links (tests, windowless programs).
  using ContentMaker = CStorageContentLink* (*)(CStorageModule& module);
  using SettingsMaker = CStorageSettingsLink* (*)(CStorageModule& module, const CString& title);
  static void SetDialogMakers(ContentMaker content, SettingsMaker settings);
  static ContentMaker ContentDialogMaker();
  static SettingsMaker SettingsDialogMaker();

  // Seam for the free space check: true when the folder's drive has the
  // megabytes free. The default asks the file system.
  using DiskSpaceCheck = bool (*)(const wchar_t* folder, std::uint32_t megabytes);
  static void SetDiskSpaceCheck(DiskSpaceCheck check);

  CStorageModule();
  ~CStorageModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int id) override;

  // ---- settings
  void Aktiv(bool on) { m_active = on; }
  bool Aktiv() const { return m_active; }
  void Verbose(bool on) { m_verbose = on; }
  bool Verbose() const { return m_verbose; }
  void BaseName(const wchar_t* name) { m_baseName = name; }
  const CString& BaseName() const { return m_baseName; }
  // Also appends the trailing backslash.
  void Directory(const wchar_t* folder);
  const CString& Directory() const { return m_directory; }
  std::uint32_t NameConstruction() const { return m_nameConstruction; }
  void NameConstruction(std::uint32_t bits) { m_nameConstruction = bits & 0xFF; }
  std::uint32_t MaxDirSize() const { return m_maxDirSize; }
  void MaxDirSize(std::uint32_t megabytes) { m_maxDirSize = megabytes; }
  bool ReportSizeError() const { return m_reportSizeError; }
  void ReportSizeError(bool on) { m_reportSizeError = on; }
  int SizeErrorCode() const { return m_sizeErrorCode; }
  void SizeErrorCode(int code) { m_sizeErrorCode = code; }
  bool DeleteOldestFiles() const { return m_deleteOldestFiles; }
  void DeleteOldestFiles(bool on) { m_deleteOldestFiles = on; }
  std::uint32_t SkipCount() const { return m_skipCount; }
  void SkipCount(std::uint32_t count) { m_skipCount = count; }
  const CString& LastError() const { return m_lastError; }
  bool CreationFailedBefore() const { return m_creationFailedBefore; }
  // The settings dialog's Apply clears it.
  void CreationFailedBefore(bool failed) { m_creationFailedBefore = failed; }
  const CString& CurrentFile() const { return m_currentFile; }
  const CString& FilePattern() const { return m_filePattern; }
  const CString& Type() const { return m_type; }
  const CString& BaseType() const { return m_baseType; }
  const CString& TestBench() const { return m_testBench; }
  std::uint32_t StorageStrategy() const { return m_storageStrategy; }
  const CClavisSet& CollectedKeys() const { return m_collectedKeys; }
  const std::set<int>& EndedModes() const { return m_endedModes; }
  // The set of test steps met in the measurement archived last.
  std::set<int> MeasuredModes() const;
  int MilestoneCode() const { return m_milestoneCode; }
  CStorageAnzeige& Anzeige() { return m_display; }
  CArchivInhaltOptionen& Optionen();

  // mode 1 reads (creating missing entries), 2 writes, 3 reads only.
  void LookupData(lookup::mode mode);
  void LookupArchivePath(lookup::mode mode);

  // ---- parts
  CGtrExtraktor* Extraktor() const { return m_writer.get(); }
  CGtrChunkStore* RootStore() const { return m_root; }
  CStorageContentLink* ContentDialog() const { return m_content.get(); }
  CStorageSettingsLink* SettingsDialog() const { return m_settings.get(); }
  CTobrekkValueStore* DefaultValueStore() const { return m_defaultValues; }
  // Tests and the reloader point the module at another evaluation store.
  void DefaultValueStore(CTobrekkValueStore* store) { m_defaultValues = store; }
  CTobrekkValueStore* OwnValueStore() const { return m_ownValues.get(); }
  CQtParamInstance& ParamInstance() { return m_params; }

  // ---- file names and the folder
  bool OpenNextFile();
  CString BuildFileName();
  CString BuildExtraFileName(const wchar_t* first, const wchar_t* second);
  CString BuildFilePattern();
  void ReportMaxDirSizeError(std::uint32_t megabytes);
  void CheckDirectorySize();

  // ---- writing
  bool ArchivDateiSchreiben(bool milestone);
  bool AlleDatenArchivieren(bool milestone);
  // Writes one more entry into the archive the content dialog opened with
  // the module's writer; a null type stands for the module's type.
  bool AlleDatenArchivierenExtra(const wchar_t* type, const wchar_t* serial, const std::set<int>* modes);
  void BerichteArchivieren();
  void ResetContent();
  void EinzahlkennwerteArchivieren(const CTobrekkValueStore* values, int historyDepth);
  void ResetAdditionalInfos();

  // ---- the data kinds
  void VorhandeneClavisseSammeln(bool onlyEnded);
  void SpektrenArchivieren(const CTobrekkValueStore* values, int historyDepth);
  void MatrizenArchivieren(const CTobrekkValueStore* values, int historyDepth);
  void TracksArchivieren(const CTobrekkValueStore* values, int historyDepth);
  void SpektrogrammeArchivieren(const CTobrekkValueStore* values, int historyDepth);
  std::uint64_t TrackPolygonReferenzBilden(const QClavis& key, CSigPairs& pairs);
  std::uint64_t TrackIntervallReferenzBilden(const QClavis& key, CSigPairs& pairs, bool append);
  std::uint64_t SchaltkraftGrenzeBilden(const QClavis& key, CSigPairs& pairs, const CTobrekkValueStore* values);
  int CurvePolygonReferenzBilden(const QClavis& key, CSigCurve& curve);
  // A spectrum's samples into a curve as a copy through a vector starting at
  // x 0 would leave it, without copying them: the curve reads the signal's
  // samples, so it is read only while the signal stays. False for a signal
  // without samples (the curve is then untouched).
  static bool SpektrumUebernehmen(const CSignalieee32& signal, CSigCurve& curve);
  bool IstExternerWert(const QClavis& key);
  // The reference sets of the instruments 10101, 10001, 10000; element 0
  // test steps, 1 channels, 2 application signals.
  const std::set<int>& ReferenceSet(int instrument, int element) const;

  // ---- command handlers
  long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndOfTest(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnAbortTestRun(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndNormalMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnMilestone(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

private:
  // The free-space seam, and the message box of a failed creation.
  static bool DiskSpaceFree(const wchar_t* folder, std::uint32_t megabytes);
  static void FehlerZeigen(const CString& text);
  // The common filter of a current value; the verbose text names the kind.
  bool PassesFilter(const QClavis& key, const wchar_t* storeOffText);
  bool StoreMaskMatches(const QClavis& key);
  bool ArchivSicherSchreiben();
  // Whether a store of measured data received any: the info store always
  // holds the test run, which alone is no measurement worth keeping.
  bool MessungHatDaten() const;
  CString KeyText(const QClavis& key);
  void InfoStoreFuellen(bool withTestRun);

  bool m_active = true;
  std::uint32_t m_nameConstruction = 3;
  CString m_baseName = L"Archive";
  CString m_baseType;
  CString m_type;
  CString m_testBench;
  CString m_directory;
  CString m_currentFile;
  CString m_filePattern;
  std::uint32_t m_skipCount = 0;
  CString m_lastError;
  std::uint32_t m_maxDirSize = 0;
  bool m_reportSizeError = false;
  bool m_deleteOldestFiles = false;
  int m_sizeErrorCode = 0;
  CClavisSet m_collectedKeys;
  std::uint32_t m_storageStrategy = 65535;
  bool m_storeAllMeasuredData = false;
  const std::set<int>* m_modeFilter = nullptr;
  std::set<int> m_endedModes;
  int m_milestoneCode = -1;
  bool m_verbose = false;
  bool m_creationFailedBefore = false;
  std::unique_ptr<CStorageSettingsLink> m_settings;
  std::unique_ptr<CStorageContentLink> m_content;
  CString m_writtenText;
  CString m_deletedText;
  std::unique_ptr<CGtrExtraktor> m_writer;
  CGtrChunkStore* m_root = nullptr;
  std::set<int> m_referenceSets[9];
  CQtParamInstance m_params;
  CTobrekkValueStore* m_defaultValues = nullptr;
  std::unique_ptr<CTobrekkValueStore> m_ownValues;
  CStorageAnzeige m_display;
  bool m_registered = false;
};
