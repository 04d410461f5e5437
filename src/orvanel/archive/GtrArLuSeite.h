// The common part of the pages of the archive evaluation module's sheet:
// the template taken from this library's resources without the help button,
// and the window-exists flag that the root module asks and clears.
#pragma once

#include <framework/framework.h>

#include <etslayout/LayoutPage.h>

class CGtrArchivLumetra;

class ORVANEL_API CGtrArLuSeite : public ETSLayoutPropertyPage {
  DECLARE_DYNAMIC(CGtrArLuSeite)
public:
  ~CGtrArLuSeite() override;

  // Set by OnInitDialog, cleared when the window goes or the sheet closes.
  bool FensterExistiert() const { return m_fensterExistiert; }
  void FensterFlagLoeschen() { m_fensterExistiert = false; }
  // Between OnSetActive and OnKillActive.
  bool IstAktiv() const { return m_aktiv; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  // How often the page's OK ran (the sheet's OK runs the active page's).
  int OkAnzahl() const { return m_okAnzahl; }

protected:
  explicit CGtrArLuSeite(UINT templateId);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool m_fensterExistiert = false;
  bool m_aktiv = false;
  int m_okAnzahl = 0;
};
