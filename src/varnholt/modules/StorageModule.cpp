#include "varnholt/modules/StorageModule.h"

#include "tobrekk/stores/ValueStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"

IMPLEMENT_DYNCREATE(CStorageModule, CModule)

CStorageContentLink::~CStorageContentLink() = default;
CStorageSettingsLink::~CStorageSettingsLink() = default;

namespace {
CStorageModule::ContentMaker storageModuleContentMaker = nullptr;
CStorageModule::SettingsMaker storageModuleSettingsMaker = nullptr;
}  // namespace

void CStorageModule::SetDialogMakers(ContentMaker content, SettingsMaker settings) {
  storageModuleContentMaker = content;
  storageModuleSettingsMaker = settings;
}

void CStorageModule::SetDiskSpaceCheck(DiskSpaceCheck) {}

CStorageModule::CStorageModule() : CModule(L"", 12) {
  m_content.reset(storageModuleContentMaker ? storageModuleContentMaker(*this) : new CStorageContentLink);
}

CStorageModule::~CStorageModule() = default;

void CStorageModule::Create(const CString& instanceName, CModule* parent) { CModule::Create(instanceName, parent); }
void CStorageModule::PostCreate() { CModule::PostCreate(); }
void CStorageModule::OnPopupDialog() {}
void CStorageModule::OnUserIfCommand(int) {}
void CStorageModule::OnUpdateUserIfCommand(int, CCmdUI*) {}
int CStorageModule::BuildContextMenu(CMenu*) { return 0; }
void CStorageModule::ProcessContextMenu(int) {}
void CStorageModule::Directory(const wchar_t* folder) { m_directory = folder; }
std::set<int> CStorageModule::MeasuredModes() const { return m_measuredModes; }
CArchivInhaltOptionen& CStorageModule::Optionen() { return m_content->Optionen(); }
void CStorageModule::LookupData(lookup::mode) {}
void CStorageModule::LookupArchivePath(lookup::mode) {}
bool CStorageModule::OpenNextFile() { return false; }
CString CStorageModule::BuildFileName() { return {}; }
CString CStorageModule::BuildExtraFileName(const wchar_t*, const wchar_t*) { return {}; }
CString CStorageModule::BuildFilePattern() { return {}; }
void CStorageModule::ReportMaxDirSizeError(std::uint32_t) {}
void CStorageModule::CheckDirectorySize() {}
bool CStorageModule::ArchivDateiSchreiben(bool) { return false; }
bool CStorageModule::AlleDatenArchivieren(bool) { return false; }
bool CStorageModule::AlleDatenArchivierenExtra(const wchar_t*, const wchar_t*, const std::set<int>*) { return false; }
void CStorageModule::BerichteArchivieren() {}
void CStorageModule::ResetContent() {}
void CStorageModule::EinzahlkennwerteArchivieren(const CTobrekkValueStore*, int) {}
void CStorageModule::ResetAdditionalInfos() {}
void CStorageModule::VorhandeneClavisseSammeln(bool) {}
void CStorageModule::SpektrenArchivieren(const CTobrekkValueStore*, int) {}
void CStorageModule::MatrizenArchivieren(const CTobrekkValueStore*, int) {}
void CStorageModule::TracksArchivieren(const CTobrekkValueStore*, int) {}
void CStorageModule::SpektrogrammeArchivieren(const CTobrekkValueStore*, int) {}
std::uint64_t CStorageModule::TrackPolygonReferenzBilden(const QClavis&, CSigPairs&) { return 0; }
std::uint64_t CStorageModule::TrackIntervallReferenzBilden(const QClavis&, CSigPairs&, bool) { return 0; }
std::uint64_t CStorageModule::SchaltkraftGrenzeBilden(const QClavis&, CSigPairs&, const CTobrekkValueStore*) { return 0; }
int CStorageModule::CurvePolygonReferenzBilden(const QClavis&, CSigCurve&) { return 0; }
bool CStorageModule::IstExternerWert(const QClavis&) { return false; }
const std::set<int>& CStorageModule::ReferenceSet(int, int element) const { return m_referenceSets[element]; }
long CStorageModule::OnSpecialMode(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnEndOfTest(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnAbortTestRun(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnEndNormalMode(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
long CStorageModule::OnMilestone(std::uint32_t, const void*, const wchar_t*, const void*) { return 0; }
bool CStorageModule::PassesFilter(const QClavis&, const wchar_t*) { return false; }
bool CStorageModule::StoreMaskMatches(const QClavis&) { return false; }
CString CStorageModule::KeyText(const QClavis&) { return {}; }
void CStorageModule::InfoStoreFuellen(bool) {}
