/*
 * Keeps two flags about a property page, window exists and page active, in step with its window
 * events and counts its OK calls, so other code can ask without touching the window.
 */
#include "orvanel/archive/GtrArLuSeite.h"

#include <dovrane/LibMgr.h>

#include "orvanel/archive/DllStrings.h"

IMPLEMENT_DYNAMIC(CGtrArLuSeite, ETSLayoutPropertyPage)

// Ids of other libraries' dialogs may equal ours, so the template is taken
// with this library's resources current.
CGtrArLuSeite::CGtrArLuSeite(UINT templateId) {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  Construct(templateId);
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CGtrArLuSeite::~CGtrArLuSeite() = default;

BOOL CGtrArLuSeite::OnInitDialog() {
  m_fensterExistiert = true;
  return ETSLayoutPropertyPage::OnInitDialog();
}

BOOL CGtrArLuSeite::OnSetActive() {
  m_aktiv = true;
  return ETSLayoutPropertyPage::OnSetActive();
}

BOOL CGtrArLuSeite::OnKillActive() {
  const BOOL leave = ETSLayoutPropertyPage::OnKillActive();
  // A page may refuse to be left; it then stays the active one and keeps its flag.
  if (leave)
    m_aktiv = false;
  return leave;
}

void CGtrArLuSeite::OnOK() {
  ++m_okAnzahl;
  ETSLayoutPropertyPage::OnOK();
}

LRESULT CGtrArLuSeite::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Destruction need not be preceded by OnKillActive, so both flags fall here.
  if (message == WM_DESTROY) {
    m_fensterExistiert = false;
    m_aktiv = false;
  }
  return ETSLayoutPropertyPage::WindowProc(message, wParam, lParam);
}
