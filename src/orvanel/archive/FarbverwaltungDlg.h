// The colour management dialog: edits the module's one colour table (the
// colours and line-width classes of curves and groups, "CurveColors"), the
// actual widths of the three classes and the point count above which
// curves are drawn thin ("LineWidthValues"). Modeless; reads the table when
// it opens and writes it on Apply and OK.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

class CGtrArchivLumetra;
class CResourceSea;

class ORVANEL_API CFarbverwaltungDlg : public CDialog3d {
  DECLARE_DYNAMIC(CFarbverwaltungDlg)
public:
  static constexpr unsigned kMaxFarben = 100;

  explicit CFarbverwaltungDlg(CGtrArchivLumetra* module, CWnd* parent = nullptr);
  ~CFarbverwaltungDlg() override;

  CGtrArchivLumetra* Modul() const { return m_pModul; }
  // Opens the window the first time, else brings it to the top.
  void AufDenSchirm();
  bool AufDemSchirm() const { return m_aufDemSchirm; }

  // Black or white text on a cell of that colour.
  static COLORREF TextFarbe(COLORREF background);

  unsigned FarbAnzahl() const { return m_farbAnzahl; }
  COLORREF Farbe(unsigned index) const { return index < m_farbAnzahl ? m_farben[index] : 0; }
  int BreitenKlasse(unsigned index) const { return index < m_farbAnzahl ? m_breitenKlassen[index] : 0; }
  bool Modified() const { return m_modified; }
  bool Reverted() const { return m_reverted; }
  CXListCtrl& Liste() { return m_liste; }

  // The buttons and the list's width cells.
  void OnNeueFarbe();
  void OnFarbeBearbeiten();
  void OnFarbeLoeschen();
  void OnAufStandard();
  void OnAlleBreitenSetzen();
  void OnAnwenden();
  LRESULT OnBreiteGewaehlt(WPARAM row, LPARAM column);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy);
  void OnListeDoppelklick(NMHDR* header, LRESULT* result);

private:
  CResourceSea* Sea() const;
  bool Anwenden();
  void ListeFuellen();
  void FarbzelleZeichnen(int item, CDC* dc, const CRect& rect) const;
  int GewaehlteZeile();
  void FensterSchliessen();

  CGtrArchivLumetra* m_pModul;
  bool m_aufDemSchirm = false;
  unsigned m_farbAnzahl = 0;
  COLORREF m_farben[kMaxFarben] = {};
  int m_breitenKlassen[kMaxFarben] = {};
  float m_klassenBreiten[3] = {0.01f, 0.05f, 0.1f};
  bool m_modified = false;
  bool m_reverted = false;
  CXListCtrl m_liste;
  float m_gezeigteBreiten[3] = {0.01f, 0.05f, 0.1f};
  int m_duennAb = 3000;
  CComboBoxX m_breitenCombo;
  CImageList m_zeilenHoehe;

  DECLARE_MESSAGE_MAP()
};
