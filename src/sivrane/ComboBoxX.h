// CComboBoxX: a combo box whose entries carry an integer, so that callers
// fill it from id-to-text maps and select by id. It can complete typed text
// from its entries, widens its drop-down list to the widest entry, reports
// Return in its edit field to its owner (NM_RETURN) and shows the whole text
// in a tooltip when it does not fit.
#pragma once

#include <framework/framework.h>

#include <map>

class SIVRANE_API CComboBoxX : public CComboBox {
public:
  CComboBoxX() = default;
  ~CComboBoxX() override;

  // ---- Entries with item data -------------------------------------------------
  int AddItem(LPCWSTR text, int data);
  void FillItems(const CStringList& texts, int firstData, bool reset);
  // withNone adds an entry "—" (em dash) with data -1 first when the map has no -1.
  void FillItems(const std::map<int, CString>& items, bool withNone);
  int FindItemData(int data) const;
  int SelectItemData(int data);
  int GetSelectedItemData(int defaultData) const;

  // ---- Behaviour ----------------------------------------------------------------
  void Editable(bool editable) { m_bEditable = editable; }
  void AutoComplete(bool autoComplete) { m_bAutoComplete = autoComplete; }
  void AutoFit(bool autoFit) { m_bAutoFit = autoFit; }
  bool FitToWidth();
  void FitToEditWidth();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);
  void OnEditupdate();
  void OnDestroy();

  // The tracking tooltip (null before the window is bound).
  HWND GetToolTipWindow() const { return m_hToolTip; }

protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

private:
  CRect TextArea() const;
  int TextWidth(const CString& text);
  void HideTip();

  HWND m_hToolTip = nullptr;
  TOOLINFOW m_toolInfo{};
  bool m_bEditable = false;
  bool m_bAutoComplete = false;
  bool m_bCompletionArmed = false;
  bool m_bAutoFit = true;
  bool m_bCompleting = false;  // our own text changes are no typing
  CString m_tipText;  // the text the tooltip shows
};
