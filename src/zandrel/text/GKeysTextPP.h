// The "Listing" page of a keys text box: columns, column gap and lines, the
// headline, the separating line under the first rows and how the key
// colours are shown.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

#include "sivrane/PropertySheet3d.h"

class CGKeysTextBox;

class ZANDREL_API CGKeysTextPP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CGKeysTextPP)

public:
  CGKeysTextPP();
  ~CGKeysTextPP() override;
  CGKeysTextPP(const CGKeysTextPP&) = delete;
  CGKeysTextPP& operator=(const CGKeysTextPP&) = delete;

  void Connect(CGKeysTextBox* box) { m_box = box; }
  void RefreshFromBox();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void Exchange(CDataExchange* exchange);
  void OnChanged();
  void OnSwitchChanged();
  void EnableControls();
  DECLARE_MESSAGE_MAP()

private:
  CGKeysTextBox* m_box = nullptr;
  // While the page fills its controls, their notifications are no changes.
  bool m_filling = false;
  int m_multiColumn = 0;
  UINT m_maxColumns = 12;
  int m_columnLines = 1;
  float m_gap = 0.2f;
  int m_headline = 0;
  int m_separate = 0;
  UINT m_separation = 0;
  int m_markerMode = 0;
  CString m_symbol;
};
