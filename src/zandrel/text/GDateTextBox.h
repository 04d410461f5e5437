// The date text box: a date and/or a time after an optional label (the
// box's own text), either the moment the page is drawn, which prints the
// print date of a report, or a fixed date chosen on its page.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/text/GTextBox.h"

class CGDateTextPP;

class ZANDREL_API CGDateTextBox : public CGTextBox {
  DECLARE_DYNCREATE(CGDateTextBox)

public:
  // The clock of "current date"; null gives the system's.
  using Clock = __time64_t (*)();
  static Clock SetClock(Clock clock);
  static CTime Now();

  CGDateTextBox();
  ~CGDateTextBox() override;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void DrawMe(CDC* dc) override;

  void Informieren(int mode);
  CTime Datum() const { return m_date; }
  void DatumSetzen(CTime date);
  void Eigenschaften(int& format, int& withLabel, int& twoLines, int& currentDate, int set);

  // What the box draws for the date: the label first when it has one.
  CString ComposeText(CTime date) const;
  // The date part alone; empty when the date has no local time.
  static CString DatePart(CTime date, int format, bool twoLines);

  CGDateTextPP* DatePage() const { return m_datePage; }

private:
  CGDateTextPP* m_datePage;
  int m_format = 2;
  int m_withLabel = 1;
  int m_twoLines = 1;
  int m_currentDate = 1;
  CTime m_date;
};
