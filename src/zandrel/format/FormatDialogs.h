// The two small dialogs in which a user chooses how numbers are written: a
// format kind (a list index, -1 for none) and a number of decimals. The
// caller keeps the values and builds the texts from them.
#pragma once

#include <framework/FrameworkWindows.h>

#include "sivrane/Dialog3d.h"

// "Label Format": the label format of both axes of a scale. The kinds are
// 0 "Number", 1 "Percent %", 2 "hour : minute", 3 "(alternative)"; the
// precisions lie in 0 ... 9.
class ZANDREL_API CLabelFormatDlg : public CDialog3d {
public:
  explicit CLabelFormatDlg(CWnd* parent = nullptr);
  ~CLabelFormatDlg() override;

  int m_xPrecision = 0;
  int m_yPrecision = 0;
  int m_xFormat = -1;
  int m_yFormat = -1;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
};

// "Number format": the numbers of a multi-value display, kind 0 "Number" or
// 1 "Percent %", any precision.
class ZANDREL_API CZahlenFormatDlg : public CDialog3d {
public:
  explicit CZahlenFormatDlg(CWnd* parent = nullptr);
  ~CZahlenFormatDlg() override;

  int m_precision = 0;
  int m_format = 0;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
};
