// The dialog in which the user chooses, for each of the eight configurable
// columns of the query dialog's measurement list, a standard column, an
// additional-information key or the modes, and whether it is hidden.
// Runs with Orvanel's resources switched in (template 219).
#pragma once

#include <framework/framework.h>

#include <array>
#include <memory>

#include "orvanel/db/IdNameAssistants.h"
#include "orvanel/db/TirrelColumnConfig.h"

class ORVANEL_API CTirrelColumnConfigDialog : public CDialog {
public:
  enum : int { kRows = 8 };
  // The control ids of one row.
  struct RowIds {
    int standardRadio, additionalRadio, modesRadio, standardList, additionalList, hide;
  };
  static const RowIds kRowIds[kRows];

  // The three objects are kept by reference; the configuration changes only
  // on OK. Rows beyond the configuration's count stay disabled.
  CTirrelColumnConfigDialog(const CIdNamePairList& standardColumns, const CIdNamePairList& additionalKeys,
                            CTirrelColumnConfig& config, CWnd* parent = nullptr);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKindClicked(UINT id);

  DECLARE_MESSAGE_MAP()

private:
  unsigned Rows() const;
  void EnableLists();

  const CIdNamePairList& m_standardColumns;
  const CIdNamePairList& m_additionalKeys;
  CTirrelColumnConfig& m_config;
  // One element per row in each.
  std::array<int, kRows> m_columnTypes{};  // radio index: 0 standard, 1 additional, 2 modes
  std::array<CComboBox, kRows> m_standardCombos;
  std::array<CComboBox, kRows> m_additionalCombos;
  std::array<std::unique_ptr<CComboBoxAssistant>, kRows> m_standardAssis;
  std::array<std::unique_ptr<CComboBoxAssistant>, kRows> m_additionalAssis;
  std::array<int, kRows> m_inactives{};  // "Hide column"
};
