// The section dialog of the spectrogram window: where to put the two
// section cursors, each row with its window and unit. An empty text gives a
// position below its window, which switches that section off.
#pragma once

#include <sivrane/Dialog3d.h>

class BELQORA_API CSpektrogrammSchnittDialog : public CDialog3d {
public:
  explicit CSpektrogrammSchnittDialog(CWnd* parent = nullptr);

  // Reads a number in "C" conventions (decimal point) whatever the
  // program's locale; false when the text holds none.
  static bool ReadCNumber(const CString& text, float& value);

  float m_firstMin = 0;
  CString m_firstText;
  float m_firstMax = 0;
  CString m_firstUnit;
  float m_secondMin = 0;
  CString m_secondText;
  float m_secondMax = 0;
  CString m_secondUnit;
  float m_firstValue = 0;
  float m_secondValue = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};
