// The array visualizer's scaling page: the three display windows with their
// tick steps and units, the locks, the SI prefix of the values and the
// title with its text box. Rows are named by screen direction for
// orientation 1: row x edits the Z window, row y the X window and row z the
// value window, shown multiplied by the prefix's display factor.
#pragma once

#include <framework/FrameworkWindows.h>

class CGArrayVisualizer;

class BELQORA_API CGArrayAreaPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGArrayAreaPP)

public:
  // One row of the page: the window, its step and unit, the reference range
  // of the data and the two locks.
  struct SRow {
    float min = 0;
    float max = 0;
    float step = 0;
    CString unit;
    float referenceMin = 0;
    float referenceMax = 0;
    int windowLocked = 0;
    int stepLocked = 0;
  };
  enum RowIndex { kRowX = 0, kRowY = 1, kRowZ = 2 };

  CGArrayAreaPP();
  ~CGArrayAreaPP() override;
  CGArrayAreaPP(const CGArrayAreaPP&) = delete;
  CGArrayAreaPP& operator=(const CGArrayAreaPP&) = delete;

  void Connect(CGArrayVisualizer* module) {
    m_module = module;
    FillFromModule();
  }
  void FillFromModule();

  SRow m_rows[3];
  CString m_title;
  int m_prefix = 2;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnMaximize();
  void OnAutoTicks();
  void OnPrefix();
  DECLARE_MESSAGE_MAP()

private:
  void FillTitleBoxes();
  void ShowEdited();

  CGArrayVisualizer* m_module = nullptr;
  bool m_filling = false;
};
