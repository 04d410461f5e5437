// The grouping button of the measurement list's toolbar: its menu lists the
// collection's groups (at most 26) before the fixed group commands.
#pragma once

#include <framework/framework.h>

class CMessungReferenzSammlung;

class CGruppierenToolbarMenuButton : public CMFCToolBarMenuButton {
  DECLARE_SERIAL(CGruppierenToolbarMenuButton)
public:
  static constexpr int kAnzahlEintraege = 26;
  static constexpr UINT kErsterEintrag = 201;

  // Re-made by the framework from a stored toolbar state, then without menu.
  CGruppierenToolbarMenuButton();
  CGruppierenToolbarMenuButton(HMENU hMenu);
  ~CGruppierenToolbarMenuButton() override;

  void CopyFrom(const CMFCToolBarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
  BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;

  void SammlungSetzen(CMessungReferenzSammlung* collection) { m_pSammlung = collection; }
  CMessungReferenzSammlung* Sammlung() const { return m_pSammlung; }
  // How many group entries the menu gets inserted after its first item.
  static int EinzufuegendeEintraege(std::uint64_t groups);

protected:
  CMFCToolBarMenuButton m_eintraege[kAnzahlEintraege];
  int m_anzahlEintraege = kAnzahlEintraege;
  CMessungReferenzSammlung* m_pSammlung = nullptr;

private:
  void EintraegeAnlegen();
};
