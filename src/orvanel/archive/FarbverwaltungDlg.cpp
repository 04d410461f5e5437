/*
 * Edits a table of colours, each with a width class from 1 to 3, in a modeless window.
 * OnInitDialog loads the table and the line widths into member arrays, the handlers change those
 * arrays and redraw the list from them, and Anwenden stores the result and informs the module.
 * Until then edits live only in this object: m_modified tells whether the colour table needs
 * storing, m_reverted whether the defaults were chosen since the last Apply.
 */
#include "orvanel/archive/FarbverwaltungDlg.h"

#include <sivrane/Farbtabellen.h>
#include <zandrel/GRectangle.h>

#include <algorithm>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CFarbverwaltungDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CFarbverwaltungDlg, CDialog3d)
  ON_BN_CLICKED(IDC_FARBEN_NEU, OnNeueFarbe)
  ON_BN_CLICKED(IDC_FARBEN_BEARBEITEN, OnFarbeBearbeiten)
  ON_BN_CLICKED(IDC_FARBEN_LOESCHEN, OnFarbeLoeschen)
  ON_BN_CLICKED(IDC_FARBEN_STANDARD, OnAufStandard)
  ON_BN_CLICKED(IDC_FARBEN_ALLE, OnAlleBreitenSetzen)
  ON_BN_CLICKED(IDC_FARBEN_ANWENDEN, OnAnwenden)
  ON_NOTIFY(NM_DBLCLK, IDC_FARBEN_LISTE, OnListeDoppelklick)
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_COMBO_SELECTION, OnBreiteGewaehlt)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Columns are addressed by these numbers, which match the insertion order in OnInitDialog.
constexpr int kFarbSpalteIndex = 0;
constexpr int kFarbSpalteFarbe = 1;
constexpr int kFarbSpalteBreite = 2;

// The width classes with their bars, in the list's cells and the combo.
constexpr const wchar_t* kBreitenTexte[3] = {L"1 \x25CF", L"2 \x25CF\x25CF", L"3 \x25CF\x25CF\x25CF"};

// Rows this high leave every width class a bar of its own in the colour cell.
constexpr int kFarbZeilenHoehe = 20;

// The colour dialog opens on this for a colour beyond the palette.
constexpr COLORREF kNeueFarbeGrau = RGB(210, 210, 210);

}  // namespace

CFarbverwaltungDlg::CFarbverwaltungDlg(CGtrArchivLumetra* module, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_FARBVERWALTUNG, parent), m_pModul(module) {
  for (int i = 0; i < 3; ++i)
    m_liste.GlobalComboStringsInsert(i + 1, kBreitenTexte[i]);
}

CFarbverwaltungDlg::~CFarbverwaltungDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
}

CResourceSea* CFarbverwaltungDlg::Sea() const { return m_pModul ? m_pModul->ApplicationSea() : nullptr; }

void CFarbverwaltungDlg::AufDenSchirm() {
  m_aufDemSchirm = true;
  if (GetSafeHwnd()) {
    BringWindowToTop();
    return;
  }
  DisplayDialog();
}

void CFarbverwaltungDlg::FensterSchliessen() {
  m_aufDemSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

// Light backgrounds (by weighted brightness, or much red or green) take
// black text.
COLORREF CFarbverwaltungDlg::TextFarbe(COLORREF background) {
  const int red = GetRValue(background);
  const int green = GetGValue(background);
  const int blue = GetBValue(background);
  // The weights add up to 1000, so the limit means a brightness of 130 out of 255. RGB(100, 100,
  // 100) gives 100000 and takes white text. RGB(0, 211, 0) gives only 123857 but takes black text,
  // because its green is above 210.
  const bool hell = 299 * red + 587 * green + 114 * blue > 130000 || red > 230 || green > 210;
  return hell ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

BOOL CFarbverwaltungDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_FARBEN_ERKLAERUNG, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_FARBEN_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (const int id : {IDC_FARBEN_NEU, IDC_FARBEN_BEARBEITEN, IDC_FARBEN_LOESCHEN})
    D3dLayoutChild(id, CEdges::TOP_RIGHT());
  for (const int id : {IDC_FARBEN_STANDARD, IDC_FARBEN_ALLE_TEXT, IDC_FARBEN_ALLE_COMBO, IDC_FARBEN_ALLE,
                        IDC_FARBEN_DUENN_TEXT1, IDC_FARBEN_DUENN, IDC_FARBEN_DUENN_TEXT2, IDOK})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDC_FARBEN_BREITEN_GRUPPE, CEdges::BOTTOM_LEFT_RIGHT());
  for (const int id : {IDC_FARBEN_BREITE1_TEXT, IDC_FARBEN_BREITE1, IDC_FARBEN_BREITE2_TEXT, IDC_FARBEN_BREITE2,
                        IDC_FARBEN_BREITE3_TEXT, IDC_FARBEN_BREITE3, IDCANCEL})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_FARBEN_ANWENDEN, CEdges::BOTTOM());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  m_breitenCombo.ResetContent();
  // The item data is the width class 1 to 3, not the position 0 to 2, so OnAlleBreitenSetzen can
  // store it directly.
  for (int i = 0; i < 3; ++i)
    m_breitenCombo.AddItem(kBreitenTexte[i], i + 1);
  m_breitenCombo.SetCurSel(0);

  if (!m_zeilenHoehe.GetSafeHandle() && m_zeilenHoehe.Create(1, kFarbZeilenHoehe, ILC_COLOR32, 1, 0))
    m_liste.SetImageList(&m_zeilenHoehe, LVSIL_SMALL);
  m_liste.InsertColumn(kFarbSpalteIndex, L"Index", LVCFMT_LEFT, 50);
  m_liste.InsertColumn(kFarbSpalteFarbe, LoadDllString(IDS_FARBEN_SPALTE_FARBE), LVCFMT_LEFT, 100);
  m_liste.InsertColumn(kFarbSpalteBreite, LoadDllString(IDS_FARBEN_SPALTE_LINIENBREITE), LVCFMT_LEFT, 50);

  UINT count = 0;
  CGRectangle::LookupColorTable(Sea(), m_farben, m_breitenKlassen, count, kMaxFarben, 3);
  // Capped at kMaxFarben, the size passed for both arrays, because the loops and row checks rely
  // on this count.
  m_farbAnzahl = std::min<unsigned>(count, kMaxFarben);
  CGRectangle::LookupLinewidthValues(Sea(), m_klassenBreiten, &m_duennAb, 3);
  // The edit fields work on a copy; from here on m_klassenBreiten changes only once Anwenden has
  // accepted the input.
  std::copy(std::begin(m_klassenBreiten), std::end(m_klassenBreiten), m_gezeigteBreiten);
  m_modified = false;
  m_reverted = false;
  ListeFuellen();
  // The base's exchange ran before the widths were loaded, so the fields have to be filled again.
  UpdateData(FALSE);
  return TRUE;
}

void CFarbverwaltungDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_FARBEN_LISTE, m_liste);
  DDX_Text(dx, IDC_FARBEN_BREITE1, m_gezeigteBreiten[0]);
  DDX_Text(dx, IDC_FARBEN_BREITE2, m_gezeigteBreiten[1]);
  DDX_Text(dx, IDC_FARBEN_BREITE3, m_gezeigteBreiten[2]);
  DDX_Text(dx, IDC_FARBEN_DUENN, m_duennAb);
  DDX_Control(dx, IDC_FARBEN_ALLE_COMBO, m_breitenCombo);
}

// Rebuilds the rows from m_farben and m_breitenKlassen, which hold the truth. Row number and array
// index are the same, and the handlers rely on that. The selection is lost, as all items are
// deleted first.
void CFarbverwaltungDlg::ListeFuellen() {
  if (!m_liste.GetSafeHwnd())
    return;
  m_liste.DeleteAllItems();
  m_liste.SetBatchInsertMode(true);
  for (unsigned i = 0; i < m_farbAnzahl; ++i) {
    CString text;
    text.Format(L"%d", static_cast<int>(i));
    const int row = m_liste.InsertItem(static_cast<int>(i), text, TextFarbe(m_farben[i]), m_farben[i]);
    m_liste.SetItemText(row, kFarbSpalteFarbe, L"");
    // The callback reads the arrays at paint time, so a changed colour needs just a repaint of the
    // cell.
    m_liste.SetCustomDraw(row, kFarbSpalteFarbe,
                          [this](int item, int, CDC* dc, const CRect& rect) { FarbzelleZeichnen(item, dc, rect); });
    m_liste.SetComboBoxGlobalStrings(row, kFarbSpalteBreite, m_breitenKlassen[i], 1);
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(kFarbSpalteBreite);
}

// The height of the bar shows the width class.
void CFarbverwaltungDlg::FarbzelleZeichnen(int item, CDC* dc, const CRect& rect) const {
  dc->FillSolidRect(rect, RGB(255, 255, 255));
  if (item < 0 || static_cast<unsigned>(item) >= m_farbAnzahl)
    return;
  const int klasse = m_breitenKlassen[item];
  // This margin is cut off above and below: in a cell 20 pixels high, classes 1, 2 and 3 leave
  // bars of 6, 12 and 18 pixels.
  const int rand = klasse == 1 ? 7 : (klasse == 2 ? 4 : 1);
  CRect bar = rect;
  bar.DeflateRect(0, rand);
  if (bar.Height() > 0)
    dc->FillSolidRect(bar, m_farben[item]);
}

// Gives the first selected row, or -1 when there is no window, no selection or no colour behind
// the row.
int CFarbverwaltungDlg::GewaehlteZeile() {
  if (!m_liste.GetSafeHwnd())
    return -1;
  const int row = m_liste.GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 && static_cast<unsigned>(row) < m_farbAnzahl ? row : -1;
}

void CFarbverwaltungDlg::OnNeueFarbe() {
  if (m_farbAnzahl >= kMaxFarben) {
    CString text;
    text.Format(L"No more than %d colors can be entered.\nCancelled.", static_cast<int>(kMaxFarben));
    AfxMessageBox(text, MB_ICONERROR);
    return;
  }
  const int index = static_cast<int>(m_farbAnzahl);
  const COLORREF start = index < Farbtabellen::kAnzahlFarben ? Farbtabellen::PersoltFarbe(index) : kNeueFarbeGrau;
  CColorDialog dialog(start, CC_FULLOPEN, this);
  // The colour dialog runs its own message loop, in which this window can be destroyed; the choice
  // is then dropped.
  if (dialog.DoModal() != IDOK || !GetSafeHwnd())
    return;
  SetFocus();
  m_farben[m_farbAnzahl] = dialog.GetColor();
  m_breitenKlassen[m_farbAnzahl] = 1;
  ++m_farbAnzahl;
  m_modified = true;
  ListeFuellen();
}

void CFarbverwaltungDlg::OnFarbeBearbeiten() {
  const int row = GewaehlteZeile();
  if (row < 0)
    return;
  CColorDialog dialog(m_farben[row], CC_FULLOPEN, this);
  const bool ok = dialog.DoModal() == IDOK;
  if (!GetSafeHwnd())
    return;
  if (ok) {
    m_farben[row] = dialog.GetColor();
    // Updates the one row instead of calling ListeFuellen, so the selection stays.
    m_liste.SetItemColors(row, kFarbSpalteIndex, TextFarbe(m_farben[row]), m_farben[row]);
    m_liste.UpdateSubItem(row, kFarbSpalteFarbe);
    m_modified = true;
  }
  SetFocus();
}

void CFarbverwaltungDlg::OnListeDoppelklick(NMHDR*, LRESULT* result) {
  OnFarbeBearbeiten();
  *result = 0;
}

void CFarbverwaltungDlg::OnFarbeLoeschen() {
  const int row = GewaehlteZeile();
  if (row < 0)
    return;
  // Closes the gap in both arrays alike, so colour and width class stay paired. With A, B, C, D
  // and row 1, C and D move to 1 and 2 and the count falls to 3. Copying forwards suits the
  // overlap, since the target lies before the source.
  std::copy(m_farben + row + 1, m_farben + m_farbAnzahl, m_farben + row);
  std::copy(m_breitenKlassen + row + 1, m_breitenKlassen + m_farbAnzahl, m_breitenKlassen + row);
  --m_farbAnzahl;
  m_modified = true;
  ListeFuellen();
}

LRESULT CFarbverwaltungDlg::OnBreiteGewaehlt(WPARAM row, LPARAM column) {
  const int item = static_cast<int>(row);
  if (static_cast<int>(column) != kFarbSpalteBreite || item < 0 || static_cast<unsigned>(item) >= m_farbAnzahl)
    return 0;
  m_breitenKlassen[item] = m_liste.GetComboCurSel(item, kFarbSpalteBreite);
  m_modified = true;
  ListeFuellen();
  return 0;
}

void CFarbverwaltungDlg::OnAlleBreitenSetzen() {
  const int klasse = m_breitenCombo.GetSafeHwnd() ? m_breitenCombo.GetSelectedItemData(1) : 1;
  std::fill(m_breitenKlassen, m_breitenKlassen + m_farbAnzahl, klasse);
  m_modified = true;
  ListeFuellen();
}

// Nothing is written before Apply or OK.
void CFarbverwaltungDlg::OnAufStandard() {
  UINT count = 0;
  CGRectangle::GetPersoltColorTable(m_farben, count, kMaxFarben);
  m_farbAnzahl = std::min<unsigned>(count, kMaxFarben);
  std::fill(m_breitenKlassen, m_breitenKlassen + m_farbAnzahl, 1);
  // By default the fourth colour gets width class 2, the others class 1.
  if (m_farbAnzahl > 3)
    m_breitenKlassen[3] = 2;
  m_modified = true;
  // Stays set through later edits until Anwenden passes it to the module.
  m_reverted = true;
  ListeFuellen();
}

void CFarbverwaltungDlg::OnAnwenden() { Anwenden(); }

// A refused width or point count keeps the window open and writes nothing.
bool CFarbverwaltungDlg::Anwenden() {
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return false;
  std::copy(std::begin(m_gezeigteBreiten), std::end(m_gezeigteBreiten), m_klassenBreiten);
  CResourceSea* sea = Sea();
  CGRectangle::LookupLinewidthValues(sea, m_klassenBreiten, &m_duennAb, 2);
  // The widths above are stored on each accepted call, the colour table only after a change, and
  // the module hears of it once the table is stored.
  if (m_modified) {
    // LookupColorTable can change its count argument, as OnInitDialog relies on; the local copy
    // keeps m_farbAnzahl unchanged.
    UINT count = m_farbAnzahl;
    CGRectangle::LookupColorTable(sea, m_farben, m_breitenKlassen, count, kMaxFarben, 2);
    if (m_pModul)
      m_pModul->FarbtabelleAktualisiert(m_reverted);
  }
  m_modified = false;
  m_reverted = false;
  return true;
}

void CFarbverwaltungDlg::OnOK() {
  if (Anwenden())
    FensterSchliessen();
}

// Drops edits not yet applied; the next opening loads the table afresh in OnInitDialog.
void CFarbverwaltungDlg::OnCancel() { FensterSchliessen(); }

void CFarbverwaltungDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the dialog is being created, before the exchange attaches the list.
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(kFarbSpalteBreite);
}
