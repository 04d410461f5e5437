/*
 * Moves a scope's display settings between the scope and the dialog's controls. Refresh copies
 * them into the page's members and, once the window exists, on into the controls. Typing and spin
 * steps both change the same three division members, so either can continue from where the other
 * stopped. OnApply reads the controls back and gives the values to the scope, partly by plain
 * assignment and partly through its setters. The division limits stand twice, in
 * SteuerelementeEinrichten and in the OnSpin handlers, and have to be changed together.
 */
#include "scope/ScopeProps.h"

#include <sivrane/Farbtabellen.h>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

namespace {

// A COLORREF keeps blue in the high byte: 0x501E00 is red 0, green 30, blue 80, a dark blue.
constexpr COLORREF kStandardHintergrund = 0x501E00;
constexpr COLORREF kStandardGitter = 0x646464;

// CMFCColorButton reports -1 while its automatic entry is chosen. That is no colour to store, so
// the automatic colour given in FarbknopfEinrichten is returned instead.
COLORREF GewaehlteFarbe(const CMFCColorButton& knopf) {
  const COLORREF farbe = knopf.GetColor();
  return farbe == static_cast<COLORREF>(-1) ? knopf.GetAutomaticColor() : farbe;
}

void FarbknopfEinrichten(CMFCColorButton& knopf, COLORREF standard) {
  knopf.SetPalette(Farbtabellen::PersoltFarbenPalette());
  knopf.SetColumnsNumber(8);
  knopf.EnableAutomaticButton(L"Standard", standard);
  knopf.EnableOtherButton(ScopeStringLaden(IDS_SCOPE_ANDERE_FARBEN));
}

}  // namespace

IMPLEMENT_DYNAMIC(CnScopePropsDarstellung, CnScopePropsSeite)

BEGIN_MESSAGE_MAP(CnScopePropsDarstellung, CnScopePropsSeite)
  ON_BN_CLICKED(IDC_SPD_TREPPE, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_STATISCH, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_SCHATTIEREN, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_NULLLINIE, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_GROSSE_SCHRIFT, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_HINTERGRUND, OnGeaendert)
  ON_BN_CLICKED(IDC_SPD_GITTER, OnGeaendert)
  ON_CBN_SELCHANGE(IDC_SPD_ENGINE, OnGeaendert)
  ON_EN_CHANGE(IDC_SPD_TEILUNG_X, OnTeilungGeaendert)
  ON_EN_CHANGE(IDC_SPD_TEILUNG_Y, OnTeilungGeaendert)
  ON_EN_CHANGE(IDC_SPD_TEILUNG_Z, OnTeilungGeaendert)
  ON_NOTIFY(UDN_DELTAPOS, IDC_SPD_SPIN_X, OnSpinX)
  ON_NOTIFY(UDN_DELTAPOS, IDC_SPD_SPIN_Y, OnSpinY)
  ON_NOTIFY(UDN_DELTAPOS, IDC_SPD_SPIN_Z, OnSpinZ)
END_MESSAGE_MAP()

CnScopePropsDarstellung::CnScopePropsDarstellung() : CnScopePropsSeite(IDD_SCOPE_PROPS_DARSTELLUNG) {}

void CnScopePropsDarstellung::DoDataExchange(CDataExchange* pDX) {
  CnScopePropsSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPD_SPIN_X, m_spinX);
  DDX_Control(pDX, IDC_SPD_SPIN_Y, m_spinY);
  DDX_Control(pDX, IDC_SPD_SPIN_Z, m_spinZ);
  DDX_Control(pDX, IDC_SPD_HINTERGRUND, m_hintergrundKnopf);
  DDX_Control(pDX, IDC_SPD_GITTER, m_gitterKnopf);
  DDX_Control(pDX, IDC_SPD_ENGINE, m_engineAuswahl);
  DDX_Check(pDX, IDC_SPD_TREPPE, m_treppe);
  DDX_Check(pDX, IDC_SPD_STATISCH, m_statisch);
  DDX_Check(pDX, IDC_SPD_GROSSE_SCHRIFT, m_grosseSchrift);
  DDX_Check(pDX, IDC_SPD_SCHATTIEREN, m_schattieren);
  DDX_Check(pDX, IDC_SPD_NULLLINIE, m_nullLinie);
  DDX_Text(pDX, IDC_SPD_TEILUNG_X, m_teilungX);
  DDX_Text(pDX, IDC_SPD_TEILUNG_Y, m_teilungY);
  DDX_Text(pDX, IDC_SPD_TEILUNG_Z, m_teilungZ);
}

void CnScopePropsDarstellung::SteuerelementeEinrichten() {
  m_spinX.SetRange(4, 20);
  m_spinY.SetRange(6, 12);
  m_spinZ.SetRange(5, 40);
  FarbknopfEinrichten(m_hintergrundKnopf, kStandardHintergrund);
  FarbknopfEinrichten(m_gitterKnopf, kStandardGitter);
  // The second argument is the engine number the scope stores, not the list position: DirectX 9
  // sits at index 1 but carries 2. Refresh selects and OnApply reads by this number.
  m_engineAuswahl.AddItem(L"GDI", 0);
  m_engineAuswahl.AddItem(L"DirectX 9", 2);
}

void CnScopePropsDarstellung::Refresh() {
  if (!m_scope)
    return;
  const CnScope& s = *m_scope;
  m_treppe = s.m_treppe;
  m_statisch = s.m_statisch ? 1 : 0;
  m_grosseSchrift = s.m_groessereSchrift ? 1 : 0;
  m_teilungX = s.m_teilungX;
  m_teilungY = s.m_teilungY;
  m_teilungZ = s.m_teilungZ;
  m_schattieren = s.m_cursorBereichSchattieren ? 1 : 0;
  m_nullLinie = s.m_nullLinie ? 1 : 0;
  m_hintergrund = s.m_hintergrund;
  m_gitter = s.m_gitter;
  m_engine = s.m_renderEngine;
  // Without a window only the members are filled, since UpdateData needs the controls.
  if (!GetSafeHwnd())
    return;
  // Writing an edit sends EN_CHANGE at once. Without the flag, setting the X field would make
  // OnTeilungGeaendert read the old Y and Z back over the new members before they are written.
  m_fuellen = true;
  UpdateData(FALSE);
  m_spinX.SetPos(m_teilungX);
  m_spinY.SetPos(m_teilungY);
  m_spinZ.SetPos(m_teilungZ);
  m_hintergrundKnopf.SetColor(m_hintergrund);
  m_gitterKnopf.SetColor(m_gitter);
  // An engine number that has no entry leaves the box without a selection, and OnApply then keeps
  // the scope's engine.
  if (m_engineAuswahl.SelectItemData(m_engine) < 0)
    m_engineAuswahl.SetCurSel(-1);
  m_fuellen = false;
}

// The page value follows what is typed, so that the next spin step starts
// from the shown value.
void CnScopePropsDarstellung::OnTeilungGeaendert() {
  if (m_fuellen)
    return;
  // GetDlgItemInt clears gelesen when the text is no number, so a field that is empty during
  // typing keeps its last value in the member.
  BOOL gelesen = FALSE;
  const int x = static_cast<int>(GetDlgItemInt(IDC_SPD_TEILUNG_X, &gelesen, TRUE));
  if (gelesen)
    m_teilungX = x;
  const int y = static_cast<int>(GetDlgItemInt(IDC_SPD_TEILUNG_Y, &gelesen, TRUE));
  if (gelesen)
    m_teilungY = y;
  const int z = static_cast<int>(GetDlgItemInt(IDC_SPD_TEILUNG_Z, &gelesen, TRUE));
  if (gelesen)
    m_teilungZ = z;
  SetModified();
}

// A step that would leave the axis's range is refused with string 24.
void CnScopePropsDarstellung::TeilungSchritt(int& wert, int lo, int hi, NMHDR* pNMHDR, LRESULT* pResult) {
  // The step is added to the page's value, not to the spin's position. With X at 19 a delta of 1
  // gives 20 and passes; at 20 it gives 21 and is refused. A result of 1 tells the spin to drop
  // the step, 0 lets it move.
  const int neu = wert + reinterpret_cast<const NMUPDOWN*>(pNMHDR)->iDelta;
  if (neu < lo || neu > hi) {
    *pResult = 1;
    AfxMessageBox(ScopeStringLaden(IDS_SCOPE_TEILUNG_BEREICH), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  *pResult = 0;
  wert = neu;
  SetModified();
}

void CnScopePropsDarstellung::OnSpinX(NMHDR* pNMHDR, LRESULT* pResult) { TeilungSchritt(m_teilungX, 4, 20, pNMHDR, pResult); }
void CnScopePropsDarstellung::OnSpinY(NMHDR* pNMHDR, LRESULT* pResult) { TeilungSchritt(m_teilungY, 6, 12, pNMHDR, pResult); }
void CnScopePropsDarstellung::OnSpinZ(NMHDR* pNMHDR, LRESULT* pResult) { TeilungSchritt(m_teilungZ, 5, 40, pNMHDR, pResult); }

BOOL CnScopePropsDarstellung::OnApply() {
  // UpdateData fails when a number field does not convert. Returning here, before the first write,
  // leaves the scope as it was.
  if (!m_scope || !UpdateData(TRUE))
    return FALSE;
  CnScope& s = *m_scope;
  s.m_treppe = m_treppe;
  s.m_statisch = m_statisch != 0;
  s.m_groessereSchrift = m_grosseSchrift != 0;
  s.m_cursorBereichSchattieren = m_schattieren != 0;
  s.m_nullLinie = m_nullLinie != 0;
  s.GitterTeilungAendern(m_teilungX, m_teilungY, m_teilungZ);
  const COLORREF hintergrund = GewaehlteFarbe(m_hintergrundKnopf);
  const COLORREF gitter = GewaehlteFarbe(m_gitterKnopf);
  // The setter takes both colours together and is called only when at least one of them differs
  // from the scope's.
  if (hintergrund != s.m_hintergrund || gitter != s.m_gitter)
    s.HintergrundFarbenSetzen(hintergrund, gitter);
  if (m_engineAuswahl.GetCurSel() >= 0)
    s.RenderEngineSetzen(m_engineAuswahl.GetSelectedItemData(s.m_renderEngine));
  return CnScopePropsSeite::OnApply();
}
