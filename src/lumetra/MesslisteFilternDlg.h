// The modeless filter-and-mark dialog of the main frame over the root's
// measurement collection. So far it keeps its collection and its window;
// the criteria come later.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CMessungReferenzSammlung;

class CMesslisteFilternDlg : public CDialog3d {
  DECLARE_DYNAMIC(CMesslisteFilternDlg)
public:
  explicit CMesslisteFilternDlg(CWnd* parent = nullptr);
  ~CMesslisteFilternDlg() override;

  void SetMessungen(CMessungReferenzSammlung* messungen) { m_pMessungen = messungen; }
  CMessungReferenzSammlung* Messungen() const { return m_pMessungen; }
  void Zeigen(CWnd* owner);
  void Schliessen();
  bool Gezeigt() const { return m_gezeigt; }

protected:
  void OnCancel() override;
  bool m_gezeigt = false;
  CMessungReferenzSammlung* m_pMessungen = nullptr;
};
