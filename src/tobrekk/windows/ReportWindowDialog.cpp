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

// A refused value gives every option exchanged before it its old value back.
void CReportWindowDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Check(pDX, kAllModes, m_allModes);
  DDX_Check(pDX, kSensorInfo, m_sensorInfo);
  DDX_Check(pDX, kInternalCodes, m_internalCodes);
  DDX_Check(pDX, kSortByPriority, m_sortByPriority);
  DDX_Check(pDX, kSeverityGroup, m_severityGroup);
  DDX_Text(pDX, kFontSize, m_fontSize);
  DDV_MinMaxInt(pDX, m_fontSize, kMinFontSize, kMaxFontSize);
  DDX_Control(pDX, kFontSpin, m_spin);
  DDX_Check(pDX, kAutoPrint, m_autoPrint);
  DDX_Check(pDX, kBlackAndWhite, m_blackAndWhite);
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
