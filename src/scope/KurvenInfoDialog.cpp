// The curve information window and the point position dialog of a scope.
#include "scope/KurvenInfoDialog.h"

#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <elsket/FilePaths.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

namespace {

CString Zahl(const wchar_t* format, double wert) {
  CString text;
  text.Format(format, wert);
  return text;
}

CString Ganzzahl(std::uint64_t wert) {
  CString text;
  text.Format(L"%llu", static_cast<unsigned long long>(wert));
  return text;
}

}  // namespace

// ---- colour combo

void CnFarbCombo::Fuellen() {
  // The strings are placeholders: the items are painted by DrawItem, and only their number counts,
  // since the item index is the colour index.
  ResetContent();
  for (int i = 0; i < CnScope::kFarben; ++i)
    AddString(L"Eintrag");
  // Index -1 is the closed combo's selection field, 0 the rows of the dropped list.
  SetItemHeight(-1, kHoehe);
  SetItemHeight(0, kHoehe);
}

void CnFarbCombo::MeasureItem(LPMEASUREITEMSTRUCT mis) {
  mis->itemHeight = kHoehe;
  mis->itemWidth = kBreite;
}

void CnFarbCombo::DrawItem(LPDRAWITEMSTRUCT dis) {
  // Item -1 means that there is nothing to paint, as in an empty combo; the field is unsigned,
  // hence the cast.
  if (static_cast<int>(dis->itemID) < 0)
    return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect zelle(dis->rcItem);
  dc->FillSolidRect(&zelle, ::GetSysColor(COLOR_WINDOW));
  CRect feld = zelle;
  // One pixel of window colour remains around the swatch and keeps neighbouring colours apart.
  feld.DeflateRect(1, 1);
  dc->FillSolidRect(&feld, CnScope::RgbFarbe(static_cast<int>(dis->itemID)));
  if (dis->itemState & ODS_FOCUS)
    dc->DrawFocusRect(&zelle);
}

// ---- curve information

IMPLEMENT_DYNAMIC(CnKurvenInfoDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CnKurvenInfoDialog, CDialog3d)
  ON_CBN_SELCHANGE(IDC_SKI_FARBE, OnFarbeGewaehlt)
  ON_BN_CLICKED(IDC_SKI_EXPORT, OnDatenExport)
END_MESSAGE_MAP()

CnKurvenInfoDialog::CnKurvenInfoDialog(CnScope* scope, CWnd* parent)
    : CDialog3d(ScopeDLL, IDD_SCOPE_KURVENINFO, parent), m_scope(scope) {}

CnKurvenInfoDialog::~CnKurvenInfoDialog() { Schliessen(); }

void CnKurvenInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SKI_FARBE, m_farben);
}

BOOL CnKurvenInfoDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  // Only after the base call is the combo bound to its control and able to take entries.
  m_farben.Fuellen();
  return TRUE;
}

void CnKurvenInfoDialog::KurveSetzen(int id, const CVisDataItem* item, const CString& name) {
  KurveUebernehmen(id, item, name, false, 0.0f, 0.0f);
}

void CnKurvenInfoDialog::KurveSetzenBei(int id, const CVisDataItem* item, const CString& name, float x,
                                        float wert) {
  KurveUebernehmen(id, item, name, true, x, wert);
}

// Both setters end here. The item is kept as a pointer, not copied, so it must stay valid until
// KurveWeg or DatenGeaendert replaces it. While the window is closed the values are just stored,
// and Zeigen displays them later.
void CnKurvenInfoDialog::KurveUebernehmen(int id, const CVisDataItem* item, const CString& name, bool mitPosition,
                                          float x, float wert) {
  m_id = id;
  m_item = item;
  m_name = name;
  m_mitPosition = mitPosition;
  m_x = x;
  m_wert = wert;
  Aktualisieren();
}

void CnKurvenInfoDialog::Zeigen() {
  // The refresh follows the flag because Aktualisieren ignores calls while it is clear. An open
  // window is merely raised.
  if (!m_offen || !IsOpen()) {
    CSwitchResourceDefault resources(ScopeDLL.hResource);
    if (!DisplayDialog())
      return;
    m_offen = true;
    ShowWindow(SW_SHOW);
    Aktualisieren();
    return;
  }
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CnKurvenInfoDialog::Schliessen() {
  m_offen = false;
  if (IsOpen())
    DestroyWindow();
}

// Both buttons destroy the window instead of calling the base, whose EndDialog would only hide a
// modeless dialog.
void CnKurvenInfoDialog::OnOK() { Schliessen(); }
void CnKurvenInfoDialog::OnCancel() { Schliessen(); }

// For a curve that no longer exists: the window closes and the pointer is dropped, so later
// refreshes and exports stop at their null tests. The id -1 keeps the colour handler from acting.
void CnKurvenInfoDialog::KurveWeg() {
  Schliessen();
  m_item = nullptr;
  m_id = -1;
}

// Takes the item anew, as its address may differ after a change; id, name and position stay.
void CnKurvenInfoDialog::DatenGeaendert(const CVisDataItem* item) {
  m_item = item;
  Aktualisieren();
}

// Joins up to three parts: item name "A", extended name "B" and curve name "C" give "A, B  C".
// Empty parts go together with their separators.
CString CnKurvenInfoDialog::NamenText() const {
  if (!m_item)
    return CString();
  CString text = m_item->Name();
  if (!m_item->ExtName().IsEmpty())
    text += L", " + m_item->ExtName();
  if (!m_name.IsEmpty())
    text += L"  " + m_name;
  return text;
}

void CnKurvenInfoDialog::Aktualisieren() {
  if (!m_offen || !IsOpen() || !m_item)
    return;
  const CVisDataItem& d = *m_item;
  CString zusatz1Titel;
  CString zusatz1;
  CString zusatz2;
  // The extra fields show either the position and value passed in or the scale factor; the type
  // cases below may overwrite the second one.
  if (m_mitPosition) {
    zusatz1Titel = L"x:";
    zusatz1 = Zahl(L"%g", m_x);
    zusatz2 = Zahl(L"%g", m_wert);
  } else {
    zusatz1Titel = ScopeStringLaden(IDS_SCOPE_SKALIERUNG);
    zusatz1 = Zahl(L"%g", d.ScaleFactor());
  }

  // The ranges are computed before XRange and YRange are read for the fields below.
  d.CalcRange(CVisDataItem::daAll);
  CVisDataItem::Range_t yBei{0.0f, 0.0f};
  d.CalcYRangePos(yBei);
  double minBei = yBei.first;
  double maxBei = yBei.second;
  CString zusatz2Titel;
  std::uint64_t erster = 0;
  std::uint64_t letzter = 0;
  switch (d.DataType()) {
    case CVisDataItem::dtPolygon: {
      // Polygon points are counted from 1: ten points show as 1 to 10. An empty polygon leaves 0
      // and 0 and says so in the extra field.
      const std::uint64_t n = static_cast<const CVisDataPolygon&>(d).NPoints();
      if (n == 0) {
        zusatz2 = L"Empty polygon!";
      } else {
        erster = 1;
        letzter = n;
      }
      break;
    }
    case CVisDataItem::dtVector: {
      const auto& v = static_cast<const CVisDataVector&>(d);
      // Vector indices start at 0, so ten values show as 0 to 9. The length is tested first, since
      // subtracting 1 from an unsigned zero would wrap to a huge number.
      letzter = v.DLen() > 0 ? v.DLen() - 1 : 0;
      zusatz2Titel = L"∆x=";
      zusatz2 = Zahl(L"%g", v.XDelta());
      break;
    }
    case CVisDataItem::dtArray:
    case CVisDataItem::dtGrid: {
      const auto& o = static_cast<const CVisData3dObject&>(d);
      letzter = o.XLen();
      // For arrays and grids the two position fields show 0 and the number of rows in y instead of
      // where the extremes lie.
      minBei = 0.0;
      maxBei = static_cast<double>(o.YLen());
      break;
    }
    default:
      break;
  }

  CString typ;
  typ.Format(L"%s DispM: %s", CVisDataItem::DataTypeName(static_cast<std::int32_t>(d.DataType())),
             CVisDataItem::DisplayModeName(static_cast<std::int32_t>(d.DisplayMode())));
  if (typ.GetLength() > 199)
    typ = typ.Left(199);

  SetDlgItemText(IDC_SKI_NAME, NamenText());
  SetDlgItemText(IDC_SKI_XMIN, Zahl(L"%g", d.XRange().first));
  SetDlgItemText(IDC_SKI_XMAX, Zahl(L"%g", d.XRange().second));
  SetDlgItemText(IDC_SKI_INDEX_ERSTER, Ganzzahl(erster));
  SetDlgItemText(IDC_SKI_INDEX_LETZTER, Ganzzahl(letzter));
  SetDlgItemText(IDC_SKI_YMIN, Zahl(L"%g", d.YRange().first));
  SetDlgItemText(IDC_SKI_YMAX, Zahl(L"%g", d.YRange().second));
  SetDlgItemText(IDC_SKI_YMIN_BEI, Zahl(L"%g", minBei));
  SetDlgItemText(IDC_SKI_YMAX_BEI, Zahl(L"%g", maxBei));
  SetDlgItemText(IDC_SKI_ZUSATZ1_TITEL, zusatz1Titel);
  SetDlgItemText(IDC_SKI_ZUSATZ1, zusatz1);
  SetDlgItemText(IDC_SKI_ZUSATZ2_TITEL, zusatz2Titel);
  SetDlgItemText(IDC_SKI_ZUSATZ2, zusatz2);
  SetDlgItemText(IDC_SKI_TYP, typ);
  m_farben.EnableWindow(TRUE);
  // The colour index doubles as the combo index. Selecting it in code raises no selection message,
  // so OnFarbeGewaehlt does not run from here.
  m_farben.SetCurSel(static_cast<int>(m_scope->KurvenFarbe(static_cast<std::uint64_t>(m_id))));
  m_farben.Invalidate();
  Invalidate();
}

void CnKurvenInfoDialog::OnFarbeGewaehlt() {
  const int index = m_farben.GetCurSel();
  // The combo reports -1 when nothing is selected, and the id is -1 once the curve is gone;
  // neither may reach the scope as an unsigned number.
  if (index < 0 || m_id < 0)
    return;
  m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(m_id), static_cast<unsigned>(index));
  m_farben.Invalidate();
}

void CnKurvenInfoDialog::OnDatenExport() {
  if (!m_item)
    return;
  CString vorgabe;
  vorgabe.Format(L"%s.htm", NamenText().GetString());
  // The suggestion is built from curve names, which may hold characters that a file name must not.
  FileIO::sanitizeFileName(vorgabe);
  CString pfad;
  if (!CExcelFileHelper::AskForHtmlFilename(pfad, vorgabe))
    return;
  DatenExportNach(pfad);
}

// Returns true only when the file was opened and committed; otherwise one message with the path
// covers both failures.
bool CnKurvenInfoDialog::DatenExportNach(const CString& pfad) {
  if (!m_item)
    return false;
  FileIO::CAtomicTextFile datei(CUnicodeFile::CodePageUtf16);
  bool ok = datei.Open(pfad);
  if (ok) {
    {
      // The inner block ends the writer's life before the commit, so nothing it writes can come
      // after it.
      CExcelFileHelper schreiber(datei);
      CnScope::VisDataExcelExport(m_item, schreiber, 2);
    }
    ok = datei.Commit();
  }
  if (!ok) {
    CString fehler;
    ScopeStringFormatieren(fehler, IDS_SCOPE_FEHLER_OEFFNEN, pfad);
    AfxMessageBox(fehler, MB_OK | MB_ICONERROR);
  }
  return ok;
}

// ---- point position

IMPLEMENT_DYNAMIC(CnPunktKoordinatenDialog, CDialog3d)

CnPunktKoordinatenDialog::Beep CnPunktKoordinatenDialog::s_beep = ::MessageBeep;

CnPunktKoordinatenDialog::CnPunktKoordinatenDialog(CWnd* parent)
    : CDialog3d(ScopeDLL, IDD_SCOPE_PUNKT, parent) {}

// Limits apply only once this was called; without it any number is accepted. The step is ignored.
void CnPunktKoordinatenDialog::XGrenzenSetzen(float xMin, float xMax, float /*xSchritt*/) {
  m_xGrenzen = true;
  m_xMin = xMin;
  m_xMax = xMax;
}

void CnPunktKoordinatenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SPU_X, m_x);
  DDX_Text(pDX, IDC_SPU_Y, m_y);
  DDX_Text(pDX, IDC_SPU_X_TITEL, m_xTitel);
  DDX_Text(pDX, IDC_SPU_Y_TITEL, m_yTitel);
}

// A text that is not a number keeps the dialog open. So does an x outside the limits, which is
// replaced by the nearer one and shown: with 0 to 10, an entry of 12 becomes 10 and a second OK
// accepts it. The limits themselves are allowed, and y is not checked.
void CnPunktKoordinatenDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_xGrenzen && (m_x < m_xMin || m_x > m_xMax)) {
    m_x = m_x < m_xMin ? m_xMin : m_xMax;
    UpdateData(FALSE);
    // Called through a static pointer that starts as MessageBeep, so the sound can be replaced.
    s_beep(MB_ICONQUESTION);
    return;
  }
  EndDialog(IDOK);
}
