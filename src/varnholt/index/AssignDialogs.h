// The dialogs of the id/name service: the user binds clavis names, test types
// and test benches found in an archive to ids of the parameter data base, and
// lists or deletes such bindings. Each dialog is bound to one service and
// reused for every question.
#pragma once

#include <framework/framework.h>

#include "sivrane/ComboBoxX.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/XListCtrl.h"
#include "undrava/Clavis.h"
#include "varnholt/index/ArchivIdNameService.h"
#include "varnholt/index/StringClavis.h"

// Asks which ids the six clavis names of an archive stand for.
class VARNHOLT_API CAssignClavisIdsDlg : public CDialog3d {
public:
  // Data types of the question (those of the data-reference boxes).
  enum : int { dataTrack = 4, dataEndSpectrum = 5, dataSpectrogram = 6 };

  explicit CAssignClavisIdsDlg(CArchivIdNameService* service, CWnd* parent = nullptr);
  ~CAssignClavisIdsDlg() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  // 4 tracks, 5 end spectra, 6 spectrograms; other values show "?".
  void SetDataType(int dataType);
  int DataType() const { return m_dataType; }

  // Texts in the order mode, instrument, location, channel, parameter,
  // sensor; with tamrel they are looked up as test-system texts. Clears the
  // three choices; true when the clavis found is valid.
  bool LookUp(const wchar_t* mode, const wchar_t* instrument, const wchar_t* location, const wchar_t* channel,
              const wchar_t* parameter, const wchar_t* sensor, bool tamrel);
  bool LookUp(const CStringClavis& texts, bool tamrel);
  // Stores the current clavis for the names looked up; it becomes the
  // previous clavis.
  void StoreAssignment();

  const CClavis& Clavis() const { return m_clavis; }
  void SetClavis(const CClavis& clavis) { m_clavis = clavis; }
  bool IsValid() const { return m_clavis.IsValid(); }
  const CClavis& PreviousClavis() const { return m_previous; }
  bool Tamrel() const { return m_tamrel; }
  // The names looked up last, in clavis order.
  const CStringClavis& Names() const { return m_names; }

  // The user's choices of the last run: "Ignore", "Ignore all", "Cancel".
  bool SkipEntry() const { return m_skipEntry; }
  bool SkipDataType() const { return m_skipDataType; }
  bool CancelArchive() const { return m_cancelArchive; }
  void ClearChoices() { m_skipEntry = m_skipDataType = m_cancelArchive = false; }

protected:
  void FillParameters(int select);
  void OnInstrumentChanged();
  void OnIgnore();
  void OnIgnoreAll();
  void OnCancelArchive();
  int SelectedId(UINT comboId) const;
  DECLARE_MESSAGE_MAP()

  CArchivIdNameService* m_service;
  CClavis m_clavis;
  CClavis m_previous;
  CStringClavis m_names;
  bool m_tamrel = false;
  bool m_skipEntry = false;
  bool m_skipDataType = false;
  bool m_cancelArchive = false;
  CToolTipCtrl m_toolTip;
  CString m_dataTypeText;
  int m_dataType = 0;
};

// Asks which type and bench ids the type and bench names of an archive stand for.
class VARNHOLT_API CAssignTypeBenchIdDlg : public CDialog3d {
public:
  explicit CAssignTypeBenchIdDlg(CArchivIdNameService* service, CWnd* parent = nullptr);
  ~CAssignTypeBenchIdDlg() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void Set(const wchar_t* typeName, int typeId, const wchar_t* benchName, int benchId);
  // Binds the type name to the type id and the bench name to the bench id.
  void Store();

  int TypeId() const { return m_typeId; }
  int BenchId() const { return m_benchId; }
  const CString& TypeName() const { return m_typeName; }
  const CString& BenchName() const { return m_benchName; }

protected:
  CArchivIdNameService* m_service;
  CString m_typeName;
  CString m_benchName;
  int m_typeId = -1;
  int m_benchId = -1;
};

// Lists the data-base names and the additional names of one department and
// deletes all additional names of it.
class VARNHOLT_API CAssignClavisManagerDlg : public CDialog3d {
public:
  explicit CAssignClavisManagerDlg(CArchivIdNameService* service, CWnd* parent = nullptr);
  ~CAssignClavisManagerDlg() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  // Department: a category, 4 standing for the test-system assignments.
  void SelectDepartment(int department);
  int Department() const { return m_department; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDepartmentChanged();
  void OnDeleteAll();
  void OnSize(UINT type, int cx, int cy);
  void FitColumns();
  void FillLists();
  DECLARE_MESSAGE_MAP()

  CArchivIdNameService* m_service;
  CComboBoxX m_departments;
  CListCtrl m_mainNames;
  CXListCtrl m_assignments;
  CString m_changeText;
  CString m_deleteText;
  int m_department = 0;
};
