// The workspace record and the application's workspace and command files:
// reading one with its project hint, applying it to the open project,
// saving the current state as a workspace file and the load command.
#include "lumetra/Workspace.h"

#include <elsket/AtomicFile.h>
#include <elsket/FileErrorText.h>
#include <elsket/FilePaths.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/archive/LumetraExportFileDialog.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cwchar>
#include <unordered_map>

#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

void CLumetraWorkspace::Empty() {
  json.ResetContent();
  outsideRequest = false;
  hintFound = false;
  hintBasePath.Empty();
  topicClavis = CClavis();
}

bool CLumetraWorkspace::IsEmpty() const {
  return json.IsEmpty();
}

namespace {

const wchar_t kKorvanOrdner[] = L"C:\\Korvan\\";

std::wstring_view SerieVon(const CMessungReferenz* m) {
  const CString& serial = m->Seriennummer();
  return std::wstring_view(serial.GetString(), static_cast<size_t>(serial.GetLength()));
}

// The files keep stamps in 32 bits; the collection's are matched in the
// same form, so a file written and read back finds its measurements.
std::int32_t Stempel32(const CMessungReferenz* m) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m->Zeitpunkt()));
}

std::uint32_t KennungsHash(std::int32_t time, std::wstring_view serial) {
  std::uint32_t hash = 2166136261u ^ static_cast<std::uint32_t>(time);
  hash *= 16777619u;
  for (wchar_t c : serial) {
    hash ^= static_cast<std::uint32_t>(c);
    hash *= 16777619u;
  }
  return hash ^ (hash >> 15);
}

// One index of the collection by (stamp, serial) for a whole apply: open
// addressing over one small array of hashes and entry numbers, the first
// measurement of a pair found first. The entries keep the stamp and the
// serial's characters in collection order, so that a lookup reads the
// measurement itself only for the one it finds.
class CKennungsIndex {
public:
  explicit CKennungsIndex(const CMessungReferenzSammlung& measurements) {
    const std::uint64_t count = measurements.Anzahl();
    std::size_t size = 16;
    while (size < count * 2)
      size *= 2;
    m_mask = size - 1;
    m_slots.assign(size, Slot{});
    m_entries.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
      CMessungReferenz* m = measurements.Messung(i);
      const std::wstring_view serial = SerieVon(m);
      const std::int32_t time = Stempel32(m);
      const std::uint32_t hash = KennungsHash(time, serial);
      std::size_t at = hash & m_mask;
      while (m_slots[at].entry)
        at = (at + 1) & m_mask;
      m_entries.push_back(Entry{time, static_cast<std::uint32_t>(serial.size()), serial.data(), m});
      m_slots[at] = Slot{hash, static_cast<std::uint32_t>(m_entries.size())};
    }
  }
  CMessungReferenz* Finde(const WorkspaceDatei::Kennung& id) const {
    return Finde(id, KennungsHash(id.zeit, id.serie));
  }
  // Every identification of a list that names a measurement, in order: the
  // hashes first, then the lookups with the slots of those ahead asked for
  // early, since each lookup waits for memory far apart.
  template <class Found>
  void FindeAlle(const std::vector<WorkspaceDatei::Kennung>& ids, Found found) const {
    constexpr std::size_t kVoraus = 8;
    m_hashes.resize(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
      m_hashes[i] = KennungsHash(ids[i].zeit, ids[i].serie);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i + kVoraus < ids.size())
        __builtin_prefetch(&m_slots[m_hashes[i + kVoraus] & m_mask]);
      if (CMessungReferenz* m = Finde(ids[i], m_hashes[i]))
        found(m);
    }
  }

private:
  CMessungReferenz* Finde(const WorkspaceDatei::Kennung& id, std::uint32_t hash) const {
    for (std::size_t at = hash & m_mask; m_slots[at].entry; at = (at + 1) & m_mask) {
      if (m_slots[at].hash != hash)
        continue;
      const Entry& entry = m_entries[m_slots[at].entry - 1];
      if (entry.time == id.zeit && entry.length == id.serie.size() &&
          std::wmemcmp(entry.serial, id.serie.data(), entry.length) == 0)
        return entry.measurement;
    }
    return nullptr;
  }

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;  // 1-based; 0 is a free slot
  };
  struct Entry {
    std::int32_t time;
    std::uint32_t length;
    const wchar_t* serial;
    CMessungReferenz* measurement;
  };
  std::vector<Slot> m_slots;
  std::vector<Entry> m_entries;
  mutable std::vector<std::uint32_t> m_hashes;
  std::size_t m_mask = 0;
};

// By result-database ident, made only when an apply asks for one.
class CIdentIndex {
public:
  explicit CIdentIndex(const CMessungReferenzSammlung& measurements) : m_measurements(measurements) {}
  CMessungReferenz* Finde(int ident) {
    if (!m_built) {
      m_built = true;
      for (std::uint64_t i = 0; i < m_measurements.Anzahl(); ++i) {
        CMessungReferenz* m = m_measurements.Messung(i);
        if (m->PkIdent() > 0)
          m_index.emplace(m->PkIdent(), m);
      }
    }
    const auto found = m_index.find(ident);
    return found == m_index.end() ? nullptr : found->second;
  }

private:
  const CMessungReferenzSammlung& m_measurements;
  bool m_built = false;
  std::unordered_map<int, CMessungReferenz*> m_index;
};

CString WorkspaceOrdnerLesen() {
  CString folder = kKorvanOrdner;
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupFilename(lookup::read, L"WorkspaceFolder", folder, kKorvanOrdner);
  return folder;
}

void WorkspaceFehlerZeigen(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); }

}  // namespace

void WorkspaceMessungenAnwenden(CMessungReferenzSammlung& measurements, const WorkspaceDatei::Werte& werte) {
  const CKennungsIndex byId(measurements);
  CIdentIndex byIdent(measurements);
  if (werte.fokus) {
    if (CMessungReferenz* m = byId.Finde(*werte.fokus))
      measurements.FokusMessungSetzen(m);
  } else if (werte.topic > 0 && measurements.Anzahl() > 1) {
    if (CMessungReferenz* m = byIdent.Finde(werte.topic))
      measurements.FokusMessungSetzen(m);
  }
  byId.FindeAlle(werte.markiert, [](CMessungReferenz* m) { m->Markieren(true); });
  for (int ident : werte.referenzen)
    if (CMessungReferenz* m = byIdent.Finde(ident))
      m->Markieren(true);
  byId.FindeAlle(werte.verborgen, [](CMessungReferenz* m) { m->Verbergen(true); });
  if (werte.gruppen.empty())
    return;
  for (unsigned g = 0; g < measurements.GruppenAnzahl(); ++g) {
    CMessungGruppenInfo* group = measurements.GruppeNr(g);
    const CString& name = group->Name();
    const std::wstring_view wanted(name.GetString(), static_cast<size_t>(name.GetLength()));
    const WorkspaceDatei::Gruppe* members = nullptr;
    for (const WorkspaceDatei::Gruppe& candidate : werte.gruppen)
      if (candidate.name == wanted) {
        members = &candidate;
        break;
      }
    if (!members)
      continue;
    bool joined = false;
    bool visible = false;
    byId.FindeAlle(members->mitglieder, [&](CMessungReferenz* m) {
      m->GruppeSetzen(group->Id());
      joined = true;
      visible = visible || !m->IstVerborgen();
    });
    if (joined && !visible)
      group->Verbergen(true);
  }
}

// ---- reading

bool CLumetraApp::ParseWorkspaceFile(const wchar_t* path) {
  m_workspace.Empty();
  CUnicodeFile file;
  if (!file.OpenForRead(path, true))
    return false;
  unsigned line = 0;
  const bool read = WorkspaceDatei::Lesen(m_workspace.json, file, line);
  file.Close();
  if (!read) {
    CString text;
    text.Format(L"Error in line %d while parsing '%s'.", static_cast<int>(line), path);
    WorkspaceFehlerZeigen(text);
    return false;
  }
  CString hint;
  switch (WorkspaceDatei::Einordnen(m_workspace.json, hint)) {
    case WorkspaceDatei::Art::VospelAnfrage:
    case WorkspaceDatei::Art::PidListe:
      return true;
    case WorkspaceDatei::Art::Workspace:
      if (!hint.IsEmpty()) {
        m_workspace.hintFound = true;
        m_workspace.hintBasePath = hint;
      }
      return true;
    case WorkspaceDatei::Art::Toskarin:
      if (!hint.IsEmpty()) {
        m_workspace.hintFound = true;
        m_workspace.hintBasePath = hint;
        PrWin::Output(PrWin::General, L"Loading project \x201C%s\x201D (infos from Toskarin command file)\n\n",
                      hint.GetString());
      }
      return true;
    case WorkspaceDatei::Art::OstrelVerbindung:
      AfxMessageBox(L"Import Ostrel Connection information directly in the Ostrel Connection settings window.",
                    MB_OK | MB_ICONINFORMATION);
      m_workspace.json.ResetContent();
      return false;
    case WorkspaceDatei::Art::ResultDbVerbindung:
      AfxMessageBox(L"Import SQL Database Connection information directly in the SQL Connection settings window.",
                    MB_OK | MB_ICONINFORMATION);
      m_workspace.json.ResetContent();
      return false;
    case WorkspaceDatei::Art::Unbrauchbar:
      break;
  }
  CString text;
  text.Format(L"Rdc file \x2018%s\x2019 does not contain usable entries.", path);
  WorkspaceFehlerZeigen(text);
  return false;
}

void CLumetraApp::LoadWorkspaceFile(const wchar_t* path) {
  m_lastWorkspaceFile = path;
  if (!ParseWorkspaceFile(path))
    return;
  const CString& hint = m_workspace.hintBasePath;
  if (!hint.IsEmpty() && !FileIO::isNetworkPath(hint) && LumetraSupport::FileExists(hint) &&
      hint != CurrentBaseFile()) {
    CString question;
    question.Format(L"Switch to project %s?", hint.GetString());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
      SwitchProject(CString(hint));
  }
  ApplyWorkspace();
}

// ---- applying

bool CLumetraApp::DatenbankLaden(const std::set<int>& ids) {
  return m_root && m_root->ArchiveAusDatenbankLaden(ids);
}

void CLumetraApp::ApplyWorkspace() {
  if (m_workspace.IsEmpty() || !m_root)
    return;
  WorkspaceDatei::Werte werte;
  if (!WorkspaceDatei::WerteLesen(m_workspace.json, werte))
    return;
  auto posted = [this] {
    if (m_mainFrame && m_mainFrame->GetSafeHwnd())
      m_mainFrame->PostMessage(CMainFrame::kWorkspaceAngewendet, 0, 0);
  };
  std::set<int> ids;
  if (werte.pidListe) {
    ids.insert(werte.pids.begin(), werte.pids.end());
    if (!ids.empty())
      DatenbankLaden(ids);
    posted();
    return;
  }
  m_workspace.outsideRequest = werte.vospelAnfrage;
  if (werte.topic > 0)
    ids.insert(werte.topic);
  ids.insert(werte.idents.begin(), werte.idents.end());
  ids.insert(werte.referenzen.begin(), werte.referenzen.end());
  if (!ids.empty())
    DatenbankLaden(ids);
  bool loaded = false;
  for (const CString& archive : werte.archive)
    loaded = m_root->ArchivLaden(archive, true) || loaded;
  if (loaded)
    m_root->ArchivLadenAbschliessen();

  WorkspaceMessungenAnwenden(m_root->Messungen(), werte);

  if (werte.listenSpalten)
    m_viewSettings.listColumns = *werte.listenSpalten != 0 ? static_cast<std::uint32_t>(*werte.listenSpalten) : 1u;
  if (werte.listenSortierung)
    m_viewSettings.listSorting = *werte.listenSortierung;
  if (werte.baumFormat)
    m_viewSettings.dataTreeFormat = *werte.baumFormat;
  if (werte.baumOptionen)
    m_viewSettings.dataTreeOptions = static_cast<std::uint32_t>(*werte.baumOptionen);
  if (werte.grenzen)
    m_viewSettings.showLimits = *werte.grenzen;
  if (werte.ymbraBevorzugt)
    m_root->SetPreferYmbraConnection(*werte.ymbraBevorzugt);

  m_workspace.topicClavis = CClavis();
  const CMessungReferenzSammlung& measurements = m_root->Messungen();
  for (int k = 0; k < Clavis::KeySize; ++k) {
    const std::optional<std::wstring_view>& part = werte.clavis[static_cast<size_t>(k)];
    if (part)
      m_workspace.topicClavis[static_cast<unsigned>(k)] = measurements.ClavisNameId(
          static_cast<Clavis::qOrder>(k), CString(part->data(), static_cast<int>(part->size())));
  }
  posted();
}

// ---- saving

CTime CLumetraApp::WorkspaceUhr() const { return CTime::GetCurrentTime(); }

CString CLumetraApp::WorkspaceStandardName() const {
  CString name = m_projectTitle.IsEmpty() ? LumetraSupport::Text(IDS_MESSUNGEN_LISTE) : m_projectTitle;
  // The month's abbreviation of the "C" locale, whatever the user's.
  static const wchar_t* const kMonate[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                           L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
  const CTime now = WorkspaceUhr();
  CString when;
  when.Format(L"%02d-%s-%02d %02d:%02d", now.GetYear() % 100, kMonate[(now.GetMonth() + 11) % 12], now.GetDay(),
              now.GetHour(), now.GetMinute());
  name += L" " + when;
  if (name.GetLength() > 260)
    name = name.Left(260);
  FileIO::sanitizeFileName(name);
  return name;
}

void CLumetraApp::WorkspaceOrdnerMerken(const CString& folder, const CString& chosen) {
  if (chosen == folder)
    return;
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  CString value = chosen;
  sea->LookupFilename(lookup::write, L"WorkspaceFolder", value, kKorvanOrdner);
  SetProjectDirty(true);
}

void CLumetraApp::SaveWorkspace() {
  if (!m_root)
    return;
  const CString name = WorkspaceStandardName();
  const CString folder = WorkspaceOrdnerLesen();
  CString path;
  CString chosenFolder;
  bool asDefault = false;
  {
    CLumetraExportFileDialog dialog(false, LumetraSupport::Text(IDS_WORKSPACE_SPEICHERN_ALS), name, folder,
                                    LumetraSupport::Text(IDS_WORKSPACE_FILTER), L"rdc");
    if (dialog.DoModal() != IDOK)
      return;
    path = dialog.GetPathName();
    chosenFolder = dialog.GetFinalFolder();
    asDefault = dialog.SetDefaultExportFolder();
  }
  if (asDefault)
    WorkspaceOrdnerMerken(folder, chosenFolder);

  CString cannotCreate;
  cannotCreate.Format(L"Cannot create file %s", path.GetString());
  FileIO::CAtomicTextFile file;
  if (!file.Open(path)) {
    ::SetLastError(file.File().Error());
    WorkspaceFehlerZeigen(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreate, path));
    WorkspaceFehlerZeigen(cannotCreate);
    return;
  }

  m_workspace.json.ResetContent();
  m_viewSettings.showLimits = static_cast<int>(m_root->OnExternesKommando(31, nullptr, L"Get", nullptr));
  CMessungReferenzSammlung& measurements = m_root->Messungen();
  WorkspaceDatei::Werte werte;
  werte.projektBasis = CurrentBaseFile();
  for (std::uint64_t i = 0; i < measurements.Anzahl(); ++i) {
    const CMessungReferenz* m = measurements.Messung(i);
    if (m->PkIdent() > 0)
      werte.idents.push_back(m->PkIdent());
    if (m->IstMarkiert())
      werte.markiert.push_back({Stempel32(m), SerieVon(m)});
    if (m->IstVerborgen())
      werte.verborgen.push_back({Stempel32(m), SerieVon(m)});
  }
  CStringList archives;
  m_root->ArchiveAuflisten(archives);
  for (POSITION pos = archives.GetHeadPosition(); pos;)
    werte.archive.push_back(archives.GetNext(pos));
  if (const CMessungReferenz* focus = measurements.EchteFokusMessung())
    werte.fokus = WorkspaceDatei::Kennung{Stempel32(focus), SerieVon(focus)};
  for (unsigned g = 0; g < measurements.GruppenAnzahl(); ++g) {
    const CMessungGruppenInfo* group = measurements.GruppeNr(g);
    const CString& groupName = group->Name();
    WorkspaceDatei::Gruppe entry{std::wstring_view(groupName.GetString(), static_cast<size_t>(groupName.GetLength())),
                                 {}};
    for (std::uint64_t i = 0; i < measurements.Anzahl(); ++i) {
      const CMessungReferenz* m = measurements.Messung(i);
      if (m->GruppenId() == group->Id())
        entry.mitglieder.push_back({Stempel32(m), SerieVon(m)});
    }
    werte.gruppen.push_back(std::move(entry));
  }
  werte.grenzen = m_viewSettings.showLimits;
  werte.ymbraBevorzugt = m_root->PreferYmbraConnection();
  werte.listenSpalten = static_cast<int>(m_viewSettings.listColumns);
  werte.listenSortierung = m_viewSettings.listSorting;
  werte.baumFormat = m_viewSettings.dataTreeFormat;
  werte.baumOptionen = static_cast<int>(m_viewSettings.dataTreeOptions);
  WorkspaceDatei::WorkspaceAufbauen(m_workspace.json, werte);

  bool written = false;
  try {
    WorkspaceDatei::Schreiben(m_workspace.json, file);
    written = file.Commit();
  } catch (CFileException* error) {
    error->Delete();
    file.Discard();
  }
  if (!written)
    WorkspaceFehlerZeigen(cannotCreate);
}

void CLumetraApp::OnLoadWorkspace() {
  const CString folder = WorkspaceOrdnerLesen();
  CString path;
  CString chosenFolder;
  bool asDefault = false;
  {
    CLumetraExportFileDialog dialog(true, LumetraSupport::Text(IDS_WORKSPACE_LADEN), L"Workspace.rdc", folder,
                                    LumetraSupport::Text(IDS_WORKSPACE_FILTER), L"rdc");
    if (dialog.DoModal() != IDOK)
      return;
    path = dialog.GetPathName();
    chosenFolder = dialog.GetFinalFolder();
    asDefault = dialog.SetDefaultExportFolder();
  }
  LoadWorkspaceFile(path);
  if (asDefault)
    WorkspaceOrdnerMerken(folder, chosenFolder);
}
