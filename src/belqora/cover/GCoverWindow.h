// The cover window module: a rectangle that lays a real child window over
// its part of the page, normally over its parent module (a spectrogram), so
// that the mouse on that area reaches the cover instead of the page. It
// places the window at every draw on screen, can take its parent's place
// and size ("attach"), and can turn see-through ("mirage"). Mouse actions
// reach it from the window; right clicks and Ctrl + left clicks are handed
// back to the page as posted clicks.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GRectangle.h"

class CGCoverWindowPP;
class CWCoverWindow;

class BELQORA_API CGCoverWindow : public CGRectangle {
  DECLARE_DYNCREATE(CGCoverWindow)

public:
  // The window's control id on the page.
  static constexpr UINT kWindowId = 43;

  CGCoverWindow();
  ~CGCoverWindow() override;
  CGCoverWindow(const CGCoverWindow&) = delete;
  CGCoverWindow& operator=(const CGCoverWindow&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  void InitialUpdate() override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;

  // A right click in the window (screen point): posted to the page window as
  // its own right click at that place.
  virtual void KontextAufruf(UINT flags, CPoint screenPoint);
  // A Ctrl + left click in the window: posted to the page window as its own
  // left click, so the page selects and moves the cover.
  virtual void BewegenAufruf(UINT flags, CPoint screenPoint);
  // A menu command of the window: -1 the parent's property sheet, 0 the
  // cover's own; others are the derived modules'.
  virtual void MenueAufruf(int command);

  void CreateCoverWindow();
  void DoAttachToParent();
  void DoUnattachFromParent();
  void DoMirage(bool on);

  // Mode 1 reads the keys (creating them with the current values), 2 writes.
  void Informieren(int mode);

  int Attach() const { return m_attach; }
  void SetAttach(int on) { m_attach = on; }
  bool Mirage() const { return m_mirage; }
  const CRect& WindowRect() const { return m_windowRect; }
  CWCoverWindow* CoverWindow() const { return m_coverWindow; }
  CGRectangle* ParentRectangle() const { return m_parentRectangle; }
  CGCoverWindowPP* CoverPage() const { return m_coverPage; }

  // Whether drawing goes to the screen: not printing, not a metafile. Only
  // then is the window placed by the context's coordinates.
  static bool DrawsOnScreen(CDC* dc);

protected:
  // Posts a click of the kind to the page window at the screen point.
  void PostToPage(UINT message, UINT flags, CPoint screenPoint);
  // The window below the page window, made once.
  void MakeWindow();

private:
  int m_attach = 1;
  bool m_mirage = false;
  CRect m_windowRect{0, 0, 120, 80};
  CWCoverWindow* m_coverWindow = nullptr;
  CWnd* m_pageWindow = nullptr;
  CGCoverWindowPP* m_coverPage = nullptr;
  CGRectangle* m_parentRectangle = nullptr;
};
