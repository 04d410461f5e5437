// The measurement list page of the archive evaluation module: one row per
// visible measurement with its info columns, where the user sorts, focuses,
// marks, hides, groups and removes measurements and reaches the archive
// works. Every change ends in a redraw and a callback through the module.
#pragma once

#include <framework/framework.h>

#include <sivrane/XListCtrlT.h>

#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class CMessungKurzinfoDialog;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CResourceSea;

class ORVANEL_API CGtrArLuListe : public CGtrArLuSeite {
  DECLARE_DYNCREATE(CGtrArLuListe)
public:
  static constexpr int kInfoSpalten = 18;
  // The groups of the context menu: the first fifteen, then automatic grouping.
  static constexpr UINT kErsteGruppe = 30101;
  static constexpr unsigned kMaxMenueGruppen = 15;
  static constexpr UINT kAutomatischGruppieren = 30116;

  CGtrArLuListe();
  ~CGtrArLuListe() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  BOOL OnApply() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  // "<instance>-Liste-WelcheSpalten": the visible columns and three info names.
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);

  // ---- columns and rows
  void SpaltenAnlegen();
  // Rebuilds the rows from the collection.
  void ListeFuellen();
  void ZeileEinfuegen(CMessungReferenz* measurement, int row);
  // The row images from the measurements' flags.
  void ListenSymboleAktualisieren();
  // The measurement of a row; null for no row.
  CMessungReferenz* MessungInZeile(int row);

  // ---- focus and marks
  bool FokusSetzen(CMessungReferenz* measurement);
  // Sets or clears one mark and has the marked displays redrawn.
  bool MarkeSetzen(CMessungReferenz* measurement, bool mark);
  // Sets (mark 1) or clears the mark of every measurement whose serial
  // number (kind 0), archive file name (1) or type name (2) equals the text.
  int MarkierenNachText(const wchar_t* text, int kind, int mark);
  // Clears every mark without a redraw (the module's way while the page has
  // no window).
  void AlleMarkenLoeschen();

  // ---- commands (public for the module and its tests)
  void Befehl(UINT id);
  void FokusAufSelektierte();
  void MarkenUmschalten();
  void MarkierungenAufheben();
  void FilterMarkieren();
  void GruppeZuweisen(unsigned index);
  void AutomatischGruppieren();
  void AusListeEntfernen();
  void AusArchivLoeschen();
  void BasisEigenschaftenAendern();
  void DatenUebertragen();
  void Herkunft();
  void SpaltenDialog();
  // A click on the header of a list column.
  void KopfKlick(int listColumn);
  // A key in the list; true when handled.
  bool Taste(UINT key);
  void Doppelklick(int row);
  void LinkGeklickt(int row, int column);
  // The context menu: menu 146's popup with the groups and the archive works
  // appended; null when the menu is missing.
  CMenu* KontextMenueBauen(CMenu& menu);

  // ---- state
  unsigned WelcheSpaltenZeigen() const { return m_welcheSpalten; }
  void WelcheSpaltenSetzen(unsigned columns) { m_welcheSpalten = columns; }
  // The name of the info column of slot 0, 1 or 2 (empty when none).
  const CString& ZusatzInfoName(unsigned slot) const;
  int SpaltenIndex(int n) const { return n >= 0 && n < kInfoSpalten ? m_spaltenIndex[n] : -1; }
  bool IstHyperlink(int n) const { return n >= 0 && n < kInfoSpalten && m_hyperlink[n]; }
  int WaveDateiSpalte() const { return m_waveSpalte; }
  int Sortierspalte() const { return m_sortierSpalte; }
  bool SortierRichtung() const { return m_sortierRichtung; }
  void SortierungSetzen(int column, bool direction);
  int DoppelklickAktion() const { return m_doppelklickAktion; }
  const CString& LabelText() const { return m_labelText; }
  bool TeilSerieSortieren() const { return m_teilSerieSortieren; }
  int TeilSerieStart() const { return m_teilSerieStart; }
  int TeilSerieAnzahl() const { return m_teilSerieAnzahl; }
  CXListCtrlT<CMessungReferenz>& Liste() { return m_liste; }
  CMessungKurzinfoDialog* Kurzinfo() const { return m_pKurzinfo; }
  int FuellAnzahl() const { return m_fuellAnzahl; }
  // The last clicked info column of the header sorting (one for the process).
  static int LetzteKopfSpalte();
  static void LetzteKopfSpalteSetzen(int n);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnSpaltenKlick(NMHDR* header, LRESULT* result);
  void OnDoppelklick(NMHDR* header, LRESULT* result);
  void OnRechtsklick(NMHDR* header, LRESULT* result);
  void OnTaste(NMHDR* header, LRESULT* result);
  LRESULT OnLinkGeklickt(WPARAM wParam, LPARAM lParam);

private:
  // 2 focus, 1 marked, 0 else.
  static int Symbol(const CMessungReferenz* measurement);
  void ZeilenSymbolSetzen(const CMessungReferenz* measurement);
  int ErsteSelektierteZeile();
  std::vector<CMessungReferenz*> SelektierteMessungen();
  // The row of a notification, else the row under the click point when the
  // notification named a column.
  int ZeileDerMeldung(const NMITEMACTIVATE* item);
  void KontextMenueZeigen(CPoint screen);
  void FokusWechseln(bool up);
  // Sorted by the group column, then the marks callback with code 3.
  void NachGruppeSortieren();
  void MarkenGeaendert(int callback);
  // The short-info dialog the page owns.
  void KurzinfoAnlegen();
  void KurzinfoLoeschen();
  void KurzinfoMessung(CMessungReferenz* measurement);
  void KurzinfoAnzeigen(CMessungReferenz* measurement);

  int m_aktiv = 0;
  CGtrArchivLumetra* m_pModul = nullptr;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  int m_spaltenIndex[kInfoSpalten];
  bool m_hyperlink[kInfoSpalten] = {};
  unsigned m_welcheSpalten = 31;
  CString m_zusatzInfos[3];
  int m_waveSpalte = -1;
  int m_sortierSpalte = 0;
  bool m_sortierRichtung = true;
  bool m_teilSerieSortieren = false;
  int m_teilSerieStart = 0;
  int m_teilSerieAnzahl = -1;
  int m_doppelklickAktion = 0;
  CButton m_knoepfe[5];
  CXListCtrlT<CMessungReferenz> m_liste;
  CString m_labelText;
  CImageList m_bilder;
  CBitmap m_bilderBitmap;
  CToolTipCtrl m_toolTips;
  CMessungKurzinfoDialog* m_pKurzinfo = nullptr;
  int m_fuellAnzahl = 0;

  DECLARE_MESSAGE_MAP()
};
