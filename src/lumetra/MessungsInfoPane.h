// The docking pane of the measurement information: the focused measurement's properties and its defect reports.
// So far it has its window, caption, id and icon and keeps a record of what
// the frame asked of it; its content comes later.
#pragma once

#include <framework/framework.h>

#include <fannulo/SeaLookup.h>

class CMessungReferenz;
class CResourceSea;

class CMessungsInfoPane : public CDockablePane {
  DECLARE_DYNAMIC(CMessungsInfoPane)
public:
  CMessungsInfoPane() = default;

  // The pane's settings in the sea (read or write).
  void Einstellungen(CResourceSea* sea, lookup::mode mode);
  // Lets go of every measurement of the closed project.
  void Leeren();
  // The measurement shown (null: nothing).
  void MessungSetzen(CMessungReferenz* measurement);
  // The only loaded measurement, else the one with the focus.
  void FokusMessungZeigen();
  CMessungReferenz* Messung() const { return m_messung; }
  int Setzungen() const { return m_setzungen; }

  // What the frame asked of the pane so far.
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }

protected:
  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_setzungen = 0;
  CMessungReferenz* m_messung = nullptr;
};
