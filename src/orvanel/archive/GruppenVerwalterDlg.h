// The group manager: a small modeless window with the group operations of
// the groups page, for managing groups while the sheet is closed. It works
// on the root module's collection, keeps its own copy of the curve colour
// table and stores the groups under the groups page's settings entry.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrlT.h>

class CGtrArchivLumetra;
class CMessungGruppenInfo;
class CMessungReferenzSammlung;
class CResourceSea;

class ORVANEL_API CGruppenVerwalterDlg : public CDialog3d {
  DECLARE_DYNAMIC(CGruppenVerwalterDlg)
public:
  static constexpr unsigned kMaxFarben = 100;
  // The re-sort after order changes waits this long after the last change.
  static constexpr UINT_PTR kSortierTimer = 47;
  static constexpr UINT kSortierVerzoegerung = 600;

  explicit CGruppenVerwalterDlg(CWnd* parent = nullptr);
  ~CGruppenVerwalterDlg() override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  void FarbtabelleLesen(CResourceSea* sea);

  bool Modified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  // From showing until the window is closed or hidden.
  bool Sichtbar() const { return m_sichtbar; }
  // Shown: the window made once, else raised; hidden: the window destroyed.
  void Zeigen(bool show);
  // Every row anew, or the existing rows' texts and colours only.
  void GruppenListeFuellen();
  void ZeilenAktualisieren();
  void ListeAktualisieren() { GruppenListeFuellen(); }
  CMessungGruppenInfo* GruppeFuerMarkierte();
  CMessungGruppenInfo* GruppeFuerMarkierteMessungen() { return GruppeFuerMarkierte(); }
  // The group dialog for a new group: the group made on OK, else null.
  CMessungGruppenInfo* NeueGruppe();

  // The groups page's operations, on the manager's own fields.
  CMessungGruppenInfo* GruppeNeuAnlegen(const CString& name, int colour, int limit, int reference);
  void GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit, int reference);
  void GruppeLoesen(CMessungGruppenInfo* group, bool loeschen);
  int AnzahlInGruppe(const CMessungGruppenInfo* group) const;
  CMessungGruppenInfo* GruppeZuOrdnung(int order) const;
  CString FarbeAlsHtml(int index) const;
  // Modulo the count, as the stored indices may outlive a shrunk table.
  COLORREF Farbe(int index) const;
  unsigned FarbAnzahl() const { return m_farbAnzahl; }

  // ---- commands (public for the module's tests)
  void OnNeu();
  void OnVor() { OrdnungAendern(true); }
  void OnZurueck() { OrdnungAendern(false); }
  void OnAusblenden();
  void OnLeeren();
  void OnLoeschen();
  void OnListeKlick();
  void OnListeDoppelklick();
  // Drag and drop swapped these two rows.
  void ZeilenGetauscht(int first, int second);
  // The re-sort the timer does.
  void SortierTimerAbgelaufen();
  bool SortierTimerLaeuft() const { return m_timer != 0; }
  CMessungGruppenInfo* SelektierteGruppe();
  void GruppeSelektieren(const CMessungGruppenInfo* group);
  CXListCtrlT<CMessungGruppenInfo>& Liste() { return m_liste; }
  // The icon button 1515 shows (hidden or shown group).
  HICON AusblendenIcon() const;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnKlick(NMHDR* header, LRESULT* result);
  void OnDoppelklick(NMHDR* header, LRESULT* result);

private:
  void OrdnungAendern(bool forward);
  void ZeileSetzen(int row, const CMessungGruppenInfo* group);
  void ZelleZeichnen(int item, int subItem, CDC* dc, const CRect& rect);
  void AusblendenKnopfSetzen(bool hidden);
  CMessungGruppenInfo* GruppeOderHinweis();
  bool GruppeBearbeiten(CMessungGruppenInfo* group);
  void SortierTimerStarten();
  void FensterSchliessen();

  bool m_sichtbar = false;
  bool m_modified = false;
  CGtrArchivLumetra* m_pModul = nullptr;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  UINT_PTR m_timer = 0;
  CToolTipCtrl m_toolTips;
  HICON m_icons[2] = {};
  CXListCtrlT<CMessungGruppenInfo> m_liste;
  CButton m_knoepfe[6];

  DECLARE_MESSAGE_MAP()
};
