// The value-interval dialog of the spectrogram window: the displayed
// intervals of the rows "horizontal", "vertical" and "Values" beside the
// data intervals, "<->" buttons that choose a rounded interval around the
// data, and the automatic choice of the colour interval.
#pragma once

#include <sivrane/Dialog3d.h>

class CSpectrogramWnd;

class BELQORA_API CSpektrogrammWDialog : public CDialog3d {
public:
  explicit CSpektrogrammWDialog(CWnd* parent = nullptr);

  // A rounded interval that holds (a, b): steps of 1, 1.5, 2, 3, 5 or 8
  // times a power of ten.
  static void NiceInterval(float a, float b, float& lower, float& upper);
  // The values row by the autoscale mode, from the (shown) data interval.
  void ComputeValuesRow();

  // Displayed and data intervals of the three rows, with units; the values
  // row in the window's units (divided by the SI factor while shown).
  float m_hMin = 0, m_hMax = 1, m_vMin = 0, m_vMax = 1, m_zMin = 0, m_zMax = 1;
  float m_hDataMin = 0, m_hDataMax = 1, m_vDataMin = 0, m_vDataMax = 1, m_zDataMin = 0, m_zDataMax = 1;
  CString m_hUnit, m_vUnit, m_zUnit;
  int m_mode = 0;
  int m_percent = 70;
  float m_range = 20;
  int m_siIndex = 0;
  CSpectrogramWnd* m_window = nullptr;
  bool m_recomputeValues = false;

  float SiFactor() const { return m_siFactor; }
  const CString& ValueUnitText() const { return m_zUnitText; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnHorizontalNice();
  void OnVerticalNice();
  void OnValuesNice();
  void OnModeClicked();
  void OnAutoscaleEditChanged();
  void OnValueEditChanged();
  void OnApply();
  DECLARE_MESSAGE_MAP()

private:
  void EnableModeEdits();
  void Show();
  // OK and apply: true when the values row may be taken.
  bool TakeValues();

  float m_siFactor = 1;
  CString m_zUnitText;
  CToolTipCtrl m_toolTip;
  bool m_initialising = false;
};
