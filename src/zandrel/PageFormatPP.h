// The page-format page of a page: paper size, unit, borders, multi-page
// printing, print scale and paper colour. It holds its own copy of the
// values; Apply hands them to the page and writes the page keys.
#pragma once

#include <framework/FrameworkWindows.h>

#include <vector>

class CGOutputWndContainer;

class ZANDREL_API CPageFormatPP : public CPropertyPage {
  DECLARE_DYNAMIC(CPageFormatPP)

public:
  CPageFormatPP();
  ~CPageFormatPP() override;
  CPageFormatPP(const CPageFormatPP&) = delete;
  CPageFormatPP& operator=(const CPageFormatPP&) = delete;

  // Binds the page and copies its values.
  void Connect(CGOutputWndContainer* page);
  void RefreshFromPage();

  // One spin step: the print scale changes by five per step, within 5 … 200.
  void StepPrintScale(int steps);

  int PrintScale() const { return m_printScale; }
  const CString& UnitText() const { return m_unitText; }
  int SelectedEntry() const { return m_selected; }
  COLORREF PaperColor() const { return m_paperColor; }

  BOOL OnApply() override;
  void OnCancel() override;

protected:
  BOOL OnInitDialog() override;
  // Edits by the user mark the page; filling the controls does not.
  void OnChanged() {
    if (!m_filling)
      SetModified(TRUE);
  }
  void OnChangeColor();
  void OnSpin(NMHDR* header, LRESULT* result);
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  void FillPaperSizes();
  void ReadControls();
  void ShowValues();

  CGOutputWndContainer* m_page = nullptr;
  std::vector<float> m_widths;
  std::vector<float> m_heights;
  int m_selected = -1;
  CString m_unitText = L"cm";
  int m_showBorders = 0;
  int m_multiPage = 0;
  int m_printScale = 100;
  COLORREF m_paperColor = RGB(255, 255, 255);
  CBrush m_swatchBrush;
  bool m_filling = false;
};
