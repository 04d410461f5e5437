/*
 * Lets the user edit three displayed intervals and hands them over on OK or apply. The fields are
 * filled before the dialog opens; OnInitDialog then converts the values row to prefixed units, and
 * it stays divided by SiFactor() afterwards. Edits of the automatic scaling only set
 * m_recomputeValues, and TakeValues does the pending computation before it checks the row.
 * m_initialising marks updates made by the code, so that their change messages leave that flag
 * alone.
 */
#include "belqora/spectrogram/SpektrogrammWDialog.h"

#include <cmath>

#include "belqora/BelqoraModule.h"
#include "belqora/LibResources.h"
#include "belqora/spectrogram/SpectrogramWnd.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSpektrogrammWDialog, CDialog3d)
  ON_BN_CLICKED(IDC_SW_H_NICE, OnHorizontalNice)
  ON_BN_CLICKED(IDC_SW_V_NICE, OnVerticalNice)
  ON_BN_CLICKED(IDC_SW_Z_NICE, OnValuesNice)
  ON_BN_CLICKED(IDC_SW_MODE_FULL, OnModeClicked)
  ON_BN_CLICKED(IDC_SW_MODE_PERCENT, OnModeClicked)
  ON_BN_CLICKED(IDC_SW_MODE_BELOW, OnModeClicked)
  ON_EN_CHANGE(IDC_SW_PERCENT, OnAutoscaleEditChanged)
  ON_EN_CHANGE(IDC_SW_RANGE, OnAutoscaleEditChanged)
  ON_EN_CHANGE(IDC_SW_Z_MIN, OnValueEditChanged)
  ON_EN_CHANGE(IDC_SW_Z_MAX, OnValueEditChanged)
  ON_BN_CLICKED(IDC_SW_APPLY, OnApply)
END_MESSAGE_MAP()

CSpektrogrammWDialog::CSpektrogrammWDialog(CWnd* parent) : CDialog3d(BelqoraDLL, IDD_SPECTRO_VALUES, parent) {}

void CSpektrogrammWDialog::NiceInterval(float a, float b, float& lower, float& upper) {
  double span = static_cast<double>(b) - a;
  double step = 1;
  // An empty or reversed span keeps step 1; a span of 0 would never leave the second loop below.
  if (span > 0) {
    double p = 1;
    while (span >= 80) {
      span /= 10;
      p *= 10;
    }
    while (span < 8) {
      span *= 10;
      p /= 10;
    }
    // The span now lies from 8 up to 80, and each factor divides it into about 6 to 10 steps. A
    // span of 450 becomes 45 with p = 10, so the step is 50.
    const double factor = span > 50 ? 8 : span >= 30 ? 5 : span >= 20 ? 3 : span >= 15 ? 2 : span >= 10 ? 1.5 : 1;
    step = p * factor;
  }
  double low = std::trunc(a / step + 0.5) * step;
  if (a < 0)
    low -= step;
  // Truncation goes toward zero, which already rounds a negative b up: -12 with step 5 gives -10.
  // A positive b needs the extra step, 47 giving 50; a b right on a multiple also moves on, 50
  // giving 55.
  double high = std::trunc(b / step) * step;
  if (b >= 0)
    high += step;
  lower = static_cast<float>(low);
  upper = static_cast<float>(high);
}

// Works on the shown units, so m_range counts in them too. With data from 0 to 100, 70 percent
// passes 70 to 100 on for rounding, and a range of 20 passes 80 to 100. Any other mode uses the
// whole data interval.
void CSpektrogrammWDialog::ComputeValuesRow() {
  switch (m_mode) {
    case 1:
      NiceInterval(m_zDataMin + (m_zDataMax - m_zDataMin) * static_cast<float>(m_percent) / 100.0f, m_zDataMax,
                   m_zMin, m_zMax);
      break;
    case 2:
      NiceInterval(m_zDataMax - m_range, m_zDataMax, m_zMin, m_zMax);
      break;
    default:
      NiceInterval(m_zDataMin, m_zDataMax, m_zMin, m_zMax);
      break;
  }
}

BOOL CSpektrogrammWDialog::OnInitDialog() {
  static const wchar_t* const prefixes[] = {L"\u00b5", L"m", L"", L"k", L"M"};
  static const float factors[] = {1e-6f, 0.001f, 1.0f, 1000.0f, 1e6f};
  const wchar_t* prefix = L"";
  // An index outside -2 to 2 means no prefix and factor 1.
  m_siFactor = 1;
  if (m_siIndex >= -2 && m_siIndex <= 2) {
    prefix = prefixes[m_siIndex + 2];
    m_siFactor = factors[m_siIndex + 2];
  }
  // Divided in place, so these four must hold unscaled values each time the dialog opens. It has
  // to precede the base call, which puts the fields into the controls. With index 1, 5000 is shown
  // as 5 with prefix "k".
  m_zMin /= m_siFactor;
  m_zMax /= m_siFactor;
  m_zDataMin /= m_siFactor;
  m_zDataMax /= m_siFactor;
  m_zUnitText.Format(L"%s%s", prefix, m_zUnit.GetString());
  m_initialising = true;
  const BOOL result = CDialog3d::OnInitDialog();
  m_initialising = false;
  if (m_toolTip.Create(this)) {
    CString tip;
    tip.Format(L"%5.2f <-> %5.2f %s", static_cast<double>(m_vDataMin), static_cast<double>(m_vDataMax),
               m_vUnit.GetString());
    m_toolTip.AddTool(GetDlgItem(IDC_SW_V_NICE), tip);
    tip.Format(L"%5.2f <-> %5.2f %s", static_cast<double>(m_hDataMin), static_cast<double>(m_hDataMax),
               m_hUnit.GetString());
    m_toolTip.AddTool(GetDlgItem(IDC_SW_H_NICE), tip);
    tip.Format(L"%5.2f <-> %5.2f %s", static_cast<double>(m_zDataMin), static_cast<double>(m_zDataMax),
               m_zUnitText.GetString());
    m_toolTip.AddTool(GetDlgItem(IDC_SW_Z_NICE), tip);
    m_toolTip.Activate(TRUE);
  }
  EnableModeEdits();
  return result;
}

void CSpektrogrammWDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SW_H_MIN, m_hMin);
  DDX_Text(pDX, IDC_SW_H_MAX, m_hMax);
  DDX_Text(pDX, IDC_SW_V_MIN, m_vMin);
  DDX_Text(pDX, IDC_SW_V_MAX, m_vMax);
  DDX_Text(pDX, IDC_SW_Z_MIN, m_zMin);
  DDX_Text(pDX, IDC_SW_Z_MAX, m_zMax);
  DDX_Text(pDX, IDC_SW_H_DATA_MIN, m_hDataMin);
  DDX_Text(pDX, IDC_SW_H_DATA_MAX, m_hDataMax);
  DDX_Text(pDX, IDC_SW_V_DATA_MIN, m_vDataMin);
  DDX_Text(pDX, IDC_SW_V_DATA_MAX, m_vDataMax);
  DDX_Text(pDX, IDC_SW_Z_DATA_MIN, m_zDataMin);
  DDX_Text(pDX, IDC_SW_Z_DATA_MAX, m_zDataMax);
  DDX_Text(pDX, IDC_SW_H_UNIT, m_hUnit);
  DDX_Text(pDX, IDC_SW_V_UNIT, m_vUnit);
  DDX_Text(pDX, IDC_SW_Z_UNIT, m_zUnitText);
  // Stores the position of the checked button within its group, so the button order in the
  // resource must match the modes 0, 1 and 2.
  DDX_Radio(pDX, IDC_SW_MODE_FULL, m_mode);
  DDX_Text(pDX, IDC_SW_PERCENT, m_percent);
  DDX_Text(pDX, IDC_SW_RANGE, m_range);
}

BOOL CSpektrogrammWDialog::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control sees the mouse only through relayed messages. It has no window before
  // OnInitDialog creates it, or if that fails.
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// Shows the fields without the edits' change messages counting as the user's.
void CSpektrogrammWDialog::Show() {
  m_initialising = true;
  UpdateData(FALSE);
  m_initialising = false;
}

void CSpektrogrammWDialog::EnableModeEdits() {
  if (CWnd* percent = GetDlgItem(IDC_SW_PERCENT))
    percent->EnableWindow(m_mode == 1);
  if (CWnd* range = GetDlgItem(IDC_SW_RANGE))
    range->EnableWindow(m_mode == 2);
}

void CSpektrogrammWDialog::OnHorizontalNice() {
  // Fetches the user's other edits first; Show would otherwise overwrite them with old field
  // values.
  UpdateData(TRUE);
  NiceInterval(m_hDataMin, m_hDataMax, m_hMin, m_hMax);
  Show();
}

void CSpektrogrammWDialog::OnVerticalNice() {
  UpdateData(TRUE);
  NiceInterval(m_vDataMin, m_vDataMax, m_vMin, m_vMax);
  Show();
}

void CSpektrogrammWDialog::OnValuesNice() {
  UpdateData(TRUE);
  ComputeValuesRow();
  Show();
  // The row is up to date now, so OK need not compute it again.
  m_recomputeValues = false;
}

void CSpektrogrammWDialog::OnModeClicked() {
  // m_mode must be current before the edits are enabled by it. The values row itself waits for OK,
  // apply or its "<->" button.
  UpdateData(TRUE);
  EnableModeEdits();
  m_recomputeValues = true;
}

void CSpektrogrammWDialog::OnAutoscaleEditChanged() {
  if (!m_initialising)
    m_recomputeValues = true;
}

void CSpektrogrammWDialog::OnValueEditChanged() {
  // The last edit wins: limits typed after a percentage are kept, while a percentage typed after
  // the limits replaces them.
  if (!m_initialising)
    m_recomputeValues = false;
}

bool CSpektrogrammWDialog::TakeValues() {
  if (!UpdateData(TRUE))
    return false;
  if (m_recomputeValues) {
    // Replaces the limits just read from the controls, and shows the result before the check so
    // that a refusal refers to visible numbers.
    ComputeValuesRow();
    m_initialising = true;
    UpdateData(FALSE);
    m_initialising = false;
  }
  // Equal limits are refused too; only this row is checked.
  if (m_zMin < m_zMax)
    return true;
  AfxMessageBox(LoadModuleString(IDS_BQ_Z_INTERVAL_UNUSABLE), MB_ICONEXCLAMATION);
  return false;
}

void CSpektrogrammWDialog::OnOK() {
  if (TakeValues())
    EndDialog(IDOK);
}

void CSpektrogrammWDialog::OnApply() {
  // The values are checked, and recomputed if due, even without a window to take them. The dialog
  // stays open either way.
  if (TakeValues() && m_window)
    m_window->ValueDialogUebernehmen(*this);
}
