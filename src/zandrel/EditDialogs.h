// The small modal dialogs with which the user changes a page's module tree:
// they only collect the choice, the graphic module carries it out.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "sivrane/Dialog3d.h"

class CResourceSea;

// One line of the "GraphModList": class name, name shown, bitmap id.
struct GraphModType {
  CString className;
  CString shownName;
  int bitmapId = 0;
};
// The first types of the list, at most max.
ZANDREL_API std::vector<GraphModType> ReadGraphModList(CResourceSea* sea, std::size_t max);

// Create a module of a chosen type.
class ZANDREL_API CNewGraphModDlg2 : public CDialog3d {
public:
  explicit CNewGraphModDlg2(CResourceSea* sea, CWnd* parent = nullptr);

  CString m_name;
  CString m_className;
  int m_bitmapId = 0;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTypeChanged();
  DECLARE_MESSAGE_MAP()

private:
  std::vector<GraphModType> m_types;
};

// Name a copy; derives from the plain dialog but loads this library's
// template.
class ZANDREL_API CCloneGraphmodDialog : public CDialog {
public:
  CCloneGraphmodDialog(const CString& moduleName, bool optionsForbidden, CWnd* parent = nullptr);

  CString m_name;
  BOOL m_asSubModule = FALSE;
  BOOL m_recursive = TRUE;

  INT_PTR DoModal() override;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CString m_moduleName;
  bool m_optionsForbidden;
};
