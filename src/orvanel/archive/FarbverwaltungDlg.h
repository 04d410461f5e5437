// The colour management dialog: edits the module's one colour table and the
// line-width classes of curves. So far the dialog on its template, which the
// module creates and opens; its table comes with the colour-dialog issue.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CGtrArchivLumetra;

class ORVANEL_API CFarbverwaltungDlg : public CDialog3d {
  DECLARE_DYNAMIC(CFarbverwaltungDlg)
public:
  explicit CFarbverwaltungDlg(CGtrArchivLumetra* module, CWnd* parent = nullptr);
  ~CFarbverwaltungDlg() override;

  CGtrArchivLumetra* Modul() const { return m_pModul; }
  // Shows the dialog modally.
  INT_PTR Oeffnen() { return DoModal(); }

private:
  CGtrArchivLumetra* m_pModul;
};
