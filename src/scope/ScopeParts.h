// The windows and objects a scope owns besides its panes, scale areas and
// legends: the button row and the cursor manager (the settings sheet and the
// curve info dialog have their own headers).
#pragma once

#include <framework/framework.h>

#include <array>
#include <cstdint>

#include "scope/CursorVerwalter.h"
#include "scope/ScopePropertySheet.h"

class CnLegende;
class CnScope;
class CResourceSea;
class CVisDataItem;

// A child window of the scope's parent that the scope moves and shows.
class SCOPE_API CnScopeTeilWnd : public CWnd {
  DECLARE_DYNAMIC(CnScopeTeilWnd)

public:
  ~CnScopeTeilWnd() override;
  // A "STATIC" child: it lets the mouse through to the host (hit test
  // transparent), which forwards it.
  BOOL StaticErzeugen(CWnd* parent, const CRect& rect, UINT id, bool sichtbar);
  BOOL Erzeugen(CWnd* parent, const CRect& rect, UINT id);
  void Bewegen(const CRect& rect);
  void Zeigen(bool an);

protected:
  // Hands a message of this window to its tooltip control, when it exists.
  void TooltipWeitergeben(CToolTipCtrl& tooltip, UINT message, WPARAM wParam, LPARAM lParam);
};

// The strip of small icon buttons under the y scale area: settings,
// options, legend, cursors, still picture, remember and recall a scaling,
// autoscale.
class SCOPE_API CnScaleButtonArea : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnScaleButtonArea)

public:
  static constexpr int kAnzahl = 8;
  static constexpr int kBreite = 20;
  static constexpr int kHoehe = 17;
  // Command ids, in the order of the buttons.
  enum : UINT {
    kEinstellungen = 501,
    kOptionen,
    kLegende,
    kKurvendaten,
    kStandbild,
    kSkalaMerken,
    kSkalaSetzen,
    kAutoscale
  };

  // Where the buttons go: the lower row's bottom right corner and the
  // scope's state; each button's place and whether it is shown.
  struct Platz {
    CRect rect;
    bool gezeigt = true;
  };
  static std::array<Platz, kAnzahl> Plaetze(CPoint untenRechts, bool reduziert, bool legendeBeiseite,
                                            bool cursorButton);

  explicit CnScaleButtonArea(CnScope* scope) : m_scope(scope) {}
  BOOL Create(CWnd* parent, const CRect& rect);
  // Arranges the buttons in the rectangle and refreshes their states.
  void Anordnen(const CRect& rect);
  // Enables the recall button when the scope holds a remembered scaling.
  void MerkenAnzeigen();
  bool Gemerkt() const { return m_gemerkt; }
  void ButtonsAktualisieren();
  CButton& Button(UINT id) { return m_buttons[id - kEinstellungen]; }
  CToolTipCtrl& Tooltip() { return m_tooltip; }
  // The action of a button, as a click runs it.
  void Ausfuehren(UINT id);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CnScope* m_scope;
  bool m_gemerkt = false;
  CButton m_buttons[kAnzahl];
  CToolTipCtrl m_tooltip;
};
