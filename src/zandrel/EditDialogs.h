// The small modal dialogs with which the user changes a page's module tree:
// they only collect the choice, the graphic module carries it out.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "sivrane/ComboBoxX.h"
#include "sivrane/Dialog3d.h"

class CGRectangle;
class CGraphMod;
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

// Create or delete a sub-module of the given module. It always opens in
// delete mode; the user may switch to create mode.
class ZANDREL_API CNewGraphModDlg : public CDialog3d {
public:
  enum { kCreate = 0, kDelete = 1 };
  explicit CNewGraphModDlg(CGraphMod* module, CWnd* parent = nullptr);

  int m_mode = kDelete;
  // Create mode: the type's class name, the proposed instance name (the
  // class name without its first letter), the title and the bitmap id.
  CString m_className;
  CString m_instanceName;
  CString m_title;
  int m_bitmapId = 0;
  // Delete mode: m_instanceName is the chosen sub-module's.

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnModeChanged();
  void OnTypeChanged();
  void OnTitleChanged();
  void OnTitleTyped();
  DECLARE_MESSAGE_MAP()

private:
  void SelectType(int index);
  void SelectTitle(int index);

  CGraphMod* m_module;
  std::vector<GraphModType> m_types;
  // The instance names of the deletable sub-modules listed.
  std::vector<CString> m_deletable;
};

// Pick one module of the page from an indented list.
class ZANDREL_API CSelectGraphmodDialog : public CDialog3d {
public:
  explicit CSelectGraphmodDialog(CGraphMod* page, CWnd* parent = nullptr);

  CGraphMod* m_module = nullptr;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDoubleClick() { OnOK(); }
  DECLARE_MESSAGE_MAP()

private:
  void AddTree(CListBox& list, CGraphMod* module, int level);

  CGraphMod* m_page;
};

// Change the drawing order or the parent of a module A relative to B.
class ZANDREL_API CReihenfolgeGMDialog : public CDialog3d {
public:
  enum operation_t {
    kNoChange = 0,
    kSubModuleOf = 1,
    kInFrontOf = 2,
    kBehind = 3,
    kForeground = 4,
    kBackground = 5,
  };
  // candidates: the modules under the clicked point (not owned).
  CReihenfolgeGMDialog(CObList* candidates, CGraphMod* page, CWnd* parent = nullptr);

  CGraphMod* m_a = nullptr;
  CGraphMod* m_b = nullptr;
  int m_operation = kNoChange;

  // Whether the operation on A and B can be carried out.
  static bool Possible(int operation, CGraphMod* a, CGraphMod* b, CGraphMod* page);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

private:
  void AddTree(CGraphMod* module, int level);

  CObList* m_candidates;
  CGraphMod* m_page;
  CComboBoxX m_comboA;
  CComboBoxX m_comboB;
  std::vector<CGraphMod*> m_modulesA;
  std::vector<CGraphMod*> m_modulesB;
};

// Set a rectangle's position and size numerically; moves and resizes the
// module itself.
class ZANDREL_API CAusrichtenDialog : public CDialog3d {
public:
  explicit CAusrichtenDialog(CGRectangle* rectangle, CWnd* parent = nullptr);

  // Reads the controls and moves the module; false (with string 18 shown)
  // when the values make no rectangle or the actions exclude each other.
  bool Apply();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnApplyButton();
  void OnActionClicked();
  void OnActionRange(UINT /*id*/) { OnActionClicked(); }
  DECLARE_MESSAGE_MAP()

private:
  void ShowValues(float left, float top, float right, float bottom);
  float ReadValue(int id) const;
  bool Checked(int id) const;

  CGRectangle* m_rectangle;
};
