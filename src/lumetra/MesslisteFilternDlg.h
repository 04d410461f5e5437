// The modeless filter-and-mark dialog of the main frame: marks, in one step,
// the loaded measurements that meet a set of criteria over the root's
// measurement collection.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>

#include <set>

class CMessungReferenz;
class CMessungReferenzSammlung;

class CMesslisteFilternDlg : public CDialog3d {
  DECLARE_DYNAMIC(CMesslisteFilternDlg)
public:
  // The criteria and options, kept between openings.
  struct SKriterien {
    CString seriennummer;
    CString typName;
    CString pruefstand;
    CString spaltenText;
    int spalte = -1;
    BOOL ok = TRUE;
    BOOL nichtOk = TRUE;
    BOOL nichtBewertet = TRUE;
    BOOL systemfehler = TRUE;
    int gruppe = -1;
    BOOL gruppeAusser = FALSE;
    int messArt = -1;
    BOOL messArtAusser = FALSE;
    BOOL invers = FALSE;
    // 0 replace, 1 keep and add, 2 reduce.
    int markierModus = 0;
    BOOL markierteNachOben = FALSE;
    BOOL fokusEntfernen = TRUE;
  };

  explicit CMesslisteFilternDlg(CWnd* parent = nullptr);
  ~CMesslisteFilternDlg() override;

  void SammlungSetzen(CMessungReferenzSammlung* messungen) { m_pMessungen = messungen; }
  void SetMessungen(CMessungReferenzSammlung* messungen) { SammlungSetzen(messungen); }
  CMessungReferenzSammlung* Messungen() const { return m_pMessungen; }
  void Zeigen(CWnd* owner);
  void Schliessen();
  bool Gezeigt() const { return m_gezeigt; }

  // Takes the controls' values (when the window exists) and marks.
  void Ausfuehren();
  // Empties the texts and the group and kind criteria, all results on.
  void Zuruecksetzen();
  bool FilterAktiv() const;
  bool Passt(const CMessungReferenz& m) const;

  SKriterien& Kriterien() { return m_k; }
  const std::set<int>& AkzeptierteErgebnisse() const { return m_ergebnisse; }
  CComboBoxX& SpaltenBox() { return m_spaltenBox; }
  CComboBoxX& GruppenBox() { return m_gruppenBox; }
  CComboBoxX& MessArtBox() { return m_messArtBox; }

  // "Sort marked measurements to top of list" and "Remove focus".
  bool MarkierteNachOben() const { return m_k.markierteNachOben != FALSE; }
  bool FokusEntfernen() const { return m_k.fokusEntfernen != FALSE; }
  void SortierOptionenSetzen(bool markedToTop, bool removeFocus) {
    m_k.markierteNachOben = markedToTop;
    m_k.fokusEntfernen = removeFocus;
  }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnAusfuehren();
  void OnZuruecksetzen();
  // The controls' values into the members, when there are controls.
  void WerteUebernehmen();
  DECLARE_MESSAGE_MAP()

  bool m_gezeigt = false;
  CMessungReferenzSammlung* m_pMessungen = nullptr;
  SKriterien m_k;
  std::set<int> m_ergebnisse;
  CComboBoxX m_spaltenBox;
  CComboBoxX m_gruppenBox;
  CComboBoxX m_messArtBox;
};
