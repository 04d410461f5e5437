// The archive reader's store tree: built by class name as the module tree
// of one measurement, and shown in the tree's window on request.
#include "varnholt/format/GtrExtraktor.h"

#include <clocale>
#include <vector>

#include "cadrimo/CommandNames.h"
#include "dovrane/LibMgr.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/SpecialModeClient.h"
#include "resource.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/GtrChunkInfoDialog.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/StoreModuleTree.h"
#include "varnholt/format/StoreWunekModule.h"
#include "varnholt/format/TrackStores.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

constexpr INT_PTR kFirstPoolSlots = 16;

// One row of the table below. A userIfName of 0 means that no single resource string names the
// store; UserIfName then joins two of them.
struct FixedStore {
  const wchar_t* className;
  const wchar_t* instance;
  UINT userIfName;
  const wchar_t* description;
  int bitmap;
};

// The stores of a full tree, in the order they are made.
const FixedStore kFixedStores[] = {
    {L"CGtrInfoStore", L"InfoStore", IDS_ADDITIONAL_DATA, L"Additional Infos", 66},
    {L"CReportStore", L"ReportStore", IDS_REPORT_TEXTS, L"Report Texts", 55},
    {L"CEzakeweStore", L"EzakeweStore", IDS_SINGLE_VALUES, L"Single Values", 55},
    {L"CGtrProtocolStore", L"ProtokollStore", IDS_PROTOCOL_VALUES, L"Single Values (Tamrel)", 55},
    {L"CGtrReportStore", L"BerichtsStore", IDS_REPORT_TEXTS, L"Report Texts (Tamrel)", 55},
    {L"CGtrCurveStore", L"MesskurvenStore", IDS_END_SPECTRA, L"Spectra", 55},
    {L"CGtrValMonStore", L"ValMonStore", 0, L"Tracks, Spectrograms", 55},
};

CString UserIfName(const FixedStore& store) {
  if (store.userIfName)
    return LoadStorageString(store.userIfName);
  CString both;
  both.Format(L"%s, %s", LoadStorageString(IDS_TRACKING_CURVES).GetString(),
              LoadStorageString(IDS_SPECTROGRAMS).GetString());
  return both;
}

template <class T>
T* Below(CModule* main, const wchar_t* className) {
  return main ? StoreCast<T>(main->SubModules().FindModuleByClassName(className, 0)) : nullptr;
}

}  // namespace

// Makes what is needed before a tree exists; the main store and the stores below it come with
// Initialisieren.
CGtrExtraktor::CGtrExtraktor()
    : m_projectProbe(std::make_unique<CStoreWunekModule>("PInf")),
      m_projectInfo(std::make_unique<CGtrInfoStore>()),
      m_dialog(std::make_unique<CGtrChunkInfoDialog>()) {
  m_projectProbe->SetSubtype("LIST");
  m_projectInfo->Create(L"ProjectInfo", nullptr);
  // The empty parentheses set every slot to null. The destructor deletes all slots up to
  // m_poolCapacity, used or not, and relies on unused ones being null.
  m_pool = new CGtrChunkInfo*[kFirstPoolSlots]();
  m_poolCapacity = kFirstPoolSlots;
}

// The rewrite is dropped first because ArchivSchliessen would put one that is still running in
// place of the archive. Destroying the reader therefore discards a pending edit, while closing the
// archive commits it.
CGtrExtraktor::~CGtrExtraktor() {
  m_rewrite.Verwerfen();
  ArchivSchliessen();
  InhaltLeeren();
  // These three stores are made outside the module tree, so DeleteModules does not reach them.
  delete m_mcc;
  delete m_vmc;
  delete m_vms;
  m_curveContainers.RemoveAll();
  if (m_tree)
    m_tree->DeleteModules();
  m_tree.reset();
  for (INT_PTR i = 0; i < m_poolCapacity; ++i)
    delete m_pool[i];
  delete[] m_pool;
}

// Makes a store by class name and hangs it below the main store, so both the tree and m_main must
// exist already. A module that is not a store is deleted here and gives null. Otherwise the store
// is added first and gets its PostCreate afterwards, when it already has its place in the tree.
CStoreModule* CGtrExtraktor::StoreModulHinzu(const wchar_t* className, const wchar_t* instance,
                                             const wchar_t* userIfName, const wchar_t* description, int bitmap) {
  if (!m_tree || !m_main)
    return nullptr;
  CModule* made = CModuleMaker::CreateModule(className, instance, userIfName, description, bitmap, m_main,
                                             m_tree->CommandDispatcher());
  auto* store = StoreCast<CStoreModule>(made);
  if (!store) {
    delete made;
    return nullptr;
  }
  m_main->AddModule(store);
  store->PostCreate();
  return store;
}

// Builds the tree with its root and, when complete is set, the fixed stores. With complete false
// the root stands alone, and InitialisierenKomplettieren can add the rest later. m_main is set
// before the loop because StoreModulHinzu does nothing without it.
bool CGtrExtraktor::Initialisieren(bool complete) {
  m_tree = std::make_unique<CStoreModuleTree>();
  CModule* root = CModuleMaker::CreateModule(L"CGtrChunkStore", L"MainChunkStore",
                                             LoadStorageString(IDS_ALL_MEASUREMENTS), L"Complete Test", 77, nullptr,
                                             m_tree->CommandDispatcher());
  m_main = StoreCast<CGtrChunkStore>(root);
  // The root is made without a parent, so it is named as its own top module; m_probe below, which
  // stands outside the tree, is treated the same way.
  m_main->SetTopModule(m_main);
  m_main->PostCreate();
  if (complete)
    for (const FixedStore& s : kFixedStores)
      StoreModulHinzu(s.className, s.instance, UserIfName(s), s.description, s.bitmap);
  m_tree->Init(m_main);
  m_tree->WindowTitle(LoadStorageString(IDS_ARCHIVE_STRUCTURE));
  m_tree->DoCommand(mcSetSpecialMode, CSpecialModeClient::modeCreate);
  m_tree->DoCommand(mcSetSpecialMode, CSpecialModeClient::modePostCreate);
  m_probe = std::make_unique<CStoreWunekModule>("    ");
  m_probe->Create(L"Dummy", nullptr);
  m_probe->SetTopModule(m_probe.get());
  m_probe->PostCreate();
  // A repeated call replaces the three stores of the call before.
  delete m_mcc;
  delete m_vmc;
  delete m_vms;
  m_mcc = new CGtrMCCStore;
  m_mcc->Create(L"MCC", nullptr);
  m_vmc = new CGtrVMCStore;
  m_vmc->Create(L"VMC", nullptr);
  m_vms = new CGtrVMSStore;
  m_vms->Create(L"VMS", nullptr);
  ZeigerSetzen();
  return true;
}

// Adds just the stores whose class is not yet below the main store, so a second call makes no
// duplicates. Two table stores that Initialisieren leaves out are added here as well.
bool CGtrExtraktor::InitialisierenKomplettieren() {
  if (!m_main)
    return false;
  for (const FixedStore& s : kFixedStores)
    if (!m_main->SubModules().FindModuleByClassName(s.className, 0))
      StoreModulHinzu(s.className, s.instance, UserIfName(s), s.description, s.bitmap);
  if (!m_main->SubModules().FindModuleByClassName(L"CQTableChunk", 0))
    StoreModulHinzu(L"CQTableChunk", L"QTableStore", L"Almerik Base Table Store", L"QTableChunk", 55);
  if (!m_main->SubModules().FindModuleByClassName(L"CQLearnDataChunk", 0))
    StoreModulHinzu(L"CQLearnDataChunk", L"QLearnDataStore", L"Almerik Learn Data Store", L"QLearnDataChunk", 55);
  ZeigerSetzen();
  return true;
}

// Looks up the stores again by class name. It has to run after each change to the set of stores; a
// pointer whose store was not made stays null, and the methods that use it test for that.
void CGtrExtraktor::ZeigerSetzen() {
  m_info = Below<CGtrInfoStore>(m_main, L"CGtrInfoStore");
  m_reports = Below<CReportStore>(m_main, L"CReportStore");
  m_ezakewe = Below<CEzakeweStore>(m_main, L"CEzakeweStore");
  m_protocol = Below<CGtrProtocolStore>(m_main, L"CGtrProtocolStore");
  m_defectReports = Below<CGtrReportStore>(m_main, L"CGtrReportStore");
  m_curves = Below<CGtrCurveStore>(m_main, L"CGtrCurveStore");
  m_tracks = Below<CGtrValMonStore>(m_main, L"CGtrValMonStore");
  ValidateCCListe();
}

void CGtrExtraktor::KurvenSpeicherFreigeben() {
  if (m_curves)
    m_curves->SpeicherFreigeben();
  if (m_tracks)
    m_tracks->SpeicherFreigeben();
  // The items of an open window of the tree name the stores: left as they
  // are, the next paint would ask deleted stores for their texts.
  if (m_tree && m_main)
    m_tree->RepaintTree(m_main);
}

void CGtrExtraktor::ModulBaumZeigen() {
  if (!m_tree)
    return;
  m_tree->WindowTitle(LoadStorageString(IDS_ARCHIVE_STRUCTURE));
  m_tree->OpenView(true);
}

// ------------------------------------------------------------ dialogs

INT_PTR CGtrExtraktor::DoChunkInfoDialog(const CGtrChunkInfo* entry) {
  // The dialog works on its own copy of the entry. The caller's entry changes when
  // ChunkInfoDialogApplyChanges is called after the dialog has ended.
  if (entry) {
    m_dialog->m_entry = *entry;
  } else {
    m_dialog->m_entry.Empty();
  }
  return m_dialog->DoModal();
}

bool CGtrExtraktor::ChunkInfoDialogHasChanges() const { return m_dialog->HasChanges(); }

void CGtrExtraktor::ChunkInfoDialogApplyChanges(CGtrChunkInfo* entry) const { m_dialog->ApplyChanges(entry); }

namespace {

constexpr DWORD kMultiselectChars = 26101;
// The longest path that ArchivOeffnenLS accepts, as it refuses 260 characters and more.
constexpr int kMaxDialogPathChars = 259;

// INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it must be ruled out
// before that bit is tested.
bool FolderExists(const CString& folder) {
  const DWORD attributes = GetFileAttributesW(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The dialogs may switch the numeric locale; the program reads numbers in "C".
struct NumericLocaleC {
  // As a destructor this runs on every way out of the dialog functions, a cancelled dialog
  // included.
  ~NumericLocaleC() { _wsetlocale(LC_NUMERIC, L"C"); }
};

}  // namespace

// The path goes in as well as out: without an initial folder, its own folder is where the dialog
// starts. An initial folder that is given but empty sets no start folder at all. On cancel the
// path keeps its value.
bool CGtrExtraktor::ArchivDateinamenFragen(CString& path, const wchar_t* initial) {
  CString folder = initial ? CString(initial) : CString();
  if (!initial && !path.IsEmpty())
    folder = AfxGetFolderOfPath(path).Left(kMaxDialogPathChars);
  CSwitchResourceDefault source(VarnholtDLL.hModule);
  CFileDialog dialog(TRUE, L"*.rdt", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR,
                     LoadStorageString(IDS_ARCHIVE_FILTER));
  // The dialog structure keeps a bare pointer to the text, so the string needs a name and must
  // live until DoModal returns.
  const CString title = LoadStorageString(IDS_LOCATE_ARCHIVE);
  dialog.m_ofn.lpstrTitle = title;
  if (!folder.IsEmpty())
    dialog.m_ofn.lpstrInitialDir = folder;
  const NumericLocaleC locale;
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  return true;
}

// The list is emptied before the dialog opens, so a cancelled dialog leaves it empty, unlike the
// path of the single selection.
bool CGtrExtraktor::ArchivDateinamenFragenMultiselect(CStringList& paths, const wchar_t* folder) {
  paths.RemoveAll();
  CSwitchResourceDefault source(VarnholtDLL.hModule);
  CFileDialog dialog(TRUE, L"*.rdt", nullptr,
                     OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                     LoadStorageString(IDS_ARCHIVE_FILTER));
  // A multiple selection returns the folder and all names in one buffer, and the dialog fails when
  // they do not fit. The zeros also mean that no file name is preset. GetNextPathName reads from
  // this buffer, so it must outlive the loop at the end.
  std::vector<wchar_t> names(kMultiselectChars, L'\0');
  dialog.m_ofn.lpstrFile = names.data();
  dialog.m_ofn.nMaxFile = kMultiselectChars;
  const CString title = LoadStorageString(IDS_LOCATE_ARCHIVE);
  dialog.m_ofn.lpstrTitle = title;
  const CString start = folder ? CString(folder) : CString();
  if (!start.IsEmpty())
    dialog.m_ofn.lpstrInitialDir = start;
  // Only the shell's dialog has a side bar of places.
  if (dialog.IsVistaStyle())
    for (const CString& place : {start, CString(L"D:\\Archives\\"), CString(L"C:\\Outbox\\"),
                                 CString(L"C:\\Korvan\\Measurement\\Dessoly\\")})
      if (!place.IsEmpty() && FolderExists(place))
        dialog.AddPlace(place);
  const NumericLocaleC locale;
  if (dialog.DoModal() != IDOK)
    return false;
  for (POSITION p = dialog.GetStartPosition(); p;)
    paths.AddTail(dialog.GetNextPathName(p).Left(kMaxDialogPathChars));
  return !paths.IsEmpty();
}
