#include "orvanel/data/GtrArLuDatenAuflistung.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/data/DatenBox.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuDatenAuflistung, CDialog3d)

CGtrArLuDatenAuflistung::CGtrArLuDatenAuflistung(CObList* boxes, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_DATEN_AUFLISTUNG, parent), m_pBoxen(boxes) {}

CGtrArLuDatenAuflistung::~CGtrArLuDatenAuflistung() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGtrArLuDatenAuflistung::Zeigen(CDatenBox* box) {
  m_pSelektiert = box;
  if (GetSafeHwnd()) {
    BringWindowToTop();
  } else {
    m_gezeigt = true;
    DisplayDialog();
  }
  Auflisten(-1);
}

void CGtrArLuDatenAuflistung::Aktualisieren() {
  if (m_gezeigt)
    Auflisten(-1);
}

void CGtrArLuDatenAuflistung::Schliessen() {
  if (GetSafeHwnd()) {
    m_gezeigt = false;
    DestroyWindow();
  }
}

// Comparison needs a reference; its visible entries are what every listed
// box is measured against.
void CGtrArLuDatenAuflistung::Auflisten(int column) {
  if (column > 0)
    m_sortierSpalte = column;
  if (!m_pVergleichsBox)
    m_vergleichsModus = false;
  m_referenzAnzahl = m_pVergleichsBox ? m_pVergleichsBox->AnzahlSichtbare(false) : 0;
  ++m_auflistungen;
}

// OK and Cancel of a modeless dialog end its window.
void CGtrArLuDatenAuflistung::OnOK() {
  m_gezeigt = false;
  DestroyWindow();
}

void CGtrArLuDatenAuflistung::OnCancel() {
  m_gezeigt = false;
  DestroyWindow();
}
