// The data listing dialog: a modeless window of the data page that lists
// the boxes of the page's listing list (normally those below a chosen box);
// in comparison mode only those that lack data of some measurement of a
// reference box, with the positions of the measurements it was found in.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrlT.h>

#include <vector>

class CDatenBox;
class CGtrArLuDaten;

class ORVANEL_API CGtrArLuDatenAuflistung : public CDialog3d {
  DECLARE_DYNAMIC(CGtrArLuDatenAuflistung)
public:
  // The list stays the data page's; it fills it.
  explicit CGtrArLuDatenAuflistung(CObList* boxes, CWnd* parent = nullptr);
  ~CGtrArLuDatenAuflistung() override;

  void DatenSeiteSetzen(CGtrArLuDaten* page) { m_pDatenSeite = page; }
  // Names the box (or none) and creates the window the first time, else
  // brings it to the top; then lists.
  void Zeigen(CDatenBox* box);
  // Lists again when the window is shown.
  void Aktualisieren();
  // Ends the window when it exists.
  void Schliessen();
  // A sort column above 0 is kept; -1 keeps the current one.
  void Auflisten(int column);

  bool Gezeigt() const { return m_gezeigt; }
  CDatenBox* SelektierteBox() const { return m_pSelektiert; }
  void VergleichsBoxSetzen(CDatenBox* box) { m_pVergleichsBox = box; }
  CDatenBox* VergleichsBox() const { return m_pVergleichsBox; }
  void VergleichsModusSetzen(bool on) { m_vergleichsModus = on; }
  bool VergleichsModus() const { return m_vergleichsModus; }
  int SortierSpalte() const { return m_sortierSpalte; }
  int ReferenzAnzahl() const { return m_referenzAnzahl; }
  // How often the list was filled (each Auflisten).
  int AuflistungsAnzahl() const { return m_auflistungen; }
  const CObList* Boxen() const { return m_pBoxen; }

  // A header click: sorts by that column unless it is the current one or 8.
  void SpalteGeklickt(int column);
  // "Update": the box selected in the data tree becomes the listed one.
  void AktualisierenGeklickt();
  // The row's box shows its information.
  void ZeileDoppelklick(int row);

  CXListCtrlT<CDatenBox>& Liste() { return m_liste; }
  const CString& AnzahlText() const { return m_anzahlText; }
  const CString& AuswahlText() const { return m_auswahlText; }
  // The label and row colour of a box's category.
  void Kategorie(const CDatenBox* box, CString& label, COLORREF& colour) const;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy);
  void OnAktualisieren();
  void OnSpaltenKlick(NMHDR* header, LRESULT* result);

private:
  struct Zeile {
    CDatenBox* box;
    int anzahl;
    CString fundstellen;
  };
  void ZeilenEinfuegen();
  void FelderZeigen();

  CXListCtrlT<CDatenBox> m_liste;
  CString m_kategorien[8];
  CString m_anzahlFormat;
  CString m_anzahlText;
  CString m_auswahlText;
  std::vector<Zeile> m_zeilen;

  DECLARE_MESSAGE_MAP()

private:
  bool m_gezeigt = false;
  CObList* m_pBoxen;
  CDatenBox* m_pSelektiert = nullptr;
  CDatenBox* m_pVergleichsBox = nullptr;
  bool m_vergleichsModus = false;
  CGtrArLuDaten* m_pDatenSeite = nullptr;
  int m_sortierSpalte = 0;
  int m_referenzAnzahl = 0;
  int m_auflistungen = 0;
};
