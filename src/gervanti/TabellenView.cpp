/*
 * Fills a report list from texts that are cut into fields at "|", and prints it. Titles come
 * first, because their number sets the column count that creating columns, filling rows and
 * printing go by. Rows are found again by the text of their first column. CWerteTablView4 builds
 * on this with a fixed set of four columns, where giving a value for a known name updates its row
 * and a new name gets a row in its place by name.
 */
#include "gervanti/TabellenView.h"

#include <dovrane/LibMgr.h>

#include <algorithm>
#include <cwchar>

#include "gervanti/GervantiModule.h"
#include "gervanti/TabellenFelder.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CTabellenView, CListView)
IMPLEMENT_DYNCREATE(CWerteTablView4, CTabellenView)

BEGIN_MESSAGE_MAP(CTabellenView, CListView)
  ON_WM_CREATE()
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

BOOL CTabellenView::PreCreateWindow(CREATESTRUCTW& cs) {
  // The type bits are cleared first because they hold one value, not separate flags; columns show
  // only in report style.
  cs.style = (cs.style & ~static_cast<DWORD>(LVS_TYPEMASK)) | LVS_REPORT;
  return CListView::PreCreateWindow(cs);
}

int CTabellenView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListView::OnCreate(lpCreateStruct) == -1)
    return -1;
  CSwitchResourceDefault quelle(GervantiDLL.hModule);
  // The bitmap is a strip of images 20 pixels wide, with magenta as the transparent colour. If it
  // can't be loaded, the view is still created, just without images.
  if (m_bilder.Create(IDB_GERVANTI_TABELLENBILDER, 20, 1, RGB(255, 0, 255))) {
    m_bilder.SetBkColor(::GetSysColor(COLOR_WINDOW));
    GetListCtrl().SetImageList(&m_bilder, LVSIL_SMALL);
  }
  return 0;
}

wchar_t* CTabellenView::NaechstesElement(wchar_t* text) { return TabellenFelder::NaechstesElement(text); }

// Copies the text into m_titelPuffer, since splitting writes into it and m_titel keeps pointers
// into it; the next call makes the old pointers invalid. "Name|x|y" gives three columns, a null or
// empty text one column with an empty title.
void CTabellenView::SetzeSpaltentitel(const wchar_t* text) {
  const size_t laenge = text ? wcslen(text) : 0;
  m_titelPuffer.assign(text, text + laenge);
  m_titelPuffer.push_back(0);
  const std::vector<wchar_t*> felder = TabellenFelder::Zerlegen(m_titelPuffer.data());
  m_titel.assign(felder.begin(), felder.end());
  m_spalten = static_cast<int>(m_titel.size());
}

// Needs the titles set before, and an array, if given, with a width for each of them. Columns are
// added to those the control already has, so a second call doesn't replace the first.
void CTabellenView::BildeSpalten(const int* breiten) {
  CListCtrl& liste = GetListCtrl();
  for (int i = 0; i < m_spalten; ++i) {
    const int breite = breiten ? breiten[i] : 20 * static_cast<int>(wcslen(m_titel[i]));
    liste.InsertColumn(i, m_titel[i], i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, breite, i);
  }
}

void CTabellenView::SetzeSpaltenbreite(int spalte, int breite) { GetListCtrl().SetColumnWidth(spalte, breite); }

int CTabellenView::Spaltenbreite(int spalte) const { return GetListCtrl().GetColumnWidth(spalte); }

void CTabellenView::ZeileEinfuegen(wchar_t* text, int bild, LPARAM wert) {
  if (m_spalten < 1 || !text || !*text)
    return;
  // The text isn't null here, so there is at least one field and felder[0] exists.
  const std::vector<wchar_t*> felder = TabellenFelder::Zerlegen(text);
  CListCtrl& liste = GetListCtrl();
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 0;
  item.pszText = felder[0];
  item.iImage = bild;
  item.lParam = wert;
  // The control reports where the row really went; the other fields must use that number.
  const int zeile = liste.InsertItem(&item);
  if (zeile < 0)
    return;
  // The smaller count wins: five fields in three columns fill columns 1 and 2 besides the first,
  // two fields only column 1.
  const size_t n = std::min(felder.size(), static_cast<size_t>(m_spalten));
  for (size_t i = 1; i < n; ++i)
    liste.SetItemText(zeile, static_cast<int>(i), felder[i]);
}

void CTabellenView::ZeileAendern(wchar_t* text, int bild) {
  if (!text)
    return;
  // The text is split before the search, so the caller's buffer is changed even when no row
  // matches.
  const std::vector<wchar_t*> felder = TabellenFelder::Zerlegen(text);
  const int zeile = ZeileFinden(felder[0]);
  if (zeile < 0)
    return;
  CListCtrl& liste = GetListCtrl();
  if (bild >= 0)
    liste.SetItem(zeile, 0, LVIF_IMAGE, nullptr, bild, 0, 0, 0);
  const size_t n = std::min(felder.size(), static_cast<size_t>(m_spalten));
  for (size_t i = 1; i < n; ++i)
    liste.SetItemText(zeile, static_cast<int>(i), felder[i]);
}

// Compares whole texts from the top, with case; the first match wins, and -1 means none.
int CTabellenView::ZeileFinden(const wchar_t* text) const {
  const CListCtrl& liste = GetListCtrl();
  const int n = liste.GetItemCount();
  for (int i = 0; i < n; ++i)
    if (liste.GetItemText(i, 0) == text)
      return i;
  return -1;
}

void CTabellenView::ZeileLoeschen(const wchar_t* text) {
  const int zeile = ZeileFinden(text);
  if (zeile >= 0)
    GetListCtrl().DeleteItem(zeile);
}

void CTabellenView::AllesLoeschen() { GetListCtrl().DeleteAllItems(); }

void CTabellenView::OnDruckeJetzt() {
  // OnPreparePrinting reads the flag while OnFilePrint runs and then skips the print dialog. It is
  // cleared afterwards so that printing from the menu shows the dialog again.
  m_direktDrucken = true;
  OnFilePrint();
  m_direktDrucken = false;
}

BOOL CTabellenView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (m_direktDrucken)
    pInfo->m_bDirect = TRUE;
  return DoPreparePrinting(pInfo);
}

// All rows on one page, the columns four times as wide as on the screen.
void CTabellenView::OnPrint(CDC* pDC, CPrintInfo*) {
  pDC->OffsetViewportOrg(250, 220);
  // "ly" has a stroke above and one below, so h covers the full height of a line. With h = 50 the
  // line step e is 60: titles at 60, the rule at 120, the first row at 150, the next at 210.
  const int h = pDC->GetTextExtent(L"ly", 2).cy;
  const int e = 6 * h / 5;
  CListCtrl& liste = GetListCtrl();
  // One entry more than there are columns: the last is the right edge, where the rule ends. Widths
  // of 100 and 60 give 0, 400 and 640.
  std::vector<int> x(static_cast<size_t>(m_spalten) + 1, 0);
  for (int i = 0; i < m_spalten; ++i)
    x[static_cast<size_t>(i) + 1] = x[static_cast<size_t>(i)] + 4 * liste.GetColumnWidth(i);
  for (int i = 0; i < m_spalten; ++i)
    pDC->TextOut(x[static_cast<size_t>(i)], e, m_titel[i], static_cast<int>(wcslen(m_titel[i])));
  pDC->MoveTo(0, 2 * e);
  pDC->LineTo(x.back(), 2 * e);
  int y = 2 * e + 6 * h / 10;
  const int zeilen = liste.GetItemCount();
  for (int z = 0; z < zeilen; ++z, y += e) {
    for (int i = 0; i < m_spalten; ++i) {
      // Holds 99 characters and the terminator; a longer cell is printed cut off.
      wchar_t text[100] = {};
      const int n = liste.GetItemText(z, i, text, 100);
      pDC->TextOut(x[static_cast<size_t>(i)], y, text, n);
    }
  }
}

// ---------------------------------------------------------------------------
// CWerteTablView4

void CWerteTablView4::SpaltenEinrichten(const wchar_t* titel, int b0, int b1, int b2, int b3) {
  SetzeSpaltentitel(titel);
  // At most four titles: further ones are dropped.
  if (m_spalten > 4)
    m_spalten = 4;
  // Count and titles must be cut before BildeSpalten, which reads both and takes one of the four
  // widths per title.
  m_titel.resize(static_cast<size_t>(m_spalten));
  const int breiten[4] = {b0, b1, b2, b3};
  BildeSpalten(breiten);
  // With "Name|x" the widths b0 and b1 are used, and columns 2 and 3 are filled up here. Their
  // titles go into m_titel too, because OnPrint reads one for each column.
  for (int i = m_spalten; i < 4; ++i) {
    GetListCtrl().InsertColumn(i, L" ", LVCFMT_RIGHT, 50, i);
    m_titel.push_back(L" ");
  }
  m_spalten = 4;
}

// Looks for the place from the top, so the list stays in order only if it was before. Between "A"
// and "C" the name "B" stops at row 1 and goes in there; a name equal to an existing one lands
// behind it.
int CWerteTablView4::NeuerEintrag(const wchar_t* name) {
  CListCtrl& liste = GetListCtrl();
  const int n = liste.GetItemCount();
  int zeile = 0;
  for (; zeile < n; ++zeile) {
    wchar_t text[80] = {};
    liste.GetItemText(zeile, 0, text, 80);
    if (wcscmp(text, name) > 0)
      break;
  }
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = zeile;
  item.pszText = const_cast<wchar_t*>(name);
  // ZeilenSortieren later compares this key, not the text.
  item.lParam = static_cast<LPARAM>(TabellenFelder::SortierSchluessel(name));
  return liste.InsertItem(&item);
}

// This makes the NeuerWert operations update a known name instead of adding a second row.
int CWerteTablView4::Zeile(const wchar_t* name) {
  const int zeile = ZeileFinden(name);
  return zeile >= 0 ? zeile : NeuerEintrag(name);
}

void CWerteTablView4::Bild(int zeile, int bild) {
  if (zeile >= 0 && bild >= 0)
    GetListCtrl().SetItem(zeile, 0, LVIF_IMAGE, nullptr, bild, 0, 0, 0);
}

namespace {

// At most max characters of a text.
CString Gekuerzt(const CString& text, int max) { return text.GetLength() > max ? text.Left(max) : text; }

}  // namespace

// Beyond 10000 either way the set format gives way to %g, which keeps the text short: 1234567
// shows as 1.23457e+06, while 10000 itself still shows as 10000.00 in the default format.
CString CWerteTablView4::X(double x) const {
  CString text;
  if (x > 10000 || x < -10000)
    text.Format(L"%g", x);
  else
    text.Format(m_format.GetString(), x);
  return Gekuerzt(text, 39);
}

CString CWerteTablView4::Y(double y) const {
  CString text;
  text.Format(m_format.GetString(), y);
  return Gekuerzt(text, 39);
}

// Blanks column 2 and leaves a comment in column 3 from an earlier call.
void CWerteTablView4::NeuerWert(const wchar_t* name, const wchar_t* text, int bild) {
  const int zeile = Zeile(name);
  GetListCtrl().SetItemText(zeile, 1, text);
  GetListCtrl().SetItemText(zeile, 2, L" ");
  Bild(zeile, bild);
}

// A null comment empties column 3, unlike the overload without a comment, which leaves it.
void CWerteTablView4::NeuerWert(const wchar_t* name, double x, const wchar_t* kommentar, int bild) {
  const int zeile = Zeile(name);
  GetListCtrl().SetItemText(zeile, 1, X(x));
  GetListCtrl().SetItemText(zeile, 2, L" ");
  GetListCtrl().SetItemText(zeile, 3, Gekuerzt(kommentar ? kommentar : L"", 79));
  Bild(zeile, bild);
}

void CWerteTablView4::NeuerWert(const wchar_t* name, double x, int bild) {
  const int zeile = Zeile(name);
  GetListCtrl().SetItemText(zeile, 1, X(x));
  GetListCtrl().SetItemText(zeile, 2, L" ");
  Bild(zeile, bild);
}

void CWerteTablView4::NeuerWert(const wchar_t* name, double x, double y, const wchar_t* kommentar, int bild) {
  const int zeile = Zeile(name);
  GetListCtrl().SetItemText(zeile, 1, X(x));
  GetListCtrl().SetItemText(zeile, 2, Y(y));
  GetListCtrl().SetItemText(zeile, 3, Gekuerzt(kommentar ? kommentar : L"", 79));
  Bild(zeile, bild);
}

void CWerteTablView4::NeuerWert(const wchar_t* name, double x, double y, int bild) {
  const int zeile = Zeile(name);
  GetListCtrl().SetItemText(zeile, 1, X(x));
  GetListCtrl().SetItemText(zeile, 2, Y(y));
  Bild(zeile, bild);
}

// X and Y pass the format a single double, so it must hold one floating-point conversion. A null
// format becomes empty, and values printed with it show nothing.
void CWerteTablView4::SetzeFloatFormat(const wchar_t* format) { m_format = Gekuerzt(format ? format : L"", 19); }

void CWerteTablView4::Spaltenbreiten(int& b0, int& b1, int& b2, int& b3) const {
  b0 = Spaltenbreite(0);
  b1 = Spaltenbreite(1);
  b2 = Spaltenbreite(2);
  b3 = Spaltenbreite(3);
}

// Compares as unsigned, because a first character from 0x80 up sets the top bit of the key. "Ab"
// (0x41620000) comes before "B" (0x42000000); names that share their first four characters count
// as equal.
int CALLBACK CWerteTablView4::Vergleichsfunktion(LPARAM schluessel1, LPARAM schluessel2, LPARAM) {
  const auto a = static_cast<unsigned long>(schluessel1);
  const auto b = static_cast<unsigned long>(schluessel2);
  return a == b ? 0 : (a > b ? 1 : -1);
}

// The list passes the rows' stored keys to the comparison; wert goes along as the third argument,
// which is ignored.
void CWerteTablView4::ZeilenSortieren(LPARAM wert) { GetListCtrl().SortItems(Vergleichsfunktion, wert); }
