/*
 * Lets the user set both axis ranges of a plot by hand or have round ones proposed from the data
 * range. Fields travel through DoDataExchange, and CGAutoscaler supplies the steps and widened
 * ranges. User edits set a flag per axis, while m_filling masks the EN_CHANGE that the dialog's
 * own filling raises. OnOK recomputes the step of an edited axis and leaves the other as it was.
 */
#include "zandrel/scale/PlotAutoscaleDialog.h"

#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/scale/Autoscaler.h"

BEGIN_MESSAGE_MAP(CPlotAutoscaleDialog, CDialog3d)
  ON_EN_CHANGE(IDC_PA_XMIN, OnXChanged)
  ON_EN_CHANGE(IDC_PA_XMAX, OnXChanged)
  ON_EN_CHANGE(IDC_PA_YMIN, OnYChanged)
  ON_EN_CHANGE(IDC_PA_YMAX, OnYChanged)
  ON_BN_CLICKED(IDC_PA_PROPOSE_X, OnProposeX)
  ON_BN_CLICKED(IDC_PA_PROPOSE_Y, OnProposeY)
END_MESSAGE_MAP()

CPlotAutoscaleDialog::CPlotAutoscaleDialog(CWnd* parent) : CDialog3d(ZandrelDLL, IDD_PLOT_AUTOSCALE, parent) {}

CPlotAutoscaleDialog::~CPlotAutoscaleDialog() = default;

// The base fills the fields; that fill is no editing.
BOOL CPlotAutoscaleDialog::OnInitDialog() {
  m_filling = true;
  const BOOL result = CDialog3d::OnInitDialog();
  m_filling = false;
  // The locks are read once, here, so they must be set before the dialog opens.
  if (m_xLocked) {
    GetDlgItem(IDC_PA_PROPOSE_X)->EnableWindow(FALSE);
    GetDlgItem(IDC_PA_XMIN)->EnableWindow(FALSE);
    GetDlgItem(IDC_PA_XMAX)->EnableWindow(FALSE);
  }
  if (m_yLocked) {
    GetDlgItem(IDC_PA_PROPOSE_Y)->EnableWindow(FALSE);
    GetDlgItem(IDC_PA_YMIN)->EnableWindow(FALSE);
    GetDlgItem(IDC_PA_YMAX)->EnableWindow(FALSE);
  }
  return result;
}

void CPlotAutoscaleDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_PA_XMIN, m_xMin);
  DDX_Text(exchange, IDC_PA_XMAX, m_xMax);
  DDX_Text(exchange, IDC_PA_XDATA_MIN, m_xDataMin);
  DDX_Text(exchange, IDC_PA_XDATA_MAX, m_xDataMax);
  DDX_Text(exchange, IDC_PA_YMIN, m_yMin);
  DDX_Text(exchange, IDC_PA_YMAX, m_yMax);
  DDX_Text(exchange, IDC_PA_YDATA_MIN, m_yDataMin);
  DDX_Text(exchange, IDC_PA_YDATA_MAX, m_yDataMax);
}

void CPlotAutoscaleDialog::ShowFields() {
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
}

void CPlotAutoscaleDialog::OnXChanged() {
  if (!m_filling)
    m_xEdited = 1;
}

void CPlotAutoscaleDialog::OnYChanged() {
  if (!m_filling)
    m_yEdited = 1;
}

// A proposal keeps the computed step: it sets no edited flag.
void CPlotAutoscaleDialog::OnProposeX() {
  // Reads all fields first, so typing in the other axis survives the redisplay; an invalid entry
  // stops the proposal.
  if (!UpdateData(TRUE))
    return;
  // Data from 0.3 to 17 gives step 2 and the range 0 to 18.
  CGAutoscaler::SetAreaAndScaling(m_xDataMin, m_xDataMax, m_xStep, m_xMin, m_xMax);
  ShowFields();
}

void CPlotAutoscaleDialog::OnProposeY() {
  if (!UpdateData(TRUE))
    return;
  // A bound already on a multiple still moves outwards: 0 to 20 gives step 5 and an upper end of
  // 25.
  CGAutoscaler::SetAreaAndScaling(m_yDataMin, m_yDataMax, m_yStep, m_yMin, m_yMax);
  ShowFields();
}

void CPlotAutoscaleDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  // The negated form also rejects equal bounds and NaN; the dialog stays open.
  if (!(m_xMin < m_xMax) || !(m_yMin < m_yMax)) {
    AfxMessageBox(LoadZandrelString(IDS_SG_INVALID_SCALING), MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  // Typed bounds are kept and just the step is renewed: 0 to 30 gives 5.
  if (m_xEdited)
    CGAutoscaler::SetScaling(m_xMin, m_xMax, m_xStep);
  if (m_yEdited)
    CGAutoscaler::SetScaling(m_yMin, m_yMax, m_yStep);
  EndDialog(IDOK);
}
