// What the tests of the settings sheet share: a scope in a framework view
// with its sheet open, the posted owner messages with both parameters, the
// spin and button clicks a user makes, and a picture of the sheet.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>
#include <scope/scope.h>

#include <string>
#include <utility>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace scopeprops {

class SheetProbe : public scopetest::ScaleProbe {
public:
  CnScopePropertySheet& Blatt() { return *m_sheet; }
  CnLegende& SeitenLegende() { return *m_legenden[0]; }
  int& Engine() { return m_renderEngine; }
  double& MinSpanne() { return m_kontinuierlichMinSpanne; }
  unsigned& ZeitMs() { return m_kontinuierlichMs; }
  bool& KontinuierlichY() { return m_kontinuierlichY; }
  int& PixelProSpektrum() { return m_pixelProSpektrum; }
  int& Richtung() { return m_durchlaufRichtung; }
  int TeilungX() const { return m_teilungX; }
  int TeilungY() const { return m_teilungY; }
  int TeilungZ() const { return m_teilungZ; }
  int& DruckLinie() { return m_druckLinie; }
  int& PapierFormat() { return m_papierFormat; }
  int& SchriftGroesse() { return m_schriftGroesse; }
  bool& Graustufen() { return m_graustufen; }
  const CString& Untertitel1() const { return m_untertitel1; }
};

// A scope in a view of a frame; the sheet goes with the scope's windows.
struct OffenerScope {
  OffenerScope() {
    EXPECT_TRUE(owner.Open());
    EXPECT_TRUE(scope.Create(owner.view, CRect(0, 0, 800, 600)));
    uitest::PumpPending();
  }
  ~OffenerScope() {
    scope.DestroyWindows();
    uitest::PumpPending();
  }
  HWND View() const { return owner.view->GetSafeHwnd(); }
  CnScopePropertySheet& Blatt() { return scope.Blatt(); }
  HWND Seite(CPropertyPage& page) const { return page.GetSafeHwnd(); }
  // Opens the sheet on the page.
  HWND Zeigen(CPropertyPage& page) {
    if (!Blatt().IsOpen())
      scope.EinstellDialogZeigen();
    Blatt().SetActivePage(&page);
    uitest::PumpPending();
    return page.GetSafeHwnd();
  }
  void Anwenden() { Blatt().SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0); }
  bool AnwendenMoeglich() { return ::IsWindowEnabled(::GetDlgItem(Blatt().GetSafeHwnd(), ID_APPLY_NOW)) != FALSE; }

  scopetest::OwnerFrame owner;
  SheetProbe scope;
};

// The posted messages of that kind, removed from the queue.
inline std::vector<std::pair<WPARAM, LPARAM>> Gepostet(HWND fenster, UINT message) {
  std::vector<std::pair<WPARAM, LPARAM>> liste;
  MSG msg;
  while (::PeekMessageW(&msg, fenster, message, message, PM_REMOVE))
    liste.emplace_back(msg.wParam, msg.lParam);
  return liste;
}

// A click on the upper or lower arrow of a spin control.
inline void SpinKlick(HWND spin, bool oben) {
  RECT r{};
  ::GetClientRect(spin, &r);
  const LPARAM punkt = MAKELPARAM(r.right / 2, oben ? r.bottom / 4 : r.bottom * 3 / 4);
  ::SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, punkt);
  ::SendMessageW(spin, WM_LBUTTONUP, 0, punkt);
}

inline void Klick(HWND page, int id) { ::SendMessageW(::GetDlgItem(page, id), BM_CLICK, 0, 0); }

inline std::wstring Text(HWND page, int id) { return uitest::WindowText(::GetDlgItem(page, id)); }

inline void TextSetzen(HWND page, int id, const wchar_t* text) { ::SetDlgItemTextW(page, id, text); }

// Clicks the spin with message boxes switched off; the text of the box it
// asked for, empty when none.
inline std::wstring SpinMitMeldung(HWND spin, bool oben) {
  AfxSetMessageBoxSuppressed(true);
  AfxMessageBox(L"");  // forgets the text of an earlier box
  SpinKlick(spin, oben);
  AfxSetMessageBoxSuppressed(false);
  return AfxGetLastMessageBoxText().GetString();
}

// The sheet as it shows, saved as a PNG picture.
inline bool BlattBild(CnScopePropertySheet& blatt, const wchar_t* datei) {
  blatt.UpdateWindow();
  CRect fenster;
  blatt.GetWindowRect(&fenster);
  DibCanvas canvas(fenster.Width(), fenster.Height(), RGB(255, 0, 255));
  PrintWindowWithChildren(blatt.m_hWnd, canvas.dc.m_hDC);
  return SaveTestPicture(canvas.Bitmap(), datei);
}

}  // namespace scopeprops
