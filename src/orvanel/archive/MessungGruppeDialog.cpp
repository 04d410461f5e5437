/*
 * Edits three colour indices in two forms at once, as a number in a field and as a coloured entry
 * in a combo, along with a name. OnInitDialog takes the values from the group, if there is one,
 * and fills the combos; a choice in a combo goes through the index members into the number fields.
 * OnOK checks the name before it writes anything back, so a refused OK leaves the group as it was.
 */
#include "orvanel/archive/MessungGruppeDialog.h"

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMessungGruppeDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CMessungGruppeDialog, CDialog3d)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_GRUPPE_FARBE_COMBO, IDC_GRUPPE_REFERENZ_COMBO, OnFarbeGewaehlt)
END_MESSAGE_MAP()

namespace {

constexpr int kGruppeItemHoehe = 14;
constexpr int kGruppeItemBreite = 28;
// Same order as m_farbCombos and the arrays in OnInitDialog and OnFarbeGewaehlt. The message map
// takes the ids as a range, so the middle one has to lie between the other two.
constexpr UINT kGruppeCombos[3] = {IDC_GRUPPE_FARBE_COMBO, IDC_GRUPPE_GRENZE_COMBO, IDC_GRUPPE_REFERENZ_COMBO};

}  // namespace

void CMessungGruppeDialog::CFarbCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemHeight = kGruppeItemHoehe;
  item->itemWidth = kGruppeItemBreite;
}

void CMessungGruppeDialog::CFarbCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect rect(item->rcItem);
  dc->FillSolidRect(rect, ::GetSysColor(COLOR_WINDOW));
  // itemID is unsigned and -1 when there is no entry to draw, as in an empty combo; the cast makes
  // it negative, and no colour is looked up.
  const int index = static_cast<int>(item->itemID);
  if (index >= 0 && m_farben && static_cast<unsigned>(index) < m_anzahl) {
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc->FillSolidRect(inner, m_farben[index]);
  }
  if (item->itemAction & ODA_FOCUS)
    dc->DrawFocusRect(rect);
}

CMessungGruppeDialog::CMessungGruppeDialog() : CDialog3d(OrvanelDLL, IDD_MESSUNG_GRUPPE, nullptr) {}

CMessungGruppeDialog::~CMessungGruppeDialog() = default;

BOOL CMessungGruppeDialog::OnInitDialog() {
  // Before the base call, whose data exchange writes these members into the controls. Without a
  // group the caller's values stand.
  if (m_pGruppe) {
    m_Name = m_pGruppe->Name();
    m_FarbIndex = m_pGruppe->Farbe();
    m_GrenzFarbIndex = m_pGruppe->Farbe2();
    m_ReferenzFarbIndex = m_pGruppe->Stil();
  }
  CDialog3d::OnInitDialog();
  m_Modified = false;
  if (m_toolTips.Create(this))
    m_toolTips.Activate(TRUE);
  const int selected[3] = {m_FarbIndex, m_GrenzFarbIndex, m_ReferenzFarbIndex};
  for (int i = 0; i < 3; ++i) {
    CFarbCombo& combo = m_farbCombos[i];
    combo.FarbenSetzen(m_pFarbtabelle, m_pFarbtabelle ? m_FarbAnzahl : 0);
    combo.ResetContent();
    for (unsigned n = 0; m_pFarbtabelle && n < m_FarbAnzahl; ++n) {
      CString text;
      // The leading zeros keep the entries in table order even if the combo sorts: 002 comes
      // before 010.
      text.Format(L"%03d", static_cast<int>(n));
      combo.AddString(text);
    }
    combo.SetItemHeight(-1, kGruppeItemHoehe);
    combo.SetItemHeight(0, kGruppeItemHoehe);
    // An index beyond the table selects nothing.
    combo.SetCurSel(selected[i] >= 0 && selected[i] < combo.GetCount() ? selected[i] : -1);
  }
  return TRUE;
}

void CMessungGruppeDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  for (int i = 0; i < 3; ++i)
    DDX_Control(dx, static_cast<int>(kGruppeCombos[i]), m_farbCombos[i]);
  DDX_Text(dx, IDC_GRUPPE_NAME, m_Name);
  DDX_Text(dx, IDC_GRUPPE_FARBE, m_FarbIndex);
  DDX_Text(dx, IDC_GRUPPE_GRENZE, m_GrenzFarbIndex);
  DDX_Text(dx, IDC_GRUPPE_REFERENZ, m_ReferenzFarbIndex);
  DDX_Text(dx, IDC_GRUPPE_ANZAHL, m_Anzahl);
}

BOOL CMessungGruppeDialog::PreTranslateMessage(MSG* msg) {
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.RelayEvent(msg);
  return CDialog3d::PreTranslateMessage(msg);
}

void CMessungGruppeDialog::OnFarbeGewaehlt(UINT id) {
  int* const fields[3] = {&m_FarbIndex, &m_GrenzFarbIndex, &m_ReferenzFarbIndex};
  for (int i = 0; i < 3; ++i) {
    if (kGruppeCombos[i] != id)
      continue;
    const int selection = m_farbCombos[i].GetCurSel();
    if (selection < 0 || selection == *fields[i])
      return;
    // Read first, so that a name typed so far survives the write back. After the assignment it
    // would overwrite the new index with the old number from the field.
    UpdateData(TRUE);
    *fields[i] = selection;
    UpdateData(FALSE);
    m_Modified = true;
  }
}

void CMessungGruppeDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_Name.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_GRUPPE_NAME_FEHLT), MB_ICONERROR);
    return;
  }
  if (m_pSammlung) {
    const int id = m_pSammlung->GruppenId(m_Name);
    // A group may keep its own name; it counts as taken when another id holds it.
    if (id >= 0 && (!m_pGruppe || id != m_pGruppe->Id())) {
      AfxMessageBox(LoadDllString(IDS_GRUPPE_NAME_VERGEBEN), MB_ICONINFORMATION);
      return;
    }
  }
  if (m_pGruppe) {
    // Compared before the writes below, after which the group would match the members.
    if (m_pGruppe->Name() != m_Name || m_pGruppe->Farbe() != m_FarbIndex ||
        m_pGruppe->Farbe2() != m_GrenzFarbIndex || m_pGruppe->Stil() != m_ReferenzFarbIndex)
      m_Modified = true;
    m_pGruppe->NameSetzen(m_Name);
    m_pGruppe->FarbenSetzen(m_FarbIndex, m_GrenzFarbIndex);
    m_pGruppe->StilSetzen(m_ReferenzFarbIndex);
  }
  EndDialog(IDOK);
}
