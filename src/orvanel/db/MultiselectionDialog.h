// The dialog in which the user moves id/name pairs of a selection between
// "Not selected" and "Selected"; OK hands the chosen pairs to the selection.
// Runs with Orvanel's resources switched in (template 218).
#pragma once

#include <framework/framework.h>

#include "orvanel/db/IdNameAssistants.h"
#include "orvanel/db/IdNamePairSelection.h"

class ORVANEL_API CMultiselectionDialog : public CDialog {
public:
  // Item backgrounds of the two lists.
  enum : COLORREF { kSelectedColour = RGB(200, 255, 200), kNotSelectedColour = RGB(255, 200, 200) };

  // The selection is not owned; the query dialog allows no empty choice.
  CMultiselectionDialog(CIdNamePairSelection& selection, bool allowEmpty, CWnd* parent = nullptr);
  ~CMultiselectionDialog() override;

  // The pairs moved to "Selected" so far.
  const CIdNamePairList& WorkingList() const { return m_working; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnMoveRight();
  void OnMoveLeft();
  void OnSelectAll();
  void OnSelectNone();
  void OnNotSelectedChange();
  void OnSelectedChange();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  DECLARE_MESSAGE_MAP()

private:
  void SetButtonIcon(int buttonId, int iconId);

  CIdNamePairSelection& m_selection;
  bool m_allowEmpty;
  CIdNamePairList m_working;
  CListBox m_notSelected;
  CListBox m_selected;
  CListBoxAssistant m_notSelectedAssi;
  CListBoxAssistant m_selectedAssi;
  HBRUSH m_selectedBrush;
  HBRUSH m_notSelectedBrush;
};
