// The resizable, modeless property sheet of the archive evaluation module:
// remembers its placement and whether it was open at exit, hands OK, Cancel
// and Close to the root module, lets function keys through to the main
// window, and shows a checkerboard background while the project borrows
// rapports from other projects.
#pragma once

#include <framework/framework.h>

#include <etslayout/LayoutSheet.h>

class CFensterManager;
class CGtrArchivLumetra;

class ORVANEL_API CGtrArchivLumetraPSheet : public ETSLayoutPropertySheet {
  DECLARE_DYNAMIC(CGtrArchivLumetraPSheet)
public:
  static constexpr COLORREF kLeihFarbe = RGB(200, 80, 50);

  CGtrArchivLumetraPSheet(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
  CGtrArchivLumetraPSheet(const wchar_t* caption, CWnd* parent = nullptr, UINT firstPage = 0);
  ~CGtrArchivLumetraPSheet() override;

  void ModulSetzen(CGtrArchivLumetra* module) { m_pModul = module; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  bool IstOffen() const { return m_offen; }
  bool SchliessenVerboten() const { return m_schliessenVerboten; }
  void SchliessenVerboten(bool forbidden) { m_schliessenVerboten = forbidden; }
  CFensterManager* FensterManager() const { return m_pFensterManager; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  void OnClose();
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

private:
  void MusterAnlegen();

  bool m_offen = false;
  bool m_schliessenVerboten = false;
  CFensterManager* m_pFensterManager;
  CGtrArchivLumetra* m_pModul = nullptr;
  CBitmap m_musterBitmap;
  CBrush m_musterPinsel;
};
