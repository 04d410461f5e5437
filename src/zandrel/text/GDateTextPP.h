// The "Format" page of a date text box: current or fixed date, the pickers
// of the fixed date and time, the date format, the label and the line
// breaks.
#pragma once

#include <framework/FrameworkWindows.h>

class CGDateTextBox;

class ZANDREL_API CGDateTextPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGDateTextPP)

public:
  CGDateTextPP();
  ~CGDateTextPP() override;
  CGDateTextPP(const CGDateTextPP&) = delete;
  CGDateTextPP& operator=(const CGDateTextPP&) = delete;

  void Connect(CGDateTextBox* box) { m_box = box; }
  void RefreshFromBox();

  int PageCurrentDate() const { return m_currentDate; }
  int PageFormat() const { return m_format; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnCurrentDate();
  void OnChanged();
  void OnPickerChanged(NMHDR* header, LRESULT* result);
  void EnablePickers();
  DECLARE_MESSAGE_MAP()

private:
  CGDateTextBox* m_box = nullptr;
  int m_format = 2;
  int m_withLabel = 1;
  int m_twoLines = 1;
  int m_currentDate = 1;
  CTime m_datePicked;
  CTime m_timePicked;
};
