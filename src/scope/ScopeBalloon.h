// A scope in a floating frame of the main window, with a small show,
// update and dismiss interface. The user may close the frame at any time:
// every operation checks first that the frame window still exists, and
// EnsureVisible opens a new one.
#pragma once

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <cstdint>

class CnScope;
class CnScopeView;
class CVisDataItem;

class SCOPE_API CnScopeBalloon : public CStandaloneFrameUser {
public:
  // Opens the frame at once with an empty title.
  CnScopeBalloon();
  CnScopeBalloon(const CString& titel, bool sofortZeigen, CStandaloneFrameUser* besitzer);
  CnScopeBalloon(const CnScopeBalloon&) = default;
  CnScopeBalloon& operator=(const CnScopeBalloon&) = default;
  // The frame stays: it belongs to the main window.
  ~CnScopeBalloon() override = default;

  bool OnScreen() const;
  int Show(const CVisDataItem* item, unsigned farbIndex, unsigned pane);
  void Update(std::int64_t id, const CVisDataItem* item);
  // id >= 0 that curve, a negative id every curve.
  void Dismiss(std::int64_t id);
  void Autoscale();
  CnScope* DasScope() const;
  CnScopeView* DieView() const { return OnScreen() ? m_view : nullptr; }
  CStandaloneFrameWnd* DerFrame() const { return OnScreen() ? m_frame : nullptr; }
  bool EnsureVisible();
  void Close();
  void SetTitle(const CString& titel);
  void SetTexts(const CString& titel, const CString& untertitel1, const CString& untertitel2);
  void SetPrintTexts(const CString& untertitel1, const CString& untertitel2);
  void SetCurveMoreText(std::int64_t id, const CString& text);
  void TreppenDarstellung(bool an);
  void VorbereitenFuerSpektren();
  void VorbereitenFuerTracks();
  void Print();

  void FrameEreignis(int code, unsigned long value, const void* data, const wchar_t* text) override;
  void BeiFrameAbleben() override;
  void MenueKommando(int a, int b) override;
  void MausLDoppelKlick(UINT flags, CPoint punkt, int extra) override;
  void MausRDoppelKlick(UINT flags, CPoint punkt, int extra) override;

protected:
  bool display();

private:
  CString m_titel;
  CStandaloneFrameWnd* m_frame = nullptr;
  // The frame's window: a frame deletes itself with its window, so the
  // pointer is trusted only while this window still belongs to it.
  HWND m_frameFenster = nullptr;
  CStandaloneFrameUser* m_besitzer = nullptr;
  CnScopeView* m_view = nullptr;
};
