// "Evaluation Parameter Sets": the user's list of named evaluation methods
// with New, Change and Delete, and the choice of one of them. The list is
// loaded from the owner's sea once and saved back at OK and at Cancel.
#pragma once

#include <framework/framework.h>

#include <utility>
#include <vector>

#include <sivrane/ColorButton.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

#include "orvanel/wizards/AuswParameterSpeicher.h"

class CResourceSea;

class ORVANEL_API CAuswLinearkombiParameterDialog : public CDialog3d {
  DECLARE_DYNAMIC(CAuswLinearkombiParameterDialog)
public:
  // The background of "Change" while edited values are not yet applied.
  static constexpr COLORREF kGeaendertFarbe = RGB(220, 130, 100);

  CAuswLinearkombiParameterDialog(CResourceSea* sea, CWnd* parent);
  ~CAuswLinearkombiParameterDialog() override;

  // Set by the owner before showing: the line selected at the start.
  CString m_vorauswahl;

  const CAuswLinearkombiParametersatz& Auswahl() const { return m_auswahl; }
  const AuswParameterSpeicher::SatzListe& Saetze() const { return m_saetze; }

  // The edit values.
  CString m_name;
  float m_konstante = 0;
  float m_mittelwert = 0;
  float m_standardabweichung = 0;
  float m_minimum = 0;
  float m_maximum = 0;
  float m_regression = 0;
  float m_regressionFest = 0;
  float m_steigung = 0;
  float m_glaettung = 0;
  int m_aufweitung = 0;

  // The explanations of the edits, (control, text), in the user's
  // default language (German or English).
  static std::vector<std::pair<UINT, CString>> Tooltips();
  // The background of "Change" now.
  COLORREF AendernFarbe() const { return m_aendern.GetBgColor(); }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  void OnNeu();
  void OnAendern();
  void OnLoeschen();
  void OnWertGeaendert(UINT id);
  void OnNameGeaendert();
  void OnRegressionFestVerlassen();
  void OnSize(UINT type, int cx, int cy);

private:
  void ListeFuellen();
  void NachNamenWaehlen(const CString& name);
  void ZeileWaehlen(int row);
  void SatzZeigen(const CAuswLinearkombiParametersatz& set);
  void EditsUebernehmen(CAuswLinearkombiParametersatz& set) const;
  void SteigungFreigeben();
  void AendernMarkieren(bool edited);
  void SpaltenAnpassen();
  void Speichern();

  CResourceSea* m_pSea;
  AuswParameterSpeicher::SatzListe m_saetze;
  CAuswLinearkombiParametersatz m_auswahl;
  CXListCtrl m_liste;
  CColorButton m_aendern;
  CToolTipCtrl m_tooltip;
  int m_aktuell = -1;
  // Edits filled by the dialog itself mark nothing.
  bool m_zeigt = false;

  DECLARE_MESSAGE_MAP()
};
