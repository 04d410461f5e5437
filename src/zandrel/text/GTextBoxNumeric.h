// The numeric text box: one number, or a column of numbers, in a printf
// format, rescaled to an SI prefix and with a chosen display of zero. The
// last value is kept with the layout, so a new format shows it again.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/text/GTextBox.h"

class CGTextBoxNumericPP;
class CSigPairs;

class ZANDREL_API CGTextBoxNumeric : public CGTextBox {
  DECLARE_DYNCREATE(CGTextBoxNumeric)

public:
  // Characters of the format, its end included.
  static constexpr int kFormatSize = 50;

  CGTextBoxNumeric();
  ~CGTextBoxNumeric() override;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetTextStr(CString text) override;

  void SetTextValue(float value);
  void SetTextValue(const CString& text);
  void SetTextValues(const float* values, int n);
  void SetTextValues(CSigPairs* pairs, int useValues);
  void RestoreTextContent();
  float ScaledValue(float v) const { return v * m_scale; }
  void UpdateScaleFactor();
  void Informieren(int mode);

  const wchar_t* Format() const { return m_format; }
  // A format that fails the check or does not fit is refused (false).
  bool SetFormat(const wchar_t* format);
  int ZeroDisplay() const { return m_zeroDisplay; }
  void SetZeroDisplay(int display) { m_zeroDisplay = display; }
  int Exponent() const { return m_exponent; }
  void SetExponent(int exponent) {
    m_exponent = exponent;
    UpdateScaleFactor();
  }
  float ScaleFactor() const { return m_scale; }
  float LastValue() const { return m_lastValue; }
  bool HasLastValue() const { return m_hasLastValue; }
  CGTextBoxNumericPP* NumberPage() const { return m_numberPage; }

protected:
  void FormatValueText(float v, CString& text) const;

private:
  wchar_t m_format[kFormatSize] = L"%5.2f";
  int m_exponent = 0;
  float m_scale = 1.0f;
  int m_zeroDisplay = 1;
  float m_lastValue = 0;
  bool m_hasLastValue = false;
  CGTextBoxNumericPP* m_numberPage;
};
