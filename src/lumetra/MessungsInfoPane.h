// The docking pane of the measurement information: a few rows of the shown
// measurement's properties above the list of its defect reports.
#pragma once

#include <framework/framework.h>

#include <ambrosk/results/RdbFehlerBerichtEintrag.h>
#include <fannulo/SeaLookup.h>

#include "lumetra/PaneListView_Base.h"

class CMessungReferenz;
class CMessungReferenzSammlung;
class CResourceSea;

class CMessungsInfoPane : public CPaneListView_Base {
  DECLARE_DYNAMIC(CMessungsInfoPane)
public:
  using Berichtsliste = CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>;

  CMessungsInfoPane();
  ~CMessungsInfoPane() override;

  // The pane's settings in the sea (read or write); it keeps none of its own.
  void Einstellungen(CResourceSea* sea, lookup::mode mode);
  // Empties both lists; the shown measurement stays set.
  void Leeren();
  // The measurement shown (null: nothing), then the lists are filled again.
  void MessungSetzen(CMessungReferenz* measurement);
  // The only loaded measurement, else the one with the focus.
  void FokusMessungZeigen();
  void InhaltFuellen();
  void TexteLaden() override;

  // The defect reports of the shown measurement (not owned), filled by the
  // frame through the root before it sets the measurement.
  Berichtsliste& Fehlerberichte() { return m_berichte; }
  void FehlerberichteUebernehmen(const Berichtsliste& reports);
  const CRdbFehlerBerichtEintrag& GewaehlterBericht() const { return m_gewaehlt; }

  CMessungReferenz* Messung() const { return m_messung; }
  CXListCtrl& InfoListe() { return m_wndInfo; }
  CXListCtrl& FehlerListe() { return m_wndList; }
  // A double click on a row of the defect list.
  void FehlerberichtGewaehlt(int row);

  // What the frame asked of the pane so far.
  int Setzungen() const { return m_setzungen; }
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()

  CMessungReferenzSammlung* m_sammlung = nullptr;
  CMessungReferenz* m_messung = nullptr;
  CXListCtrl m_wndInfo;
  CString m_textDatenbank;
  CString m_textArchivdatei;
  Berichtsliste m_berichte;
  CRdbFehlerBerichtEintrag m_gewaehlt;

  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_setzungen = 0;
};
