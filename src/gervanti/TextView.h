// A read-only result text in a fixed-width font, with a context menu for
// printing at once, the auto-print option kept in a sea and a comment
// command for the frame's user.
#pragma once

#include <framework/framework.h>

class CResourceSea;
class CStandaloneFrameUser;

class GERVANTI_API CTextView : public CEditView {
  DECLARE_DYNCREATE(CTextView)
public:
  CTextView() = default;

  // Replaces the text and marks it modified.
  void SetText(const CString& text);
  // Tenths of a point; below 1 nothing changes.
  void SetFontSize(int zehntelPunkte);
  int FontSize() const { return m_groesse; }
  // Reads the auto-print option from the sea (created when missing).
  void ParamSeeAnbinden(CResourceSea* see);
  void BenutzerAnbinden(CStandaloneFrameUser* user) { m_benutzer = user; }
  bool AutoDrucken() const { return m_autoDrucken; }

  void Drucken();
  // Prints at once when auto-print is on; otherwise nothing.
  void DirektDrucken();
  void OnPrintDirect(CDC* pDC, CPrintInfo* pInfo);

  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  void OnContextMenu(CWnd* pWnd, CPoint point);
  void OnJetztDrucken();
  void OnAutoDrucken();
  void OnKommentar();
  DECLARE_MESSAGE_MAP()

private:
  void JetztDrucken();

  bool m_direktDrucken = false;
  bool m_autoDrucken = true;
  CFont m_font;
  int m_groesse = 90;
  CMenu m_menue;
  CResourceSea* m_see = nullptr;
  CStandaloneFrameUser* m_benutzer = nullptr;
};
