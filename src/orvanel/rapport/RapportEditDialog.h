// The Rapport editor: a modeless window that shows the lines of one Rapport
// as a table and edits them in place (move, edit, insert, delete, duplicate,
// insert another Rapport's lines, replace a text everywhere), renames the
// Rapport through its page, sets its type and auxiliary flag and opens the
// parameter editor. Changes apply to the Rapport at once.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrlT.h>

#include "orvanel/rapport/RapportBefehl.h"

class CGtrArLuRapport;
class CModule;
class CRapport;
class CRapportListe;
class CResourceSea;

class ORVANEL_API CRapportEditDialog : public CDialog3d {
  DECLARE_DYNAMIC(CRapportEditDialog)
public:
  static constexpr int kSpalten = 12;

  explicit CRapportEditDialog(CGtrArLuRapport* page);
  ~CRapportEditDialog() override;

  // Opens the window, or brings it to the top when it is open.
  void Zeigen();
  // Clears the open flag and destroys the window; edits stay in the Rapport.
  void Schliessen();
  bool IstOffen() const { return m_offen; }
  // The Rapport shown (none empties the window) with its sea.
  void RapportSetzen(CRapport* rapport, CResourceSea* sea);
  CRapport* Rapport() const { return m_pRapport; }
  void ListeSetzen(CRapportListe* store) { m_pListe = store; }
  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  CModule* LayoutWurzel() const { return m_pLayoutWurzel; }

  // The type index of a flag word (0 Standard, 1 for evaluation, 2 for A/B
  // comparison, 3 Special) and the flag bit of an index.
  static int TypIndex(int flags);
  static int TypBit(int index);
  // The picture of a line in bitmap 171.
  static int BildIndex(const CRapportBefehl& command);
  // The twelve cells of a line's row.
  static void ZeilenTexte(const CRapportBefehl& command, CString (&cells)[kSpalten]);

  CXListCtrlT<CRapportBefehl>& Tabelle() { return m_tabelle; }

  // The error sound of a move that cannot be made; tests count it.
  using FehlerTon = void (*)();
  static FehlerTon FehlerTonSetzen(FehlerTon beep);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;

  // The buttons' actions.
  void OnVor();
  void OnHinten();
  void OnAnfang();
  void OnEnde();
  void OnBearbeiten();
  void OnNeu();
  void OnLoeschen();
  void OnDuplizieren();
  void OnEinfuegen();
  void OnErsetzen();
  void OnParameter();
  void OnNameVerlassen();
  void OnHilfs();
  void OnTyp();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnDoppelklick(NMHDR* header, LRESULT* result);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void Freigeben();
  void TabelleFuellen();
  void RapportsFuellen();
  void WerteAusRapport();
  int ZeileEinfuegen(int row, CRapportBefehl* command);
  void ZeileSetzen(int row, const CRapportBefehl& command);
  void Waehlen(int row);
  // The selected row with its line, or -1 (after string 37) without one.
  int GewaehlteZeile(CRapportBefehl*& command);
  // The row moves to its new place in step with the list.
  void ZeileVerschieben(int from, int to);
  bool BefehlDialog(CRapportBefehl& command, bool always, bool& changed);

  CGtrArLuRapport* m_pSeite;
  bool m_offen = false;
  CResourceSea* m_pSee = nullptr;
  CRapport* m_pRapport = nullptr;
  CRapportListe* m_pListe = nullptr;
  CModule* m_pLayoutWurzel = nullptr;
  CXListCtrlT<CRapportBefehl> m_tabelle;
  CComboBoxX m_typen;
  CComboBoxX m_rapports;
  CToolTipCtrl m_tooltip;
  CImageList m_bilder;
  CBitmap m_bitmap;
  CString m_name;
  CString m_ersetzung;
  BOOL m_hilfs = FALSE;
  int m_typ = 0;
};
