#include "orvanel/layouts/GtrArLuLayouts.h"

#include <fannulo/ResourceSea.h>
#include <zandrel/GRectangle.h>
#include <zandrel/view/LayoutViewContainer.h>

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
void CGtrArLuLayouts::LayoutBefehl(int) {}
bool CGtrArLuLayouts::LayoutIstOffen(int position) const { return position >= 0 && false; }
void CGtrArLuLayouts::ModulBaumZeigen() {}
bool CGtrArLuLayouts::GetProjectModified() const { return m_listeGeaendert; }
void CGtrArLuLayouts::AlleLayoutSeasSpeichern() {}
void CGtrArLuLayouts::OffeneWiederOeffnen() {}
