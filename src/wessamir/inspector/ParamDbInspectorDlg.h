// The inspector's modeless, resizable window: it opens a parameter database
// file, lists its user tables, shows the rows of one table and lets a
// service engineer change single values in place (integers, floats, texts,
// booleans, and id columns through the names the database defines). GUI
// thread only.
#pragma once

#include <framework/FrameworkCore.h>

#include <framework/Controls.h>
#include <framework/EditBrowse.h>

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/idname/WunekDbIdNameService.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

#include <vector>

class WESSAMIR_API CParamDbInspectorDlg : public CDialog3d {
public:
  // What the dialog shows.
  enum State : int { NothingListed = 0, TablesListed = 1, ContentShown = 2 };

  explicit CParamDbInspectorDlg(CWnd* parent = nullptr);
  ~CParamDbInspectorDlg() override;

  // Opens the window, or brings it to the top with the stored path.
  void ShowInspector();

  void OnConnect();
  void OnListDoubleClick();
  void ShowTable();

  bool m_isOpen = false;
  CWunekDbConnection m_connection;
  CWunekDbIdNameService m_idNames;
  int m_state = NothingListed;
  CString m_tableName;
  std::vector<int> m_columnCategory;
  CMFCEditBrowseCtrl m_fileEdit;
  CString m_databasePath;
  CStatic m_caption;
  CButton m_overviewButton;
  CXListCtrl m_list;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnConnectClicked() { OnConnect(); }
  void OnListDoubleClicked(NMHDR* header, LRESULT* result);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnCheckboxClicked(WPARAM row, LPARAM column);
  LRESULT OnComboSelection(WPARAM row, LPARAM column);
  LRESULT OnEditEnd(WPARAM row, LPARAM column);
  LRESULT OnLinkClicked(WPARAM row, LPARAM column);

  DECLARE_MESSAGE_MAP()

private:
  // The column categories hold every ordinal up to this one.
  void EnsureCategory(std::size_t ordinal);
  int Category(std::size_t ordinal) const;
  // The edit handlers' first steps: the table open for changes and on the
  // row; false (after the message) when the column is not there.
  bool OpenForChange(CWunekDbTable& table, int row, int column);
  void WriteValue(CWunekDbTable& table, int row, int column, const void* value, DBTYPE type);
  void ChangeFailed(int row, const CString& columnName, const wchar_t* step);
  void CloseChange(CWunekDbTable& table);
};
