/*
 * Lets the user pick the modules for the two sections and the crossing value, and edits the
 * positions and shown flags. Two separate paths bring the input into the public fields: the
 * framework's data exchange for check boxes and numbers, ReadChoices for the three combo boxes.
 * The position edits depend on both, so the handlers for choices and check boxes refresh their own
 * path and then call EnableControls. OK runs both paths before the dialog ends.
 */
#include "belqora/array/GArraySectionSettings.h"

#include "belqora/BelqoraModule.h"
#include "belqora/LibResources.h"
#include "belqora/array/GArraySectionExporter.h"
#include "resource.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/text/GTextBox.h"

BEGIN_MESSAGE_MAP(CGArraySectionSettings, CDialog3d)
  ON_CBN_SELENDOK(IDC_SS_X_PLOT, OnPlotChosen)
  ON_CBN_SELENDOK(IDC_SS_Z_PLOT, OnPlotChosen)
  ON_CBN_SELENDOK(IDC_SS_TEXT_BOX, OnPlotChosen)
  ON_BN_CLICKED(IDC_SS_X_SHOWN, OnShownClicked)
  ON_BN_CLICKED(IDC_SS_Z_SHOWN, OnShownClicked)
  ON_BN_CLICKED(IDC_SS_OK, OnOk)
  ON_BN_CLICKED(IDC_SS_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

namespace {

// Modules that take curves of single-curve kind (the curve plots), and the
// text boxes.
constexpr unsigned kPlotSource = 8;
constexpr unsigned kTextBoxSource = 1;

// Row 0 is read as "none", like the -1 of a combo without a selection. The row data goes back to
// CGraphMod first, the type FillCombo works with; the dynamic_cast then gives null for a module of
// another kind.
template <class T>
T* Choice(CWnd& dialog, int id) {
  auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
  const int index = combo ? combo->GetCurSel() : -1;
  if (index <= 0)
    return nullptr;
  auto* module = static_cast<CGraphMod*>(combo->GetItemDataPtr(index));
  return dynamic_cast<T*>(module);
}

}  // namespace

CGArraySectionSettings::CGArraySectionSettings(CGArraySectionExporter* exporter, CWnd* parent)
    : CDialog3d(BelqoraDLL, IDD_ARRAY_SECTION_SETTINGS, parent), m_exporter(exporter) {}

CGArraySectionSettings::~CGArraySectionSettings() = default;

void CGArraySectionSettings::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_SS_X_SHOWN, m_xShown);
  DDX_Text(exchange, IDC_SS_X_POSITION, m_xPosition);
  DDX_Text(exchange, IDC_SS_X_UNIT, m_xUnit);
  DDX_Text(exchange, IDC_SS_X_MIN, m_xMin);
  DDX_Text(exchange, IDC_SS_X_MAX, m_xMax);
  DDX_Check(exchange, IDC_SS_Z_SHOWN, m_zShown);
  DDX_Text(exchange, IDC_SS_Z_POSITION, m_zPosition);
  DDX_Text(exchange, IDC_SS_T_UNIT, m_tUnit);
  DDX_Text(exchange, IDC_SS_T_MIN, m_tMin);
  DDX_Text(exchange, IDC_SS_T_MAX, m_tMax);
}

void CGArraySectionSettings::FillCombo(int id, unsigned mask, UINT noneText, CGraphMod* current) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  if (!combo)
    return;
  combo->ResetContent();
  // The empty row goes in before the modules and carries null; Choice relies on this when it
  // treats index 0 as no module.
  const int none = combo->AddString(LoadModuleString(noneText));
  combo->SetItemDataPtr(none, nullptr);
  CObList modules;
  if (m_exporter)
    m_exporter->FindGraphMods(mask, &modules, 1, nullptr);
  combo->SetCurSel(CGraphMod::FillCombo(*combo, &modules, current));
}

BOOL CGArraySectionSettings::OnInitDialog() {
  CDialog3d::OnInitDialog();
  // The three pointers must be set before the dialog opens, as they name the module to preselect
  // in each list.
  FillCombo(IDC_SS_X_PLOT, kPlotSource, IDS_BQ_NO_PLOT, m_xPlot);
  FillCombo(IDC_SS_Z_PLOT, kPlotSource, IDS_BQ_NO_PLOT, m_zPlot);
  FillCombo(IDC_SS_TEXT_BOX, kTextBoxSource, IDS_BQ_NO_TEXT_BOX, m_textBox);
  EnableControls();
  return TRUE;
}

void CGArraySectionSettings::ReadChoices() {
  m_xPlot = Choice<CGSigCurvePlot>(*this, IDC_SS_X_PLOT);
  m_zPlot = Choice<CGSigCurvePlot>(*this, IDC_SS_Z_PLOT);
  m_textBox = Choice<CGTextBox>(*this, IDC_SS_TEXT_BOX);
}

// A position is edited only for a section that is shown in a plot.
void CGArraySectionSettings::EnableControls() {
  if (CWnd* edit = GetDlgItem(IDC_SS_X_POSITION))
    edit->EnableWindow(m_xPlot && m_xShown);
  if (CWnd* edit = GetDlgItem(IDC_SS_Z_POSITION))
    edit->EnableWindow(m_zPlot && m_zShown);
}

void CGArraySectionSettings::OnPlotChosen() {
  ReadChoices();
  EnableControls();
}

void CGArraySectionSettings::OnShownClicked() {
  UpdateData(TRUE);
  EnableControls();
}

void CGArraySectionSettings::OnOk() {
  // Text that is no number makes the exchange fail; the dialog then stays open and the combo
  // choices are not taken.
  if (!UpdateData(TRUE))
    return;
  ReadChoices();
  EndDialog(IDOK);
}

void CGArraySectionSettings::OnCancelButton() { EndDialog(IDCANCEL); }
