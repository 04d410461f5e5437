#include "orvanel/layouts/GtrArLuLayouts.h"

#include <fannulo/ResourceSea.h>
#include <zandrel/GRectangle.h>
#include <zandrel/view/LayoutViewContainer.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuLayouts, CGtrArLuSeite)

namespace {

// The place of each role in the "-Farben" entry; normal limits is not kept.
constexpr int kLayoutFarbenPlatz[CGtrArLuLayouts::kAnzahlRollen] = {0, -1, 1, 2, 3, 4, 5};
constexpr int kLayoutFarbenNachReset[CGtrArLuLayouts::kAnzahlRollen] = {0, 1, 2, 3, 5, 4, 9};

}  // namespace

CGtrArLuLayouts::CGtrArLuLayouts(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_LAYOUTS), m_dispatcher(dispatcher), m_wurzel(L"Layouts", 63) {
  // Graph-module commands sent on the module's dispatcher reach the pages.
  m_wurzel.ConnectCommandDispatcher(&m_wurzelDispatcher);
  if (m_dispatcher)
    m_dispatcher->AddChildDispatcher(&m_wurzelDispatcher);
}

CGtrArLuLayouts::~CGtrArLuLayouts() {
  SeitenEntfernen();
  if (m_dispatcher)
    m_dispatcher->RemoveChildDispatcher(&m_wurzelDispatcher);
}

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuLayouts::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_LAYOUT_LISTE, ETSLayout::GrowBoth));
  return result;
}

void CGtrArLuLayouts::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_wurzel.SetBitmapId(63);
  m_wurzel.SetUserIfName(L"Layouts");
  m_wurzel.Create(L"Layouts", nullptr);
}

void CGtrArLuLayouts::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  if (mode != lookup::write) {
    UINT count = 0;
    CGRectangle::LookupColorTable(sea, m_farben, nullptr, count, kMaxFarben, 3);
    m_farbAnzahl = count;
  } else if (m_pModul && m_pModul->BorrowedProjects() != 0) {
    // A project that borrows keeps its own layouts as they are.
    return;
  }
  const CString farben = instance + L"-Farben";
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle) {
    if (kLayoutFarbenPlatz[rolle] >= 0)
      sea->LookupInt(lookupMode, farben, m_standardFarben[rolle], static_cast<std::size_t>(kLayoutFarbenPlatz[rolle]));
  }
  sea->LookupInt(lookupMode, instance + L"-Druckoption", m_druckoption);
  if (mode == lookup::write)
    m_listeGeaendert = false;
}

COLORREF CGtrArLuLayouts::FarbeZuIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(kMaxFarben))
    return RGB(0, 0, 0);
  return m_farben[index];
}

void CGtrArLuLayouts::FarbtabelleAktualisiert(bool reset) {
  if (reset)
    std::copy(std::begin(kLayoutFarbenNachReset), std::end(kLayoutFarbenNachReset), m_standardFarben);
  for (CLayoutViewContainer* seite : m_seiten) {
    CGraphModCommand command(L"SetPlotLineWidths");
    seite->ProcessGMCommand(&command, L"-");
    seite->Invalidate(TRUE);
  }
}

CLayoutViewContainer* CGtrArLuLayouts::SeiteAusSeeAnlegen(CResourceSea* sea) {
  if (!sea)
    return nullptr;
  const CString name = sea->LookupGetString(L"LayoutName", 0, CString());
  if (name.IsEmpty())
    return nullptr;
  auto* seite = new CLayoutViewContainer;
  seite->SetBitmapId(63);
  seite->SetUserIfName(name);
  seite->TheSea(sea);
  seite->TheProjectSea(m_pModul ? m_pModul->ApplicationSea() : nullptr);
  CString instance = L"Layout-" + name;
  instance.Replace(L' ', L'_');
  instance.Replace(L':', L'.');
  seite->Create(instance, &m_wurzel);
  seite->PostCreate();
  m_wurzel.AddModule(seite);
  m_seiten.push_back(seite);
  m_seitenSeas.push_back(sea);
  return seite;
}

void CGtrArLuLayouts::SeitenEntfernen() {
  for (CLayoutViewContainer* seite : m_seiten) {
    seite->PreDestroy();
    m_wurzel.RemoveModule(seite);
    delete seite;
  }
  m_seiten.clear();
  for (CResourceSea* sea : m_seitenSeas)
    delete sea;
  m_seitenSeas.clear();
}

CLayoutViewContainer* CGtrArLuLayouts::LayoutLaden(const wchar_t*, const wchar_t*) { return nullptr; }

bool CGtrArLuLayouts::LayoutsAuflisten(std::vector<std::pair<CString, int>>& list) {
  list.clear();
  return false;
}

bool CGtrArLuLayouts::LayoutOeffnen(const wchar_t*, bool) { return false; }
bool CGtrArLuLayouts::LayoutOeffnenNachIndex(int, bool) { return false; }
bool CGtrArLuLayouts::LayoutWischen(const wchar_t*, int) { return false; }
void CGtrArLuLayouts::AlleLayoutsOeffnen() {}
void CGtrArLuLayouts::AlleLayoutsSchliessen() {}
void CGtrArLuLayouts::AlleSeitenErneuern() {}
void CGtrArLuLayouts::AlleSeitenWischen() {}
bool CGtrArLuLayouts::LayoutDrucken(const wchar_t*) { return false; }
bool CGtrArLuLayouts::AlleOffenenDrucken(const wchar_t*, bool) { return false; }
void CGtrArLuLayouts::DatenZeigen(CDatenBox*, unsigned) {}
void CGtrArLuLayouts::DatenWegwischen(CDatenBox*) {}
void CGtrArLuLayouts::LayoutBefehl(int) {}
bool CGtrArLuLayouts::LayoutIstOffen(int position) const { return position >= 0 && false; }
void CGtrArLuLayouts::ModulBaumZeigen() {}
bool CGtrArLuLayouts::GetProjectModified() const { return m_listeGeaendert; }
void CGtrArLuLayouts::AlleLayoutSeasSpeichern() {}
void CGtrArLuLayouts::OffeneWiederOeffnen() {}
