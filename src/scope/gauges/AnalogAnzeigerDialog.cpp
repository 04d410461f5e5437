/*
 * Edits one gauge's settings in a dialog whose members are the exchange area: the controls are
 * loaded from them, and a change is read back into them and announced to the gauge through
 * OnEinstellDialogOK. Clicks and selections reach Uebernehmen by way of OnAenderung or
 * OnFarbschema, and the enabled state of the controls follows. Zeigen and Schliessen open and
 * destroy the window, while the object stays with its data. The colour-scheme combo box draws its
 * entries itself, taking the entry index for the scheme.
 */
#include "scope/gauges/AnalogAnzeigerDialog.h"

#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"
#include "scope/gauges/AnalogAnzeigePane.h"

#include "resource.h"

namespace {

// The styles in the order the combo box offers them.
constexpr int kStilReihenfolge[] = {0, 1, 2, 5, 4, 3};

struct Vorschau {
  COLORREF text;
  COLORREF hintergrund;
};
// The previews' own colours, close to but not all the displays' schemes.
constexpr Vorschau kVorschau[6] = {
    {RGB(0, 255, 0), RGB(0, 30, 80)},     {RGB(255, 180, 0), RGB(0, 30, 80)},
    {RGB(255, 0, 0), RGB(0, 49, 10)},     {RGB(255, 255, 0), RGB(0, 30, 80)},
    {RGB(160, 175, 255), RGB(0, 30, 80)}, {RGB(64, 64, 64), RGB(205, 214, 205)},
};

}  // namespace

// ---------------------------------------------------------------- previews

COLORREF CFarbschemaComboBox::VorschauText(int schema) {
  // The table has six entries, so scheme 6, like a number out of range, is shown in the system's
  // button colours.
  return schema >= 0 && schema < 6 ? kVorschau[schema].text : ::GetSysColor(COLOR_BTNTEXT);
}

COLORREF CFarbschemaComboBox::VorschauHintergrund(int schema) {
  return schema >= 0 && schema < 6 ? kVorschau[schema].hintergrund : ::GetSysColor(COLOR_BTNFACE);
}

// A null font leaves the one already selected in the device context. The font is put back at the
// end, since a GDI font must not be deleted while selected; text colour and background mode stay
// changed.
void CFarbschemaComboBox::VorschauZeichnen(CDC* dc, const CRect& rect, int schema, CFont* schrift) {
  CRect feld = rect;
  feld.DeflateRect(1, 1);
  dc->FillSolidRect(&feld, VorschauHintergrund(schema));
  CFont* alt = schrift ? dc->SelectObject(schrift) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(VorschauText(schema));
  dc->DrawText(L"1234.56", -1, &feld, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (alt)
    dc->SelectObject(alt);
}

void CFarbschemaComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  // An empty combo box asks for item -1, which arrives as a large unsigned number; the cast makes
  // it negative again.
  if (static_cast<int>(dis->itemID) < 0)
    return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  const CRect rect(dis->rcItem);
  if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
    VorschauZeichnen(dc, rect, static_cast<int>(dis->itemID), m_pSchrift);
  if ((dis->itemAction & ODA_FOCUS) && (dis->itemState & ODS_FOCUS))
    dc->DrawFocusRect(&rect);
}

void CFarbschemaComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kEintragHoehe; }

// ---------------------------------------------------------------- dialog

IMPLEMENT_DYNAMIC(CAnalogAnzeigerDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CAnalogAnzeigerDialog, CDialog3d)
  ON_BN_CLICKED(IDC_AA_NAME_ZEIGEN, OnAenderung)
  ON_BN_CLICKED(IDC_AA_EINHEIT_ZEIGEN, OnAenderung)
  ON_BN_CLICKED(IDC_AA_WERT_ZEIGEN, OnAenderung)
  ON_BN_CLICKED(IDC_AA_MARKE_AN, OnAenderung)
  ON_BN_CLICKED(IDC_AA_URSPRUNG, OnAenderung)
  ON_BN_CLICKED(IDC_AA_GRENZE_AN, OnAenderung)
  ON_BN_CLICKED(IDC_AA_HZ_AUS_RPM, OnAenderung)
  ON_BN_CLICKED(IDC_AA_DIREKT, OnAenderung)
  ON_BN_CLICKED(IDC_AA_DAEMPFUNG, OnAenderung)
  ON_BN_CLICKED(IDC_AA_SPITZENWERT, OnAenderung)
  ON_BN_CLICKED(IDC_AA_DIRECTDRAW, OnAenderung)
  ON_CBN_SELCHANGE(IDC_AA_STIL, OnAenderung)
  ON_CBN_SELCHANGE(IDC_AA_PREFIX, OnAenderung)
  ON_CBN_SELCHANGE(IDC_AA_FARBSCHEMA, OnFarbschema)
  ON_BN_CLICKED(IDC_AA_SCHLIESSEN, OnInstrumentSchliessen)
END_MESSAGE_MAP()

CAnalogAnzeigerDialog::CAnalogAnzeigerDialog(CAnalogAnzeigePane* pane)
    : CDialog3d(ScopeDLL, IDD_ANALOGANZEIGER, pane), m_pPane(pane) {
  LOGFONTW lf{};
  // A negative height means the character height without leading, here 7 pixels, so that the
  // preview fits an entry of 14.
  lf.lfHeight = -7;
  lf.lfWeight = FW_NORMAL;
  wcscpy(lf.lfFaceName, L"Fixedsys");
  m_vorschauSchrift.CreateFontIndirect(&lf);
  // The combo box keeps only the pointer; the font is declared before it and so is destroyed after
  // it.
  m_farbschemata.SchriftSetzen(&m_vorschauSchrift);
}

CAnalogAnzeigerDialog::~CAnalogAnzeigerDialog() { Schliessen(); }

void CAnalogAnzeigerDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AA_FARBSCHEMA, m_farbschemata);
  DDX_Text(pDX, IDC_AA_NAME, m_strName);
  DDX_CBIndex(pDX, IDC_AA_FARBSCHEMA, m_nFarbschema);
  DDX_Check(pDX, IDC_AA_NAME_ZEIGEN, m_bNameZeigen);
  DDX_Check(pDX, IDC_AA_EINHEIT_ZEIGEN, m_bEinheitZeigen);
  DDX_Check(pDX, IDC_AA_WERT_ZEIGEN, m_bWertZeigen);
  DDX_Text(pDX, IDC_AA_MINIMUM, m_fMinimum);
  DDX_Text(pDX, IDC_AA_MAXIMUM, m_fMaximum);
  DDX_Check(pDX, IDC_AA_MARKE_AN, m_bMarkeAn);
  DDX_Text(pDX, IDC_AA_MARKE, m_fMarke);
  DDX_Check(pDX, IDC_AA_URSPRUNG, m_bUrsprung);
  DDX_Check(pDX, IDC_AA_GRENZE_AN, m_bGrenzeAn);
  DDX_Text(pDX, IDC_AA_GRENZE, m_fGrenze);
  DDX_Check(pDX, IDC_AA_HZ_AUS_RPM, m_bHzAusRpm);
  DDX_Text(pDX, IDC_AA_STELLEN, m_nStellen);
  DDX_Text(pDX, IDC_AA_NACHKOMMA, m_nNachkomma);
  DDX_CBIndex(pDX, IDC_AA_PREFIX, m_nPrefix);
  DDX_Radio(pDX, IDC_AA_DIREKT, m_nVerhalten);
  DDX_Check(pDX, IDC_AA_DIRECTDRAW, m_bDirectDraw);
  // The style combo box holds the style numbers as item data.
  if (CComboBox* stil = static_cast<CComboBox*>(GetDlgItem(IDC_AA_STIL)); stil && pDX->m_bSaveAndValidate) {
    // The list order differs from the style numbers: the fourth entry, index 3, gives style 5.
    // Without a selection m_nStil stays as it was.
    const int auswahl = stil->GetCurSel();
    if (auswahl >= 0)
      m_nStil = static_cast<int>(stil->GetItemData(auswahl));
  }
}

BOOL CAnalogAnzeigerDialog::OnInitDialog() {
  // The combo boxes are filled before the data reach them.
  if (CComboBox* stil = static_cast<CComboBox*>(GetDlgItem(IDC_AA_STIL))) {
    stil->ResetContent();
    for (int s : kStilReihenfolge) {
      // Style 5 takes string 105. Its number goes to the index AddString returns, which is right
      // in a sorted list too.
      const int i = stil->AddString(ScopeStringLaden(static_cast<UINT>(100 + s)));
      stil->SetItemData(i, static_cast<DWORD_PTR>(s));
    }
  }
  if (CComboBox* farben = static_cast<CComboBox*>(GetDlgItem(IDC_AA_FARBSCHEMA))) {
    farben->ResetContent();
    for (int s = 0; s < kAnzahlSchemata; ++s) {
      CString text;
      // Leading zeros make text order and number order the same, so that an entry's index is its
      // scheme number even in a sorted list.
      text.Format(L"%03u", static_cast<unsigned>(s));
      farben->AddString(text);
    }
    // A control from the dialog template can be measured before m_farbschemata is attached, so the
    // height is set here as well.
    farben->SetItemHeight(0, CFarbschemaComboBox::kEintragHoehe);
  }
  if (CComboBox* prefix = static_cast<CComboBox*>(GetDlgItem(IDC_AA_PREFIX))) {
    prefix->ResetContent();
    for (const wchar_t* text : {L"M \u2026", L"k \u2022", L"1\u00D7", L"m \u2022", L"\u00B5 \u2026"})
      prefix->AddString(text);
  }
  CDialog3d::OnInitDialog();
  StilAuswaehlen();
  Freigaben();
  m_bOffen = true;
  return TRUE;
}

void CAnalogAnzeigerDialog::StilAuswaehlen() {
  auto* stil = static_cast<CComboBox*>(GetDlgItem(IDC_AA_STIL));
  if (!stil)
    return;
  for (int i = 0; i < stil->GetCount(); ++i)
    if (static_cast<int>(stil->GetItemData(i)) == m_nStil)
      stil->SetCurSel(i);
}

void CAnalogAnzeigerDialog::Freigeben(int id, bool an) {
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(an ? TRUE : FALSE);
}

// Decides from the members, not the controls, so the exchange must have run before. A digital
// display loses the range and the value switch but keeps the digit fields, which other styles get
// only with the value shown.
void CAnalogAnzeigerDialog::Freigaben() {
  const bool digital = m_nStil == CAnalogAnzeigePane::dtDigital;
  const bool frei = !m_bEingeschraenkt;
  Freigeben(IDC_AA_WERT_ZEIGEN, !digital);
  Freigeben(IDC_AA_MINIMUM, !digital && frei);
  Freigeben(IDC_AA_MAXIMUM, !digital && frei);
  Freigeben(IDC_AA_MARKE_AN, frei);
  Freigeben(IDC_AA_MARKE, frei && m_bMarkeAn);
  Freigeben(IDC_AA_URSPRUNG, frei && m_bMarkeAn);
  Freigeben(IDC_AA_GRENZE_AN, frei);
  Freigeben(IDC_AA_GRENZE, frei && m_bGrenzeAn);
  Freigeben(IDC_AA_STELLEN, digital || m_bWertZeigen);
  Freigeben(IDC_AA_NACHKOMMA, digital || m_bWertZeigen);
  if (CWnd* hz = GetDlgItem(IDC_AA_HZ_AUS_RPM))
    hz->ShowWindow(m_bRpmEinheit ? SW_SHOW : SW_HIDE);
  if (CWnd* schliessen = GetDlgItem(IDC_AA_SCHLIESSEN))
    schliessen->ShowWindow(m_bDarfSchliessen ? SW_SHOW : SW_HIDE);
}

void CAnalogAnzeigerDialog::Zeigen() {
  if (Offen()) {
    BringWindowToTop();
    // The controls are overwritten from the members, so input not yet applied is lost. The style
    // is selected separately, because the exchange handles it only when reading.
    UpdateData(FALSE);
    StilAuswaehlen();
    Freigaben();
    return;
  }
  m_bOffen = DisplayDialog() != 0;
}

void CAnalogAnzeigerDialog::Schliessen() {
  m_bOffen = false;
  if (m_hWnd)
    DestroyWindow();
}

void CAnalogAnzeigerDialog::Uebernehmen() {
  // UpdateData fails on a number field that does not parse; the gauge is then not told.
  if (!IsOpen() || !UpdateData(TRUE))
    return;
  m_pPane->OnEinstellDialogOK();
  Freigaben();
}

// Edit fields have no handler of their own: typed text is taken along by the next click or
// selection, or by OK.
void CAnalogAnzeigerDialog::OnAenderung() { Uebernehmen(); }

// The combo box shows the new preview before the gauge is redrawn.
void CAnalogAnzeigerDialog::OnFarbschema() {
  auto* farben = static_cast<CComboBox*>(GetDlgItem(IDC_AA_FARBSCHEMA));
  if (!farben || farben->GetCurSel() < 0)
    return;
  farben->Invalidate();
  farben->UpdateWindow();
  Uebernehmen();
}

// The base class is not called: its EndDialog would only hide a modeless dialog.
void CAnalogAnzeigerDialog::OnOK() {
  Uebernehmen();
  Schliessen();
}

// What was applied stays applied.
void CAnalogAnzeigerDialog::OnCancel() { Schliessen(); }

void CAnalogAnzeigerDialog::OnInstrumentSchliessen() {
  // The dialog belongs to the gauge, so its window goes first and nothing of this object is used
  // after the gauge has closed.
  Schliessen();
  m_pPane->Schliessen();
}
