#include "orvanel/layouts/GtrArLuLayouts.h"

#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <zandrel/GRectangle.h>
#include <zandrel/view/LayoutViewContainer.h>
#include <zandrel/view/PrintMultipage.h>

#include <belqora/array/GArrayVisualizer.h>
#include <belqora/ndplot/GSigNDPlot.h>
#include <belqora/scope/GnScope.h>
#include <zandrel/GraphMod.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuLayouts, CGtrArLuSeite)

namespace {

// The place of each role in the "-Farben" entry; normal limits is not kept.
constexpr int kLayoutFarbenPlatz[CGtrArLuLayouts::kAnzahlRollen] = {0, -1, 1, 2, 3, 4, 5};
constexpr int kLayoutFarbenNachReset[CGtrArLuLayouts::kAnzahlRollen] = {0, 1, 2, 3, 5, 4, 9};

constexpr int kLayoutTitelLaenge = 79;
constexpr int kLayoutInstanzLaenge = 199;
constexpr int kLayoutPfadLaenge = 259;

const wchar_t kLayoutDurchschlaegeLaden[] = L"Durchschl\u00e4geLaden";

CString LayoutGekuerzt(const CString& text, int length) { return text.GetLength() > length ? text.Left(length) : text; }

bool LayoutDateiDa(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void LayoutMeldung(const CString& text) { PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n", text); }

bool SeiteIstOffen(const CLayoutViewContainer* page) { return page && page->Frame() && page->View(); }

}  // namespace

CGtrArLuLayouts::CGtrArLuLayouts(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_LAYOUTS), m_dispatcher(dispatcher), m_wurzel(L"Layouts", 63) {
  // Graph-module commands sent on the module's dispatcher reach the pages.
  m_wurzel.ConnectCommandDispatcher(&m_wurzelDispatcher);
  if (m_dispatcher) {
    m_dispatcher->AddChildDispatcher(&m_wurzelDispatcher);
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGtrArLuLayouts::OnFernbedienung, L"");
  }
}

CGtrArLuLayouts::~CGtrArLuLayouts() {
  SeitenEntfernen();
  if (m_dispatcher) {
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
    m_dispatcher->RemoveChildDispatcher(&m_wurzelDispatcher);
  }
}

void CGtrArLuLayouts::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_wurzel.SetBitmapId(63);
  m_wurzel.SetUserIfName(L"Layouts");
  m_wurzel.Create(L"Layouts", nullptr);
}

// ---------------------------------------------------------------------------
// Paths

CString CGtrArLuLayouts::Projektordner() const {
  CString folder = m_pModul ? m_pModul->ProjectPath() : CSeaBase::DefaultPath();
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\' && folder[folder.GetLength() - 1] != L'/')
    folder += L'\\';
  return folder;
}

CString CGtrArLuLayouts::Absolut(const CString& file) const {
  CString path = file;
  if (!FileIO::isAbsolutePath(path))
    FileIO::makePathAbsolute(path, Projektordner());
  return path;
}

CString CGtrArLuLayouts::Relativ(const CString& file) const {
  CString path = file;
  const CString folder = Projektordner();
  if (!folder.IsEmpty())
    FileIO::makePathRelative(path, folder);
  return path;
}

// ---------------------------------------------------------------------------
// Options

void CGtrArLuLayouts::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString liste = instance + L"-LayoutListe";
  if (mode != lookup::write) {
    UINT count = 0;
    CGRectangle::LookupColorTable(sea, m_farben, nullptr, count, kMaxFarben, 3);
    m_farbAnzahl = count;
    CLayoutViewContainer::CreateDefaultPaperSizeList(sea);
    // Listed files are resolved against the folder of the sea that lists them.
    CString folder = FileIO::getFilePath(sea->Filename());
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\')
      folder += L'\\';
    folder = LayoutGekuerzt(folder, kLayoutPfadLaenge);
    m_liste.AlleLoeschen();
    std::vector<CString> files;
    {
      CResourceList lines(static_cast<const CResourceSea*>(sea), liste);
      for (std::size_t i = 0; lines.Status() > 0 && i < lines.NrElements(); ++i)
        if (CResourceEntry* line = lines.GetLineByIndex(i))
          files.push_back(line->GetString(0));
    }
    for (const CString& file : files) {
      if (file.IsEmpty())
        continue;
      if (CLayoutViewContainer* page = LayoutLaden(file, folder)) {
        CGraphModCommand command(kLayoutDurchschlaegeLaden);
        page->ProcessGMCommand(&command, L"");
      }
    }
  } else {
    // A project that borrows keeps its own layouts as they are.
    if (m_pModul && m_pModul->BorrowedProjects() != 0)
      return;
    CResourceList lines(sea, liste);
    lines.RemoveAll();
    for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
      // Pages made in memory have no file to list.
      auto* entry = static_cast<CNamedPointer*>(m_liste.GetNext(pos));
      if (entry->m_name.IsEmpty())
        continue;
      if (CResourceEntry* line = lines.AddLineTail())
        line->SetString(entry->m_name, 0);
    }
    for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
      auto* entry = static_cast<CNamedPointer*>(m_liste.GetNext(pos));
      SeiteSpeichern(entry->m_pointer, Speicheranlass::FileSave);
      if (entry->m_pointer)
        entry->m_pointer->SetLayoutModified(false);
    }
    m_listeGeaendert = false;
  }
  const CString farben = instance + L"-Farben";
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle) {
    if (kLayoutFarbenPlatz[rolle] >= 0)
      sea->LookupInt(lookupMode, farben, m_standardFarben[rolle], static_cast<std::size_t>(kLayoutFarbenPlatz[rolle]));
  }
  sea->LookupInt(lookupMode, instance + L"-Druckoption", m_druckoption);
}

COLORREF CGtrArLuLayouts::FarbeZuIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(kMaxFarben))
    return RGB(0, 0, 0);
  return m_farben[index];
}

void CGtrArLuLayouts::FarbtabelleAktualisiert(bool reset) {
  if (reset)
    std::copy(std::begin(kLayoutFarbenNachReset), std::end(kLayoutFarbenNachReset), m_standardFarben);
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (!seite)
      continue;
    CGraphModCommand command(L"SetPlotLineWidths");
    seite->ProcessGMCommand(&command, L"-");
    seite->Invalidate(TRUE);
  }
}

// ---------------------------------------------------------------------------
// Creating, saving and removing pages

CLayoutViewContainer* CGtrArLuLayouts::NeueSeiteAnlegen(CResourceSea* sea, const CString& title,
                                                        const CString& instance) {
  auto* seite = new CLayoutViewContainer;
  seite->SetBitmapId(63);
  seite->SetUserIfName(title);
  seite->TheSea(sea);
  seite->TheProjectSea(m_pModul ? m_pModul->ApplicationSea() : nullptr);
  seite->SetLayoutName(LayoutGekuerzt(title, kLayoutTitelLaenge));
  seite->Create(instance, &m_wurzel);
  seite->PostCreate();
  seite->AutoDruckMoeglich(true);
  m_wurzel.AddModule(seite);
  return seite;
}

CLayoutViewContainer* CGtrArLuLayouts::SeiteAusSeeAnlegen(CResourceSea* sea) {
  if (!sea)
    return nullptr;
  const CString name = sea->LookupGetString(L"LayoutName", 0, CString());
  if (name.IsEmpty())
    return nullptr;
  CString instance = L"Layout-" + LayoutGekuerzt(name, kLayoutInstanzLaenge - 7);
  instance.Replace(L' ', L'_');
  instance.Replace(L':', L'.');
  CLayoutViewContainer* seite = NeueSeiteAnlegen(sea, name, instance);
  m_liste.Hinzufuegen(CString(), seite);
  return seite;
}

CLayoutViewContainer* CGtrArLuLayouts::Seite(std::size_t i) const {
  const CNamedPointer* entry = m_liste.AnPosition(static_cast<INT_PTR>(i));
  return entry ? entry->m_pointer : nullptr;
}

bool CGtrArLuLayouts::TitelVergeben(const CString& title) const {
  const CString titel = LayoutGekuerzt(title, kLayoutTitelLaenge);
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    const CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (seite && titel == seite->LayoutName())
      return true;
  }
  return false;
}

// Saving keeps the write protection of the project; a page without a file
// of its own (made in memory) has nothing to write.
void CGtrArLuLayouts::SeiteSpeichern(CLayoutViewContainer* page, Speicheranlass anlass) {
  CResourceSea* sea = page ? page->TheSea() : nullptr;
  if (!sea)
    return;
  const bool aufraeumen = m_pModul && m_pModul->SaveCompleteLayouts();
  bool behalten = true;
  if (CResourceSea* application = m_pModul ? m_pModul->ApplicationSea() : nullptr)
    application->LookupBool(lookup::read_only, L"SavePreferences", behalten, 0);
  page->SetSaveScalingPrefs(behalten || aufraeumen);
  bool offenMerken = true;
  const wchar_t* fehler = nullptr;
  const int status = CSeaBase::GlobalWriteProtectionStatus();
  bool schreiben = status < 2;
  switch (anlass) {
    case Speicheranlass::FileSave:
      offenMerken = m_pModul && m_pModul->FileSaveRunning();
      break;
    case Speicheranlass::Variante:
    case Speicheranlass::Entfernt:
      fehler = L"Layout %s: sea not updated (file write protected?)\n";
      break;
    case Speicheranlass::AlleSpeichern:
      fehler = L"Layout %s: sea not updated (write protected?)\n";
      break;
    case Speicheranlass::KlonQuelle:
      offenMerken = false;
      schreiben = true;
      fehler = L"Layout %s: sea not updated (write protected?)\n";
      break;
    case Speicheranlass::Zerstoerung:
      offenMerken = false;
      schreiben = status == 0;
      break;
  }
  page->SaveCompletePage(aufraeumen, offenMerken);
  sea->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
  if (!schreiben || sea->Filename().IsEmpty())
    return;
  if (!page->SaveSeaFileToDisk() && fehler)
    PrWin::Output(PrWin::General, PrWin::Warning, fehler, CString(page->LayoutName()));
}

void CGtrArLuLayouts::SeiteVerwerfen(CLayoutViewContainer* page) {
  if (!page)
    return;
  CResourceSea* sea = page->TheSea();
  m_wurzel.RemoveModule(page);
  delete page;
  delete sea;
}

// Every page below the root goes, also one that the list no longer names.
void CGtrArLuLayouts::SeitenEntfernen() {
  std::vector<CLayoutViewContainer*> seiten;
  for (POSITION pos = m_wurzel.SubModules().GetHeadPosition(); pos;) {
    CModule* module = m_wurzel.SubModules().GetNextModule(pos);
    if (module && module->IsKindOf(RUNTIME_CLASS(CLayoutViewContainer)))
      seiten.push_back(static_cast<CLayoutViewContainer*>(module));
  }
  for (CLayoutViewContainer* seite : seiten) {
    SeiteSpeichern(seite, Speicheranlass::Zerstoerung);
    seite->PreDestroy();
  }
  for (CLayoutViewContainer* seite : seiten)
    SeiteVerwerfen(seite);
  m_liste.AlleLoeschen();
}

void CGtrArLuLayouts::AlleLayoutSeasSpeichern() {
  if (m_pModul)
    m_pModul->GraphikZuordnungenLoesen(nullptr);
  AlleSeitenWischen();
  std::vector<CLayoutViewContainer*> seiten;
  for (POSITION pos = m_liste.GetHeadPosition(); pos;)
    if (CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer)
      seiten.push_back(seite);
  for (CLayoutViewContainer* seite : seiten) {
    seite->CloseView();
    SeiteSpeichern(seite, Speicheranlass::AlleSpeichern);
  }
  for (CLayoutViewContainer* seite : seiten) {
    seite->PreDestroy();
    SeiteVerwerfen(seite);
  }
  m_liste.AlleLoeschen();
}

// ---------------------------------------------------------------------------
// Loading, finding and the operations on pages

CLayoutViewContainer* CGtrArLuLayouts::LayoutLaden(const wchar_t* file, const wchar_t* folder) {
  const CString name = file ? file : L"";
  if (name.IsEmpty())
    return nullptr;
  CString path = name;
  if (!FileIO::isAbsolutePath(path))
    FileIO::makePathAbsolute(path, folder && *folder ? CString(folder) : Projektordner());
  if (!LayoutDateiDa(path)) {
    LayoutMeldung(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, name));
    return nullptr;
  }
  auto* sea = new CResourceSea(4001);
  if (!sea->Create(path, false)) {
    delete sea;
    LayoutMeldung(FormatDllString1(IDS_LAYOUT_OEFFNEN_FEHLER, name));
    return nullptr;
  }
  const CString layoutName = sea->LookupGetString(L"LayoutName", 0, CString());
  if (layoutName.IsEmpty()) {
    delete sea;
    LayoutMeldung(FormatDllString1(IDS_LAYOUT_KEINE_DEFINITION, path));
    return nullptr;
  }
  if (TitelVergeben(layoutName)) {
    delete sea;
    LayoutMeldung(FormatDllString1(IDS_LAYOUT_SCHON_GELADEN, layoutName));
    return nullptr;
  }
  // The instance name holds at most 199 characters; a longer name is cut.
  CString instance = L"Layout-" + LayoutGekuerzt(layoutName, kLayoutInstanzLaenge - 7);
  instance.Replace(L' ', L'_');
  instance.Replace(L':', L'.');
  CLayoutViewContainer* seite = NeueSeiteAnlegen(sea, layoutName, instance);
  m_liste.Hinzufuegen(Relativ(path), seite);
  return seite;
}

CLayoutViewContainer* CGtrArLuLayouts::SeiteFinden(const wchar_t* name) {
  if (!name)
    return nullptr;
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (seite && std::wcscmp(seite->LayoutName(), name) == 0)
      return seite;
  }
  const CString names[] = {CString(name), L"Layout-" + CString(name)};
  for (const CString& wanted : names) {
    CModuleList found(true);
    if (m_wurzel.FindModules(found, wanted, RUNTIME_CLASS(CLayoutViewContainer), 0) > 0)
      if (POSITION pos = found.GetHeadPosition())
        return static_cast<CLayoutViewContainer*>(found.GetNextModule(pos));
  }
  return nullptr;
}

bool CGtrArLuLayouts::VarianteWechseln(CLayoutViewContainer* page, const wchar_t* file, bool interactive) {
  if (!page || !file || !*file)
    return false;
  const CString path = Absolut(file);
  auto sea = std::make_unique<CResourceSea>(4001);
  if (!LayoutDateiDa(path) || !sea->Create(path, false)) {
    if (interactive)
      AfxMessageBox(FormatDllString1(IDS_LAYOUT_OEFFNEN_FEHLER, file), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const CString layoutName = LayoutGekuerzt(sea->LookupGetString(L"LayoutName", 0, CString()), kLayoutTitelLaenge);
  if (layoutName != page->LayoutName()) {
    if (interactive)
      AfxMessageBox(FormatDllString2(IDS_LAYOUT_KEINE_VARIANTE, page->LayoutName(), layoutName),
                    MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const CString relative = Relativ(path);
  if (relative == m_liste.NameVon(page)) {
    // The file already loaded: reloading it discards the changes since.
    if (!interactive ||
        AfxMessageBox(FormatDllString1(IDS_LAYOUT_ZURUECK, page->LayoutName()), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  } else {
    SeiteSpeichern(page, Speicheranlass::Variante);
  }
  CResourceSea* alt = page->TheSea();
  page->LoadSettings(sea.release());
  delete alt;
  page->Invalidate(TRUE);
  page->ShowView();
  m_liste.Umbenennen(page, relative);
  m_dateiText = relative;
  if (GetSafeHwnd())
    SetDlgItemText(IDC_LAYOUT_DATEI, m_dateiText);
  return true;
}

bool CGtrArLuLayouts::LayoutsAuflisten(std::vector<std::pair<CString, int>>& list) {
  list.clear();
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    const auto* entry = static_cast<CNamedPointer*>(m_liste.GetNext(pos));
    list.emplace_back(entry->m_pointer ? CString(entry->m_pointer->LayoutName()) : CString(), entry->m_number);
  }
  return !list.empty();
}

bool CGtrArLuLayouts::LayoutOeffnen(const wchar_t* name, bool open) {
  CLayoutViewContainer* seite = nullptr;
  CModuleList found(true);
  if (name && m_wurzel.FindModules(found, name, RUNTIME_CLASS(CLayoutViewContainer), 0) > 0)
    if (POSITION pos = found.GetHeadPosition())
      seite = static_cast<CLayoutViewContainer*>(found.GetNextModule(pos));
  for (POSITION pos = m_liste.GetHeadPosition(); !seite && name && pos;) {
    CLayoutViewContainer* candidate = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (candidate && std::wcscmp(candidate->LayoutName(), name) == 0)
      seite = candidate;
  }
  if (!seite)
    return false;
  if (open)
    seite->ShowView();
  else
    seite->CloseView();
  return true;
}

bool CGtrArLuLayouts::LayoutOeffnenNachIndex(int number, bool open) {
  CLayoutViewContainer* seite = m_liste.ZeigerNachNummer(number);
  if (!seite)
    return false;
  if (open)
    seite->ShowView();
  else
    seite->CloseView();
  return true;
}

void CGtrArLuLayouts::SeiteWischen(CLayoutViewContainer* page) {
  if (!page)
    return;
  CGraphModCommand command(L"TafelWischen");
  page->ProcessGMCommand(&command, L"-");
  page->Invalidate(TRUE);
}

bool CGtrArLuLayouts::LayoutWischen(const wchar_t* name, int number) {
  CLayoutViewContainer* seite = nullptr;
  if (name && *name) {
    for (POSITION pos = m_liste.GetHeadPosition(); !seite && pos;) {
      CLayoutViewContainer* candidate = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
      if (candidate && std::wcscmp(candidate->LayoutName(), name) == 0)
        seite = candidate;
    }
  } else {
    seite = m_liste.ZeigerNachNummer(number);
  }
  if (!seite)
    return false;
  SeiteWischen(seite);
  return true;
}

namespace {

template <class Action>
void FuerJedeSeite(const CNamedPointerList& liste, Action action) {
  std::vector<CLayoutViewContainer*> seiten;
  for (POSITION pos = liste.GetHeadPosition(); pos;)
    if (CLayoutViewContainer* seite = static_cast<CNamedPointer*>(liste.GetNext(pos))->m_pointer)
      seiten.push_back(seite);
  for (CLayoutViewContainer* seite : seiten)
    action(seite);
}

}  // namespace

void CGtrArLuLayouts::AlleLayoutsOeffnen() {
  FuerJedeSeite(m_liste, [](CLayoutViewContainer* seite) { seite->ShowView(); });
}
void CGtrArLuLayouts::AlleLayoutsSchliessen() {
  FuerJedeSeite(m_liste, [](CLayoutViewContainer* seite) { seite->CloseView(); });
}
void CGtrArLuLayouts::AlleSeitenErneuern() {
  FuerJedeSeite(m_liste, [](CLayoutViewContainer* seite) { seite->Invalidate(TRUE); });
}
void CGtrArLuLayouts::AlleSeitenWischen() {
  FuerJedeSeite(m_liste, [this](CLayoutViewContainer* seite) { SeiteWischen(seite); });
}
void CGtrArLuLayouts::OffeneWiederOeffnen() {
  FuerJedeSeite(m_liste, [](CLayoutViewContainer* seite) { seite->OpenIfWasOpen(); });
}

void CGtrArLuLayouts::LayoutBefehl(int position) {
  if (position < 0) {
    AlleLayoutsOeffnen();
    return;
  }
  if (m_liste.IsEmpty())
    return;
  const INT_PTR last = m_liste.GetCount() - 1;
  CLayoutViewContainer* seite = m_liste.AnPosition(std::min<INT_PTR>(position, last))->m_pointer;
  if (!seite)
    return;
  if (SeiteIstOffen(seite))
    seite->CloseView();
  else
    seite->ShowView();
}

bool CGtrArLuLayouts::LayoutIstOffen(int position) const {
  if (position < 0 || m_liste.IsEmpty())
    return false;
  const INT_PTR last = m_liste.GetCount() - 1;
  return SeiteIstOffen(m_liste.AnPosition(std::min<INT_PTR>(position, last))->m_pointer);
}

void CGtrArLuLayouts::ModulBaumZeigen() {
  if (m_baum.WindowTitle().IsEmpty()) {
    m_baum.WindowTitle(LoadDllString(IDS_MODULBAUM_ZEIGEN));
    m_baum.Init(&m_wurzel);
  }
  m_baum.OpenView(true);
}

bool CGtrArLuLayouts::GetProjectModified() const {
  if (m_listeGeaendert)
    return true;
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    const CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (seite && seite->LayoutModified())
      return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Printing

bool CGtrArLuLayouts::LayoutDrucken(const wchar_t* name) {
  for (POSITION pos = m_liste.GetHeadPosition(); name && pos;) {
    CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (seite && std::wcscmp(seite->LayoutName(), name) == 0) {
      seite->DirektDrucken(false);
      return true;
    }
  }
  return false;
}

bool CGtrArLuLayouts::AlleOffenenDrucken(const wchar_t* title, bool direct) {
  if (!m_druckAssistent)
    m_druckAssistent = std::make_unique<CPrintMultipageAssistent>();
  CString titel = title ? title : L"";
  if (titel.IsEmpty())
    if (CWnd* main = AfxGetMainWnd())
      main->GetWindowText(titel);
  m_druckAssistent->TitelSetzen(titel);
  m_druckAssistent->Neubeginn();
  FuerJedeSeite(m_liste, [this](CLayoutViewContainer* seite) { m_druckAssistent->LayoutHinzunehmen(seite); });
  if (m_druckAssistent->AlleOffenenDrucken(direct || m_druckoption == 0) == 0) {
    AfxMessageBox(L"Die zu druckenden Seiten m\u00fcssen ge\u00f6ffnet sein.", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Showing and withdrawing data

namespace {

// The box's assignments by position code; an assignment whose module is no
// longer in the layout root is removed on the way.
std::vector<std::pair<CString, CGraphMod*>> LayoutZuordnungen(CDatenBox* box, CModule& wurzel) {
  std::vector<std::pair<CString, CGraphMod*>> found;
  std::vector<CString> stale;
  CString code;
  void* value = nullptr;
  const CMapStringToPtr& map = box->GraphMods();
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, code, value);
    auto* module = static_cast<CGraphMod*>(value);
    if (module && wurzel.SubModules().FindModuleByPositionCode(code) == module)
      found.emplace_back(code, module);
    else
      stale.push_back(code);
  }
  for (const CString& gone : stale) {
    box->GraphModEntfernen(gone);
    box->QuellIndexEntfernen(gone);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
  return found;
}

}  // namespace

// Each assigned module is filled by the operation of its class; an
// N-dimensional plot is a scale grid of its own and is asked first.
void CGtrArLuLayouts::DatenZeigen(CDatenBox* box, unsigned flags) {
  if (!box)
    return;
  const int anzeige = static_cast<int>(flags);
  for (const auto& [code, module] : LayoutZuordnungen(box, m_wurzel)) {
    if (module->IsKindOf(RUNTIME_CLASS(CGSigNDPlot)))
      box->NDPlotFuellen(static_cast<CGSigNDPlot*>(module), anzeige, code);
    else if (module->IsKindOf(RUNTIME_CLASS(CGTextBox))) {
      if ((box->DarstellOptionen() & 2) && module->IsKindOf(RUNTIME_CLASS(CGKeysTextBox)))
        box->KeysTextBoxFuellen(static_cast<CGKeysTextBox*>(module), anzeige);
      else
        box->TextBoxFuellen(static_cast<CGTextBox*>(module), anzeige);
    } else if (module->IsKindOf(RUNTIME_CLASS(CGSigCurvePlot)))
      box->SigCurvePlotFuellen(static_cast<CGSigCurvePlot*>(module), anzeige, code);
    else if (module->IsKindOf(RUNTIME_CLASS(CGnScope)))
      box->ScopeFuellen(static_cast<CGnScope*>(module), anzeige, code);
    else if (module->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)))
      box->ArrayVisualizerFuellen(static_cast<CGArrayVisualizer*>(module), anzeige, code);
    else if (module->IsKindOf(RUNTIME_CLASS(CGMultiValueDisplay))) {
      // The kinds with single values and infos fill a multi-value display themselves.
      auto* display = static_cast<CGMultiValueDisplay*>(module);
      if (box->Typ() == 5 && box->IsKindOf(RUNTIME_CLASS(CDatenBoxEzakewe)))
        static_cast<CDatenBoxEzakewe*>(box)->MultiValueDisplayFuellen(display, anzeige, code);
      else if (box->Typ() == 3 && box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
        static_cast<CDatenBoxInfo*>(box)->MultiValueDisplayFuellen(display, anzeige, code);
    }
    module->Invalidate(1);
  }
}

void CGtrArLuLayouts::DatenWegwischen(CDatenBox* box) {
  if (!box)
    return;
  for (const auto& [code, module] : LayoutZuordnungen(box, m_wurzel))
    box->GraphDatenZurueckziehen(code, module, true, true);
}
