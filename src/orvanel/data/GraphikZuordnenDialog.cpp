/*
 * Assigns the graphics modules of the layout pages to a data box: the tree offers modules that
 * accept the box's data sources, and the list shows the box's current assignments. Adding and
 * removing work directly on the box's own map, while the two colours reach the box with Apply or
 * OK. Vorgabe must supply box, source mask and map before tree and list are built, because both
 * are filtered by the mask. Remote commands set the selection or the colours and then call the
 * same handlers as the buttons; a count above zero in m_rapportModus marks such a run.
 */
#include "orvanel/data/GraphikZuordnenDialog.h"

#include <belqora/array/GArrayVisualizer.h>
#include <belqora/oglview/OglContainer.h>
#include <belqora/spectrogram/GSpektrogramm.h>
#include <cadrimo/Module.h>
#include <fannulo/PrWin.h>
#include <sivrane/Farbtabellen.h>
#include <zandrel/GRectangle.h>
#include <zandrel/GraphMod.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/tables/GTabelle.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <algorithm>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/data/DatenBox.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGraphikZuordnenDialog, CDialog3d)

namespace {

constexpr int kBildGroesse = 15;
constexpr int kMarkenBreite = 13;
constexpr int kFarbItemBreite = 30;
constexpr int kFarbItemHoehe = 14;
// The order source's boxes may feed an array visualizer that other boxes
// feed too.
constexpr int kOrdnungsgeberSubtyp = 35;
// Pixels of this colour in the two bitmaps become transparent when the image lists take them in.
constexpr COLORREF kTransparent = RGB(255, 0, 255);

void StandardTon() { ::MessageBeep(MB_ICONHAND); }
// Fehler calls through this pointer without a test, so it must not become null; FehlerTonSetzen
// therefore puts the standard beep in place of a null argument.
CGraphikZuordnenDialog::FehlerTon g_fehlerTon = &StandardTon;

// Decides just the spelling of the reported add and remove commands; OnFernbedienung understands
// both spellings, whatever the user's language is.
bool Deutsch() { return PRIMARYLANGID(AfxGetUserDefaultLanguage()) == LANG_GERMAN; }

CGraphMod* AlsGraphMod(CModule* module) {
  return module && module->IsKindOf(RUNTIME_CLASS(CGraphMod)) ? static_cast<CGraphMod*>(module) : nullptr;
}

CLayoutViewContainer* AlsLayoutSeite(CModule* module) {
  return module && module->IsKindOf(RUNTIME_CLASS(CLayoutViewContainer)) ? static_cast<CLayoutViewContainer*>(module)
                                                                           : nullptr;
}

// A text box or an array visualizer shows one source: adding it takes it
// away from the box that held it.
bool EineQuelle(const CGraphMod* module) {
  return module->IsKindOf(RUNTIME_CLASS(CGTextBox)) || module->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer));
}

// The map keeps no order; the list shows the assignments by position code.
std::vector<CString> SortierteCodes(const CMapStringToPtr& map) {
  // The codes are copied out of the map, so the caller may remove entries while it walks through
  // the result.
  std::vector<CString> codes;
  CString code;
  void* value = nullptr;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, code, value);
    codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return codes;
}

// The map is keyed by position code, so finding a module means looking at the values one after the
// other.
bool HaeltModul(const CMapStringToPtr& map, const CGraphMod* module) {
  CString code;
  void* value = nullptr;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, code, value);
    if (value == module)
      return true;
  }
  return false;
}

CString ListenZeile(const CString& code, const CModule* module) {
  CString line;
  // The number comes from the first character of the position code, counted from the letter A: a
  // code starting with "C" gives 67 - 64 = 3 and so "[3] name". An empty code gives 0.
  line.Format(L"[%d] %s", code.IsEmpty() ? 0 : static_cast<int>(code[0]) - 64, module->UserIfName().GetString());
  return line;
}

}  // namespace

// Returns the earlier function, so that a caller can put it back afterwards.
CGraphikZuordnenDialog::FehlerTon CGraphikZuordnenDialog::FehlerTonSetzen(FehlerTon beep) {
  FehlerTon before = g_fehlerTon;
  g_fehlerTon = beep ? beep : &StandardTon;
  return before;
}

CGraphikZuordnenDialog::CGraphikZuordnenDialog(CCommandDispatcher* dispatcher, Rueckruf callback, void* callbackData,
                                               CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_GRAPHIK_ZUORDNEN, parent),
      m_rueckruf(callback),
      m_rueckrufDaten(callbackData),
      m_dispatcher(dispatcher) {
  // Bitmaps and image lists are made once here and not with the window, so they outlive a closed
  // window and serve the next OnInitDialog again. If a bitmap fails to load, its image list stays
  // empty and the dialog works without pictures.
  m_bitmap.Attach(
      ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(IDB_GRAPHIK_MODULE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (m_modulBilder.Create(kBildGroesse, kBildGroesse, ILC_COLOR8 | ILC_MASK, 21, 5)) {
    m_modulBilder.SetBkColor(::GetSysColor(COLOR_WINDOW));
    if (m_bitmap.GetSafeHandle())
      m_modulBilder.Add(&m_bitmap, kTransparent);
  }
  m_zustandsBitmap.Attach(
      ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(IDB_GRAPHIK_MARKEN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (m_zustandsBilder.Create(kMarkenBreite, kMarkenBreite, ILC_COLOR24 | ILC_MASK, 5, 1) &&
      m_zustandsBitmap.GetSafeHandle())
    m_zustandsBilder.Add(&m_zustandsBitmap, kTransparent);
  // From here on remote commands can arrive although no window exists yet; OnFernbedienung checks
  // for that itself.
  if (m_dispatcher)
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGraphikZuordnenDialog::OnFernbedienung, L"");
}

CGraphikZuordnenDialog::~CGraphikZuordnenDialog() {
  // Taken off the dispatcher first, so that no command can reach the dialog while its window is
  // being destroyed.
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
  if (GetSafeHwnd())
    DestroyWindow();
}

BEGIN_MESSAGE_MAP(CGraphikZuordnenDialog, CDialog3d)
ON_BN_CLICKED(IDC_GZ_HINZU, OnHinzunehmen)
ON_BN_CLICKED(IDC_GZ_ENTFERNEN, OnEntfernen)
ON_LBN_SELCHANGE(IDC_GZ_LISTE, OnSelchangeListe)
ON_NOTIFY(NM_CLICK, IDC_GZ_BAUM, OnClickModulBaum)
ON_NOTIFY(NM_DBLCLK, IDC_GZ_BAUM, OnDblclkModulBaum)
ON_BN_CLICKED(IDC_GZ_EXPANDIEREN, OnExpandieren)
ON_BN_CLICKED(IDC_GZ_ZUSAMMENFALTEN, OnZusammenfalten)
ON_BN_CLICKED(IDC_GZ_ANWENDEN, OnApply)
ON_CBN_SELCHANGE(IDC_GZ_FARB_COMBO, OnSelchangeFarbCombo)
ON_CBN_SELCHANGE(IDC_GZ_GFARB_COMBO, OnSelchangeGfarbCombo)
ON_NOTIFY(UDN_DELTAPOS, IDC_GZ_FARBE_SPIN, OnDeltaposFarbeSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_GZ_GFARBE_SPIN, OnDeltaposGfarbeSpin)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void CGraphikZuordnenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GZ_GFARB_COMBO, m_gfarbCombo);
  DDX_Control(pDX, IDC_GZ_GFARBE_SPIN, m_gfarbSpin);
  DDX_Control(pDX, IDC_GZ_FARB_COMBO, m_farbCombo);
  DDX_Control(pDX, IDC_GZ_ZUSAMMENFALTEN, m_zusammenfaltenKnopf);
  DDX_Control(pDX, IDC_GZ_EXPANDIEREN, m_expandierenKnopf);
  DDX_Control(pDX, IDC_GZ_FARBE_SPIN, m_farbSpin);
  DDX_Control(pDX, IDC_GZ_ENTFERNEN, m_entfernenKnopf);
  DDX_Control(pDX, IDC_GZ_HINZU, m_hinzuKnopf);
  DDX_Control(pDX, IDC_GZ_BAUM, m_baum);
  DDX_Control(pDX, IDC_GZ_LISTE, m_liste);
  DDX_Text(pDX, IDC_GZ_TITEL, m_titel);
  DDX_Text(pDX, IDC_GZ_FARBE, m_kurvenFarbe);
  DDX_Text(pDX, IDC_GZ_GFARBE, m_grenzFarbe);
}

// Takes over what the dialog shows of the box. The map is not copied: m_pZuordnungen points into
// the box, so the box must live as long as the dialog uses it. A null box clears the box pointer
// and leaves the map pointer as it was, so code that touches the map has to test the box as well.
void CGraphikZuordnenDialog::Vorgabe(CDatenBox* box) {
  m_pBox = box;
  if (!box)
    return;
  box->PfadName(m_titel);
  m_datenQuellen = box->DarstellOptionen();
  m_pZuordnungen = &box->GraphModsZumAendern();
  m_kurvenFarbe = box->KurvenFarbOption();
  m_grenzFarbe = box->GrenzFarbOption();
}

// ---------------------------------------------------------------------------
// Showing and closing

void CGraphikZuordnenDialog::AufDenSchirm() {
  m_aufDemSchirm = true;
  if (!GetSafeHwnd()) {
    DisplayDialog();
    return;
  }
  BringWindowToTop();
  // A window that is already open keeps its tree; the list and the fields are brought up to date.
  ListeBauen();
  UpdateData(FALSE);
}

void CGraphikZuordnenDialog::AufDenSchirm(CResourceSea* sea, CDatenBox* box, bool bringToTop) {
  m_pKonfigSee = sea;
  m_modal = false;
  if (m_aufDemSchirm && GetSafeHwnd()) {
    if (box != m_pBox) {
      // The mask must be remembered before Vorgabe overwrites it. It decides which modules the
      // tree offers, so a different mask requires a new tree.
      const std::uint32_t before = m_datenQuellen;
      Vorgabe(box);
      if (m_datenQuellen != before)
        BaumBauen();
    }
    ListeBauen();
    UpdateData(FALSE);
    if (bringToTop)
      BringWindowToTop();
    return;
  }
  // OnInitDialog fills tree, list and colour fields from these values, so the box has to be set
  // before the window is created.
  Vorgabe(box);
  m_aufDemSchirm = true;
  DisplayDialog();
  // Bringing the window to the top cancels an earlier wish to hide it. Otherwise the wish still
  // holds, and the newly created window is hidden at once.
  if (bringToTop)
    m_unsichtbar = false;
  else if (m_unsichtbar && GetSafeHwnd())
    ShowWindow(SW_HIDE);
}

INT_PTR CGraphikZuordnenDialog::DoModal() {
  // Beenden reads this flag to choose between EndDialog and DestroyWindow, so it has to be set for
  // the whole modal run.
  m_modal = true;
  const INT_PTR result = CDialog3d::DoModal();
  m_modal = false;
  return result;
}

void CGraphikZuordnenDialog::FensterSchliessen() {
  // Closes without a report to the dispatcher and without the callback, unlike OK and Cancel. A
  // second call does nothing.
  if (!m_aufDemSchirm)
    return;
  m_aufDemSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGraphikZuordnenDialog::UnsichtbarMachen(bool hide) {
  // The wish is kept even without a window; the overload of AufDenSchirm that takes a box applies
  // it when it creates one.
  m_unsichtbar = hide;
  if (m_aufDemSchirm && GetSafeHwnd())
    ShowWindow(hide ? SW_HIDE : SW_SHOW);
}

void CGraphikZuordnenDialog::RapportModus(bool on) {
  // A counter and not a flag, so that nested runs work: on, on, off leaves 1, and the mode still
  // holds. A surplus off stays at 0.
  if (on)
    ++m_rapportModus;
  else if (m_rapportModus > 0)
    --m_rapportModus;
}

BOOL CGraphikZuordnenDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  const struct {
    CButton& button;
    UINT icon;
    UINT tip;
  } buttons[] = {{m_hinzuKnopf, IDI_GRAPHIK_HINZU, IDS_GRAPHIK_HINZU},
                 {m_entfernenKnopf, IDI_GRAPHIK_ENTFERNEN, IDS_GRAPHIK_ENTFERNEN},
                 {m_expandierenKnopf, IDI_GRAPHIK_EXPANDIEREN, IDS_GRAPHIK_EXPANDIEREN},
                 {m_zusammenfaltenKnopf, IDI_GRAPHIK_ZUSAMMENFALTEN, IDS_GRAPHIK_ZUSAMMENFALTEN}};
  const bool tips = m_tips.Create(this) != FALSE;
  for (const auto& b : buttons) {
    // LR_SHARED leaves the icons in the system's ownership, so they must not be destroyed here.
    // The bitmap lists made in the constructor belong to the dialog instead.
    if (HANDLE icon = ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(b.icon), IMAGE_ICON, 16, 16, LR_SHARED))
      b.button.SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (tips)
      m_tips.AddTool(&b.button, LoadDllString(b.tip));
  }
  if (tips)
    m_tips.Activate(TRUE);

  D3dLayoutChild(IDC_GZ_TITEL, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_GZ_BAUM_TITEL, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_GZ_BAUM, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (const UINT id : {IDC_GZ_EXPANDIEREN, IDC_GZ_ZUSAMMENFALTEN, IDC_GZ_LISTE_TITEL})
    D3dLayoutChild(id, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_GZ_LISTE, CEdges::TOP_RIGHT_BOTTOM());
  const UINT bottomRight[] = {IDC_GZ_HINZU,       IDC_GZ_ENTFERNEN,   IDC_GZ_FARBEN,     IDC_GZ_FARBE,
                              IDC_GZ_FARBE_SPIN,  IDC_GZ_FARB_COMBO,  IDC_GZ_GFARBE,     IDC_GZ_GFARBE_SPIN,
                              IDC_GZ_GFARB_COMBO, IDC_GZ_ANWENDEN,    IDOK};
  for (const UINT id : bottomRight)
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // The colour count has to be known first: it sets the number of combo entries and the upper end
  // of both spin ranges below.
  FarbtabelleLesen();
  for (CComboBox* combo : {&m_farbCombo, &m_gfarbCombo}) {
    combo->ResetContent();
    combo->SendMessage(CB_SETITEMHEIGHT, 0, kFarbItemHoehe);
    for (unsigned i = 0; i < m_farbAnzahl; ++i) {
      CString text;
      // The item index serves as the colour number in the selection, in the drawing and in the
      // options. Three digits make text order equal number order, 002 before 010, so this would
      // hold even in a sorting combo box.
      text.Format(L"%03d", static_cast<int>(i));
      combo->AddString(text);
    }
  }
  // A curve option of -1, the lowest value its spin control allows, leaves the combo box without a
  // selection. The limit colour's range starts at 1.
  m_farbCombo.SetCurSel(m_kurvenFarbe);
  m_gfarbCombo.SetCurSel(m_grenzFarbe);
  m_farbSpin.SetRange32(-1, static_cast<int>(m_farbAnzahl));
  m_gfarbSpin.SetRange32(1, static_cast<int>(m_farbAnzahl));
  m_baum.SetImageList(&m_modulBilder, TVSIL_NORMAL);
  m_baum.SetImageList(&m_zustandsBilder, TVSIL_STATE);
  BaumBauen();
  ListeBauen();
  return TRUE;
}

BOOL CGraphikZuordnenDialog::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control learns of mouse movement over the buttons through this relay; without it
  // no tip would appear.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Colours

void CGraphikZuordnenDialog::FarbtabelleLesen() {
  // With a configuration the colours come from its table, and the count is clamped to kMaxFarben
  // because it later bounds the access to m_farben. Without one, the 33 colours 0 to 32 of the
  // standard palette are used.
  if (m_pKonfigSee) {
    UINT count = 0;
    CGRectangle::LookupColorTable(m_pKonfigSee, m_farben, nullptr, count, kMaxFarben, 1);
    m_farbAnzahl = std::min<unsigned>(count, kMaxFarben);
    return;
  }
  for (int n = 0; n < 33; ++n)
    m_farben[n] = Farbtabellen::PersoltFarbe(n);
  m_farbAnzahl = 33;
}

int CGraphikZuordnenDialog::FarbCode(int curve, int limit) {
  // Packs both colours into the one number that a command carries. Limit 1 is left out: curve 5
  // with limit 1 gives 5, with limit 7 it gives 7005.
  const int simple = limit == 1 ? curve : limit * 1000 + curve;
  int c = 0;
  int l = 0;
  // Reading the short form back is the test whether it fits. Curve -1 with limit 7 would give
  // 6999, which reads as curve 999 and limit 6, so the halves are used: 7 * 65536 + 65535 =
  // 524287. Limit 70 with curve 5 gives 70005, which would be taken for the halves form, and so
  // also ends up there.
  FarbCodeLesen(simple, c, l);
  if (c == curve && l == limit)
    return simple;
  // A pair the short form cannot carry (a curve option of -1 or above 999)
  // goes into the two halves, which the reading takes back exactly.
  return static_cast<int>((static_cast<std::uint32_t>(limit) << 16) | (static_cast<std::uint32_t>(curve) & 0xFFFFu));
}

void CGraphikZuordnenDialog::FarbCodeLesen(int code, int& curve, int& limit) {
  // The ranges are tested from the top. Above 65535 the number consists of two 16-bit halves, and
  // the cast to a signed half turns 65535 back into -1. Above 1000 it is the decimal form, so 7005
  // gives curve 5 and limit 7. Anything else, 1000 included, is a curve colour with limit 1.
  curve = code;
  limit = 1;
  if (code > 65535) {
    curve = static_cast<std::int16_t>(static_cast<std::uint16_t>(code & 0xFFFF));
    limit = (code >> 16) & 0xFFFF;
  } else if (code > 1000) {
    curve = code % 1000;
    limit = code / 1000;
  }
}

void CGraphikZuordnenDialog::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  if (id == IDC_GZ_FARB_COMBO || id == IDC_GZ_GFARB_COMBO) {
    item->itemWidth = kFarbItemBreite;
    item->itemHeight = kFarbItemHoehe;
    return;
  }
  CDialog3d::OnMeasureItem(id, item);
}

void CGraphikZuordnenDialog::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_GZ_FARB_COMBO && id != IDC_GZ_GFARB_COMBO) {
    CDialog3d::OnDrawItem(id, item);
    return;
  }
  // A combo box without a selection asks for item -1, which as an unsigned number lies above the
  // count; nothing is drawn then, and m_farben is not read out of range.
  if (item->itemID >= m_farbAnzahl)
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  // The swatch leaves one pixel free on each side, where the focus frame is drawn.
  CRect inner = rect;
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(inner, m_farben[item->itemID]);
  if (item->itemState & ODS_FOCUS)
    dc->DrawFocusRect(rect);
}

void CGraphikZuordnenDialog::FarbeAusCombo(CComboBox& combo, int& option) {
  const int index = combo.GetCurSel();
  if (index < 0)
    return;
  combo.Invalidate();
  // Takes in the edit fields before one option is changed. Without this, the UpdateData(FALSE)
  // below would overwrite a number typed into the other colour field with its old value.
  UpdateData(TRUE);
  option = index;
  UpdateData(FALSE);
}

void CGraphikZuordnenDialog::OnSelchangeFarbCombo() { FarbeAusCombo(m_farbCombo, m_kurvenFarbe); }
void CGraphikZuordnenDialog::OnSelchangeGfarbCombo() { FarbeAusCombo(m_gfarbCombo, m_grenzFarbe); }

// The up-down control steps its buddy itself; the swatch follows.
void CGraphikZuordnenDialog::FarbeAusSpin(NMHDR* header, CComboBox& combo, const int& option) {
  // The notification arrives before the control changes its position, so the field still holds the
  // old number: with 4 in the field and a step of 1, the combo box goes to 5. The parameter refers
  // to the member that UpdateData has just refreshed. The callers' result of 0 lets the step
  // happen.
  UpdateData(TRUE);
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  combo.SetCurSel(option + change->iDelta);
}

void CGraphikZuordnenDialog::OnDeltaposFarbeSpin(NMHDR* header, LRESULT* result) {
  FarbeAusSpin(header, m_farbCombo, m_kurvenFarbe);
  *result = 0;
}

void CGraphikZuordnenDialog::OnDeltaposGfarbeSpin(NMHDR* header, LRESULT* result) {
  FarbeAusSpin(header, m_gfarbCombo, m_grenzFarbe);
  *result = 0;
}

// ---------------------------------------------------------------------------
// The module tree and the list

void CGraphikZuordnenDialog::BaumBauen() {
  if (!m_baum.GetSafeHwnd())
    return;
  // Emptied before the root is tested, so that without a layout no nodes with old module pointers
  // remain.
  m_baum.DeleteAllItems();
  if (!m_pLayoutWurzel)
    return;
  const CModuleList& pages = m_pLayoutWurzel->SubModules();
  int n = 0;
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    CLayoutViewContainer* page = AlsLayoutSeite(pages.GetNextModule(pos));
    if (!page)
      continue;
    CString text;
    text.Format(L"[%d]: %s", ++n, page->UserIfName().GetString());
    // A page node carries 0 as its item data. That is how OnHinzunehmen recognises a selected page
    // as something that cannot be assigned.
    HTREEITEM item = m_baum.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, 1, 1, 0, 0, 0,
                                       TVI_ROOT, TVI_LAST);
    BaumFortsetzen(item, page);
    m_baum.Expand(item, TVE_EXPAND);
  }
}

int CGraphikZuordnenDialog::BaumFortsetzen(HTREEITEM item, CModule* module) {
  // Adds the fitting modules below a node and returns their number at all depths. Two fitting
  // children, one of which has a fitting child of its own, give 3.
  int count = 0;
  const CModuleList& children = module->SubModules();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CGraphMod* child = AlsGraphMod(children.GetNextModule(pos));
    if (!child)
      continue;
    if (child->SupportsDataSource(m_datenQuellen)) {
      int image = 0;
      int selected = 0;
      BildFuer(child, image, selected);
      HTREEITEM node = m_baum.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                         child->UserIfName(), image, selected, 0, 0,
                                         reinterpret_cast<LPARAM>(child), item, TVI_LAST);
      if (m_rapportModus == 0)
        BlattStatusSetzen(node, child);
      count += 1 + BaumFortsetzen(node, child);
    } else if (!child->SubModules().IsEmpty()) {
      // A module that does not accept the data but has children becomes a mere grouping node with
      // item data 0. It must be inserted first, because its children need it as their parent, and
      // it is deleted again if nothing below it fits.
      HTREEITEM node = m_baum.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                         child->UserIfName(), 2, 2, 0, 0, 0, item, TVI_LAST);
      const int below = BaumFortsetzen(node, child);
      if (below == 0)
        m_baum.DeleteItem(node);
      else
        count += below;
    }
  }
  return count;
}

// The first kind that fits gives the picture.
void CGraphikZuordnenDialog::BildFuer(CGraphMod* module, int& image, int& selected) const {
  if (m_rapportModus > 0) {
    image = 2;
    selected = 11;
    return;
  }
  const CRuntimeClass* kinds[] = {RUNTIME_CLASS(CGTextBox),     RUNTIME_CLASS(CGSigCurvePlot),
                                  RUNTIME_CLASS(CGSpektrogramm), RUNTIME_CLASS(CGTabelle),
                                  RUNTIME_CLASS(CGMultiValueDisplay), RUNTIME_CLASS(COglContainer)};
  // Normal and selected picture lie nine apart: a table, at index 3, gets 6 and 15. IsKindOf also
  // accepts derived classes, so where one kind derives from another, the order of the array
  // decides.
  for (int i = 0; i < 6; ++i)
    if (module->IsKindOf(kinds[i])) {
      image = 3 + i;
      selected = 12 + i;
      return;
    }
  image = 10;
  selected = 19;
}

void CGraphikZuordnenDialog::BlattStatusSetzen(HTREEITEM item, CGraphMod* module) {
  if (!m_pBox || !m_pWurzelBox || !m_pLayoutWurzel || !item)
    return;
  // Marks the node by who uses the module: 1 nobody, 2 this box, 3 another use of a module that
  // shows one source, 4 another use of a module that can be shared. The box's own map is asked
  // first, since an assignment there takes precedence over what the root box reports. Counting
  // starts at 1 because state image 0 means no picture.
  const CString code = m_pLayoutWurzel->SubModules().ModulePositionCode(module);
  void* value = nullptr;
  int mark = 1;
  if (m_pZuordnungen && m_pZuordnungen->Lookup(code, value))
    mark = 2;
  else if (m_pWurzelBox->IstZugeordnet(module))
    mark = EineQuelle(module) ? 3 : 4;
  m_baum.SetItemState(item, INDEXTOSTATEIMAGEMASK(mark), TVIS_STATEIMAGEMASK);
}

void CGraphikZuordnenDialog::ListeBauen() {
  if (!m_liste.GetSafeHwnd())
    return;
  m_liste.ResetContent();
  if (!m_pBox || !m_pZuordnungen)
    return;
  // Building the list also tidies the box's map: entries without a module, or whose module does
  // not accept the current sources, are removed from it for good.
  for (const CString& code : SortierteCodes(*m_pZuordnungen)) {
    void* value = nullptr;
    m_pZuordnungen->Lookup(code, value);
    auto* module = static_cast<CGraphMod*>(value);
    if (!module || !module->SupportsDataSource(m_datenQuellen)) {
      // The key has to go before HaeltModul searches the map; otherwise the search would find this
      // very entry, and the module would keep the box as its user.
      m_pZuordnungen->RemoveKey(code);
      // A module the box no longer feeds must not keep it as its user: it
      // would tell a deleted box of its own end.
      if (module && !HaeltModul(*m_pZuordnungen, module))
        module->UnRegisterGraphModUser(m_pBox);
      continue;
    }
    const int line = m_liste.AddString(ListenZeile(code, module));
    m_liste.SetItemDataPtr(line, module);
  }
}

HTREEITEM CGraphikZuordnenDialog::BaumItemSuchen(HTREEITEM start, const CModule* module) const {
  // Goes through a node, its children and then the next sibling. The item data is compared as a
  // pointer and not followed, so the module itself is not accessed here.
  for (HTREEITEM item = start; item; item = m_baum.GetNextSiblingItem(item)) {
    if (reinterpret_cast<const CModule*>(m_baum.GetItemData(item)) == module)
      return item;
    if (HTREEITEM child = m_baum.GetChildItem(item))
      if (HTREEITEM found = BaumItemSuchen(child, module))
        return found;
  }
  return nullptr;
}

void CGraphikZuordnenDialog::AlleSeitenAufklappen(UINT code) {
  // Works on the page nodes alone; deeper nodes keep their own state.
  for (HTREEITEM item = m_baum.GetRootItem(); item; item = m_baum.GetNextSiblingItem(item))
    m_baum.Expand(item, code);
}

void CGraphikZuordnenDialog::OnExpandieren() { AlleSeitenAufklappen(TVE_EXPAND); }
void CGraphikZuordnenDialog::OnZusammenfalten() { AlleSeitenAufklappen(TVE_COLLAPSE); }

void CGraphikZuordnenDialog::OnClickModulBaum(NMHDR*, LRESULT* result) {
  // Remove works on the list selection, so after a click in the tree it has nothing to remove
  // until a line is chosen again.
  m_liste.SetCurSel(-1);
  *result = 0;
}

void CGraphikZuordnenDialog::OnDblclkModulBaum(NMHDR*, LRESULT* result) {
  // The context belongs to remote commands and is appended to error texts; it is cleared so that a
  // name from an earlier command does not appear here. The result of 1 keeps the tree from also
  // expanding or collapsing the node.
  m_kontext.Empty();
  OnHinzunehmen();
  *result = 1;
}

void CGraphikZuordnenDialog::OnSelchangeListe() {
  const int line = m_liste.GetCurSel();
  if (line < 0)
    return;
  const auto* module = static_cast<const CModule*>(m_liste.GetItemDataPtr(line));
  // Selecting by program sends no click notification, so OnClickModulBaum does not run and the
  // list keeps its selection.
  if (HTREEITEM item = BaumItemSuchen(m_baum.GetRootItem(), module))
    m_baum.SelectItem(item);
}

// ---------------------------------------------------------------------------
// Adding and removing

void CGraphikZuordnenDialog::Fehler(const CString& text) {
  // Failures are counted in both modes. A remote run prints the text, while a user at the window
  // hears the tone and gets no text.
  ++m_fehlerAnzahl;
  if (m_rapportModus > 0)
    PrWin::Output(text, PrWin::General, m_leise ? PrWin::Plain : PrWin::Warning);
  else
    g_fehlerTon();
}

void CGraphikZuordnenDialog::Melden(const wchar_t* command, const FernbedienArgumente& arguments) const {
  if (m_dispatcher)
    CFernbedienung::TutEtwasMelden(m_dispatcher, command, &arguments, nullptr);
}

void CGraphikZuordnenDialog::OnHinzunehmen() {
  if (!m_pLayoutWurzel)
    return;
  HTREEITEM item = m_baum.GetSafeHwnd() ? m_baum.GetSelectedItem() : nullptr;
  if (!item) {
    Fehler(L"GraphMod-Hinzunehmen gescheitert: kein Grafikmodul-Knoten selektiert " + m_kontext + L"\n");
    return;
  }
  CGraphMod* module = AlsGraphMod(reinterpret_cast<CModule*>(m_baum.GetItemData(item)));
  if (!module) {
    Fehler(L"GraphMod-Hinzunehmen gescheitert: kein Grafikmodul selektiert " + m_kontext + L"\n");
    return;
  }
  if (!module->SupportsDataSource(m_datenQuellen)) {
    CString text;
    text.Format(L"GraphMod-Hinzunehmen gescheitert: Grafikmodul unterstützt Datentyp %d nicht. %s\n",
                static_cast<int>(m_datenQuellen), m_kontext.GetString());
    Fehler(text);
    return;
  }
  // The position code is the key of the assignment. A module already assigned to this box ends the
  // call quietly, without an error and without a second list line.
  const CString code = m_pLayoutWurzel->SubModules().ModulePositionCode(module);
  void* existing = nullptr;
  if (m_pBox && m_pZuordnungen && m_pZuordnungen->Lookup(code, existing))
    return;
  // Frees the module from its present holder before the new entry is made. A text box is always
  // freed; an array visualizer is not when this box has the order source's subtype.
  if (m_pWurzelBox && (module->IsKindOf(RUNTIME_CLASS(CGTextBox)) ||
                       (module->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)) &&
                        !(m_pBox && m_pBox->Subtyp() == kOrdnungsgeberSubtyp))))
    m_pWurzelBox->ZuordnungLoesen(module);
  if (m_pBox && m_pZuordnungen) {
    m_pZuordnungen->SetAt(code, module);
    // Map entry and user registration belong together: OnEntfernen and ListeBauen undo both when
    // an assignment ends.
    module->RegisterGraphModUser(m_pBox);
    BlattStatusSetzen(item, module);
  }
  const int line = m_liste.AddString(ListenZeile(code, module));
  m_liste.SetItemDataPtr(line, module);
  // A remote run is not reported, because the report would send the command just carried out back
  // to the dispatcher.
  if (m_rapportModus > 0 || !m_dispatcher)
    return;
  CGraphMod* top = module->TopGraphModule();
  // Page and module name together let OnFernbedienung find the same module again. A page without a
  // layout name is reported with an empty one, and a module whose topmost parent is no layout page
  // is not reported.
  if (const CLayoutViewContainer* page = AlsLayoutSeite(top)) {
    FernbedienArgumente arguments(page->LayoutName() ? page->LayoutName() : L"", module->InstanceName());
    Melden(Deutsch() ? L"GraphMod:OnHinzunehmen" : L"GraphMod:OnShowIn", arguments);
  }
}

void CGraphikZuordnenDialog::OnEntfernen() {
  const int line = m_liste.GetSafeHwnd() ? m_liste.GetCurSel() : -1;
  auto* module = line >= 0 ? static_cast<CGraphMod*>(m_liste.GetItemDataPtr(line)) : nullptr;
  if (!module) {
    Fehler(L"GraphMod-Entfernen gescheitert: kein Grafikmodul selektiert\n");
    return;
  }
  if (m_pBox && m_pZuordnungen && m_pLayoutWurzel) {
    // The code is worked out anew from the module's place in the layout. The data is withdrawn
    // while registration and map entry still exist; these two are given up afterwards.
    const CString code = m_pLayoutWurzel->SubModules().ModulePositionCode(module);
    m_pBox->GraphDatenZurueckziehen(code, module, true, true);
    module->UnRegisterGraphModUser(m_pBox);
    m_pZuordnungen->RemoveKey(code);
  }
  m_liste.DeleteString(static_cast<UINT>(line));
  if (m_rapportModus > 0 || !m_dispatcher)
    return;
  CString index;
  // The report carries the line number counted from 0, so replaying it removes the same module
  // only if the list then has the same order.
  index.Format(L"%d", line);
  FernbedienArgumente arguments;
  arguments.m_Arg4 = index;
  Melden(Deutsch() ? L"GraphMod:OnEntfernen" : L"GraphMod:OnRemove", arguments);
}

// ---------------------------------------------------------------------------
// Apply, OK and Cancel

void CGraphikZuordnenDialog::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (m_pBox) {
    m_pBox->KurvenFarbOptionSetzen(m_kurvenFarbe);
    m_pBox->GrenzFarbOptionSetzen(m_grenzFarbe);
  }
  if (m_rapportModus == 0) {
    FernbedienArgumente arguments;
    arguments.m_Arg4.Format(L"%d", FarbCode(m_kurvenFarbe, m_grenzFarbe));
    Melden(L"GraphMod:OnApply", arguments);
  }
  // The callback receives 1 for Apply and OK and 2 for Cancel.
  if (m_rueckruf)
    m_rueckruf(1, m_pBox, m_rueckrufDaten);
}

void CGraphikZuordnenDialog::Beenden(int code) {
  // A modal run must end through EndDialog, which makes DoModal return the code. A modeless window
  // would merely be hidden by it, so it is destroyed, and the code is not used.
  if (m_modal) {
    EndDialog(code);
    return;
  }
  m_aufDemSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGraphikZuordnenDialog::OnOK() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (m_pBox) {
    m_pBox->KurvenFarbOptionSetzen(m_kurvenFarbe);
    m_pBox->GrenzFarbOptionSetzen(m_grenzFarbe);
  }
  FernbedienArgumente arguments;
  arguments.m_Arg4.Format(L"%d", FarbCode(m_kurvenFarbe, m_grenzFarbe));
  Melden(L"GraphMod:OnOK", arguments);
  // Remembered before closing, so that the callback gets the box that was shown even if closing
  // changes the member. The callback runs last, with the window already closed, and its members
  // are read after Beenden, so the dialog object must outlive the closing.
  CDatenBox* box = m_pBox;
  Beenden(IDOK);
  if (m_rueckruf)
    m_rueckruf(1, box, m_rueckrufDaten);
}

void CGraphikZuordnenDialog::OnCancel() {
  // Cancel discards colours that were not applied. Modules added or removed before it stay so,
  // because those steps went straight into the box's map.
  Melden(L"GraphMod:OnCancel", FernbedienArgumente());
  CDatenBox* box = m_pBox;
  Beenden(IDCANCEL);
  if (m_rueckruf)
    m_rueckruf(2, box, m_rueckrufDaten);
}

// ---------------------------------------------------------------------------
// Page commands

// The page's instance or layout name, else "Layout-" and the name.
void CGraphikZuordnenDialog::LayoutSeiteFinden(const CString& name, CModule*& page) const {
  // The result is null unless a page is found, so the caller needs no preset value.
  page = nullptr;
  if (!m_pLayoutWurzel)
    return;
  const CModuleList& pages = m_pLayoutWurzel->SubModules();
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    CLayoutViewContainer* candidate = AlsLayoutSeite(pages.GetNextModule(pos));
    if (candidate && (candidate->InstanceName() == name ||
                      (candidate->LayoutName() && name == candidate->LayoutName()))) {
      page = candidate;
      return;
    }
  }
  // A second pass and not a further condition in the first: for "A", a later page named "A" wins
  // over an earlier one named "Layout-A".
  const CString instance = L"Layout-" + name;
  for (POSITION pos = pages.GetHeadPosition(); pos;) {
    CLayoutViewContainer* candidate = AlsLayoutSeite(pages.GetNextModule(pos));
    if (candidate && candidate->InstanceName() == instance) {
      page = candidate;
      return;
    }
  }
}

long CGraphikZuordnenDialog::OnFernbedienung(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  const CString command(text ? text : L"");
  if (command.Find(L"GraphMod:") != 0)
    return FernbedienErgebnis::NichtBehandelt;
  // Without a window just the OnCancel command goes on, as Beenden copes with a missing handle;
  // the add, for instance, needs the tree.
  if (!GetSafeHwnd() && command.Find(L"GraphMod:OnCancel") != 0)
    return FernbedienErgebnis::NichtAusfuehrbar;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);

  if (command == L"GraphMod:OnHinzunehmen" || command == L"GraphMod:OnShowIn") {
    CModule* page = nullptr;
    LayoutSeiteFinden(arguments.m_Arg1, page);
    if (!page)
      return FernbedienErgebnis::LayoutSeiteNichtGefunden;
    // Begins after the page test, whose early return would otherwise leave the counter raised. Any
    // return added below must first lower it again.
    RapportModus(true);
    CModule* module = page->FindModuleByName(arguments.m_Arg2);
    CDialog3d::PumpPaintMessages(false);
    // A name the page does not hold finds the first page node, which
    // holds no module: the add then fails as a selection without one.
    HTREEITEM item = BaumItemSuchen(m_baum.GetRootItem(), module);
    long answer = FernbedienErgebnis::GrafikObjektNichtGefunden;
    if (item) {
      // OnHinzunehmen takes its module from the tree selection, so the command selects the node as
      // a user would; the module name goes along for a possible error text.
      m_baum.SelectItem(item);
      m_kontext = arguments.m_Arg2;
      OnHinzunehmen();
      // This answer says that the add was run; whether it succeeded shows in the error count and
      // the printed text.
      answer = FernbedienErgebnis::Ausgefuehrt;
    }
    RapportModus(false);
    return answer;
  }
  if (command == L"GraphMod:OnEntfernen" || command == L"GraphMod:OnRemove") {
    RapportModus(true);
    // A line beyond the list selects nothing, so the remove fails.
    const int line = arguments.Int4();
    m_liste.SetCurSel(line >= 0 && line < m_liste.GetCount() ? line : -1);
    OnEntfernen();
    RapportModus(false);
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (command == L"GraphMod:OnOK" || command == L"GraphMod:OnApply") {
    FarbCodeLesen(arguments.Int4(), m_kurvenFarbe, m_grenzFarbe);
    // The colours must reach the edit fields first: OnOK and OnApply begin by reading the fields
    // and would otherwise replace the command's colours with the old ones.
    UpdateData(FALSE);
    if (command == L"GraphMod:OnOK") {
      OnOK();
    } else {
      RapportModus(true);
      OnApply();
      RapportModus(false);
    }
    // After this the dialog refers to no box and no map. Until Vorgabe supplies new ones, the list
    // is built empty and an Apply writes its colours to no box.
    m_pBox = nullptr;
    m_pZuordnungen = nullptr;
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (command == L"GraphMod:OnCancel" || command == L"GraphMod:Schließen" || command == L"GraphMod:Schliessen" ||
      command == L"GraphMod:Close") {
    OnCancel();
    m_pBox = nullptr;
    m_pZuordnungen = nullptr;
    return FernbedienErgebnis::Ausgefuehrt;
  }
  return FernbedienErgebnis::NichtBehandelt;
}
