// The graphic assignment dialog: chooses the graphic modules of the open
// layout pages that show one data box. So far the modeless window the data
// page owns and the module hides, shows and closes; its list and the
// assignments come with the data page's issues.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CDatenBox;
class CModule;
class CResourceSea;

class ORVANEL_API CGraphikZuordnenDialog : public CDialog3d {
  DECLARE_DYNAMIC(CGraphikZuordnenDialog)
public:
  explicit CGraphikZuordnenDialog(CDatenBox* box = nullptr, CWnd* parent = nullptr);
  ~CGraphikZuordnenDialog() override;

  // Told of OK and Apply (code 1) with the box shown and the data given.
  using Rueckruf = void (*)(int code, CDatenBox* box, void* data);
  void RueckrufSetzen(Rueckruf callback, void* data) {
    m_rueckruf = callback;
    m_rueckrufDaten = data;
  }
  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  CModule* LayoutWurzel() const { return m_pLayoutWurzel; }
  void Vorgabe(CDatenBox* box) { m_pBox = box; }
  CDatenBox* Box() const { return m_pBox; }
  // Shows the dialog for the box with the sea of its settings; without
  // bringing it to the top an open window stays where it is in the order.
  void AufDenSchirm(CResourceSea* sea, CDatenBox* box, bool bringToTop);
  // While a Rapport opens the dialog it counts up; nothing is recorded then.
  int RapportModus() const { return m_rapportModus; }
  void RapportModusErhoehen() { ++m_rapportModus; }
  void RapportModusSenken() {
    if (m_rapportModus > 0)
      --m_rapportModus;
  }
  // Quiet: assignment errors are counted instead of shown.
  void LeiseSetzen(bool quiet) {
    m_leise = quiet;
    m_fehlerAnzahl = 0;
  }
  bool Leise() const { return m_leise; }
  int FehlerAnzahl() const { return m_fehlerAnzahl; }
  // Creates the window the first time, else brings it to the top.
  void AufDenSchirm();
  // Clears the on-screen flag and destroys the window.
  void FensterSchliessen();
  // Hides the window with its owner, or shows it again when it is on screen.
  void UnsichtbarMachen(bool hide);
  bool AufDemSchirm() const { return m_aufDemSchirm; }

protected:
  void OnOK() override;
  void OnCancel() override;

private:
  CDatenBox* m_pBox;
  CModule* m_pLayoutWurzel = nullptr;
  CResourceSea* m_pSee = nullptr;
  bool m_aufDemSchirm = false;
  Rueckruf m_rueckruf = nullptr;
  void* m_rueckrufDaten = nullptr;
  int m_rapportModus = 0;
  bool m_leise = false;
  int m_fehlerAnzahl = 0;
};
