// The data view's window: labels, list, buttons and display, their layout,
// the document's hints, the information list, row colours, activation,
// printing and the input it hands to its display.
#include "lumetra/LumetraView.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <varnholt/format/Palvorn.h>
#include <sivrane/Farbtabellen.h>
#include <varnholt/index/ArchivKurvenPaket.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraApp.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/MainFrm.h"
#include "lumetra/MessungenListePane.h"
#include "resource.h"

// Lays out and fills a data view window and keeps it in step with its document. OnUpdate is the
// main entry: it stores the root and box a hint carries, derives the key from them and branches by
// hint and by the box's data kind to the information list, the single values or the curves. Layout
// takes two steps, ComputeLayout for the rectangles and ApplyLayout for the child windows; code
// that changes what is visible clears m_layoutGueltig, and the next paint does both. Single value
// plots are requested by posted messages, so they run after the current handler. Mouse, wheel and
// key input inside the display's area is passed on to the display, which this view owns.
IMPLEMENT_DYNCREATE(CLumetraView, CView)

BEGIN_MESSAGE_MAP(CLumetraView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYUP()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
  ON_MESSAGE(WM_SCOPE_DRUCKEN, OnScopeDrucken)
  ON_MESSAGE(WM_SCOPE_CURSOR, OnScopeCursor)
  ON_MESSAGE(WM_SCOPE_KURVENINFO, OnScopeKurveninfo)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COLUMNCLICK, OnSpaltenKlick)
  ON_MESSAGE(CLumetraView::kEinzelwerteZeichnen, OnPlot)
  ON_BN_CLICKED(CLumetraView::kKnopf1, OnKnopf1)
  ON_BN_CLICKED(CLumetraView::kKnopf2, OnKnopf2)
  ON_COMMAND(IDC_DATAVIEW_KURVEN_MIT_GRENZEN, OnMitGrenzen)
  ON_UPDATE_COMMAND_UI(IDC_DATAVIEW_KURVEN_MIT_GRENZEN, OnUpdateMitGrenzen)
  ON_COMMAND(IDC_DATAVIEW_KURVEN_FOKUS_DICK, OnFokusDick)
  ON_UPDATE_COMMAND_UI(IDC_DATAVIEW_KURVEN_FOKUS_DICK, OnUpdateFokusDick)
  ON_COMMAND(IDC_DATAVIEW_KURVEN_MARKEN_DICK, OnMarkenDick)
  ON_UPDATE_COMMAND_UI(IDC_DATAVIEW_KURVEN_MARKEN_DICK, OnUpdateMarkenDick)
  ON_COMMAND(ID_DATAVIEW_SVEVAL_IN_GROUPS, OnInGruppen)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SVEVAL_IN_GROUPS, OnUpdateInGruppen)
  ON_COMMAND(ID_SCHNELLANSICHT_EZAKEWE_MIT_GRENZE, OnGrenzeInGrafik)
  ON_UPDATE_COMMAND_UI(ID_SCHNELLANSICHT_EZAKEWE_MIT_GRENZE, OnUpdateGrenzeInGrafik)
  ON_COMMAND(ID_DATAVIEW_SEVAL_MARK_UPPERLIM, OnUeberGrenzeMarkieren)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_MARK_UPPERLIM, OnUpdateUeberGrenzeMarkieren)
  ON_COMMAND(ID_DATAVIEW_SEVAL_AUTO_INTERVAL, OnAutoIntervall)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_AUTO_INTERVAL, OnUpdateAutoIntervall)
  ON_COMMAND(ID_DATAVIEW_SEVAL_AUTO_DELTA, OnAutoBreite)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_AUTO_DELTA, OnUpdateAutoBreite)
  ON_COMMAND(ID_DATAVIEW_SEVAL_XMIN, OnVerteilungEdit)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_XMIN, OnUpdateVerteilungGrenzen)
  ON_COMMAND(ID_DATAVIEW_SEVAL_XMAX, OnVerteilungEdit)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_XMAX, OnUpdateVerteilungGrenzen)
  ON_COMMAND(ID_DATAVIEW_SEVAL_BIN_WIDTH, OnVerteilungEdit)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_BIN_WIDTH, OnUpdateVerteilungBreite)
  ON_COMMAND(ID_DATAVIEW_SEVAL_REFRESH, OnVerteilungNeu)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_SEVAL_REFRESH, OnUpdateVerteilungNeu)
END_MESSAGE_MAP()

namespace {


// Stands in for the options when there is no application object. It is one shared, writable
// object, so changes made through Optionen() then last for the whole process.
CLumetraDataViewOptions g_ansichtOhneApp;

CMainFrame* AnsichtHauptfenster() {
  CLumetraApp* app = LumetraApp();
  return app ? app->MainFrame() : nullptr;
}

}  // namespace

// Returns a reference to the live options, so a write through it is seen by all users of the
// application's options.
CLumetraDataViewOptions& CLumetraView::Optionen() {
  CLumetraApp* app = LumetraApp();
  return app ? app->m_dataViewOptions : g_ansichtOhneApp;
}

// The display object exists from construction on, while its window comes only in OnCreate.
// ClearView and OnUpdate therefore use m_scope without a null test even before the window exists.
CLumetraView::CLumetraView() : m_scope(std::make_unique<CnScope>()), m_einheit(CString(L"-")) {
  for (int g = 0; g < kGruppen; ++g) {
    m_wertId[g] = -1;
    m_grenzId[g] = -1;
    m_grenzBereich[g] = {-1.0f, 0.0f};
  }
  LoadColourTables();
}

// The packets go first, while the display still exists; the explicit reset fixes that order.
CLumetraView::~CLumetraView() {
  DeletePackets();
  m_scope.reset();
}

// The box's own collection wins over the root's, so a box that brings its own measurements is
// listed with those. The result is null when neither exists, and callers must test for it.
CMessungReferenzSammlung* CLumetraView::Sammlung() const {
  if (m_box && m_box->DieMRefSammlung())
    return m_box->DieMRefSammlung();
  return m_root ? &m_root->Messungen() : nullptr;
}

// Repaints only if the layout was marked invalid; OnDraw then recomputes it. After a pure content
// change with a valid layout this does nothing.
void CLumetraView::Neuzeichnen() {
  if (!m_layoutGueltig && m_hWnd)
    InvalidateRect(nullptr, TRUE);
}

// ---- creation and layout

int CLumetraView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  CRect client;
  GetClientRect(&client);
  // The rectangles must be known before the children are created, because each Create call below
  // takes its own from them.
  ComputeLayout(client);
  // A negative height asks for the character height without internal leading, here 16 logical
  // units.
  m_font.CreateFont(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Calibri");
  for (int i = 0; i < 8; ++i) {
    m_labels[i].Create(L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rLabel[i], this,
                       kLabelErste + i);
    m_labels[i].SetFont(&m_font, FALSE);
  }
  const UINT titel[2] = {IDS_VERTEILUNG, IDS_ZEITVERLAUF};
  for (int i = 0; i < 2; ++i)
    m_knoepfe[i].Create(LumetraSupport::Text(titel[i]),
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (m_knopfAn[i] ? WS_VISIBLE : 0), m_rKnopf[i],
                        this, i == 0 ? kKnopf1 : kKnopf2);
  m_liste.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                     (m_listeAn ? WS_VISIBLE : 0),
                 m_rListe, this, kListeId);
  m_liste.SetExtendedStyle(m_liste.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE |
                           LVS_EX_DOUBLEBUFFER);
  // The row's data pointer is the measurement itself, stored by AddItem. The cast only removes the
  // const that the list's getter adds. Capturing this is sound because the list is a member and
  // ends with the view. A negative item means the double click hit no row.
  m_liste.m_fnOnDblClick = [this](int item, int) {
    if (item >= 0)
      FocusMeasurement(static_cast<CMessungReferenz*>(const_cast<void*>(m_liste.GetItemDataPtr(item))));
  };
  m_scope->Create(this, m_rScope);
  m_scope->HatStatischeKurven(true);
  m_scope->WeisserHintergrund();
  m_scope->LegendeInPanes(true);
  m_scope->LayoutFuerCursorButton(true);
  m_scope->SetzePopupMenueFunktion(1);
  m_scope->WelcheKurveFrageMelden(true);
  m_scope->CursorbewegungMelden(true);
  m_scope->YCursorMoeglich(true);
  m_scope->BesitzerPaneMenuepunktWelcheKurveTextSetzen(LumetraSupport::Text(IDS_FOKUS_AUF_MESSUNG));
  if (!m_scopeAn)
    m_scope->WerdeUnsichtbar();
  // Remembers the visibility the display really has, so that ApplyLayout shows or hides it only on
  // a change.
  m_scopeAngewendet = m_scopeAn;
  const CString zeitverlauf = LumetraSupport::Text(IDS_ZEITVERLAUF);
  for (int g = 0; g < kGruppen; ++g) {
    m_wertPolygon[g].SetName(zeitverlauf);
    m_grenzPolygon[g].SetName(zeitverlauf + L" lim");
    m_wertPolygon[g].XUnit() = CMeasuringUnit(cuNumber);
    m_grenzPolygon[g].XUnit() = CMeasuringUnit(cuNumber);
  }
  return 0;
}

// Works on members only and moves no window. For a client area of 800 by 600 with row height 22
// and margin 2, a cell is 200 wide, the upper labels span y 2 to 24, the lower ones 26 to 48, and
// the list starts at y 52.
void CLumetraView::ComputeLayout(const CRect& client) {
  const int w = client.Width();
  const int h = m_zeilenHoehe;
  const int m = m_rand;
  const int zelle = w / 4;
  CRect oben(client.left, client.top, client.left + zelle, client.top + h + 2 * m);
  CRect unten = oben;
  unten.OffsetRect(0, h + m);
  CRect a = oben, b = unten;
  a.DeflateRect(m, m);
  b.DeflateRect(m, m);
  m_rLabel[0] = a;
  m_rLabel[4] = b;
  a.OffsetRect(zelle, 0);
  b.OffsetRect(zelle, 0);
  m_rLabel[1] = a;
  m_rLabel[5] = b;
  // Counted from the second column, this shift puts the third one at the middle of the window plus
  // the margin, also when the width does not divide by four: with 803 it is 2 + 200 + 201 = 403.
  a.OffsetRect(w / 2 - zelle, 0);
  b.OffsetRect(w / 2 - zelle, 0);
  m_rLabel[2] = a;
  m_rLabel[6] = b;
  // The last column is set from the right edge, so it takes up the rounding remainder of the
  // division. It is a full cell wide, 598 to 798 in the 800 example, where the others lose a
  // margin on both sides.
  for (CRect* r : {&a, &b}) {
    r->right = client.right - m;
    r->left = r->right - zelle;
  }
  m_rLabel[3] = a;
  m_rLabel[7] = b;
  // Both buttons share the place of label 7 with a gap of 8 between them: a width of 200 gives 96
  // each, 598 to 694 and 702 to 798.
  const int breite = m_rLabel[7].Width() / 2 - 4;
  m_rKnopf[0] = m_rLabel[7];
  m_rKnopf[0].right = m_rKnopf[0].left + breite;
  m_rKnopf[1] = m_rLabel[7];
  m_rKnopf[1].left = m_rKnopf[1].right - breite;
  m_rListe = CRect(client.left, unten.bottom + m, client.right, client.bottom);
  // With the display on, the list gets three fifths of the remaining height: from 52 to 600 that
  // is 548 * 3 / 5 = 328, so it ends at 380 and the display starts at 382.
  if (m_scopeAn)
    m_rListe.bottom = m_rListe.top + (client.bottom - m_rListe.top) * 3 / 5;
  // In a very low window the bottom would lie above the top. At a height of 40 the sum gives 45
  // for a top of 52, so the list is cut to zero height.
  if (m_rListe.bottom < m_rListe.top)
    m_rListe.bottom = m_rListe.top;
  // Without the list the display moves up to the list's top and fills the whole area below the
  // labels.
  m_rScope = CRect(client.left, m_listeAn ? m_rListe.bottom + m : m_rListe.top, client.right, client.bottom);
  if (m_rScope.top > m_rScope.bottom)
    m_rScope.top = m_rScope.bottom;
  m_layoutGueltig = true;
}

// Carries the rectangles and visibility flags over to the windows, so ComputeLayout must have run
// for the current size first.
void CLumetraView::ApplyLayout() {
  if (!m_hWnd)
    return;
  for (int i = 0; i < 8; ++i)
    m_labels[i].MoveWindow(&m_rLabel[i], TRUE);
  for (int i = 0; i < 2; ++i)
    m_knoepfe[i].MoveWindow(&m_rKnopf[i], TRUE);
  m_liste.MoveWindow(&m_rListe, TRUE);
  // Label 7 and the buttons lie on the same spot, so the label is hidden as soon as one button is
  // on.
  if (m_knopfAn[0] || m_knopfAn[1]) {
    m_labels[7].ShowWindow(SW_HIDE);
    for (int i = 0; i < 2; ++i)
      m_knoepfe[i].ShowWindow(m_knopfAn[i] ? SW_SHOW : SW_HIDE);
  } else {
    m_labels[7].ShowWindow(SW_SHOW);
    for (CMFCButton& knopf : m_knoepfe)
      knopf.ShowWindow(SW_HIDE);
  }
  if (m_listeAn) {
    m_liste.ShowWindow(SW_SHOW);
    m_liste.AutosizeColumnWidth(-1);
  } else {
    m_liste.ShowWindow(SW_HIDE);
  }
  m_scope->OnSize(m_rScope);
  // Compares the wanted state with the applied one, so an ordinary resize does not show or hide
  // the display again.
  if (m_scopeAn != m_scopeAngewendet) {
    if (m_scopeAn)
      m_scope->WerdeSichtbar();
    else
      m_scope->WerdeUnsichtbar();
    m_scopeAngewendet = m_scopeAn;
  }
}

void CLumetraView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  CRect client;
  GetClientRect(&client);
  ComputeLayout(client);
  ApplyLayout();
}

// Draws nothing itself, since the children paint their own areas. It is where a layout invalidated
// by a mode change is caught up.
void CLumetraView::OnDraw(CDC*) {
  if (!m_layoutGueltig) {
    CRect client;
    GetClientRect(&client);
    ComputeLayout(client);
    ApplyLayout();
  }
}

// ---- hints

void CLumetraView::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
  // The framework's initial update arrives with hint 0 and no object; it ends here, as does an
  // object of another type.
  auto* info = dynamic_cast<CViewUpdateInfo*>(pHint);
  if (lHint == 0 || !info)
    return;
  // Recorded before the branch, so hints that the switch ignores appear in the list too.
  m_hinweise.push_back({lHint, info->box});
  // Both pointers are kept without ownership and used by later messages such as repaints of
  // colours, so they must stay valid until another hint replaces them. With a null box, m_key and
  // m_ident keep their last values.
  m_root = info->root;
  m_box = info->box;
  if (m_box) {
    m_key.Assign(m_box->Mode(), m_box->Instrument(), m_box->Channel(), m_box->Location(), m_box->Parameter(),
                 m_box->Sensor());
    m_ident = m_box->IdentName();
    SchluesselAusDatenbaum();
  }
  switch (lHint) {
    case kHintMessungenEntfernt:
      ClearView();
      break;
    case kHintDatenZeigen:
      ShowSelection(*info);
      break;
    case kHintFokusNeu:
      RefreshColours(true);
      break;
    case kHintGruppenNeu:
      RegroupDisplay();
      break;
    case kHintMarkenNeuAufbau:
      RebuildDisplay(false);
      break;
    case kHintNeuAufbau:
      RebuildDisplay(true);
      break;
    case kHintMarkenFarben:
      RefreshColours(false);
      break;
    case kHintSkalierungMerken:
      // The result travels back in the hint object, so the sender reads it after the call. A
      // hidden display has no scaling worth passing on, hence the flag is cleared.
      m_scope->SkalierungHolen(info->scaling);
      if (!m_scopeAn)
        info->scaling.gueltig = false;
      break;
    case kHintSkalierungUebertragen:
      if (m_scopeAn)
        m_scope->SkalierungSetzen(info->scaling);
      break;
    default:
      break;
  }
}

namespace {

// Searches depth first, the box itself before its children, and compares addresses, not names. The
// first match ends the search; box must not be null.
const CDatenBox* DatenBoxZu(const CDatenBox* box, const CDatenReferenzBox* references) {
  if (box->DatenReferenzBox() == references)
    return box;
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
    if (const CDatenBox* found = DatenBoxZu(static_cast<const CDatenBox*>(box->Kinder().GetNext(pos)), references))
      return found;
  return nullptr;
}

}  // namespace

// A box whose collection has no names for its key ids (as after loading an
// archive) is named by the data tree's box that holds it.
void CLumetraView::SchluesselAusDatenbaum() {
  // One filled part is enough to trust the key from the box; the tree is searched only when all
  // parts are empty.
  for (int i = 0; i < CStringClavis::kElements; ++i)
    if (!m_key[i].IsEmpty())
      return;
  CGtrArLuDaten* daten = m_root ? m_root->DatenSeite() : nullptr;
  const CDatenBox* box = daten ? DatenBoxZu(daten->DatenWurzel(), m_box) : nullptr;
  if (!box)
    return;
  const CPalvornMFC& k = box->Schluessel();
  m_key.Assign(k.Mode(), k.Instrument(), k.Channel(), k.Location(), k.Parameter(), k.Sensor());
}

// Reports back through info: viewMode and scopeVisible tell the sender what the view became.
// scopeVisible is set to 0 first, so the early returns below already carry the right answer.
void CLumetraView::ShowSelection(CViewUpdateInfo& info) {
  ClearView();
  info.scopeVisible = 0;
  if (!m_box || m_box->DatenTyp() == kTypInfo) {
    if (m_hWnd)
      m_labels[0].SetWindowText(m_ident);
    ShowExtraInfoList();
    info.viewMode = m_modus;
    return;
  }
  // Leaves the cleared window as it is. Since the mode changes, a following information box builds
  // its columns anew.
  if (m_box->DatenTyp() == kTypNichts) {
    m_modus = kNichts;
    info.viewMode = kNichts;
    return;
  }
  if (m_hWnd) {
    m_labels[0].SetWindowText(m_key.Mode());
    CFixedTextBuffer<199> text;
    text.Append(m_key.Instrument());
    text.AppendSeparated(L" ", m_key.Parameter());
    m_labels[1].SetWindowText(text.Text());
    CFixedTextBuffer<199> ort;
    ort.Append(m_key.Location());
    ort.AppendSeparated(L" ", m_key.Channel());
    m_labels[2].SetWindowText(ort.Text());
    m_labels[3].SetWindowText(m_key.Sensor());
  }
  // Curve kinds leave out instrument and parameter. Single values name all six parts, instrument
  // and parameter first, except that a parameter "Max" is dropped when the option hides those
  // nodes.
  if (m_box->DatenTyp() != kTypEinzelwerte)
    m_keyText.Format(L"%s %s %s %s", m_key.Mode().GetString(), m_key.Location().GetString(),
                     m_key.Channel().GetString(), m_key.Sensor().GetString());
  else if (Optionen().hideMaxNodes && m_key.Parameter() == L"Max")
    m_keyText.Format(L"%s %s %s %s %s", m_key.Instrument().GetString(), m_key.Mode().GetString(),
                     m_key.Location().GetString(), m_key.Channel().GetString(), m_key.Sensor().GetString());
  else
    m_keyText.Format(L"%s %s %s %s %s %s", m_key.Instrument().GetString(), m_key.Parameter().GetString(),
                     m_key.Mode().GetString(), m_key.Location().GetString(), m_key.Channel().GetString(),
                     m_key.Sensor().GetString());
  m_scope->DruckZeitstempelSetzen(m_keyText);
  BuildFocusSubtitle();
  // The default is set here as well as passed to the lookup, so it also holds when there is no
  // application sea.
  CString ordner = L"C:\\Korvan\\";
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->LookupFilename(lookup::read_only, L"WorkspaceFolder", ordner, L"C:\\Korvan\\");
  m_scope->ExportOrdnerSetzen(ordner);
  if (m_box->DatenTyp() == kTypEinzelwerte)
    ShowSingleValues(true);
  else
    ShowCurvesForSelection();
  // Comes after the display was filled, so the stored scaling is laid over the new data, and
  // m_scopeAn is read in its final state.
  if (info.applyStoredScaling && m_scopeAn)
    m_scope->SkalierungSetzen(info.scaling);
  info.viewMode = m_modus;
  info.scopeVisible = m_scopeAn ? 1 : 0;
}

// Empties labels, list and display and resets the sort state, but keeps m_modus, the columns and
// the box. The window tests allow a call before creation.
void CLumetraView::ClearView() {
  if (m_hWnd)
    for (CStatic& label : m_labels)
      label.SetWindowText(L"");
  if (m_liste.m_hWnd)
    m_liste.DeleteAllItems();
  m_scope->AlleKurvenAbmelden();
  m_sortSpalte = 0;
  m_sortAufsteigend = true;
  LoadColourTables();
}

// A data-kind-1 box is an information box here as in ShowSelection.
void CLumetraView::RebuildDisplay(bool full) {
  if (!m_box || m_box->DatenTyp() == kTypInfo)
    ShowExtraInfoList();
  else if (m_box->DatenTyp() == kTypEinzelwerte)
    ShowSingleValues(full);
  else if (full)
    ShowCurvesForSelection();
  else
    RegisterCurves();
}

// Changes colours without registering curves or adding rows. List kinds recolour their rows, the
// others their curves.
void CLumetraView::RefreshColours(bool withSubtitle) {
  LoadColourTables();
  if (!m_box || m_box->DatenTyp() == kTypEinzelwerte || m_box->DatenTyp() == kTypInfo)
    ColourListRows();
  else
    RefreshCurveEmphasis();
  if (withSubtitle) {
    BuildFocusSubtitle();
    // Action 2 only moves the focus mark, and a zero lParam keeps the scaling. Being posted, it
    // runs after the hint has been handled.
    if (m_box && m_box->DatenTyp() == kTypEinzelwerte && m_hWnd)
      PostMessage(kEinzelwerteZeichnen, 2, 0);
  }
}

// New groups change the content of the single value plot only if the evaluation uses groups; then
// the values are set up again and action 1 replots them as new data. Otherwise recolouring is
// enough.
void CLumetraView::RegroupDisplay() {
  if (m_box && m_box->DatenTyp() == kTypEinzelwerte && Optionen().useGroupsInEvaluation) {
    ShowSingleValues(false);
    if (m_hWnd)
      PostMessage(kEinzelwerteZeichnen, 1, 0);
  } else {
    RefreshColours(false);
  }
}

void CLumetraView::ShowRowCount(int count) {
  if (!m_hWnd)
    return;
  CFixedTextBuffer<199> text;
  wchar_t zahl[16];
  // Sixteen characters hold the longest int, eleven with its sign, and the terminator.
  _snwprintf(zahl, 16, L"%d", count);
  text.Append(zahl);
  text.Append(L" ");
  if (CMessungReferenzSammlung* sammlung = Sammlung())
    text.Append(sammlung->Sondertext(0));
  m_labels[4].SetWindowText(text.Text());
}

// Names the focused measurement, or the only one if a single measurement is loaded. With several
// and no focus the subtitle stays empty.
void CLumetraView::BuildFocusSubtitle() {
  m_fokusUntertitel.Empty();
  CMessungReferenzSammlung* sammlung = Sammlung();
  if (!sammlung)
    return;
  const CMessungReferenz* m = sammlung->EchteFokusMessung();
  if (!m && sammlung->Anzahl() == 1)
    m = sammlung->Messung(0);
  if (m)
    m_fokusUntertitel.Format(L"%s %s", m->ZeitText().GetString(), m->Seriennummer().GetString());
}

// ---- the information list

void CLumetraView::ShowExtraInfoList() {
  // Must run before the rows are built, because they read ExtraInfo(2), the same number as passed
  // here.
  if (m_root)
    m_root->DatenMessungenZusatzInfosSetzen(m_ident, 2);
  CMessungReferenzSammlung* sammlung = Sammlung();
  // Columns are rebuilt only when coming from another mode. From one information box to the next
  // they stay, and only the third title changes.
  if (m_modus != kInfoListe) {
    m_modus = kInfoListe;
    m_scopeAn = false;
    m_listeAn = true;
    m_knopfAn[0] = m_knopfAn[1] = false;
    m_layoutGueltig = false;
    if (m_liste.m_hWnd) {
      m_liste.DeleteAllItems();
      m_liste.DeleteAllColumns();
      m_liste.AddColumn(sammlung ? sammlung->InfoTitel(0).GetString() : L"", LVCFMT_LEFT, 50);
      m_liste.AddColumn(sammlung ? sammlung->InfoTitel(1).GetString() : L"", LVCFMT_LEFT, 50);
      m_liste.AddColumn(m_ident, LVCFMT_LEFT, 100);
    }
    // -1 equals neither value of the stands-differ flag, so the columns built here never pass for
    // those of the single value list.
    m_spaltenStaende = -1;
    m_wertSpalte = 2;
  } else if (m_liste.m_hWnd) {
    // The third column is titled after the box shown now.
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    // The cast is needed because the structure's text pointer is not const; setting a column only
    // reads the text.
    column.pszText = const_cast<wchar_t*>(m_ident.GetString());
    m_liste.SetColumn(2, &column);
  }
  int zeilen = 0;
  if (m_liste.m_hWnd) {
    m_liste.DeleteAllItems();
    m_liste.SetBatchInsertMode(true);
    if (sammlung)
      for (std::uint64_t i = 0; i < sammlung->Anzahl(); ++i) {
        CMessungReferenz* m = sammlung->Messung(i);
        if (!m || m->IstVerborgen())
          continue;
        // Hidden measurements are skipped, so the row must come from AddItem and not from i. The
        // row keeps the bare pointer to the measurement, which colouring and double clicks use
        // later; the list must be emptied before measurements are deleted.
        const int row = m_liste.AddItem(m->ZeitText(), m);
        m_liste.SetItemText(row, 1, m->Seriennummer());
        m_liste.SetItemText(row, 2, m->ExtraInfo(2));
        ++zeilen;
      }
    m_liste.SetBatchInsertMode(false);
    m_liste.AutosizeColumnWidth(-1);
  }
  ShowRowCount(zeilen);
  // Only notes the order the rows are taken to have; nothing is sorted here. The first click on
  // that column therefore turns it to descending.
  m_sortSpalte = sammlung && sammlung->SortierInfo() == 1 ? 1 : 0;
  m_sortAufsteigend = true;
  ColourListRows();
  Neuzeichnen();
}

// Recolours the existing rows in place and may be called at any time, even without a list window
// or box. Only the single value mode goes on to the value columns.
void CLumetraView::ColourListRows() {
  if (!m_liste.m_hWnd)
    return;
  const COLORREF p0 = Farbtabellen::ScopeFarbe(0), p32 = Farbtabellen::ScopeFarbe(32);
  const COLORREF p7 = Farbtabellen::ScopeFarbe(7), p3 = Farbtabellen::ScopeFarbe(3),
                 p2 = Farbtabellen::ScopeFarbe(2);
  const CLumetraDataViewOptions& optionen = Optionen();
  const bool einzelwerte = m_modus == kEinzelwerte;
  m_liste.SetBatchInsertMode(true);
  for (int row = 0; row < m_liste.GetItemCount(); ++row) {
    const auto* m = static_cast<const CMessungReferenz*>(m_liste.GetItemDataPtr(row));
    if (!m)
      continue;
    // Focus goes before marking, so a measurement with both gets the focus colour.
    m_liste.SetItemColors(row, 0, p0, p32, m->HatFokus() ? p7 : m->IstMarkiert() ? p3 : p32);
    if (const CMessungGruppenInfo* gruppe = m->Gruppe()) {
      const int code = gruppe->Farbe();
      // The colour table has 100 entries; a code outside 0 to 99 falls back to the plain
      // background.
      const COLORREF farbe = code >= 0 && code < 100 ? m_rgb[code] : p32;
      m_liste.SetItemColors(row, 1, TextfarbeFuerHintergrund(farbe), farbe, RGB(255, 255, 255));
    }
    if (!einzelwerte || !m_box)
      continue;
    const CDatenReferenz* r = m_box->DRefZurMessung(m);
    // Only a value truly above its limit counts: 10.5 against 10 is marked, 10 against 10 is not.
    // Without a reference or with the option off the normal colour is written, which also removes
    // an earlier mark.
    const bool darueber = optionen.markValuesAboveLimit && r && r->FWert() > r->FGrenze();
    // Covers the value column and the one right after it; m_wertSpalte must match the columns in
    // the list.
    for (int column = m_wertSpalte; column <= m_wertSpalte + 1; ++column)
      m_liste.SetItemColors(row, column, darueber ? p2 : p0, p32, RGB(255, 255, 255));
  }
  m_liste.SetBatchInsertMode(false);
}

LRESULT CLumetraView::OnSpaltenKlick(WPARAM wParam, LPARAM) {
  const int column = static_cast<int>(wParam);
  // A second click on the same column reverses the order, and a new column starts ascending. The
  // comparison needs the old m_sortSpalte, so it comes before the assignment.
  m_sortAufsteigend = column == m_sortSpalte ? !m_sortAufsteigend : true;
  m_sortSpalte = column;
  m_liste.SortByColumn(column, m_sortAufsteigend, true);
  return 0;
}

// ---- activation

void CLumetraView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CMainFrame* frame = AnsichtHauptfenster();
  if (!frame)
    return;
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  auto* document = dynamic_cast<CLumetraDoc*>(GetDocument());
  if (bActivate && pActivateView == this) {
    // Activation can be reported again while the view is already active; the context and the
    // ribbon values are then left alone.
    if (m_aktiv)
      return;
    m_aktiv = true;
    if (document)
      document->ShowDataViewContext(true);
    // The stored range starts as zeros, so nothing is written to the ribbon until there is a real
    // interval with a positive width. The numbers 0, 1 and 2 stand for minimum, maximum and width.
    if (m_bereich.maximum > m_bereich.minimum && m_bereich.breite > 0) {
      frame->RibbonAccessor().SetDistributionValue(0, m_bereich.minimum);
      frame->RibbonAccessor().SetDistributionValue(1, m_bereich.maximum);
      frame->RibbonAccessor().SetDistributionValue(2, m_bereich.breite);
    }
  } else if (bActivate || pActivateView) {
    m_aktiv = false;
    if (document)
      document->ShowDataViewContext(false);
  }
}

// ---- printing: the display's page

BOOL CLumetraView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The display prepares itself before the framework opens the print dialog or preview.
  m_scope->DruckenVorbereiten();
  return DoPreparePrinting(pInfo);
}

void CLumetraView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CLumetraView::OnPrint(CDC* pDC, CPrintInfo*) {
  m_scope->Drucken(pDC);
}

void CLumetraView::OnEndPrinting(CDC*, CPrintInfo*) {}

// The display asks its owner to print: a nonzero wParam means preview, zero means printing.
LRESULT CLumetraView::OnScopeDrucken(WPARAM wParam, LPARAM) {
  if (wParam)
    OnFilePrintPreview();
  else
    OnFilePrint();
  return 1;
}

LRESULT CLumetraView::OnScopeCursor(WPARAM, LPARAM) {
  return 1;
}

// ---- input handed to the display

void CLumetraView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A visible display sees the key first; the base class gets it only if the display did not use
  // it.
  if (m_scopeAn && m_scope->Tastatursteuerung(nChar))
    return;
  CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CLumetraView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // Wheel messages carry screen coordinates, while m_rScope is in client coordinates.
  CPoint client = pt;
  ScreenToClient(&client);
  if (m_scopeAn && m_rScope.PtInRect(client)) {
    // The display gets only the direction: a delta of 120 passes false, -120 passes true.
    m_scope->MausradSteuerung(nFlags, zDelta < 1, client);
    return TRUE;
  }
  return CView::OnMouseWheel(nFlags, zDelta, pt);
}

// Takes client coordinates and forwards the message with screen coordinates to all windows below
// the display's panes, so receivers have to convert the point themselves. Points outside the
// display or a hidden display are dropped.
void CLumetraView::MausAnScope(UINT message, UINT flags, CPoint point) {
  if (!m_scopeAn || !m_rScope.PtInRect(point))
    return;
  CPoint screen = point;
  ClientToScreen(&screen);
  if (CWnd* panes = m_scope->PanesWindow())
    panes->SendMessageToDescendants(message, flags, MAKELPARAM(screen.x, screen.y), TRUE, FALSE);
}

void CLumetraView::OnMouseMove(UINT nFlags, CPoint point) {
  MausAnScope(WM_MOUSEMOVE, nFlags, point);
  CView::OnMouseMove(nFlags, point);
}

void CLumetraView::OnLButtonDown(UINT nFlags, CPoint point) {
  MausAnScope(WM_LBUTTONDOWN, nFlags, point);
  CView::OnLButtonDown(nFlags, point);
}

void CLumetraView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_scopeAn && m_rScope.PtInRect(point)) {
    MausAnScope(WM_LBUTTONUP, nFlags, point);
    // Takes the focus back after a click in the display, so key messages keep reaching OnKeyUp
    // here.
    SetFocus();
  }
  CView::OnLButtonUp(nFlags, point);
}

void CLumetraView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  MausAnScope(WM_LBUTTONDBLCLK, nFlags, point);
  CView::OnLButtonDblClk(nFlags, point);
}

void CLumetraView::OnRButtonDown(UINT nFlags, CPoint point) {
  // Unlike the other mouse messages this goes to the view's descendants wherever the click was,
  // and the point stays in the view's client coordinates.
  SendMessageToDescendants(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y), TRUE, FALSE);
  CView::OnRButtonDown(nFlags, point);
}

// ---- the buttons: the graph kind of single values, or the picture of the curves

void CLumetraView::OnKnopf1() {
  if (m_modus != kEinzelwerte)
    return;
  // Switches to the distribution. Action 0 registers the plot anew, and lParam 1 rescales it
  // because the axes change their meaning.
  m_zeitverlauf = false;
  PostMessage(kEinzelwerteZeichnen, 0, 1);
}

// The meaning depends on the mode: with single values it switches to the time series, with curves
// it exports the picture. In the other modes it does nothing.
void CLumetraView::OnKnopf2() {
  if (m_modus == kEinzelwerte) {
    m_zeitverlauf = true;
    PostMessage(kEinzelwerteZeichnen, 0, 1);
    return;
  }
  if (m_modus != kKurven)
    return;
  CString fehler;
  if (m_scope->GrafikExport(L"", fehler, 100))
    AfxMessageBox(LumetraSupport::Text(IDS_GRAFIK_KOPIERT), MB_ICONINFORMATION);
  else
    AfxMessageBox(fehler, MB_ICONWARNING);
}
