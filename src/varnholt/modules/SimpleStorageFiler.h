// The simple storage filer: joins archive files by appending every file of
// a source folder that matches a filter to one target file, optionally
// deleting each source once its bytes are flushed into the target. An
// archive is a plain sequence of chunks, so the result holds all the
// measurements; nothing is checked of what the files hold.
#pragma once

#include <framework/framework.h>

#include <memory>

#include "cadrimo/Module.h"
#include "fannulo/SeaLookup.h"
#include "sivrane/Dialog3d.h"
#include "varnholt/format/ArchivAnhaengen.h"

class VARNHOLT_API CSimpleStorageFilerDlg : public CDialog3d {
public:
  explicit CSimpleStorageFilerDlg(CWnd* parent = nullptr);
  ~CSimpleStorageFilerDlg() override;

  CString m_filter;
  CString m_quelle;
  int m_loeschen = 0;
  CString m_zielDatei;
  CString m_zielVerzeichnis;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Takes the texts only when a file name and both folders are given.
  void OnOK() override;
  // A message box of one of the library's texts; tests answer it.
  virtual int Meldung(UINT textId);
  DECLARE_MESSAGE_MAP()
};

class VARNHOLT_API CSimpleStorageFiler : public CModule {
  DECLARE_DYNCREATE(CSimpleStorageFiler)

public:
  CSimpleStorageFiler();
  ~CSimpleStorageFiler() override;

  void Create(const CString& instanceName, CModule* parent) override;
  // Dialog 153; on OK the files are joined and the count shown.
  void OnPopupDialog() override;

  // Joins the source files into the target; the number appended.
  int DateienVereinigen();
  // One source file: 1 appended, 0 skipped, -1 the joining must stop.
  int EineDateiAnhaengen(CArchivAnhaengen& ziel, const CString& pfad);
  // Mode read (read and create) or write.
  void Parameter(lookup::mode mode);

  CSimpleStorageFilerDlg* Dialog() const { return m_dialog.get(); }

  CString m_quelle;
  CString m_zielDatei;
  CString m_zielVerzeichnis;
  CString m_filter;
  int m_optionen = 0;

protected:
  // A message box; tests answer it.
  virtual int Meldung(const CString& text, UINT typ);
  virtual INT_PTR DialogZeigen();

private:
  std::unique_ptr<CSimpleStorageFilerDlg> m_dialog;
};
