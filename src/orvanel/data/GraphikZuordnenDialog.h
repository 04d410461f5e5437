// The graphic assignment dialog: chooses the graphic modules of the open
// layout pages that show one data box. So far the modeless window the data
// page owns and the module hides, shows and closes; its list and the
// assignments come with the data page's issues.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CDatenBox;
class CModule;

class ORVANEL_API CGraphikZuordnenDialog : public CDialog3d {
  DECLARE_DYNAMIC(CGraphikZuordnenDialog)
public:
  explicit CGraphikZuordnenDialog(CDatenBox* box = nullptr, CWnd* parent = nullptr);
  ~CGraphikZuordnenDialog() override;

  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  void Vorgabe(CDatenBox* box) { m_pBox = box; }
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
  bool m_aufDemSchirm = false;
};
