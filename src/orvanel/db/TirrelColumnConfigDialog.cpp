#include "orvanel/db/TirrelColumnConfigDialog.h"

#include <algorithm>

#include "resource.h"

namespace {

enum ColumnDialogKind : int { kStandardRadio = 0, kAdditionalRadio = 1, kModesRadio = 2 };

}  // namespace

// Rows 7 and 8 break the pattern of the first six; the ids are those of the
// template.
const CTirrelColumnConfigDialog::RowIds CTirrelColumnConfigDialog::kRowIds[kRows] = {
    {IDC_COLUMN1_KIND, IDC_COLUMN1_KIND_ADDITIONAL, IDC_COLUMN1_KIND_MODES, IDC_COLUMN1_STANDARD,
     IDC_COLUMN1_ADDITIONAL, IDC_COLUMN1_HIDE},
    {IDC_COLUMN2_KIND, IDC_COLUMN2_KIND_ADDITIONAL, IDC_COLUMN2_KIND_MODES, IDC_COLUMN2_STANDARD,
     IDC_COLUMN2_ADDITIONAL, IDC_COLUMN2_HIDE},
    {IDC_COLUMN3_KIND, IDC_COLUMN3_KIND_ADDITIONAL, IDC_COLUMN3_KIND_MODES, IDC_COLUMN3_STANDARD,
     IDC_COLUMN3_ADDITIONAL, IDC_COLUMN3_HIDE},
    {IDC_COLUMN4_KIND, IDC_COLUMN4_KIND_ADDITIONAL, IDC_COLUMN4_KIND_MODES, IDC_COLUMN4_STANDARD,
     IDC_COLUMN4_ADDITIONAL, IDC_COLUMN4_HIDE},
    {IDC_COLUMN5_KIND, IDC_COLUMN5_KIND_ADDITIONAL, IDC_COLUMN5_KIND_MODES, IDC_COLUMN5_STANDARD,
     IDC_COLUMN5_ADDITIONAL, IDC_COLUMN5_HIDE},
    {IDC_COLUMN6_KIND, IDC_COLUMN6_KIND_ADDITIONAL, IDC_COLUMN6_KIND_MODES, IDC_COLUMN6_STANDARD,
     IDC_COLUMN6_ADDITIONAL, IDC_COLUMN6_HIDE},
    {IDC_COLUMN7_KIND, IDC_COLUMN7_KIND_ADDITIONAL, IDC_COLUMN7_KIND_MODES, IDC_COLUMN7_STANDARD,
     IDC_COLUMN7_ADDITIONAL, IDC_COLUMN7_HIDE},
    {IDC_COLUMN8_KIND, IDC_COLUMN8_KIND_ADDITIONAL, IDC_COLUMN8_KIND_MODES, IDC_COLUMN8_STANDARD,
     IDC_COLUMN8_ADDITIONAL, IDC_COLUMN8_HIDE},
};

BEGIN_MESSAGE_MAP(CTirrelColumnConfigDialog, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COLUMN1_STANDARD, IDC_COLUMN8_HIDE, OnKindClicked)
END_MESSAGE_MAP()

CTirrelColumnConfigDialog::CTirrelColumnConfigDialog(const CIdNamePairList& standardColumns,
                                                     const CIdNamePairList& additionalKeys,
                                                     CTirrelColumnConfig& config, CWnd* parent)
    : CDialog(IDD_QUERY_COLUMN_CONFIG, parent),
      m_standardColumns(standardColumns),
      m_additionalKeys(additionalKeys),
      m_config(config) {
  for (int row = 0; row < kRows; ++row) {
    m_standardAssis[row] = std::make_unique<CComboBoxAssistant>(m_standardCombos[row]);
    m_additionalAssis[row] = std::make_unique<CComboBoxAssistant>(m_additionalCombos[row]);
  }
}

unsigned CTirrelColumnConfigDialog::Rows() const { return std::min<unsigned>(kRows, m_config.Count()); }

void CTirrelColumnConfigDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int row = 0; row < kRows; ++row) {
    DDX_Control(pDX, kRowIds[row].standardList, m_standardCombos[row]);
    DDX_Control(pDX, kRowIds[row].additionalList, m_additionalCombos[row]);
    DDX_Radio(pDX, kRowIds[row].standardRadio, m_columnTypes[row]);
    DDX_Check(pDX, kRowIds[row].hide, m_inactives[row]);
  }
}

BOOL CTirrelColumnConfigDialog::OnInitDialog() {
  // The radios and hide flags first, so that the base's exchange shows them.
  for (unsigned row = 0; row < Rows(); ++row) {
    const int kind = m_config.GetType(row);
    m_columnTypes[row] = kind == CTirrelColumnConfig::ADDITIONAL ? kAdditionalRadio
                         : kind == CTirrelColumnConfig::MODES    ? kModesRadio
                                                                 : kStandardRadio;
    m_inactives[row] = m_config.IsActive(row) ? 0 : 1;
  }
  CDialog::OnInitDialog();
  for (unsigned row = 0; row < Rows(); ++row) {
    m_additionalAssis[row]->Fill(m_additionalKeys);
    m_standardAssis[row]->Fill(m_standardColumns);
    // The other kind's list offers its first entry, so that switching the
    // row over and pressing OK takes that one.
    switch (m_columnTypes[row]) {
    case kStandardRadio:
      m_standardAssis[row]->SelectId(m_config.GetValue(row));
      if (!m_additionalKeys.empty())
        m_additionalAssis[row]->SelectId(m_additionalKeys.front().ID());
      break;
    case kAdditionalRadio:
      m_additionalAssis[row]->SelectId(m_config.GetValue(row));
      if (!m_standardColumns.empty())
        m_standardAssis[row]->SelectId(m_standardColumns.front().ID());
      break;
    default:
      break;
    }
  }
  EnableLists();
  return TRUE;
}

void CTirrelColumnConfigDialog::EnableLists() {
  for (int row = 0; row < kRows; ++row) {
    const bool used = static_cast<unsigned>(row) < Rows();
    const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    m_standardCombos[row].EnableWindow(used && checked(kRowIds[row].standardRadio));
    m_additionalCombos[row].EnableWindow(used && checked(kRowIds[row].additionalRadio));
    if (!used)
      for (int id : {kRowIds[row].standardRadio, kRowIds[row].additionalRadio, kRowIds[row].modesRadio,
                     kRowIds[row].hide})
        if (CWnd* control = GetDlgItem(id))
          control->EnableWindow(FALSE);
  }
}

void CTirrelColumnConfigDialog::OnKindClicked(UINT id) {
  for (const RowIds& ids : kRowIds)
    if (static_cast<int>(id) == ids.standardRadio || static_cast<int>(id) == ids.additionalRadio ||
        static_cast<int>(id) == ids.modesRadio)
      return EnableLists();
}

void CTirrelColumnConfigDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  for (unsigned row = 0; row < Rows(); ++row) {
    const bool shown = m_inactives[row] == 0;
    switch (m_columnTypes[row]) {
    case kStandardRadio:
    case kAdditionalRadio: {
      const bool standard = m_columnTypes[row] == kStandardRadio;
      const CIdNamePair chosen =
          standard ? m_standardAssis[row]->GetSelection() : m_additionalAssis[row]->GetSelection();
      // Without a choice in the list the row stays as it was.
      if (chosen.ID() == -1)
        break;
      m_config.Set(row, standard ? CTirrelColumnConfig::STANDARD : CTirrelColumnConfig::ADDITIONAL, chosen.ID());
      m_config.SetActive(row, shown);
      break;
    }
    case kModesRadio:
      m_config.Set(row, CTirrelColumnConfig::MODES, m_config.GetValue(row));
      m_config.SetActive(row, shown);
      break;
    default:
      break;
    }
  }
  EndDialog(IDOK);
}
