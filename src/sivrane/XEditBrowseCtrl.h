// CXEditBrowseCtrl: an edit field with a browse button that either opens a
// file open or save-as dialog, or lets the user pick entries of an
// id-to-name map in the multi-selection pop-up and shows the picked names.
// A confirmed choice is posted to the parent as WM_XEDITBROWSE_COMPLETED.
#pragma once

#include <framework/framework.h>

#include <map>
#include <set>

#include "sivrane/IdNameMultiselect.h"

// Registered window message "WM_XEDITBROWSE_COMPLETED": notify tag, 0.
SIVRANE_API extern UINT WM_XEDITBROWSE_COMPLETED;

class SIVRANE_API CXEditBrowseCtrl : public CMFCEditBrowseCtrl {
  DECLARE_DYNAMIC(CXEditBrowseCtrl)
public:
  CXEditBrowseCtrl() = default;
  ~CXEditBrowseCtrl() override;

  // ---- File mode --------------------------------------------------------------
  void PrepareFileOpenBrowser(const CString& filter, const wchar_t* defaultExtension,
                              const wchar_t* initialFolder);
  // Null texts leave their fields as they are.
  void PrepareFileSaveAsBrowser(const CString& filter, const wchar_t* defaultExtension = nullptr,
                                const wchar_t* initialFolder = nullptr);
  void SetDefaultFilename(const wchar_t* fileName);
  void SetDlgTitle(const CString& title) { m_dialogTitle = title; }
  void SetAdditionalFileFlags(DWORD flags) { m_additionalFlags |= flags; }
  void SetNotifyTag(unsigned tag) { m_notifyTag = tag; }

  // ---- Id/name mode -------------------------------------------------------------
  void PrepareIdNameBrowser();
  void PrepareLongIdNameBrowser();
  void ResetTheMap() { m_selectionDialog.m_ctrl.ResetTheMap(); }
  void AddItem(int id, CString name) { m_selectionDialog.m_ctrl.AddItem(id, name); }
  void SetTheMap(const std::map<int, CString>& map) { m_selectionDialog.m_ctrl.SetTheMap(map); }
  // None of the selection setters updates the shown text (UpdateSelectionText).
  void SetSelection(const std::set<int>& selection) { m_selection = selection; }
  void SetSelection(int id) { m_selection = {id}; }
  void SetSelectionAll() { m_selection = {-1}; }
  void SetSelectionNone() { m_selection.clear(); }
  const std::set<int>& TheSelection() const { return m_selection; }
  void UpdateSelectionText();
  bool SelectionChanged() const { return m_bSelectionChanged; }
  void SelectionAcknowledged() { m_bSelectionChanged = false; }

  // Runs the browse action as if the button had been pressed, from the queue.
  void BrowseNow();

  void OnBrowse() override;
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnInterneNachricht(WPARAM wParam, LPARAM lParam);

  // The flags the file dialog gets: computed before each showing.
  DWORD GetDialogFlags() const { return m_dialogFlags; }

protected:
  void ComputeDialogFlags();
  DECLARE_MESSAGE_MAP()

private:
  void BrowseFile();
  void BrowseIdName();
  void PostCompleted();
  void EnableButtonWithIcon();

  int m_bOpenMode = 1;
  CString m_filter;
  wchar_t m_defaultExtension[MAX_PATH] = {};
  wchar_t m_defaultFileName[MAX_PATH] = {};
  wchar_t m_initialFolder[MAX_PATH] = {};
  CString m_dialogTitle;
  DWORD m_dialogFlags = 0;
  bool m_bFileMustExist = true;
  bool m_bSeveralFiles = false;
  bool m_bOverwritePrompt = true;
  DWORD m_additionalFlags = 0;
  CStringList m_chosenFiles{10};
  bool m_bIdNameMode = false;
  CIdNameMultiselectDlg m_selectionDialog;
  std::set<int> m_selection;
  bool m_bSelectionChanged = false;
  float m_heightFactor = 1.1f;
  unsigned m_notifyTag = 0;
};
