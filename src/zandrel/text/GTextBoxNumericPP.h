// The number page of a numeric text box: the format, the SI prefix the
// value is rescaled to and the display of zero.
#pragma once

#include <framework/FrameworkWindows.h>

class CGTextBoxNumeric;

class ZANDREL_API CGTextBoxNumericPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxNumericPP)

public:
  CGTextBoxNumericPP();
  ~CGTextBoxNumericPP() override;
  CGTextBoxNumericPP(const CGTextBoxNumericPP&) = delete;
  CGTextBoxNumericPP& operator=(const CGTextBoxNumericPP&) = delete;

  void Connect(CGTextBoxNumeric* box) { m_box = box; }
  void RefreshFromBox();

  const CString& PageFormat() const { return m_format; }
  int PageZeroDisplay() const { return m_zeroDisplay; }
  int PageExponent() const { return m_exponent; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void Exchange(CDataExchange* exchange);
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  CGTextBoxNumeric* m_box = nullptr;
  // While the page fills its controls, their notifications are no changes.
  bool m_filling = false;
  CString m_format;
  int m_zeroDisplay = 1;
  int m_exponent = 0;
};
