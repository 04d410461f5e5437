// The direct queries of the database page: a condition written by the user
// on the main data (run as a new query or within the current result), and
// pasted lists of serial numbers or defect codes within the current result.
// Each writes the ids it finds into a temporary table of its own, which the
// caller takes over after IDOK.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include <memory>

#include "orvanel/db/DirectQueryLists.h"

class ORVANEL_API CDirectQueryDialog : public CDialog3d {
  DECLARE_DYNAMIC(CDirectQueryDialog)
public:
  CDirectQueryDialog(CTemporaryTable& base, CWnd* parent = nullptr);
  ~CDirectQueryDialog() override;

  CTemporaryTable& ResultTable() { return m_result; }
  // The select of head, condition and tail.
  CString Select() const;
  // The statement Start runs.
  CString InsertStatement() const;

  // The texts and mode shown; set before opening, read after it.
  CString m_head;
  CString m_condition;
  CString m_tail;
  int m_mode = 0;

  // The stored form of a condition: line feeds as euro signs, and back.
  static CString StoredCondition(const CString& condition);
  static CString ShownCondition(const CString& stored);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnTest();
  DECLARE_MESSAGE_MAP()

private:
  void ExchangeSettings(bool store);

  CTemporaryTable& m_base;
  CTemporaryTable m_result;
  // Large (its statement buffers): on the heap.
  std::unique_ptr<CMainDataTable> m_mainData;
};

class ORVANEL_API CDirectQuerySerErrDialog : public CDialog3d {
  DECLARE_DYNAMIC(CDirectQuerySerErrDialog)
public:
  enum Mode { kSerials = 0, kDefects = 1 };

  CDirectQuerySerErrDialog(int mode, CTemporaryTable& base, CWnd* parent = nullptr);
  ~CDirectQuerySerErrDialog() override;

  CTemporaryTable& ResultTable() { return m_result; }
  int Mode() const { return m_modus; }

  // The list; set before opening, read after IDOK.
  CString m_text;
  // Blanks and "+" separate serial numbers too.
  BOOL m_moreSeparators = TRUE;
  // How the defect codes combine: the list stays on its first choice.
  DirectQueryLists::Combination m_combination = DirectQueryLists::Combination::Any;

  // The statement of the current list and settings.
  DirectQueryLists::CStatement Build() const;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

private:
  int m_modus;
  CTemporaryTable& m_base;
  CTemporaryTable m_result;
  // Large (its statement buffers): on the heap.
  std::unique_ptr<CMainDataTable> m_mainData;
};
