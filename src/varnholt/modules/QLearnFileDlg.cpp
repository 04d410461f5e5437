/*
 * Keeps learned values in an archive file and shows them in a dialog. Numbered commands load the
 * archive into the default learn store, write it back or refresh the lists; after a load the times
 * in the learn parameters decide what learns anew. The lists work on the store picked in the combo
 * box: its learned keys go into m_keyMap, the filter list marks which of them are in the
 * selection, and the selection list shows those with their values. A relearn runs over the same
 * marks. A click on a linked number draws the learned data in a scope window.
 */
#include "varnholt/modules/QLearnFileDlg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "LearnFileResource.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/SequencerCommandServer.h"
#include "cadrimo/TestState.h"
#include "dovrane/DateTimeFormat.h"
#include "dovrane/Formatting.h"
#include "elsket/FileErrorText.h"
#include "elsket/FileOperations.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "pellarin/store/TriggerStore.h"
#include "hovrandi/Regression.h"
#include "scope/CnScope.h"
#include "sivrane/Edges.h"
#include "sivrane/Farbtabellen.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "undrava/ClavisNames.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/StoreModule.h"
#include "varnholt/modules/LearnDataChunks.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

IMPLEMENT_DYNCREATE(CQLearnFileDlg, CModuleDialog)

namespace {

constexpr wchar_t kQLearnFilePathKey[] = L"LearnArchivePath";
constexpr wchar_t kQLearnFileSilentNanKey[] = L"LearnArchiveSilentNan";
// Columns 0 to 5 hold the six elements of the key, so this is also the index of the first value
// column.
constexpr int kQLearnFileValueColumns = 6;  // Cycles onwards

bool QLearnFileNonFinite(float value) { return !std::isfinite(value); }

// A null begin means no data and counts as finite.
bool QLearnFileAnyNonFinite(const float* begin, const float* end) {
  return begin && std::any_of(begin, end, QLearnFileNonFinite);
}

// The layout with decay columns: 6 Cycles, 7 from, 8 Attack, 9 Decay, 10 μ,
// 11 σ; without them there is no column 9.
int QLearnFileListColumn(int layoutColumn, bool decayShown) {
  // Without decay columns 10 becomes 9 and 11 becomes 10, while 8 stays 8. BuildColumns has to add
  // its columns in the matching order.
  return decayShown || layoutColumn < 9 ? layoutColumn : layoutColumn - 1;
}

// The key's item of the table learns anew; false when the table lacks it.
template <class Table>
bool QLearnFileRelearnIn(Table& table, const QClavis& key, std::uint32_t n) {
  const auto item = table.find(key);
  if (item == table.end())
    return false;
  item->second.InitNewLearn(n);
  return true;
}

CStoreModule* QLearnFileAddChunk(CGtrExtraktor& reader, const wchar_t* className, const wchar_t* instance,
                                 const wchar_t* name) {
  return reader.StoreModulHinzu(className, instance, name, name, 55);
}

}  // namespace

BEGIN_MESSAGE_MAP(CQLearnFileDlg, CModuleDialog)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_QLEARNFILE_SUSPEND, OnSuspendClicked)
ON_NOTIFY(NM_CLICK, IDC_QLEARNFILE_FILTER, OnFilterClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_QLEARNFILE_FILTER, OnFilterClick)
ON_NOTIFY(NM_CLICK, IDC_QLEARNFILE_SELECTION, OnSelectionClick)
ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnLinkClicked)
ON_BN_CLICKED(IDC_QLEARNFILE_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_QLEARNFILE_RELEARN, OnRelearnClicked)
ON_CBN_SELCHANGE(IDC_QLEARNFILE_STORES, OnStoreSelChange)
END_MESSAGE_MAP()

CQLearnFileDlg::CQLearnFileDlg()
    : CModuleDialog(VarnholtDLL, IDD_QLEARNFILE), m_params(nullptr), m_scope(L"Learned", false, this) {}

CQLearnFileDlg::~CQLearnFileDlg() {
  // The dispatcher outlives the dialog: it must not call a dialog gone.
  if (m_commandSource) {
    // The removal goes to the dispatcher remembered in PostCreate, not to one looked up again. The
    // pointer is set only where the two clients were added.
    m_commandSource->RemoveClient(mcProject, this);
    m_commandSource->RemoveClient(mcInsertCandidate, this);
  }
  // The learn stores belong to the evaluation; only the own objects go.
  m_scope.Close();
  m_keyMap.clear();
  m_reader.reset();
}

// ------------------------------------------------------------ module side

void CQLearnFileDlg::PostCreate() {
  m_learnStore = CEvStoreServer<CTobrekkLearnStore>::Object().Store(-1);
  // Without a store there is no reader, no writer and no registered command; the methods that
  // load, write or handle commands test m_learnStore for this.
  if (!m_learnStore)
    return;
  m_reader = MakeLearnArchiveTree(m_tableChunk, m_learnDataChunk);
  // Writing goes through a tree of its own: its main chunk always starts
  // the new archive, wherever the last loaded one stood in its file.
  CQTableChunk* tables = nullptr;
  // The writer's chunk pointers are needed only during the call. The reader's are kept in members,
  // because LoadLearnFile resets those chunks before each load.
  CQLearnDataChunk* data = nullptr;
  m_writer = MakeLearnArchiveTree(tables, data);
  if (::CCommandDispatcher* dispatcher = m_boundModule ? CommandDispatcher() : nullptr) {
    m_commandSource = dispatcher;
    dispatcher->AddClient(mcProject, this, &CQLearnFileDlg::OnProject, L"Learn File (Project)");
    dispatcher->AddClient(mcInsertCandidate, this, &CQLearnFileDlg::OnInsertCandidate, L"Learn File (InsertCandidate)");
  }
  ReadSettings();
}

std::unique_ptr<CGtrExtraktor> CQLearnFileDlg::MakeLearnArchiveTree(CQTableChunk*& tables, CQLearnDataChunk*& data) {
  auto reader = std::make_unique<CGtrExtraktor>();
  reader->Initialisieren(false);
  // The cast gives null when the module is missing or of another class; such a chunk is then left
  // unconnected.
  tables = dynamic_cast<CQTableChunk*>(QLearnFileAddChunk(*reader, L"CQTableChunk", L"QTableStore", L"Palvorn Base Tables"));
  data = dynamic_cast<CQLearnDataChunk*>(
      QLearnFileAddChunk(*reader, L"CQLearnDataChunk", L"QLearnDataStore", L"Palvorn Learn Data"));
  // The reader's tree and the writer's are connected to the same store, so a load fills the store
  // from which the next write takes its tables.
  if (tables)
    tables->ConnectLearnStore(m_learnStore);
  if (data)
    data->ConnectLearnStore(m_learnStore);
  return reader;
}

void CQLearnFileDlg::ReadSettings() {
  // Stays off unless the entry is found. When it is on, UpdateLoaded logs a non-finite value as
  // Plain instead of Warning.
  m_silentNan = false;
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    bool silent = false;
    if (application->LookupBool(lookup::read_only, kQLearnFileSilentNanKey, silent) == lookup::found)
      m_silentNan = silent;
  }
  const CString owner = m_boundModule ? m_boundModule->InstanceName() : CString();
  auto& registry = CDeepSeaRegistry::Object();
  registry.subscribe(CDeepSeaRegistry::Entry(owner.GetString(), kQLearnFilePathKey, -1,
                                             std::wstring(L"Folder, where the learning data persists")));
  registry.subscribe(CDeepSeaRegistry::Entry(owner.GetString(), kQLearnFileSilentNanKey, -1,
                                             std::wstring(L"No message box on non-finit learn values")));
}

CString CQLearnFileDlg::GetLearnArchivePath() const {
  CString folder = CSeaBase::DefaultLocalsPath();
  FileIO::ensureLimitedPath(folder);
  folder += L"LearnData\\";
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    // An entry that exists and has text replaces the default folder. A missing entry is not
    // created here; the default is then used without being stored.
    if (application->FindEntry(kQLearnFilePathKey)) {
      CString value;
      if (application->LookupString(lookup::read_only, kQLearnFilePathKey, value) == lookup::found && !value.IsEmpty())
        folder = value;
      else
        application->LookupSetString(kQLearnFilePathKey, folder);  // an empty entry takes the default
    }
  }
  // A folder from the entry may come without its closing backslash, and the callers append file
  // names directly.
  FileIO::ensureLimitedPath(folder);
  return folder;
}

CString CQLearnFileDlg::SanitisedArchiveName(CString name) {
  FileIO::sanitizeFileName(name);
  // Blanks and dots alone would name the folder itself.
  CString rest = name;
  // Only the copy is trimmed. A name made of blanks and dots, such as ". .", comes back empty, and
  // any other keeps its outer blanks and dots.
  rest.Trim(L" .");
  if (rest.IsEmpty())
    name.Empty();
  return name;
}

CString CQLearnFileDlg::LearnArchiveFilePath() const {
  CString name = m_params.LearnFileName();
  // The learn parameters' own file name comes first. Failing that, the name is the type's text
  // from the messages, or "Unknown" when there is none, followed by "_bnd.qrc".
  if (name.IsEmpty()) {
    name = L"Unknown";
    if (CResourceSea* messages = CSeaBase::MessagesSea()) {
      CString typeName;
      if (messages->LookupString(lookup::read_only, McGetType(), typeName) == lookup::found)
        name = typeName;
    }
    name += L"_bnd.qrc";
  }
  name = SanitisedArchiveName(name);
  // An empty path tells the callers that there is no file: loading then does nothing and writing
  // returns false.
  if (name.IsEmpty())
    return CString();
  CString path = GetLearnArchivePath();
  const CString platform = McOverridenPlatformName();
  // The platform becomes a prefix of the file name, not a folder of its own. Platform P1 and name
  // x.qrc give a path ending in P1_x.qrc.
  if (!platform.IsEmpty())
    path += platform + L"_";
  // A relative folder from the entry is resolved against the default locals path, so the result
  // does not depend on the current directory.
  FileIO::makePathAbsolute(path, CSeaBase::DefaultLocalsPath());
  return path + name;
}

void CQLearnFileDlg::OnUserIfCommand(int id) {
  if (!m_learnStore)
    return;
  switch (id) {
  case 1:
    LoadLearnFile();
    m_learnFileActive = true;
    // The filter is refilled only when another archive path was loaded. Loading the same path
    // again keeps the choices made in the filter.
    if (m_learnFilePath != m_lastLoadedPath) {
      FillFilterList();
      if (m_filterList.GetSafeHwnd()) {
        m_filterList.fill();
        m_filterList.full_selection();
      }
      m_lastLoadedPath = m_learnFilePath;
    }
    RefreshFilterAndSelection(false);
    break;
  case 2:
    // Cleared before UpdateButtons, which reads the flag to disable the relearn button.
    m_learnFileActive = false;
    UpdateNoDataHint();
    UpdateButtons();
    WriteLearnFile();
    break;
  case 3:
    RefreshRows();
    break;
  case 4:
    m_learnStore->LearnNewEverything();
    RefreshRows();
    break;
  case 5: {
    const int running = CSequencerCommandServer::Server().MainThreadMode();
    // Only a mode without a learned key in the map calls for a rebuild. The rebuild selects the
    // whole filter again, so it is avoided while the running mode is already listed.
    const bool known = std::any_of(m_keyMap.begin(), m_keyMap.end(),
                                   [running](const auto& entry) { return entry.first.Mode() == running; });
    if (!known)
      RefreshFilterAndSelection(true);
    break;
  }
  default:
    CModuleDialog::OnUserIfCommand(id);
    break;
  }
}

// Rebuilds what the lists show from the selected store; with refillFilter
// the filter's rows too.
void CQLearnFileDlg::RefreshFilterAndSelection(bool refillFilter) {
  if (refillFilter) {
    FillFilterList();
    if (m_filterList.GetSafeHwnd())
      m_filterList.fill();
  }
  // The rebuilt map has fresh states, so ApplyFilter must follow to set the selection marks again.
  // A refilled filter has to be fully selected before that, because ApplyFilter reads its cells.
  BuildKeyMap();
  if (refillFilter && m_filterList.GetSafeHwnd())
    m_filterList.full_selection();
  ApplyFilter();
  UpdateNoDataHint();
  UpdateButtons();
  UpdateLatestRelearn();
}

long CQLearnFileDlg::OnProject(std::uint32_t code, const void*, const wchar_t*, const void*) {
  // Tests a single bit: a code of 3 goes on, a code of 1 is ignored.
  if (!(code & 2u) || !m_learnStore)
    return 0;
  // With the learn file active, the stored values are given up along with the archives on disk;
  // otherwise only the files are moved.
  if (m_learnFileActive) {
    m_learnStore->LearnNewEverything();
    RefreshRows();
  }
  const CString folder = GetLearnArchivePath();
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(folder + L"*.qrc", &found);
  if (search == INVALID_HANDLE_VALUE)
    return 0;
  // The names first: a moved file must not be met again by the search.
  std::vector<CString> names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // A file x.qrc becomes x.qrc.bak and replaces an older backup of that name. LoadLearnFile then
  // finds no archive under the old path.
  for (const CString& name : names) {
    const CString from = folder + name;
    if (!MoveFileExW(from, from + L".bak", MOVEFILE_REPLACE_EXISTING))
      break;  // the remaining archives stay as they are
  }
  return 0;
}

long CQLearnFileDlg::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  bool decay = false;
  // One procedure with a decay time other than 0 is enough to show the decay column; a NaN counts
  // as such.
  for (const auto& [id, procedure] : m_params.LearnProcedures()) {
    if (procedure.decay_time != 0 || std::isnan(procedure.decay_time)) {
      decay = true;
      break;
    }
  }
  // BuildColumns empties the selection list, so it runs only when the answer has changed.
  if (decay != m_decayShown) {
    m_decayShown = decay;
    BuildColumns();
  }
  return 0;
}

// ------------------------------------------------------------ the archive

void CQLearnFileDlg::LoadLearnFile() {
  if (!m_learnStore || !m_reader)
    return;
  const CString path = LearnArchiveFilePath();
  if (path.IsEmpty())
    return;
  // Set before the archive is opened, so that WriteLearnFile has its path even when no archive
  // exists yet.
  m_learnFilePath = path;
  SetDialogTitle(path);
  if (GetSafeHwnd())
    SetWindowTextW(path);
  if (!m_reader->ArchivOeffnen(path))
    return;
  // An archive that cannot be surveyed or has no entries ends the load here, before the chunks are
  // reset and without process_updates.
  if (m_reader->ArchivBesichtigen() <= 0 || m_reader->AnzahlEintraege() == 0) {
    m_reader->ArchivSchliessen();
    return;
  }
  // The reader's tree is used for one load after another; the main chunk and both learn chunks are
  // reset so that they start each load without the former content.
  if (CGtrChunkStore* main = m_reader->MainChunk())
    main->ResetContent();
  if (m_tableChunk)
    m_tableChunk->ResetContent();
  if (m_learnDataChunk)
    m_learnDataChunk->ResetContent();
  m_reader->KurvendatenSollenGelesenWerden(true, true, true);
  bool read = false;
  try {
    read = m_reader->ChunkExtrahieren(m_reader->ErsterEintrag());
  } catch (const CStorageException&) {
    read = false;
  } catch (CFileException* e) {
    // MFC throws file exceptions by pointer, and the catcher has to free them with Delete.
    e->Delete();
    read = false;
  }
  // A failed read is logged but does not end the load: the archive is closed, and the store is
  // still taken through process_updates.
  if (!read)
    PrWin::Output(PrWin::General, PrWin::Warning, L"CQLearnFileDlg::LoadLearnFile(): Error reading learnfile '%s'\n",
                  path.GetString());
  m_reader->ArchivSchliessen();
  if (m_params.Initialized())
    m_learnStore->CleanUp();
  // Must come after the read, since it compares the times of the loaded items with the learn
  // parameters.
  process_updates();
}

bool CQLearnFileDlg::WriteLearnFile() {
  if (!m_learnStore || !m_writer)
    return false;
  // The path of the last load is used again. It is worked out here only when nothing has been
  // loaded, so a name changed in the parameters since then does not redirect the write.
  if (m_learnFilePath.IsEmpty())
    m_learnFilePath = LearnArchiveFilePath();
  const CString path = m_learnFilePath;
  if (path.IsEmpty())
    return false;
  // The part up to and including the last backslash is the folder to create. A path without a
  // backslash, or with one only at its start, has no such part.
  const int slash = path.ReverseFind(L'\\');
  if (slash > 0)
    FileIO::CreateFolder(path.Left(slash + 1));
  if (!m_writer->ArchivOeffnenLS(path, true, true)) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"CQLearnFileDlg::WriteLearnFile(): %s\n",
                  FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path).GetString());
    return false;
  }
  CGtrChunkStore* main = m_writer->MainChunk();
  main->ResetContent();
  main->FillMainDataContent(nullptr);
  bool written = false;
  try {
    written = m_writer->DatenChunkSchreiben(main);
  } catch (const CStorageException& e) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"CQLearnFileDlg::WriteLearnFile(): %s\n", e.Text().GetString());
  }
  // Must come before the archive is closed, because closing is what puts the new file in place.
  if (!written)
    m_writer->SchreibenVerwerfen();
  const std::uint64_t length = main->ChunkLength();
  // The new archive takes the old one's place whole, or not at all.
  if (!m_writer->ArchivSchliessen() || !written)
    return false;
  // The write counts as successful only if the file on disk is exactly as long as the main chunk.
  // A file of another length gives false although it is already in place.
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &attributes))
    return false;
  // The size comes as two 32-bit halves. The high half is widened before the shift, so 1 and 0
  // give 4294967296.
  const std::uint64_t size = (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  return size == length;
}

// A single value, a curve, each curve of a curve track or a matrix learns
// anew; a scalar track forgets its values.
bool CQLearnFileDlg::RelearnKey(const QClavis& key, int resultType, int n) {
  // The table items take an unsigned count, so an n of -1 arrives as 4294967295.
  const auto count = static_cast<std::uint32_t>(n);
  // Precondition: the selected store exists. RelearnSelected has tested it before it gets here.
  CTobrekkLearnStore& store = *SelectedStore();
  switch (resultType) {
  case 1:
    return QLearnFileRelearnIn(store.LearnedSingleValue(), key, count);
  case 3:
  case 4:
    return QLearnFileRelearnIn(store.LearnedSigCurveMap(), key, count);
  case 2: {
    // Tracks are stored under a key of their own, which the track's learn machine derives from the
    // full key; a search with the full key would not fit this table.
    const auto track = store.LearnedScalarTrack().find(QIdx1(store.ScalarTrackLearnMachine().KeyOfPalvorn(key)));
    if (track == store.LearnedScalarTrack().end())
      return false;
    // The emptied track keeps its entry in the table. ForEachLearnedKey passes over empty tracks,
    // so the key vanishes from the lists with the next rebuild.
    track->second.clear();
    return true;
  }
  case 5: {
    const auto track = store.LearnedCurveTrack().find(QIdx1(store.CurveTrackLearnMachine().KeyOfPalvorn(key)));
    if (track == store.LearnedCurveTrack().end() || track->second.empty())
      return false;
    for (auto& [position, curve] : track->second)
      curve.InitNewLearn(count);
    return true;
  }
  case 6:
    return QLearnFileRelearnIn(store.LearnedMatrixMap(), key, count);
  default:
    return false;
  }
}

// What loaded non-finite learns anew; otherwise the learn parameters' times
// say whether the item learns anew or restarts its count. items are the
// item or a track's values, the first of them the one whose times count.
template <class Items, class Relearn>
void CQLearnFileDlg::UpdateLoaded(const QClavis& stored, bool nonFinite, Items& items, Relearn&& relearn) {
  // The parameters are looked up under the base mode, while the stored key may carry a virtual
  // one. The log text below still names the stored key.
  QClavis key = stored;
  key.Mode(m_params.VirtMode2BaseMode(stored.Mode()));
  const auto& parameters = m_params.IpLearnParameter();
  const auto record = parameters.find(key);
  // An item without a parameter record, or one whose number to learn is unknown, stays as it was
  // loaded, even if it is not finite.
  if (record == parameters.end())
    return;
  const auto [n, known] = m_learnStore->NrToLearn(key);
  if (!known)
    return;
  // Comes before the comparison of times: a non-finite value learns anew whatever the times say.
  if (nonFinite) {
    PrWin::Output(PrWin::General, m_silentNan ? PrWin::Plain : PrWin::Warning,
                  L"CQLearnFileDlg::process_updates(): value of %s is not finite, issuing re-learn\n",
                  m_params.FormatClavisText(stored, std::bitset<6>().set()).GetString());
    relearn(n);
    return;
  }
  // Needs at least one item; process_updates skips empty tracks for this reason.
  const TobrekkLearnItemBase& first = *items.front();
  const QVIpLearnParameter& p = record->second;
  // Say the first learning was at 100 and the last at 200. A new_learn_time of 150 starts anew.
  // With 50 instead, a learn_count_time of 250 resumes with learn_count, 20 resumes with what is
  // left of n, and 120 changes nothing.
  if (p.new_learn_time > first.FirstLearnTime()) {
    relearn(n);
  } else if (p.learn_count_time > first.LastLearnTime()) {
    for (TobrekkLearnItemBase* item : items)
      item->ResumeLearn(p.learn_count);
  } else if (p.learn_count_time < p.new_learn_time) {
    // With n at 10 and 4 already learned, 6 remain; with 12 learned it is 0, not a negative
    // number, because a negative count stands for learning without end. For a track the first
    // item's count serves all items.
    const int remaining = n < 0 ? -1 : std::max(0, n - static_cast<int>(first.Count()));
    for (TobrekkLearnItemBase* item : items)
      item->ResumeLearn(static_cast<std::uint32_t>(remaining));
  }
}

void CQLearnFileDlg::process_updates() {
  if (!m_learnStore)
    return;
  CTobrekkLearnStore& store = *m_learnStore;
  std::vector<TobrekkLearnItemBase*> items;
  for (auto& [key, item] : store.LearnedSingleValue()) {
    items = {&item};
    // The capture gives the structured binding a name of its own, since before C++20 a lambda
    // cannot capture such a binding directly.
    UpdateLoaded(key, QLearnFileNonFinite(item.Mean()), items,
                 [&item = item](int n) { item.InitNewLearn(static_cast<std::uint32_t>(n)); });
  }
  for (auto& [trackKey, track] : store.LearnedScalarTrack()) {
    if (track.empty())
      continue;
    items.clear();
    bool nonFinite = false;
    // A single non-finite value is enough to make the whole track forget its values.
    for (auto& [position, value] : track) {
      items.push_back(&value);
      nonFinite = nonFinite || QLearnFileNonFinite(value.Mean());
    }
    // Clearing destroys the values to which the pointers in items refer. UpdateLoaded must
    // therefore not touch items or first after it has called relearn.
    UpdateLoaded(store.ScalarTrackLearnMachine().PalvornOfKey(trackKey), nonFinite, items,
                 [&track = track](int) { track.clear(); });
  }
  for (auto& [key, item] : store.LearnedSigCurveMap()) {
    items = {&item};
    UpdateLoaded(key, QLearnFileAnyNonFinite(item.Average().begin(), item.Average().end()), items,
                 [&item = item](int n) { item.InitNewLearn(static_cast<std::uint32_t>(n)); });
  }
  for (auto& [trackKey, track] : store.LearnedCurveTrack()) {
    if (track.empty())
      continue;
    items.clear();
    for (auto& [position, curve] : track)
      items.push_back(&curve);
    // The first curve stands for the track: its average is the one examined, and its times are
    // compared. A relearn then goes to all curves of the track.
    const TobrekkSigCurve& average = track.begin()->second.Average();
    UpdateLoaded(store.CurveTrackLearnMachine().PalvornOfKey(trackKey),
                 QLearnFileAnyNonFinite(average.begin(), average.end()), items, [&track = track](int n) {
                   for (auto& [position, curve] : track)
                     curve.InitNewLearn(static_cast<std::uint32_t>(n));
                 });
  }
  for (auto& [key, item] : store.LearnedMatrixMap()) {
    items = {&item};
    // For a matrix the times alone decide; its samples are not examined.
    UpdateLoaded(key, false, items, [&item = item](int n) { item.InitNewLearn(static_cast<std::uint32_t>(n)); });
  }
}

// ------------------------------------------------------------ the lists

CTobrekkLearnStore* CQLearnFileDlg::SelectedStore() const {
  try {
    // Store throws for an index out of range. This is turned into null, so callers need one test
    // for both an unknown index and a store that is not there.
    return CEvStoreServer<CTobrekkLearnStore>::Object().Store(m_selectedStore);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// Gives the keys of all five tables in one form, with track keys translated back into full keys.
// The key map and the filter columns are both built through it, so they cover the same keys.
template <class Visit>
void CQLearnFileDlg::ForEachLearnedKey(const CTobrekkLearnStore& store, Visit&& visit) {
  for (const auto& [key, item] : store.LearnedSingleValue())
    visit(key);
  for (const auto& [trackKey, track] : store.LearnedScalarTrack())
    if (!track.empty())
      visit(store.ScalarTrackLearnMachine().PalvornOfKey(trackKey));
  for (const auto& [key, item] : store.LearnedSigCurveMap())
    visit(key);
  for (const auto& [trackKey, track] : store.LearnedCurveTrack())
    if (!track.empty())
      visit(store.CurveTrackLearnMachine().PalvornOfKey(trackKey));
  for (const auto& [key, item] : store.LearnedMatrixMap())
    visit(key);
}

void CQLearnFileDlg::BuildKeyMap() {
  const CTobrekkLearnStore* store = SelectedStore();
  // Without a store the map keeps its former entries instead of being emptied.
  if (!store)
    return;
  m_keyMap.clear();
  // Each key starts with a default state, so marks and selection are lost here and the filter has
  // to be applied again.
  ForEachLearnedKey(*store, [this](const QClavis& key) { m_keyMap.emplace(key, SKeyState{}); });
}

CString CQLearnFileDlg::FormatElementText(int element, const QClavis& key) const {
  const int id = key.idx[element];
  // The parameter carries its instrument's name.
  CString name = m_params.ClavisElementName(element, id);
  // For the parameter the plain name is replaced by "parameter (instrument)". That text is not
  // empty even if both names are, so the bare id below can appear only for the other elements.
  if (element == Clavis::qParameter)
    name.Format(L"%s (%s)", m_params.InstrumentParamName(id), m_params.InstrumentName(key.Instrument()));
  CString text;
  // An id of 7 without a name shows as "< 7 >". With the name A it shows as "A (7)" when ids are
  // wanted in dialogs, otherwise as "A".
  if (name.IsEmpty())
    text.Format(L"< %d >", id);
  else if (CQtParamInstance::ShowIdsInDialogs())
    text.Format(L"%s (%d)", name.GetString(), id);
  else
    text = name;
  return text;
}

void CQLearnFileDlg::FillFilterList() {
  const CTobrekkLearnStore* store = SelectedStore();
  if (!store)
    return;
  // One set per key element, gathered over all keys. The callers follow up with fill() and
  // full_selection() on the filter list.
  CPalvornRangeSelectCtrl::column_set_t columns[6];
  ForEachLearnedKey(*store, [&](const QClavis& key) {
    for (int element = 0; element < 6; ++element)
      columns[element].emplace(key.idx[element], FormatElementText(element, key));
  });
  m_filterList.send_palvorn_list(columns);
}

bool CQLearnFileDlg::FilterHasRows() const {
  return m_filterList.GetSafeHwnd() && const_cast<CPalvornRangeSelectCtrl&>(m_filterList).GetItemCount() > 0;
}

void CQLearnFileDlg::ApplyFilter() {
  if (!GetSafeHwnd() || !m_filterList.GetSafeHwnd())
    return;
  std::map<int, bool> selected[6];
  m_filterList.retrieve(selected);
  // A column with no selected cell can match no key, so the whole selection is empty and the
  // search per key is spared.
  const bool someColumnEmpty = std::any_of(std::begin(selected), std::end(selected), [](const std::map<int, bool>& c) {
    return std::none_of(c.begin(), c.end(), [](const auto& cell) { return cell.second; });
  });
  for (auto& [key, state] : m_keyMap) {
    state.inSelection = !someColumnEmpty;
    // A key is in the selection only if all six of its elements are selected; the loop stops at
    // the first that is not. An id missing from the filter counts as not selected.
    for (int element = 0; element < 6 && state.inSelection; ++element) {
      const auto cell = selected[element].find(key.idx[element]);
      state.inSelection = cell != selected[element].end() && cell->second;
    }
  }
  if (someColumnEmpty)
    m_selectionList.DeleteAllItems();
  else
    FillSelectionList();
  UpdateButtons();
  UpdateLatestRelearn();
  if (m_latestRelearn != 0)
    SetDlgItemTextW(IDC_QLEARNFILE_LATEST, DateTimeFormat::FormatDateTime(CTime(m_latestRelearn), 3));
}

void CQLearnFileDlg::FillSelectionList() {
  if (!m_selectionList.GetSafeHwnd())
    return;
  m_selectionList.DeleteAllItems();
  const auto count = std::count_if(m_keyMap.begin(), m_keyMap.end(), [](const auto& e) { return e.second.inSelection; });
  // Too many keys are not listed; a hint with the count and the limit takes the list's place. The
  // keys remain in the selection all the same, so a relearn still reaches them.
  if (count > kMaxListedKeys) {
    m_selectionList.ShowWindow(SW_HIDE);
    m_selectionList.EnableWindow(FALSE);
    CString hint = LoadStorageString(IDS_QLEARNFILE_TOO_MANY);
    CString number;
    number.Format(L"%d", static_cast<int>(count));
    hint.Replace(L"%1", number);
    number.Format(L"%d", kMaxListedKeys);
    hint.Replace(L"%2", number);
    m_selectionHint.SetWindowTextW(hint);
    m_selectionHint.ShowWindow(SW_SHOW);
    return;
  }
  m_selectionList.ShowWindow(SW_SHOW);
  m_selectionList.EnableWindow(TRUE);
  m_selectionHint.ShowWindow(SW_HIDE);
  m_selectionList.SetBatchInsertMode(true);
  int row = 0;
  for (const auto& [key, state] : m_keyMap) {
    if (!state.inSelection)
      continue;
    // Each row gets the address of its key inside m_keyMap. Whoever rebuilds the map has to refill
    // the rows as well.
    m_selectionList.InsertItem(row, FormatElementText(0, key), &key);
    for (int element = 1; element < 6; ++element)
      m_selectionList.SetItemText(row, element, FormatElementText(element, key));
    // The rows were deleted above and their highlighting with them; the marks in the map bring it
    // back after a change of the filter.
    if (state.marked)
      m_selectionList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    FillRowValues(row, key);
    ++row;
  }
  m_selectionList.SetBatchInsertMode(false);
}

// Gives the text colour first and the background second.
std::pair<COLORREF, COLORREF> CQLearnFileDlg::StateColours(learn_state_t state) {
  switch (state) {
  case state_finished:
    return {Farbtabellen::ScopeFarbe(0), RGB(90, 255, 0)};
  case state_base_learning:
    return {Farbtabellen::ScopeFarbe(0), RGB(255, 207, 63)};
  case state_past_base:
    return {Farbtabellen::ScopeFarbe(0), Farbtabellen::ScopeFarbe(21)};
  case state_learning:
    return {Farbtabellen::ScopeFarbe(0), Farbtabellen::ScopeFarbe(32)};
  default:
    return {Farbtabellen::ScopeFarbe(32), Farbtabellen::ScopeFarbe(2)};
  }
}

CQLearnFileDlg::learn_state_t CQLearnFileDlg::LearnState(const CTobrekkLearnStore& store, const QClavis& key) {
  const TobrekkLearnItemBaseKernel* item = store.find(key);
  const auto [attack, attackKnown] = store.attack_time(key);
  // The colour of a row needs both a learned item and a known attack time.
  if (!item || !attackKnown)
    return state_no_procedure;
  const int remaining = item->ToLearn();
  const int learned = static_cast<int>(item->Count());
  // Finished means that nothing remains, or that learning is endless and the count has reached the
  // attack time. With an attack of 8 and no end, 7 cycles are not enough and 8 are.
  if (remaining == 0 || (remaining < 0 && static_cast<float>(learned) >= attack))
    return state_finished;
  if (item->Learning() == 0)
    return state_learning;
  const auto [base, baseKnown] = store.NrOfBaseLearn(key);
  if (!baseKnown)
    return state_no_procedure;
  // With a base of 5, the fifth cycle still counts as base learning and the sixth is past it.
  return learned > static_cast<int>(base) ? state_past_base : state_base_learning;
}

void CQLearnFileDlg::FillRowValues(int row, const QClavis& key) {
  const CTobrekkLearnStore* store = SelectedStore();
  if (!store)
    return;
  const TobrekkLearnItemBaseKernel* item = store->find(key);
  // A key without a learned item shows zero cycles instead of being skipped.
  const int remaining = item ? item->ToLearn() : 0;
  const int learned = item ? static_cast<int>(item->Count()) : 0;
  const auto [attack, attackKnown] = store->attack_time(key);
  const auto [decay, decayKnown] = store->decay_time(key);
  const auto [text, background] = StateColours(LearnState(*store, key));
  // Counted, not asked: the list view answers slowly while rows go in.
  const int columns = QLearnFileListColumn(11, m_decayShown) + 1;
  for (int column = kQLearnFileValueColumns; column < columns; ++column)
    m_selectionList.SetItemColors(row, column, text, background);

  const auto number = [](double value) { return Formatting::format(value, 3, 6); };
  m_selectionList.SetItemText(row, 6, learned);
  // Column 7 shows the whole number of cycles, not the rest: 4 learned with 6 to go gives 10. A
  // negative rest has no total and shows as endless.
  if (remaining < 0)
    m_selectionList.SetItemText(row, 7, L"Inf.");
  else
    m_selectionList.SetItemText(row, 7, remaining + learned);
  m_selectionList.SetItemText(row, 8, attackKnown ? number(attack) : CString());
  m_selectionList.SetItemText(row, m_decayShown ? 9 : 8, decayKnown ? number(decay) : CString());

  double mean = 0.0;
  double deviation = 0.0;
  const int resultType = CQtParamInstance::ResultType(key.Instrument());
  bool learnedValue = false;
  if (const auto single = store->LearnedSingleValue().find(key); single != store->LearnedSingleValue().end()) {
    learnedValue = true;
    mean = single->second.Mean();
    // The deviation is the root of the mean square less the squared mean: a mean of 3 and a mean
    // square of 13 give 2. The absolute value keeps a tiny negative difference from rounding out
    // of the root.
    deviation = std::sqrt(std::fabs(single->second.SquareMean() - mean * mean));
  } else {
    // A curve or matrix has no single value, so its first sample stands for it in the row. Without
    // data, mean and deviation stay 0.
    const auto firstPoints = [&](const float* average, const float* square) {
      if (!average || !square)
        return;
      mean = average[0];
      const double variance = square[0] - mean * mean;
      deviation = variance > 0 ? std::sqrt(variance) : 0.0;
    };
    if (const auto curve = store->LearnedSigCurveMap().find(key); curve != store->LearnedSigCurveMap().end())
      firstPoints(curve->second.Average().begin(), curve->second.SqAverage().begin());
    else if (const auto matrix = store->LearnedMatrixMap().find(key); matrix != store->LearnedMatrixMap().end())
      firstPoints(matrix->second.Average().begin(), matrix->second.SqAverage().begin());
  }
  const int meanColumn = QLearnFileListColumn(10, m_decayShown);
  // A single value shows numbers only once something has been learned; until then both cells hold
  // a dash. The other known result types show numbers in any case, as their cells also carry the
  // links.
  const bool numbers = (resultType >= 2 && resultType <= 6) || (resultType == 1 && learned != 0 && learnedValue);
  m_selectionList.SetItemText(row, meanColumn, numbers ? number(mean) : CString(L"\u2014"));
  m_selectionList.SetItemText(row, meanColumn + 1, numbers ? number(deviation) : CString(L"\u2014"));
  // Links go where ShowLearned has something to draw: mean and deviation for everything but single
  // values, and the cycle count for tracks, which have one count per position.
  if (numbers && resultType != 1) {
    m_selectionList.SetHyperlink(row, meanColumn, true, true);
    m_selectionList.SetHyperlink(row, meanColumn + 1, true, true);
    if (m_params.IsTrackInstrument(key.Instrument()))
      m_selectionList.SetHyperlink(row, 6, true, true);
  }
}

void CQLearnFileDlg::BuildColumns() {
  if (!m_selectionList.GetSafeHwnd())
    return;
  // Rows and columns are both dropped, because a change of the decay column shifts the columns
  // after it. The rows return with the next FillSelectionList.
  m_selectionList.DeleteAllItems();
  m_selectionList.DeleteAllColumns();
  // The order is that of the key's elements 0 to 5, by which FillSelectionList sets the cell
  // texts.
  const std::pair<const CString*, int> keys[] = {
      {&Clavis::ModeName(), 80},     {&Clavis::InstrumentName(), 100}, {&Clavis::ChannelName(), 80},
      {&Clavis::LocationName(), 90}, {&Clavis::ParameterName(), 70},   {&Clavis::SensorName(), 80}};
  for (const auto& [heading, width] : keys)
    m_selectionList.AddColumn(*heading, LVCFMT_LEFT, width);
  std::vector<UINT> values{IDS_QLEARNFILE_COL_CYCLES, IDS_QLEARNFILE_COL_FROM};
  // With decay, columns 8 and 9 are attack and decay and the mean is column 10. Without it, a
  // single time stands in column 8 and the mean moves to 9, as QLearnFileListColumn reckons.
  if (m_decayShown) {
    values.push_back(IDS_QLEARNFILE_COL_ATTACK);
    values.push_back(IDS_QLEARNFILE_COL_DECAY);
  } else {
    values.push_back(IDS_QLEARNFILE_COL_T);
  }
  values.push_back(IDS_QLEARNFILE_COL_MEAN);
  values.push_back(IDS_QLEARNFILE_COL_DEVIATION);
  for (UINT text : values)
    m_selectionList.AddColumn(LoadStorageString(text), LVCFMT_RIGHT, 50);
}

void CQLearnFileDlg::RefreshRows() {
  if (!m_selectionList.GetSafeHwnd())
    return;
  // Renews the values of the rows already listed. Keys learned since then appear only after the
  // key map has been rebuilt.
  for (int row = 0; row < m_selectionList.GetItemCount(); ++row)
    if (const auto* key = static_cast<const QClavis*>(m_selectionList.GetItemDataPtr(row)))
      FillRowValues(row, *key);
}

void CQLearnFileDlg::UpdateLatestRelearn() {
  m_latestRelearn = 0;
  const CTobrekkLearnStore* store = SelectedStore();
  if (!store)
    return;
  // The latest start of learning among the keys in the selection: starts at 100 and 250 give 250.
  // It stays 0 when nothing is selected, and the label is then not written.
  for (const auto& [key, state] : m_keyMap)
    if (state.inSelection)
      if (const TobrekkLearnItemBaseKernel* item = store->find(key))
        m_latestRelearn = std::max<__time64_t>(m_latestRelearn, item->FirstLearnTime());
}

int CQLearnFileDlg::MessageUser(const CString& text, UINT type) {
  return ::MessageBoxW(GetSafeHwnd(), text, L"Learn File", type);
}

int CQLearnFileDlg::RelearnSelected() {
  CTobrekkLearnStore* store = SelectedStore();
  if (!store)
    return 0;
  CString question;
  question.Format(LoadStorageString(IDS_QLEARNFILE_ASK_RELEARN),
                  CEvStoreServer<CTobrekkLearnStore>::Object().StoreName(m_selectedStore).GetString());
  // Nothing is touched before the user has agreed.
  if (MessageUser(question, MB_ICONQUESTION | MB_YESNO) != IDYES)
    return 0;
  int handled = 0;
  for (const auto& [key, state] : m_keyMap) {
    // Goes by the filter's selection, not by the rows marked in the list.
    if (!state.inSelection)
      continue;
    // The number to learn is asked for under the base mode, but the relearn below uses the stored
    // key, under which the tables hold the item.
    QClavis base = key;
    base.Mode(m_params.VirtMode2BaseMode(key.Mode()));
    const auto [n, known] = store->NrToLearn(base);
    const int resultType = CQtParamInstance::ResultType(key.Instrument());
    if (!known || resultType < 1 || resultType > 6)
      continue;
    if (RelearnKey(key, resultType, n))
      ++handled;
  }
  if (handled == 0) {
    MessageUser(LoadStorageString(IDS_QLEARNFILE_NONE_RELEARNED), MB_ICONINFORMATION);
    return 0;
  }
  PrWin::Output(PrWin::General, PrWin::Plain,
                L"CQLearnFileDlg::OnBnClickedRelearnSelected(): Issued re-learn for %d measurements\n", handled);
  m_latestRelearn = _time64(nullptr);
  if (GetSafeHwnd())
    SetDlgItemTextW(IDC_QLEARNFILE_LATEST, DateTimeFormat::FormatDateTime(CTime(m_latestRelearn), 3));
  // A scalar track forgets its values in a relearn, so its key must leave the map. Rebuilding
  // clears the selection, and ApplyFilter takes it again from the filter.
  BuildKeyMap();
  ApplyFilter();
  CString done;
  done.Format(LoadStorageString(IDS_QLEARNFILE_RELEARNED), handled);
  MessageUser(done, MB_ICONINFORMATION);
  return handled;
}

void CQLearnFileDlg::OnSuspendLearning() {
  // Without a window the answer is not to suspend, so the loop then enables the stores.
  const bool suspend = GetSafeHwnd() && IsDlgButtonChecked(IDC_QLEARNFILE_SUSPEND) == BST_CHECKED;
  const auto& server = CEvStoreServer<CTobrekkLearnStore>::Object();
  // The check box holds for all stores of the server, not just the selected one. Indices without a
  // store are passed over.
  for (unsigned i = 0; i < server.MaxIndex(); ++i)
    if (CTobrekkLearnStore* store = server.Store(static_cast<int>(i)))
      store->Enable(!suspend);
}

void CQLearnFileDlg::ShowSuspendState() {
  const CTobrekkLearnStore* store = SelectedStore();
  // The box is the reverse of the store's enabled state: checked means suspended.
  if (GetSafeHwnd() && store)
    CheckDlgButton(IDC_QLEARNFILE_SUSPEND, store->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
}

void CQLearnFileDlg::OnLearnStoreChanged() {
  // The item data is the store's index, put there by OnInitDialog. It must be taken over before
  // the refresh, which works on the selected store.
  if (m_storeCombo.GetSafeHwnd())
    m_selectedStore = m_storeCombo.GetSelectedItemData(0);
  RefreshFilterAndSelection(true);
  ShowSuspendState();
}

void CQLearnFileDlg::UpdateNoDataHint() {
  if (!m_filterList.GetSafeHwnd() || !m_noDataHint.GetSafeHwnd())
    return;
  // List and hint share one place, and exactly one of them is shown.
  const bool rows = FilterHasRows();
  m_filterList.ShowWindow(rows ? SW_SHOW : SW_HIDE);
  m_filterList.EnableWindow(rows);
  m_noDataHint.ShowWindow(rows ? SW_HIDE : SW_SHOW);
}

void CQLearnFileDlg::UpdateButtons() {
  if (!GetSafeHwnd())
    return;
  const bool rows = FilterHasRows();
  if (CWnd* all = GetDlgItem(IDC_QLEARNFILE_SELECT_ALL))
    all->EnableWindow(rows);
  // Relearning needs an active learn file as well as rows. OnRelearnClicked tests the flag once
  // more.
  if (CWnd* relearn = GetDlgItem(IDC_QLEARNFILE_RELEARN))
    relearn->EnableWindow(rows && m_learnFileActive);
}

// ------------------------------------------------------------ the window

void CQLearnFileDlg::DoDataExchange(CDataExchange* pDX) {
  CModuleDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QLEARNFILE_STORES, m_storeCombo);
  DDX_Control(pDX, IDC_QLEARNFILE_FILTER, m_filterList);
  DDX_Control(pDX, IDC_QLEARNFILE_SELECTION, m_selectionList);
}

BOOL CQLearnFileDlg::OnInitDialog() {
  // Must come first: the base call leads to DoDataExchange, which attaches the list and combo
  // members to their controls.
  CModuleDialog::OnInitDialog();
  if (!SelectedStore())
    return TRUE;
  EnableToolTips(TRUE);
  const auto& server = CEvStoreServer<CTobrekkLearnStore>::Object();
  // Store indices may have gaps, so the index is kept as item data; the position in the combo box
  // can differ from it.
  for (unsigned i = 0; i < server.MaxIndex(); ++i)
    if (server.Store(static_cast<int>(i)))
      m_storeCombo.AddItem(server.StoreName(static_cast<int>(i)), static_cast<int>(i));
  m_storeCombo.SelectItemData(m_selectedStore);
  CRect filterRect;
  m_filterList.GetWindowRect(filterRect);
  // GetWindowRect gives screen coordinates, but a child window is created in those of its parent.
  ScreenToClient(filterRect);
  // Created without WS_VISIBLE exactly over the filter list; UpdateNoDataHint later decides which
  // of the two is seen. Both hints must exist before the layout calls below name their ids.
  m_noDataHint.Create(LoadStorageString(IDS_QLEARNFILE_NO_DATA), WS_CHILD | SS_CENTER | SS_SUNKEN, filterRect, this,
                      IDC_QLEARNFILE_NO_DATA);
  CRect listRect;
  m_selectionList.GetWindowRect(listRect);
  ScreenToClient(listRect);
  m_selectionHint.Create(L"", WS_CHILD | SS_CENTER | SS_SUNKEN, listRect, this, IDC_QLEARNFILE_HINT);
  m_selectionList.SetExtendedStyle(0);
  // No row has been clicked yet, so the first click sets the anchor even with Ctrl or Shift held.
  m_anchorRow = -1;
  // The combo stretches at the top, the check box stays top right, the two
  // groups share the height, the bottom row stays at the bottom.
  D3dLayoutChild(IDC_QLEARNFILE_STORES, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_QLEARNFILE_SUSPEND, CEdges::TOP_RIGHT());
  for (UINT id : {IDC_QLEARNFILE_FILTER_GROUP, IDC_QLEARNFILE_FILTER, IDC_QLEARNFILE_NO_DATA})
    D3dLayoutChild(id, CEdges::LEFT_RIGHT() | CEdges::TOP_HALF());
  D3dLayoutChild(IDC_QLEARNFILE_SELECT_ALL, CEdges::LEFT() | CEdges::VERT_CENTER());
  for (UINT id : {IDC_QLEARNFILE_SELECTION_GROUP, IDC_QLEARNFILE_SELECTION, IDC_QLEARNFILE_HINT})
    D3dLayoutChild(id, CEdges::LEFT_RIGHT() | CEdges::BOTTOM_HALF());
  for (UINT id : {IDC_QLEARNFILE_RELEARN, IDC_QLEARNFILE_LATEST_LABEL, IDC_QLEARNFILE_LATEST})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  // The order matters: columns before rows, filter rows and key map before the selection, and the
  // filter fully selected before ApplyFilter reads it.
  BuildColumns();
  FillFilterList();
  m_filterList.fill();
  BuildKeyMap();
  m_filterList.full_selection();
  ApplyFilter();
  UpdateNoDataHint();
  UpdateButtons();
  ShowSuspendState();
  UpdateLatestRelearn();
  if (m_latestRelearn != 0)
    SetDlgItemTextW(IDC_QLEARNFILE_LATEST, DateTimeFormat::FormatDateTime(CTime(m_latestRelearn), 3));
  return TRUE;
}

void CQLearnFileDlg::OnSize(UINT type, int cx, int cy) {
  CModuleDialog::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the dialog is still being created, before the lists are attached,
  // hence the handle test. The cast gives both list entries the same pointer type.
  for (CXListCtrl* list : {static_cast<CXListCtrl*>(&m_filterList), &m_selectionList})
    if (list->GetSafeHwnd())
      for (int c = 0; c < list->GetColumnCount(); ++c)
        list->AutosizeColumnWidth(c);
}

BOOL CQLearnFileDlg::PreTranslateMessage(MSG* pMsg) {
  // The high bit of the key state tells that Ctrl is held down.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
    if (pMsg->hwnd == m_filterList.GetSafeHwnd()) {
      m_filterList.full_selection();
      ApplyFilter();
      return TRUE;
    }
    // In the selection list, Ctrl+A only marks rows; in the filter it changes which keys are in
    // the selection.
    if (pMsg->hwnd == m_selectionList.GetSafeHwnd()) {
      MarkAllRows();
      return TRUE;
    }
  }
  return CModuleDialog::PreTranslateMessage(pMsg);
}

void CQLearnFileDlg::OnSuspendClicked() { OnSuspendLearning(); }

void CQLearnFileDlg::OnFilterClick(NMHDR*, LRESULT* result) {
  ApplyFilter();
  *result = 0;
}

void CQLearnFileDlg::OnSelectionClick(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  // A click beside the rows comes with an index of -1 and leaves the marks as they are.
  if (click->iItem >= 0)
    MarkRows(click->iItem, (GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
  *result = 0;
}

void CQLearnFileDlg::MarkRows(int row, bool control, bool shift) {
  // Gives null for a row without a key or with a key no longer in the map; callers then leave that
  // row out.
  const auto keyOf = [this](int r) -> SKeyState* {
    const auto* key = static_cast<const QClavis*>(m_selectionList.GetItemDataPtr(r));
    const auto entry = key ? m_keyMap.find(*key) : m_keyMap.end();
    return entry != m_keyMap.end() ? &entry->second : nullptr;
  };
  const auto clearMarks = [this] {
    for (auto& [key, state] : m_keyMap)
      state.marked = false;
  };
  // With Ctrl the mark follows the state the list view reports for the row, and the row becomes
  // the new anchor. Ctrl is tested first, so it wins when Shift is held too.
  if (control && m_anchorRow >= 0) {
    if (SKeyState* state = keyOf(row))
      state->marked = (m_selectionList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    m_anchorRow = row;
  } else if (shift && m_anchorRow >= 0) {
    clearMarks();
    // The anchor stays where it is, so ranges can be drawn again from it: with the anchor at 5, a
    // Shift click on 2 marks 2 to 5, and a further one on 7 marks 5 to 7.
    for (int r = std::min(row, m_anchorRow); r <= std::max(row, m_anchorRow); ++r)
      if (SKeyState* state = keyOf(r))
        state->marked = true;
  } else {
    clearMarks();
    if (SKeyState* state = keyOf(row))
      state->marked = true;
    m_anchorRow = row;
  }
}

void CQLearnFileDlg::MarkAllRows() {
  for (int r = 0; r < m_selectionList.GetItemCount(); ++r) {
    if (const auto* key = static_cast<const QClavis*>(m_selectionList.GetItemDataPtr(r)))
      m_keyMap[*key].marked = true;
    // The highlighting is set along with the mark, since the mark alone is shown only when the
    // list is next filled.
    m_selectionList.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  }
}

void CQLearnFileDlg::OnSelectAll() {
  m_filterList.full_selection();
  ApplyFilter();
}

void CQLearnFileDlg::OnRelearnClicked() {
  if (m_learnFileActive)
    RelearnSelected();
}

void CQLearnFileDlg::OnStoreSelChange() { OnLearnStoreChanged(); }

LRESULT CQLearnFileDlg::OnLinkClicked(WPARAM item, LPARAM subItem) {
  ShowLearned(static_cast<int>(item), static_cast<int>(subItem));
  return 0;
}


namespace {

// A track's positions on screen: its trigger's interval and the unit of the
// trigger's signal. Learned items are kept by cell; without a trigger
// dimension a cell stands for its own position, one step apart.
struct STrackAxis {
  CTriggerStore::CInterval interval;
  // A negative dimension means that the track has no trigger axis; cell numbers then serve as
  // positions.
  int dimension = -1;
  float step = 1.0f;
  CMeasuringUnit unit;

  double PositionOf(std::int64_t cell) const {
    float position = 0.0f;
    // If the trigger gives no position for a cell, its number is used as well: cell 3 lies at 3.
    if (dimension >= 0 && CTriggerStore::position(interval, cell, static_cast<unsigned>(dimension), position))
      return position;
    return static_cast<double>(cell);
  }
};

template <class TrackStore>
STrackAxis TrackAxis(const TrackStore* store, const QClavis& key) {
  STrackAxis axis;
  if (!store)
    return axis;
  axis.dimension = store->GetTrackInterval(key, axis.interval);
  if (axis.dimension < 0)
    return axis;
  // The step is used as a divisor and positions are counted upwards from the smallest, so its sign
  // is dropped. A step of 0 or a non-finite one leaves the default of 1.
  if (std::isfinite(axis.interval.step()) && axis.interval.step() != 0.0f)
    axis.step = std::fabs(axis.interval.step());
  CMeasuringUnit value;
  store->GetTrackUnits(key, axis.unit, value, axis.dimension);
  return axis;
}

// Cells far apart (a learn archive holds any) would ask for more samples
// than a scope pane could show; such a track is not shown.
constexpr double kMaxTrackSamples = 16.0 * 1024 * 1024;

// One sample per step from the smallest learned position to the largest,
// both included; positions without a learned item stay 0. False when that
// gives no sensible number of samples.
template <class Track, class Value>
bool FillOverPositions(const Track& track, const STrackAxis& axis, Value&& valueOf, CVisDataVector& curve) {
  // Starting from plus and minus infinity, an empty track ends with a negative span and is refused
  // below.
  double first = std::numeric_limits<double>::infinity();
  double last = -first;
  for (const auto& point : track) {
    const double position = axis.PositionOf(point.first);
    first = std::min(first, position);
    last = std::max(last, position);
  }
  const double steps = (last - first) / axis.step;
  // Written as a negation so that a NaN is refused too.
  if (!(steps >= 0.0 && steps < kMaxTrackSamples))
    return false;
  // Positions 2, 4 and 5 with a step of 1 span 3 steps and give 4 samples. Items go to 0, 2 and 3,
  // and sample 1 stays 0.
  const auto n = static_cast<std::uint64_t>(std::llround(steps)) + 1;
  std::vector<float> samples(n, 0.0f);
  for (const auto& [cell, item] : track) {
    const auto at = static_cast<std::uint64_t>(std::llround((axis.PositionOf(cell) - first) / axis.step));
    // Rounding may carry an item past the end, and a negative index turns huge in the cast; this
    // test drops both. If two items round to the same sample, the later one stays.
    if (at < n)
      samples[at] = valueOf(item);
  }
  curve.CopyCurve(samples.data(), n, static_cast<float>(first), axis.step);
  curve.ClearUnits();
  curve.XUnit() = axis.unit;
  return true;
}

// The learned track of the key; null when it is absent or has no points.
template <class Table, class Machine>
const typename Table::track_t* LearnedTrack(const Table& table, const Machine& machine, const QClavis& key) {
  const auto track = table.find(QIdx1(machine.KeyOfPalvorn(key)));
  return track == table.end() || track->second.empty() ? nullptr : &track->second;
}

// The track's axis in the default value store's track store of its kind.
template <class StoreOf>
STrackAxis DefaultStoreAxis(StoreOf&& storeOf, const QClavis& key) {
  const CTobrekkValueStore* values = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  // Without a value store the null leads to the default axis, so the track can still be drawn by
  // cell numbers.
  return TrackAxis(values ? &storeOf(*values) : nullptr, key);
}

const wchar_t* const kMeanName = L"\u03BC";
const wchar_t* const kDeviationName = L"\u03C3";

}  // namespace

// Curves show their average or deviation, tracks their counts, means or
// deviations over the positions, matrices their average or deviation.
void CQLearnFileDlg::ShowLearned(int row, int column) {
  const CTobrekkLearnStore* store = SelectedStore();
  if (!store)
    return;
  // Without decay columns the mean is clicked in column 9 and the deviation in 10; here they
  // become 10 and 11, and the drawing methods need to know only one layout.
  if (!m_decayShown && column >= 9)
    ++column;  // counted as with decay columns
  if (column != 6 && column != 10 && column != 11)
    return;
  const auto* key = static_cast<const QClavis*>(m_selectionList.GetItemDataPtr(row));
  if (!key)
    return;
  const CString title = m_params.FormatClavisText(*key, std::bitset<6>().set());
  // A visible scope window is used again and its former curve taken out first. Otherwise the
  // window is opened, and nothing is drawn if that fails.
  if (m_scope.OnScreen()) {
    if (m_scopeCurve >= 0)
      m_scope.Dismiss(m_scopeCurve);
    m_scopeCurve = -1;
    m_shownItem = nullptr;
    m_scope.SetTitle(title);
  } else {
    m_scope.SetTitle(title);
    if (!m_scope.EnsureVisible())
      return;
    if (CnScope* scope = m_scope.DasScope())
      scope->LegendeInPanes(true);
  }
  switch (CQtParamInstance::ResultType(key->Instrument())) {
  case 2:
    ShowLearnedScalarTrack(*store, *key, column);
    break;
  case 3:
  case 4:
    ShowLearnedCurve(*store, *key, column);
    break;
  case 5:
    ShowLearnedCurveTrack(*store, *key, column);
    break;
  case 6:
    ShowLearnedMatrix(*store, *key, column);
    break;
  default:
    break;
  }
}

void CQLearnFileDlg::ShowItem(const CVisDataItem& item, bool stairs) {
  m_scope.TreppenDarstellung(stairs);
  m_scopeCurve = m_scope.Show(&item, 3, 0);
  // Keeps the item's address, so callers pass members of the dialog and not locals. A negative
  // curve number means that nothing is shown.
  m_shownItem = m_scopeCurve >= 0 ? &item : nullptr;
  m_scope.Autoscale();
}

void CQLearnFileDlg::ShowLearnedCurve(const CTobrekkLearnStore& store, const QClavis& key, int column) {
  const auto learned = store.LearnedSigCurveMap().find(key);
  if (learned == store.LearnedSigCurveMap().end() || column == 6)
    return;
  const TobrekkSigCurve& average = learned->second.Average();
  const TobrekkSigCurve& square = learned->second.SqAverage();
  const std::uint64_t n = average.size();
  if (n == 0 || !average.begin())
    return;
  // The deviation needs the averaged squares in the same length as the average, sample by sample.
  if (column == 11 && (square.size() != n || !square.begin()))
    return;
  // Copying the average also sets the length and the x step. For the deviation only the samples
  // are then replaced.
  m_scopeItem.CopyCurve(average.begin(), n, 0.0f, average.delta());
  if (column == 11) {
    std::vector<float> deviation(n);
    numeric::stddev(deviation.data(), average.begin(), square.begin(), n, 1.0f);
    m_scopeItem.CopyCurveData(deviation.data(), n);
  }
  m_scopeItem.SetName(column == 10 ? kMeanName : kDeviationName);
  m_scopeItem.XUnit() = CMeasuringUnit(average.XUnit());
  m_scopeItem.YUnit() = CMeasuringUnit(average.YUnit());
  ShowItem(m_scopeItem, false);
}

void CQLearnFileDlg::ShowLearnedScalarTrack(const CTobrekkLearnStore& store, const QClavis& key, int column) {
  const auto* track = LearnedTrack(store.LearnedScalarTrack(), store.ScalarTrackLearnMachine(), key);
  if (!track)
    return;
  const STrackAxis axis =
      DefaultStoreAxis([](const CTobrekkValueStore& values) -> const auto& { return values.TrackScalarStore(); }, key);
  // Picks what a position shows: its count, its mean or its deviation, the last by the same
  // formula as in the list.
  const auto valueOf = [column](const TobrekkLearnSValue& value) {
    const double mean = value.Mean();
    return column == 6    ? static_cast<float>(value.Count())
           : column == 10 ? value.Mean()
                          : static_cast<float>(std::sqrt(std::fabs(value.SquareMean() - mean * mean)));
  };
  if (!FillOverPositions(*track, axis, valueOf, m_scopeItem))
    return;
  m_scopeItem.SetName(column == 6 ? L"Cycles" : column == 10 ? kMeanName : kDeviationName);
  // Drawn as stairs, as is the cycle count of a curve track; the other displays turn the stairs
  // off again.
  ShowItem(m_scopeItem, true);
}

// The counts as a stair curve; the averages or deviations as an array with
// a row per learned position. The first learned curve gives the rows'
// length and x step: a curve of another length has no row.
void CQLearnFileDlg::ShowLearnedCurveTrack(const CTobrekkLearnStore& store, const QClavis& key, int column) {
  const auto* track = LearnedTrack(store.LearnedCurveTrack(), store.CurveTrackLearnMachine(), key);
  if (!track)
    return;
  const STrackAxis axis =
      DefaultStoreAxis([](const CTobrekkValueStore& values) -> const auto& { return values.TrackCurveStore(); }, key);
  if (column == 6) {
    const auto countOf = [](const TobrekkLearnCurve& curve) { return static_cast<float>(curve.Count()); };
    if (!FillOverPositions(*track, axis, countOf, m_scopeItem))
      return;
    m_scopeItem.SetName(L"Cycles");
    ShowItem(m_scopeItem, true);
    return;
  }
  // The first curve with samples sets the shape; empty ones before it are passed over.
  const TobrekkSigCurve* shape = nullptr;
  for (const auto& [cell, curve] : *track)
    if (curve.Average().size() && curve.Average().begin()) {
      shape = &curve.Average();
      break;
    }
  if (!shape)
    return;
  const std::uint64_t n = shape->size();
  // The deviation also needs the squares in full length. Counting and filling use this one test,
  // so the row index cannot pass the prepared number of rows.
  const auto hasRow = [n, column](const TobrekkLearnCurve& curve) {
    const bool average = curve.Average().size() == n && curve.Average().begin();
    return average && (column == 10 || (curve.SqAverage().size() == n && curve.SqAverage().begin()));
  };
  // Counted beforehand because the array must be prepared with its final size. Curves of 100, 100
  // and 80 samples give 2 rows of 100.
  const auto rows = static_cast<std::uint64_t>(std::count_if(
      track->begin(), track->end(), [&hasRow](const auto& point) { return hasRow(point.second); }));
  m_scopeArray.Reset();
  if (rows == 0 || !m_scopeArray.Prepare(n, rows))
    return;
  m_scopeArray.SetXDelta(0.0f, shape->delta());
  std::vector<float> deviation(column == 11 ? n : 0);
  std::uint64_t row = 0;
  for (const auto& [cell, curve] : *track) {
    if (!hasRow(curve))
      continue;
    const float* samples = curve.Average().begin();
    if (column == 11) {
      numeric::stddev(deviation.data(), curve.Average().begin(), curve.SqAverage().begin(), n, 1.0f);
      samples = deviation.data();
    }
    // The row number advances only for curves that are taken, while the row's position comes from
    // its cell, so gaps between learned positions stay visible on the axis.
    m_scopeArray.SetVector(row++, samples, n, static_cast<float>(axis.PositionOf(cell)));
  }
  m_scopeArray.XUnit() = CMeasuringUnit(shape->XUnit());
  // The y axis carries the unit of the track's positions; x and z take the units of the curves'
  // own x and y.
  m_scopeArray.YUnit() = axis.unit;
  m_scopeArray.ZUnit() = CMeasuringUnit(shape->YUnit());
  m_scopeArray.ArrayCompleted();
  m_scopeArray.SetName(column == 10 ? kMeanName : kDeviationName);
  ShowItem(m_scopeArray, false);
}

// The average as the grid the matrix gives; the deviation as an array with
// a row per step of the matrix's second dimension.
void CQLearnFileDlg::ShowLearnedMatrix(const CTobrekkLearnStore& store, const QClavis& key, int column) {
  const auto learned = store.LearnedMatrixMap().find(key);
  if (learned == store.LearnedMatrixMap().end() || column == 6)
    return;
  const QMatrix& average = learned->second.Average();
  if (column == 10) {
    m_scopeGrid.Reset();
    if (!average.CopyToGrid(m_scopeGrid) || !m_scopeGrid.IsValid())
      return;
    m_scopeGrid.SetName(kMeanName);
    ShowItem(m_scopeGrid, false);
    return;
  }
  const QMatrix& square = learned->second.SqAverage();
  const std::uint32_t length0 = average.dlen(0);
  const std::uint32_t length1 = average.dlen(1);
  // Widened before multiplying: 70000 by 70000 is 4900000000, more than 32 bits can hold.
  const std::uint64_t n = static_cast<std::uint64_t>(length0) * length1;
  // Both matrices must hold the full number of samples, since stddev and the loop below read that
  // many without further tests.
  if (n == 0 || average.size() < n || square.size() < n || !average.begin() || !square.begin())
    return;
  std::vector<float> deviation(n);
  numeric::stddev(deviation.data(), average.begin(), square.begin(), n, 1.0f);
  m_scopeArray.Reset();
  if (!m_scopeArray.Prepare(length0, length1))
    return;
  m_scopeArray.SetXDelta(0.0f, average.delta(0));
  // The samples lie row after row, so row 2 of a matrix with 4 samples per row starts at sample 8
  // and is placed at twice the second dimension's step.
  for (std::uint32_t row = 0; row < length1; ++row)
    m_scopeArray.SetVector(row, deviation.data() + static_cast<std::uint64_t>(row) * length0, length0,
                           static_cast<float>(row) * average.delta(1));
  m_scopeArray.XUnit() = CMeasuringUnit(average.XUnit(0));
  m_scopeArray.YUnit() = CMeasuringUnit(average.XUnit(1));
  m_scopeArray.ZUnit() = CMeasuringUnit(average.YUnit());
  m_scopeArray.ArrayCompleted();
  m_scopeArray.SetName(kDeviationName);
  ShowItem(m_scopeArray, false);
}
