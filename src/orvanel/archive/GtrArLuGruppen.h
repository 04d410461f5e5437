// The groups page of the archive evaluation module: the measurement groups
// of the collection in their display order with their colours and counts,
// the group operations (create, edit, empty, delete, order, hide, mark,
// transfer, export), and the module's curve colour table, which the list
// page and the data boxes colour by.
#pragma once

#include <framework/framework.h>

#include <sivrane/XListCtrl.h>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class CMessungGruppenInfo;
class CMessungReferenzSammlung;
class CResourceSea;

class ORVANEL_API CGtrArLuGruppen : public CGtrArLuSeite {
  DECLARE_DYNCREATE(CGtrArLuGruppen)
public:
  static constexpr unsigned kMaxFarben = 100;
  // The re-sort after order changes waits this long after the last click.
  static constexpr UINT_PTR kSortierTimer = 43;
  static constexpr UINT kSortierVerzoegerung = 600;
  // The transfer popup's commands (the first twelve groups act).
  static constexpr UINT kErsteZielgruppe = 32771;
  static constexpr UINT kLetzteZielgruppe = 32782;

  CGtrArLuGruppen();
  ~CGtrArLuGruppen() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  void FarbtabelleLesen(CResourceSea* sea);

  // ---- groups
  void GruppenListeFuellen();
  CMessungGruppenInfo* GruppeZuNummer(int id) const;
  CMessungGruppenInfo* GruppeZuOrdnung(int order) const;
  CMessungGruppenInfo* GruppeZuName(const CString& name) const;
  CMessungGruppenInfo* GruppeNeuAnlegen(const CString& name, int colour, int limit, int reference);
  // Negative indices take the defaults 0, 1 and 4.
  void GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit, int reference);
  void GruppeLoesen(CMessungGruppenInfo* group, bool loeschen);
  int AnzahlInGruppe(const CMessungGruppenInfo* group) const;
  CMessungGruppenInfo* GruppeFuerMarkierte();
  void GruppeSelektieren(CMessungGruppenInfo* group);
  // The group of the first selected row, or null.
  CMessungGruppenInfo* SelektierteGruppe();
  // "\"#RRGGBB\"" of the colour-table entry; an index beyond the table
  // counts modulo the colour count (black from an empty table).
  CString FarbeAlsHtml(int index) const;
  // Refills the list while the page is active.
  void Aktualisieren();

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  bool GruppenfarbeUebersteuert() const { return m_uebersteuert != 0; }
  void GruppenfarbeUebersteuert(bool on);
  // Modulo the count, as the stored indices may outlive a shrunk table.
  COLORREF Farbe(int index) const;
  unsigned FarbAnzahl() const { return m_farbAnzahl; }

  // ---- commands (public for the module's tests and callers)
  void OnListeKlick();
  void OnEigenschaften(bool fromMenu);
  void OnNeu();
  void OnVergessen();
  void OnLeeren();
  void OnVor() { OrdnungAendern(true); }
  void OnZurueck() { OrdnungAendern(false); }
  void OnAusblendenKnopf();
  void OnUebersteuert();
  void Ausblenden(bool hide);
  void Markieren(bool mark);
  void Verschieben(UINT command);
  void ListenExport();
  // The group export into that file; false (with the error shown) when the
  // file could not be written.
  bool GruppeExportieren(const CMessungGruppenInfo* group, const CString& path);
  // The context menu for the row of that group: menu 208's popup with the
  // transfer entries; false when the menu is missing.
  bool KontextMenueBauen(CMenu& menu, const CMessungGruppenInfo* group);
  // The re-sort the timer does.
  void SortierTimerAbgelaufen();
  bool SortierTimerLaeuft() const { return m_timer != 0; }
  CXListCtrl& Liste() { return m_liste; }
  const CString& InfoText() const { return m_infoText; }
  COLORREF InfoFarbe() const { return m_infoFarbe; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id);
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnKlick(NMHDR* header, LRESULT* result);
  void OnDoppelklick(NMHDR* header, LRESULT* result);
  void OnRechtsklick(NMHDR* header, LRESULT* result);

private:
  void OrdnungAendern(bool forward);
  void ZeileZeichnen(int item, int subItem, CDC* dc, const CRect& rect);
  void InfoSetzen(const CMessungGruppenInfo* group);
  void AusblendenKnopfSetzen(bool hidden);
  CMessungGruppenInfo* GruppeOderHinweis();
  // The group dialog on an existing group; true on OK with changes.
  bool GruppeBearbeiten(CMessungGruppenInfo* group);
  CString ExportText(const CMessungGruppenInfo* group) const;

  bool m_modified = false;
  CGtrArchivLumetra* m_pModul = nullptr;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  CBrush m_infoPinsel;
  COLORREF m_infoFarbe = 0;
  UINT_PTR m_timer = 0;
  CButton m_knoepfe[3];
  CStatic m_info;
  CXListCtrl m_liste;
  CImageList m_bilder;
  CBitmap m_gruppenBitmap;
  HICON m_icons[2] = {};
  int m_uebersteuert = 0;
  int m_verborgen = 0;
  CToolTipCtrl m_toolTips;
  CString m_infoText;

  DECLARE_MESSAGE_MAP()
};
