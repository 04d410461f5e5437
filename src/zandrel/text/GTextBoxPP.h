// The text page of a text box: the text, whether the data source may clear
// it, alignment, font and colour. It holds its own copy; Apply hands the
// changed values to the box.
#pragma once

#include <framework/FrameworkWindows.h>

class CGTextBox;

class ZANDREL_API CGTextBoxPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxPP)

public:
  CGTextBoxPP();
  ~CGTextBoxPP() override;
  CGTextBoxPP(const CGTextBoxPP&) = delete;
  CGTextBoxPP& operator=(const CGTextBoxPP&) = delete;

  void Connect(CGTextBox* box) { m_box = box; }
  void RefreshFromBox();
  // The controls from the page's values (no change is reported for them).
  void UpdateControls();

  // The alignment list's entry of an alignment pair (-1 for none), and the
  // pair of an entry.
  static int ListIndexOf(unsigned int horizontal, unsigned int vertical);
  static void AlignmentOf(int index, unsigned int& horizontal, unsigned int& vertical);

  COLORREF PageColor() const { return m_color; }
  const LOGFONTW& PageFont() const { return m_font; }
  int ListIndex() const { return m_listIndex; }
  const CString& PageText() const { return m_text; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void Exchange(CDataExchange* exchange);
  void OnTextChanged();
  void OnChanged();
  void OnClearableClicked();
  void OnColour();
  void OnFont();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGTextBox* m_box = nullptr;
  COLORREF m_color = 0;
  LOGFONTW m_font{};
  bool m_fontChanged = false;
  bool m_colorChanged = false;
  bool m_textChanged = false;
  unsigned int m_horizontal = 0;
  unsigned int m_vertical = 0;
  int m_listIndex = -1;
  CString m_text;
  int m_clearable = 0;
  bool m_filling = false;
  CBrush m_swatchBrush;
};
