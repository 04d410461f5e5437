// CXListCtrl: the list control of the system's dialogs and panes. A report
// view whose rows each carry an array of cell records (XLISTCTRLDATA): a
// typed value behind the text, colours, a check box or radio button, a combo
// choice list, in-place editing, hyperlinks, progress bars, images, tooltips
// and drawing callbacks; the first cell holds the row's caller data. The
// control draws every cell itself, tells its parent of user changes through
// six registered messages, sorts by typed values, copies blocks of cells to
// the clipboard, swaps rows by drag and drop and fits its columns.
#pragma once

#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include "sivrane/XHeaderCtrl.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace XListCtrl {
class CXEdit;
class CXCombo;
}  // namespace XListCtrl

// The registered messages to the list's parent: wParam the row (for the
// column click, the header mark or new check value), lParam the column.
SIVRANE_API extern UINT WM_XLISTCTRL_CHECKBOX_CLICKED;
SIVRANE_API extern UINT WM_XLISTCTRL_COLUMNCLICK;
SIVRANE_API extern UINT WM_XLISTCTRL_COMBO_SELECTION;
SIVRANE_API extern UINT WM_XLISTCTRL_EDIT_END;
SIVRANE_API extern UINT WM_XLISTCTRL_ITEM_DBLCLICKED;
SIVRANE_API extern UINT WM_XLISTCTRL_LINK_CLICKED;

// Property bits of a cell.
#define XLCD_ENABLED 0x0001
#define XLCD_EDIT 0x0002
#define XLCD_HYPERLINK 0x0004
#define XLCD_PROGRESS 0x0008
#define XLCD_COMBO 0x0010
#define XLCD_CUSTOMDRAW 0x0020
#define XLCD_BOLD 0x0100
#define XLCD_UNDERLINE 0x0200
#define XLCD_MODIFIED 0x0400
#define XLCD_SORT_LAST 0x0800
#define XLCD_SORT_FIRST 0x1000

// Value types behind a cell's text.
#define XLCD_VALUE_TEXT 0
#define XLCD_VALUE_INT 1
#define XLCD_VALUE_FLOAT 2
#define XLCD_VALUE_TIME 3

using XListCustomDraw = std::function<void(int item, int subItem, CDC* pDC, const CRect& rect)>;

// One cell. Every cell of a new row starts with the values given here.
struct SIVRANE_API XLISTCTRLDATA {
  XLISTCTRLDATA() { Reset(); }
  void Reset();

  DWORD dwFlags;
  UINT nValueType;
  int nImage;
  CString strToolTip;
  int nValue;
  float fValue;
  CTime tmValue;
  __int64 nData64;
  const void* pData;
  int nKey[8];
  COLORREF crText;
  COLORREF crBackground;
  COLORREF crGradient;
  int nCheckedState;  // -1 none, 0 off, 1 on, 2 third state, 3 radio on, 4 radio off
  std::map<int, const wchar_t*> mapComboStrings;
  bool bComboSort;
  int nComboExtent;
  int nComboDefaultId;
  int nComboSelId;
  int nProgressComplete;
  int nProgressValue;
  CString strProgressFormat;
  bool bProgressShowText;
  XListCustomDraw fnCustomDraw;
};

// A row: its cell array and the number of cells in it, the cells' texts (as
// many as cells) and the list view states the control keeps for a row of a
// list whose rows it keeps itself (drop highlight, cut, overlay and state
// images; selection and focus stay with the list view).
struct XLISTROWDATA {
  XLISTCTRLDATA* pCells = nullptr;
  int nCells = 0;
  int nSortRank = 0;  // position of the row in a sort being applied
  CString* pTexts = nullptr;
  UINT nState = 0;
};

// The control's reservoir of row records: records of deleted rows are kept
// and reused by later insertions.
class SIVRANE_API XLISTROWPOOL {
public:
  XLISTROWPOOL();
  ~XLISTROWPOOL();
  XLISTROWPOOL(const XLISTROWPOOL&) = delete;
  XLISTROWPOOL& operator=(const XLISTROWPOOL&) = delete;

  XLISTROWDATA* Take();
  void Release(XLISTROWDATA* record);
  void Clear() { m_nCount = 0; }
  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  // The records in use are the first GetCount() ones.
  XLISTROWDATA* At(int index) const { return m_pRecords[index]; }

private:
  XLISTROWDATA** m_pRecords;
  int m_nCapacity;
  int m_nCount = 0;
};

class SIVRANE_API CXListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CXListCtrl)
public:
  CXListCtrl();
  ~CXListCtrl() override;

  // ---- callbacks of the control's user ------------------------------------
  std::function<void(int item, int subItem)> m_fnOnClick;
  std::function<void(int item, int subItem)> m_fnOnItemStateChange;
  std::function<void(int item, int subItem)> m_fnOnDblClick;
  std::function<void(int firstItem, int secondItem)> m_fnOnRowsSwapped;
  std::function<void(int command, int item, int subItem)> m_fnOnContextCommand;

  CXHeaderCtrl m_xHeader;

  // ---- cells -----------------------------------------------------------------
  bool IsValidItem(int item, int subItem) const;
  XLISTCTRLDATA* GetRowItemDataDirect(int item, int subItem);

  // ---- columns -----------------------------------------------------------------
  int InsertColumn(int col, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1,
                   int subItem = -1);
  int AddColumn(const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);
  int GetColumnCount() const;
  void DeleteAllColumns();
  virtual int SetColumnWidth(int col, int width);
  void AutosizeColumnWidth(int col);

  // ---- rows --------------------------------------------------------------------
  int InsertItem(int item, const wchar_t* text, COLORREF crText, COLORREF crBackground,
                 const void* pData = nullptr, __int64 nData64 = 0);
  int InsertItem(int item, const wchar_t* text, const void* pData = nullptr, __int64 nData64 = 0);
  int InsertItem(const LVITEMW* pItem);
  int AddItem(const wchar_t* text, const void* pData = nullptr, __int64 nData64 = 0);
  int DeleteItem(int item);
  int DeleteAllItems();
  void SetBatchInsertMode(bool on);
  void UpdateSubItem(int item, int subItem);
  bool GetSubItemRect(int item, int subItem, int area, CRect& rect);

  // ---- texts and typed values ---------------------------------------------------
  bool SetItemText(int item, int subItem, const wchar_t* text);
  bool SetItemText(int item, int subItem, const wchar_t* text, COLORREF crText,
                   COLORREF crBackground);
  bool SetItemText(int item, int subItem, int value);
  bool SetItemText(int item, int subItem, float value, const wchar_t* format);
  bool SetItemFloatVal(int item, int subItem, float value, const wchar_t* text = nullptr);
  bool SetItemDatetime(int item, int subItem, CTime value);
  void SetItemValueType(int item, int subItem, UINT type);
  UINT GetItemValueType(int item, int subItem);
  using CListCtrl::GetItemText;

  // ---- row data ----------------------------------------------------------------
  bool SetItemData(int item, __int64 data);
  bool SetItemData(int item, int data);
  bool SetItemData(int item, unsigned data);
  bool SetItemData(int item, int low, int high);
  __int64 GetItemData64(int item);
  DWORD GetItemData(int item);
  DWORD GetItemData2(int item);
  bool SetItemDataPtr(int item, const void* p);
  const void* GetItemDataPtr(int item);
  bool SetItemClavis(int item, const int* key);
  bool GetItemClavis(int item, int* key);
  bool SetItemIdx8(int item, const int* key);
  bool GetItemIdx8(int item, int* key);
  int FindDataItem(__int64 data);
  int FindDataItem(int data);
  int FindDataItem(unsigned long data);
  int FindDataItemPtr(const void* p);
  int FindDataItemClavis(const int* key);
  __int64 GetSelectedItemData(__int64 defaultValue);
  const void* GetSelectedItemDataPtr();

  // ---- colours and properties -------------------------------------------------
  void SetItemColors(int item, int subItem, COLORREF crText, COLORREF crBackground,
                     COLORREF crGradient = RGB(255, 255, 255));
  bool GetItemColors(int item, int subItem, COLORREF& crText, COLORREF& crBackground);
  void SetRowColors(int item, COLORREF crText, COLORREF crBackground);
  void SetItemProperty(int item, int subItem, UINT bits, bool on);
  bool GetItemProperty(int item, int subItem, UINT bits);
  void SetRowProperty(int item, UINT bits, bool on);
  bool SetBold(int item, int subItem, bool on);
  bool GetBold(int item, int subItem);
  void SetModified(int item, int subItem, bool on);
  bool GetModified(int item, int subItem);
  bool SetEnabled(int item, bool on);
  bool SetEnabled(int item, int subItem, bool on);
  bool GetEnabled(int item);
  bool GetEnabled(int item, int subItem);
  void EnableAll(bool on);
  void DisableAll(bool off) { EnableAll(!off); }
  void SetListModified(bool modified) { m_bAnyCellChanged = modified; }
  bool GetListModified() const { return m_bAnyCellChanged; }

  // ---- appearance --------------------------------------------------------------
  void SetDisplayStyle(long view);
  long GetDisplayStyle() const;
  void SetFullRowSelect();
  void SetHoverSelection();
  void SetWithCheckboxes();
  void SetWithGridlines();
  void SetCellPadding(int padding) { m_nCellPadding = padding; }
  int GetCellPadding() const { return m_nCellPadding; }
  bool SetEllipsis(bool on);
  bool GetEllipsis() const { return m_bEllipsis; }
  void SetEmptyListText(const CString& text) { m_strEmptyListText = text; }
  void SetEmptyListTextDefault();
  const CString& GetEmptyListText() const { return m_strEmptyListText; }

  // ---- header ------------------------------------------------------------------
  bool SetHeaderCheckedState(int column, int mark);
  int GetHeaderCheckedState(int column);
  void SetHeaderRemoveAllMarks();
  void SetHeaderAutoCheckbox(bool on) { m_bHeaderAutoCheckbox = on; }
  void SetHeaderUseImageList(bool on) { m_xHeader.m_bUseImageList = on; }
  void SetHeaderDirectColumnClick() { m_xHeader.m_bDirectColumnClick = true; }
  void SetHeaderAlignment(unsigned alignment) { m_xHeader.m_nTextAlign = static_cast<int>(alignment); }
  void SetHeaderTextColor(COLORREF colour) { m_xHeader.m_crText = colour; }

  // ---- cell kinds ----------------------------------------------------------------
  bool SetCheckbox(int item, int subItem, int state);
  bool SetRadioButton(int item, int subItem, int state);
  void SetItemCheckedState(int item, int subItem, int state);
  int GetCheckbox(int item, int subItem);
  int GetItemCheckedState(int item, int subItem) { return GetCheckbox(item, subItem); }
  bool GetItemRadioOn(int item, int subItem) { return GetCheckbox(item, subItem) == 3; }
  int GetActiveRadioItem(int subItem);
  unsigned __int64 CountCheckedItems(int subItem, int state);
  bool SetEdit(int item, int subItem, bool on);
  bool SetHyperlink(int item, int subItem, bool on, bool setColor);
  bool SetProgress(int item, int subItem, bool showText, const wchar_t* format);
  void UpdateProgress(int item, int subItem, int complete, int value);
  void DeleteProgress(int item, int subItem);
  bool SetCustomDraw(int item, int subItem, XListCustomDraw callback);
  void UpdateCustomDraw(int item, int subItem) { UpdateSubItem(item, subItem); }
  void RemoveCustomDraw(int item, int subItem);
  bool SetItemImage(int item, int subItem, int image);
  int SetItem(const LVITEMW* pItem);

  // ---- combo cells ----------------------------------------------------------------
  bool SetComboBox(int item, int subItem, const std::map<int, CString>* strings, int selId,
                   int defaultId);
  bool SetComboBox(int item, int subItem, const std::map<int, const wchar_t*>& strings,
                   int selId, int defaultId);
  bool SetComboSelection(int item, int subItem, int id);
  bool SetComboSelection(int item, int subItem, const CString& text);
  int GetComboCurSel(int item, int subItem);
  CString GetComboText(int item, int subItem);
  bool SetComboStyle(int item, int subItem, bool sort, int extent);
  void GlobalComboStringsReset() { m_mapComboGlobalStrings.clear(); }
  void GlobalComboStringsInsert(int id, const CString& text);
  bool SetComboBoxGlobalStrings(int item, int subItem, int selId, int defaultId);
  int GlobalComboStringsGetId(const CString& text, int defaultId) const;
  CString GlobalComboStringsGetText(int id) const;

  // ---- tooltips ----------------------------------------------------------------
  void EnableItemToolTipps() { m_bItemToolTips = true; }
  bool SetItemToolTipText(int item, int subItem, const wchar_t* text);
  CString GetItemToolTipText(int item, int subItem);
  int DeleteAllToolTips();
  void SetDefaultToolTipText(const wchar_t* text) { m_strDefaultToolTip = text ? text : L""; }
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;
  virtual BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

  // ---- interaction -------------------------------------------------------------
  virtual void OnItemStateChange(int item, int subItem, UINT message);
  void OnHeaderColumnClick(int column);
  using CompareFunction = int (*)(int itemA, int itemB, CXListCtrl* list);
  void SortByColumn(int column, bool ascending, bool setHeaderMark, CompareFunction compare = nullptr);
  int GetSortColumn() const { return m_nSortColumn; }
  bool GetSortAscending() const { return m_bSortAscending; }
  int GetSelectedItem();
  int GetSelectedItemAfter(int item);
  int GetCurSel(int item = -1) { return GetSelectedItemAfter(item); }
  bool SetCurSel(int item, bool ensureVisible);
  void SetNoSelection();
  int GetPointItem(const CPoint& point, int& subItem);
  bool ExportToClipboard(bool withHeader, int firstRow, int lastRow, int firstColumn,
                         int lastColumn);
  // The text ExportToClipboard puts on the clipboard (empty when it would fail).
  CString ExportText(bool withHeader, int firstRow, int lastRow, int firstColumn, int lastColumn);
  void EnableDragAndDrop() { m_bDragEnabled = true; }
  CMenu& PopUpMenu() { return m_menu; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The default comparison of two rows on the sort column: negative, 0 or
  // positive, or 2 when their texts decide.
  int CompareRows(const XLISTROWDATA* a, const XLISTROWDATA* b) const;

  // Open in-place editors (null when none), for the control's users.
  XListCtrl::CXEdit* GetEditControl() const { return m_pEdit; }
  XListCtrl::CXCombo* GetComboControl() const { return m_pCombo; }
  int GetDraggedItem() const { return m_nDragItem; }

  // Draws one cell as a sub-item paint would (the custom-draw handler draws
  // into the rectangle the list view gives).
  void DrawCell(CDC* pDC, int item, int subItem);
  void DrawCellIn(CDC* pDC, int item, int subItem, CRect rect);
  // The empty-list text, painted after the list view's own painting.
  void DrawEmptyListText(CDC* pDC);

protected:
  // Rows. A list whose window the control creates keeps its rows itself
  // (the list view's owner-data style): the list view only knows how many
  // there are, asks for what it shows and keeps the selection. A list view
  // attached without that style (a dialog's control) holds the rows and
  // their texts as well, and each row's record is its item data. Either way
  // the texts are also in the row's record, where drawing and sorting read
  // them.
  bool KeepsRows() const { return m_bOwnRows; }
  int RowCount() const;
  void TellRowCount();
  void InsertRow(int index, XLISTROWDATA* record);
  const CString* CellText(int item, int subItem) const;
  CString CellTextOrEmpty(int item, int subItem) const;
  int CopyCellText(int item, int subItem, wchar_t* buffer, int capacity) const;
  bool StoreCellText(int item, int subItem, const wchar_t* text);
  void SetRowStates(int item, UINT state, UINT mask);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  void OnFindItem(NMHDR* pNMHDR, LRESULT* pResult);
  void SortKeptRows(const std::vector<int>& order);

  XLISTCTRLDATA* GetRowData(int item);
  const XLISTCTRLDATA* GetRowData(int item) const;
  XLISTCTRLDATA* GetRowItemData(int item, int subItem);
  const XLISTCTRLDATA* GetRowItemData(int item, int subItem) const;
  XLISTROWDATA* GetRowRecord(int item) const;
  CHeaderCtrl* HeaderWindow() const;

  // What drawing the cells of one paint needs of the list and its columns,
  // read once when the paint begins instead of for every cell.
  struct PaintState {
    bool active = false;
    bool fullRowSelect = false;
    bool showSelectionAlways = false;
    bool focused = false;
    int item = -1;          // the row being drawn
    bool selected = false;  // whether it is selected
    const XLISTROWDATA* record = nullptr;
    std::vector<UINT> alignment;  // DT_ alignment of each column
  };
  void BeginPaintState();
  UINT ColumnTextAlignment(int subItem) const;
  HFONT StyledFont(HDC dc, DWORD flags);
  void DeleteStyledFonts();

  void SubclassHeaderControl();
  void PreSubclassWindow() override;
  void ApplyAttachStyles();

  // Drawing.
  void GetColors();
  void GetDrawColors(int item, int subItem, COLORREF& crText, COLORREF& crBackground);
  void DrawCheckbox(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                    CRect& rect, XLISTCTRLDATA* pCells);
  void DrawCheckboxBox(const CRect& box, int state, bool enabled, CDC* pDC);
  void DrawRadioBox(const CRect& box, int state, bool enabled, CDC* pDC);
  void DrawComboBox(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                    CRect& rect, XLISTCTRLDATA* pCells);
  int DrawImage(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                CRect rect, XLISTCTRLDATA* pCells);
  void DrawProgress(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                    CRect& rect, XLISTCTRLDATA* pCells);
  void DrawTextW(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                 CRect& rect, XLISTCTRLDATA* pCells);
  void FillCellBackground(CDC* pDC, const CRect& rect, COLORREF crBackground, COLORREF crGradient);
  void UpdateHeaderCheckbox(int subItem);

  // In-place editors.
  void DrawComboBoxControl(int item, int subItem);
  void DrawEditControl(int item, int subItem);
  bool InitializeComboBox(int item, int subItem, int selId, int defaultId);
  void SetComboBoxStrings(XLISTCTRLDATA& cell, const std::map<int, CString>* strings);
  void SetComboBoxStrings(XLISTCTRLDATA& cell, const std::map<int, const wchar_t*>& strings);
  void ApplyComboChoice(int item, int subItem, int id);
  void CommitEdit();
  void CloseComboAsEscape();

  // Message handlers.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnComboEscape(WPARAM wParam, LPARAM lParam);
  LRESULT OnComboComplete(WPARAM wParam, LPARAM lParam);
  LRESULT OnXEditKillFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnXEditEscape(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
  void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  std::pair<int, int> GetItem(const CPoint& point);
  using CListCtrl::GetItem;

  // Drag and drop.
  void begin_drag(int item, CPoint point);
  void drop_on_list(CPoint point);
  struct SavedRow {
    std::vector<CString> texts;
    std::vector<int> images;
    UINT state = 0;
    int indent = 0;
    LPARAM data = 0;
  };
  SavedRow save_row(int item);
  void restore_row(int item, const SavedRow& row);

  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  static int CALLBACK DefaultCompare(LPARAM a, LPARAM b, LPARAM self);
  std::vector<XLISTROWDATA*> m_rows;  // the rows in order, when the control keeps them
  bool m_bOwnRows = false;
  int m_nListViewRows = 0;       // rows the list view has been told of
  bool m_bRowsUntold = false;    // m_rows holds rows the list view does not know yet
  bool m_bQuiet = false;         // asking the list view without telling it of new rows first
  PaintState m_paint;
  HFONT m_hStyledBase = nullptr;  // the font the styled fonts were made from
  LOGFONTW m_styledBaseFont = {};
  HFONT m_hStyledFonts[3] = {};   // bold, underlined, bold and underlined

  int m_nColumns = 0;
  CString m_strEmptyListText;
  int m_nSortColumn = -1;
  bool m_bSortAscending = true;
  XLISTROWPOOL m_rowPool;
  bool m_bHeaderAttached = false;
  bool m_bEllipsis = true;
  bool m_bAnyCellChanged = false;
  bool m_bItemToolTips = false;
  CString m_strDefaultToolTip;
  bool m_bBatchInsert = false;
  int m_nCellPadding = 5;
  CString m_strEditInitialText;
  bool m_bHeaderAutoCheckbox = false;

  // Column fitting: widths, the cursor that spreads corrections and the
  // direction of the last correction.
  std::vector<int> m_vecColumnWidths;
  CCounter m_autosizeCursor;
  bool m_bAutosizeLastUp = true;

  XListCtrl::CXEdit* m_pEdit = nullptr;
  int m_nEditItem = -1;
  int m_nEditSubItem = -1;
  XListCtrl::CXCombo* m_pCombo = nullptr;
  int m_nComboItem = -1;
  int m_nComboSubItem = -1;
  CRect m_rectComboList;
  bool m_bUpdatesLocked = false;  // while a combo opens

  std::map<int, CString> m_mapComboGlobalStrings;

  COLORREF m_cr3DFace = 0;
  COLORREF m_cr3DShadow = 0;
  COLORREF m_crGrayText = 0;
  COLORREF m_crHighLight = 0;
  COLORREF m_crHighLightText = 0;
  COLORREF m_crWindow = 0;
  COLORREF m_crWindowText = 0;
  COLORREF m_crBoxFrame = RGB(51, 102, 153);
  COLORREF m_crCheckMark = RGB(51, 153, 51);

  bool m_bDragEnabled = false;
  int m_nDragItem = -1;
  int m_nDropItem = -1;
  bool m_bDragNoDrop = false;
  HCURSOR m_hDragCursor = nullptr;
  CImageList* m_pDragImage = nullptr;

  CMenu m_menu;

  DECLARE_MESSAGE_MAP()
};
