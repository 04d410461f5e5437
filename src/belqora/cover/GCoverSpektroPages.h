// The area cover's pages (German templates): the value range and the dB
// flag ("Wertebereich"), the point list with the band sum
// ("Flächendefinition"). Each holds its own copy of its fields and a lock
// flag; while locked, their editing actions refuse with a message.
#pragma once

#include <framework/FrameworkWindows.h>

class CGCoverSpektro;

// Shows the refusal of a locked page.
BELQORA_API void ShowCoverLockedMessage();

class BELQORA_API CGCoverSpektroPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGCoverSpektroPP)

public:
  CGCoverSpektroPP();
  ~CGCoverSpektroPP() override;
  CGCoverSpektroPP(const CGCoverSpektroPP&) = delete;
  CGCoverSpektroPP& operator=(const CGCoverSpektroPP&) = delete;

  void Connect(CGCoverSpektro* cover) {
    m_cover = cover;
    Refresh();
  }
  // The cover's file, area, colours, sizes, fill and shape into the page.
  void Refresh();
  void SetLocked(bool on) { m_locked = on; }
  bool Locked() const { return m_locked; }
  const CString& FileText() const { return m_file; }
  int ShapeValue() const { return m_shape; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnLoad();
  void OnSave();
  void OnDelete();
  void OnChoose();
  void OnLineColour();
  void OnFillColour();
  void OnFill();
  void OnChanged();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  bool RefusedWhileLocked();
  void ChooseColour(COLORREF& colour, CBrush& brush, int sample);
  void FillCombo();
  void ShowArea(const CString& name);
  void ReportWriteFailure();

  CGCoverSpektro* m_cover = nullptr;
  bool m_locked = false;
  CString m_file;
  CString m_area;
  COLORREF m_lineColour = 0;
  COLORREF m_fillColour = 0;
  CBrush m_lineBrush;
  CBrush m_fillBrush;
  float m_pointSize = 0;
  float m_lineWidth = 0;
  int m_fill = 0;
  int m_shape = -1;
  CToolTipCtrl m_tooltip;
};

class BELQORA_API CGCoverSpekBereichPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGCoverSpekBereichPP)

public:
  CGCoverSpekBereichPP();
  ~CGCoverSpekBereichPP() override;
  CGCoverSpekBereichPP(const CGCoverSpekBereichPP&) = delete;
  CGCoverSpekBereichPP& operator=(const CGCoverSpekBereichPP&) = delete;

  void Connect(CGCoverSpektro* cover) {
    m_cover = cover;
    Refresh();
  }
  // The cover's range, automatic range and dB into the page and its controls.
  void Refresh();
  void SetLocked(bool on) { m_locked = on; }
  bool Locked() const { return m_locked; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnAuto();
  void OnChanged();
  void EnableEdits();
  DECLARE_MESSAGE_MAP()

private:
  CGCoverSpektro* m_cover = nullptr;
  bool m_locked = false;
  int m_autoRange = 1;
  float m_xMin = 0;
  float m_xMax = 1000;
  float m_yMin = 0;
  float m_yMax = 1000;
  int m_dB = 1;
};

class BELQORA_API CGCoverPointsPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGCoverPointsPP)

public:
  CGCoverPointsPP();
  ~CGCoverPointsPP() override;
  CGCoverPointsPP(const CGCoverPointsPP&) = delete;
  CGCoverPointsPP& operator=(const CGCoverPointsPP&) = delete;

  void Connect(CGCoverSpektro* cover) {
    m_cover = cover;
    Refresh();
  }
  // The cover's result into the page; the list and fields refilled while
  // the page window exists.
  void Refresh();
  // Selects and shows the point's row and puts it into the edits.
  void SelectPoint(int index);
  void SetLocked(bool on) { m_locked = on; }
  bool Locked() const { return m_locked; }
  double Result() const { return m_result; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnNewPoint();
  void OnChangePoint();
  void OnDeletePoint();
  void OnItemChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  HWND List() const;
  // While locked: the refusal shown and the fields shown again; true.
  bool RefusedWhileLocked();
  void FillList();
  // The point of the selected row; -1 without one.
  int SelectedPoint() const;
  void ShowPoint(int index);
  void EnableEditing();

  CGCoverSpektro* m_cover = nullptr;
  bool m_locked = false;
  float m_x = 0;
  float m_y = 0;
  float m_width = 0;
  double m_result = 0;
  CToolTipCtrl m_tooltip;
};
