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
  // "Sort marked measurements to top of list" and "Remove focus".
  bool MarkierteNachOben() const { return m_markierteNachOben; }
  bool FokusEntfernen() const { return m_fokusEntfernen; }
  void SortierOptionenSetzen(bool markedToTop, bool removeFocus) {
    m_markierteNachOben = markedToTop;
    m_fokusEntfernen = removeFocus;
  }

protected:
  void OnCancel() override;
  bool m_gezeigt = false;
  bool m_markierteNachOben = false;
  bool m_fokusEntfernen = true;
  CMessungReferenzSammlung* m_pMessungen = nullptr;
};
