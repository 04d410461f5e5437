#include "tobrekk/windows/ReportWindow.h"

#include "tobrekk/TobrekkModule.h"

namespace {

enum : int {
  kAllModes = 10014,
  kSensorInfo = 10013,
  kSortByPriority = 10045,
  kInternalCodes = 10015,
  kSeverityGroup = 10019,
  kFontSize = 10008,
  kFontSpin = 10010,
  kFontCombo = 10091,
  kBlackAndWhite = 10076,
  kAutoPrint = 10100,
  kApply = 10009,
};

void CheckBox(CDataExchange* pDX, int id, BOOL& value) {
  int state = value;
  DDX_Check(pDX, id, state);
  value = state;
}

}  // namespace

IMPLEMENT_DYNAMIC(CReportWindowDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CReportWindowDialog, CDialog3d)
  ON_BN_CLICKED(kApply, OnApply)
END_MESSAGE_MAP()

CReportWindowDialog::CReportWindowDialog(CWnd* parent) : CDialog3d(TobrekkDLL, kTemplate, parent) {}

CReportWindowDialog::~CReportWindowDialog() {
  if (m_hWnd)
    DestroyWindow();
}

void CReportWindowDialog::Open() {
  if (m_open && m_hWnd) {
    BringWindowToTop();
    UpdateData(FALSE);
    return;
  }
  m_open = true;
  DisplayDialog();
}

// The check boxes are exchanged through an int each: the framework's check
// box state is an int, the options are BOOLs.
void CReportWindowDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  CheckBox(pDX, kAllModes, m_allModes);
  CheckBox(pDX, kSensorInfo, m_sensorInfo);
  CheckBox(pDX, kInternalCodes, m_internalCodes);
  CheckBox(pDX, kSortByPriority, m_sortByPriority);
  CheckBox(pDX, kSeverityGroup, m_severityGroup);
  DDX_Text(pDX, kFontSize, m_fontSize);
  DDV_MinMaxInt(pDX, m_fontSize, kMinFontSize, kMaxFontSize);
  DDX_Control(pDX, kFontSpin, m_spin);
  CheckBox(pDX, kAutoPrint, m_autoPrint);
  CheckBox(pDX, kBlackAndWhite, m_blackAndWhite);
  DDX_Control(pDX, kFontCombo, m_fontCombo);
}

BOOL CReportWindowDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_spin.SetRange32(kMinFontSize, kMaxFontSize);
  m_fontCombo.Setup(TRUETYPE_FONTTYPE, DEFAULT_CHARSET);
  // A stored name the combo does not list stays the stored name.
  m_fontCombo.SelectFont(m_fontName);
  return TRUE;
}

bool CReportWindowDialog::Take() {
  if (!UpdateData(TRUE))
    return false;
  if (const CMFCFontInfo* font = m_fontCombo.GetSelFont())
    m_fontName = font->m_strName;
  if (m_apply)
    m_apply();
  return true;
}

void CReportWindowDialog::Close() {
  m_open = false;
  DestroyWindow();
}

void CReportWindowDialog::OnApply() { Take(); }

void CReportWindowDialog::OnOK() {
  if (Take())
    Close();
}

void CReportWindowDialog::OnCancel() { Close(); }
