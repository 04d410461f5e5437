// The graphic assignment dialog: chooses the graphic modules of the open
// layout pages that show one data box, lists the modules the box is
// assigned to and edits the box's two colour options. Modeless it belongs
// to the data page and takes "GraphMod:" page commands; modal the wizards
// and the Rapport assistant use it for one box.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/ListBoxX.h>

#include <cstdint>

class CDatenBox;
class CGraphMod;
class CModule;
class CResourceSea;
class FernbedienArgumente;

class ORVANEL_API CGraphikZuordnenDialog : public CDialog3d, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGraphikZuordnenDialog)
public:
  // Told of OK and Apply (code 1) and Cancel (code 2) with the box shown
  // and the data given.
  using Rueckruf = void (*)(int code, CDatenBox* box, void* data);

  // Without a dispatcher the dialog neither takes page commands nor
  // announces what the user does.
  explicit CGraphikZuordnenDialog(CCommandDispatcher* dispatcher = nullptr, Rueckruf callback = nullptr,
                                  void* callbackData = nullptr, CWnd* parent = nullptr);
  ~CGraphikZuordnenDialog() override;

  static constexpr unsigned kMaxFarben = 100;

  void RueckrufSetzen(Rueckruf callback, void* data) {
    m_rueckruf = callback;
    m_rueckrufDaten = data;
  }
  void AttachAppSea(CResourceSea* sea) { m_pKonfigSee = sea; }
  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  CModule* LayoutWurzel() const { return m_pLayoutWurzel; }
  // The data tree's root, for the marks and for taking single-source
  // modules away from other boxes; null in modal use.
  void WurzelBoxSetzen(CDatenBox* root) { m_pWurzelBox = root; }
  CDatenBox* WurzelBox() const { return m_pWurzelBox; }
  void Vorgabe(CDatenBox* box);
  CDatenBox* Box() const { return m_pBox; }
  // Shows the dialog for the box with the sea of its colours; without
  // bringing it to the top an open window stays where it is in the order.
  void AufDenSchirm(CResourceSea* sea, CDatenBox* box, bool bringToTop);
  // Creates the window the first time, else brings it to the top.
  void AufDenSchirm();
  INT_PTR DoModal() override;
  // Clears the on-screen flag and destroys the window.
  void FensterSchliessen();
  // Hides the window with its owner, or shows it again when it is on screen.
  void UnsichtbarMachen(bool hide);
  bool AufDemSchirm() const { return m_aufDemSchirm; }
  bool Unsichtbar() const { return m_unsichtbar; }
  bool Modal() const { return m_modal; }

  // While a Rapport drives the dialog: errors are counted and written to
  // the output, nothing but OK and Cancel is announced, the tree has no marks.
  void RapportModus(bool on);
  unsigned RapportModus() const { return m_rapportModus; }
  void RapportModusErhoehen() { RapportModus(true); }
  void RapportModusSenken() { RapportModus(false); }
  void LeiseFehlermeldungen(bool quiet) { m_leise = quiet; }
  bool Leise() const { return m_leise; }
  void FehlerNeustart() { m_fehlerAnzahl = 0; }
  unsigned FehlerAnzahl() const { return m_fehlerAnzahl; }
  // Quiet errors and a fresh count, as a Rapport starts.
  void LeiseSetzen(bool quiet) {
    LeiseFehlermeldungen(quiet);
    FehlerNeustart();
  }

  // The colour table the swatches and spins offer.
  unsigned FarbAnzahl() const { return m_farbAnzahl; }
  COLORREF Farbe(unsigned index) const { return index < m_farbAnzahl ? m_farben[index] : RGB(0, 0, 0); }
  int KurvenFarbOption() const { return m_kurvenFarbe; }
  int GrenzFarbOption() const { return m_grenzFarbe; }
  // The colour code of the two options as OK and Apply announce it, and
  // its reading by the page commands.
  static int FarbCode(int curve, int limit);
  static void FarbCodeLesen(int code, int& curve, int& limit);

  // "LumetraFernbedienen" with "GraphMod:".
  long OnFernbedienung(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  void OnApply();
  void OnOK() override;
  void OnCancel() override;

  // The error beep outside Rapport mode; tests count it.
  using FehlerTon = void (*)();
  static FehlerTon FehlerTonSetzen(FehlerTon beep);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void OnHinzunehmen();
  void OnEntfernen();
  void OnSelchangeListe();
  void OnClickModulBaum(NMHDR* header, LRESULT* result);
  void OnDblclkModulBaum(NMHDR* header, LRESULT* result);
  void OnExpandieren();
  void OnZusammenfalten();
  void OnSelchangeFarbCombo();
  void OnSelchangeGfarbCombo();
  void OnDeltaposFarbeSpin(NMHDR* header, LRESULT* result);
  void OnDeltaposGfarbeSpin(NMHDR* header, LRESULT* result);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()

private:
  void FarbtabelleLesen();
  void BaumBauen();
  int BaumFortsetzen(HTREEITEM item, CModule* module);
  void BlattStatusSetzen(HTREEITEM item, CGraphMod* module);
  void ListeBauen();
  HTREEITEM BaumItemSuchen(HTREEITEM start, const CModule* module) const;
  void BildFuer(CGraphMod* module, int& image, int& selected) const;
  void AlleSeitenAufklappen(UINT code);
  void Fehler(const CString& text);
  void Melden(const wchar_t* command, const FernbedienArgumente& arguments) const;
  void FarbeAusCombo(CComboBox& combo, int& option);
  void FarbeAusSpin(NMHDR* header, CComboBox& combo, const int& option);
  void LayoutSeiteFinden(const CString& name, CModule*& page) const;
  void Beenden(int code);

  bool m_modal = false;
  bool m_aufDemSchirm = false;
  bool m_unsichtbar = false;
  std::uint32_t m_datenQuellen = 0;
  CMapStringToPtr* m_pZuordnungen = nullptr;
  CModule* m_pLayoutWurzel = nullptr;
  unsigned m_rapportModus = 0;
  bool m_leise = false;
  unsigned m_fehlerAnzahl = 0;
  CDatenBox* m_pBox = nullptr;
  CDatenBox* m_pWurzelBox = nullptr;
  CImageList m_modulBilder;
  CImageList m_zustandsBilder;
  CToolTipCtrl m_tips;
  CBitmap m_bitmap;
  CBitmap m_zustandsBitmap;
  CResourceSea* m_pKonfigSee = nullptr;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  CComboBox m_gfarbCombo;
  CSpinButtonCtrl m_gfarbSpin;
  CComboBox m_farbCombo;
  CButton m_zusammenfaltenKnopf;
  CButton m_expandierenKnopf;
  CSpinButtonCtrl m_farbSpin;
  CButton m_entfernenKnopf;
  CButton m_hinzuKnopf;
  CTreeCtrl m_baum;
  CListBoxX m_liste;
  CString m_titel;
  int m_kurvenFarbe = 0;
  int m_grenzFarbe = 1;
  CString m_kontext;
  Rueckruf m_rueckruf = nullptr;
  void* m_rueckrufDaten = nullptr;
  CCommandDispatcher* m_dispatcher = nullptr;
};
