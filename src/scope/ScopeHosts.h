// The windows that give a scope a place on screen: an owner-drawn button
// for dialogs, a framework view (the scope's owner view, which receives its
// notifications) and a plain child window for graph modules. Each creates
// and owns its scope and passes the mouse on to the scope's panes.
#pragma once

#include <framework/framework.h>

#include <cstdint>

class CnScope;
class CVisDataItem;

// Mouse forwarding shared by the hosts: the message with the point packed
// as given, to the direct children of a window or to all its descendants.
namespace ScopeMaus {
SCOPE_API void AnKinder(CWnd* fenster, UINT message, WPARAM wParam, CPoint punkt);
SCOPE_API void AnNachkommen(CWnd* fenster, UINT message, WPARAM wParam, CPoint punkt);
}  // namespace ScopeMaus

class SCOPE_API CnScopeCtrl : public CButton {
  DECLARE_DYNAMIC(CnScopeCtrl)

public:
  CnScopeCtrl() = default;
  ~CnScopeCtrl() override;

  // Creates the scope once (reduced as the flag says, static curves, no
  // owner view) into the control.
  BOOL Create(const CRect& rect);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void VorbereitenFuerTracks();

  CnScope* DasScope() { return m_scope; }
  const CnScope* DasScope() const { return m_scope; }
  void AlleKurvenAbmelden();
  void Autoscale(int achsen);
  void KurveAbmelden(int id);
  void KurveAusblenden(int id, bool ausblenden);
  bool KurveIstAusgeblendet(int id) const;
  unsigned KurvenFarbe(int id) const;
  void KurvenFarbeSetzen(int id, unsigned farbIndex);
  unsigned KurvenPane(int id) const;
  void KurvenPaneSetzen(int id, unsigned pane);
  void LegendeZeigen(bool beiseite);
  void NeueDaten(int id, const CVisDataItem* item);
  int NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbIndex, unsigned pane, int id);
  // Takes effect when Create makes the scope.
  void ReduzierteFormLayout(bool reduziert) { m_reduziert = reduziert; }
  bool ReduziertesLayout() const { return m_reduziert; }
  void SetEditMode(bool an);
  void SkalaAktualisieren();
  void VorbereitenFuerSpektren();

protected:
  void PreSubclassWindow() override;
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnKeyUp(UINT taste, UINT wiederholung, UINT flags);
  void OnLButtonUp(UINT flags, CPoint punkt);
  void OnMouseMove(UINT flags, CPoint punkt);
  void OnRButtonDown(UINT flags, CPoint punkt);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint punkt);
  DECLARE_MESSAGE_MAP()

private:
  CnScope* m_scope = nullptr;
  bool m_reduziert = true;
};

class SCOPE_API CnScopeView : public CView {
  DECLARE_DYNCREATE(CnScopeView)

public:
  CnScopeView();
  ~CnScopeView() override;

  CnScope* DasScope() { return m_scope; }
  const CnScope* DasScope() const { return m_scope; }
  // Prints through the framework's print command; direct: no print dialog.
  void DirektDrucken(bool direkt);
  void DruckTexteSetzen(const CString& titel, const CString& untertitel1, const CString& untertitel2);
  void TitelSetzen(const CString& titel);
  void VorbereitenFuerTracks();
  void VorbereitenFuerSpektren();

  std::int64_t NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbIndex, unsigned pane,
                                 std::int64_t id);
  void NeueDaten(std::int64_t id, const CVisDataItem* item, bool pruefen);
  void AlleKurvenAbmelden();
  void Autoscale(int achsen);
  void KurveAbmelden(std::int64_t id);
  void KurveAusblenden(std::int64_t id, bool ausblenden);
  bool KurveIstAusgeblendet(int id) const;
  unsigned KurvenFarbe(std::int64_t id) const;
  void KurvenFarbeSetzen(std::int64_t id, unsigned farbIndex);
  unsigned KurvenPane(std::int64_t id) const;
  void KurvenPaneSetzen(std::int64_t id, unsigned pane);
  void SetEditMode(bool an);
  void SkalaAktualisieren();
  void Einfrieren(bool an);
  void StatischeKurven(bool an);

  void OnDraw(CDC* dc) override;
  void OnInitialUpdate() override;

protected:
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnKeyUp(UINT taste, UINT wiederholung, UINT flags);
  void OnLButtonDown(UINT flags, CPoint punkt);
  void OnLButtonUp(UINT flags, CPoint punkt);
  void OnMouseMove(UINT flags, CPoint punkt);
  void OnRButtonDown(UINT flags, CPoint punkt);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint punkt);
  int OnMouseActivate(CWnd* topWnd, UINT hitTest, UINT message);
  LRESULT OnScopeDrucken(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CnScope* m_scope;
  bool m_direktDruck = false;
};

// What a graph module learns of its container window.
class SCOPE_API CnScopeContainerUser {
public:
  CnScopeContainerUser() = default;
  CnScopeContainerUser(const CnScopeContainerUser&) = default;
  CnScopeContainerUser& operator=(const CnScopeContainerUser&) { return *this; }
  virtual ~CnScopeContainerUser() = default;
  virtual void OnScopeDestruction() {}
  virtual void OnDblClick(UINT /*flags*/, CPoint /*punkt*/) {}
  virtual void OnRButtonDownCtrl(CPoint /*bildschirmPunkt*/) {}
};

class SCOPE_API CnScopeContainerWindow : public CWnd {
  DECLARE_DYNAMIC(CnScopeContainerWindow)

public:
  static constexpr const wchar_t* kKlassenName = L"ScopeContainerWindow";

  CnScopeContainerWindow() = default;
  ~CnScopeContainerWindow() override;

  BOOL Create(CWnd* parent, const CRect& rect, DWORD style, UINT id);
  CnScope* DasScope() { return m_scope; }
  void SetUser(CnScopeContainerUser* user) { m_user = user; }

protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDblClk(UINT flags, CPoint punkt);
  void OnRButtonDown(UINT flags, CPoint punkt);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint punkt);
  DECLARE_MESSAGE_MAP()

private:
  CnScope* m_scope = nullptr;
  CnScopeContainerUser* m_user = nullptr;
};
