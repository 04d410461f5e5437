// The touch gestures of a pane read from the inputs of one touch message:
// a double tap, a tap of three fingers, one finger moving the curves and two
// fingers spreading or pinching them. Pure logic over what earlier messages
// left; the pane carries the answer out.
#pragma once

#include <framework/FrameworkCore.h>
#include <framework/Geometry.h>

#include <cstddef>

// What one touch message asks for.
struct SCOPE_API CnTouchAktion {
  bool autoscale = false;  // a double tap: all axes of the pane
  bool dialog = false;     // three or more fingers, the primary one lifted
  int schrittX = 0;        // one finger: step x by +1 or −1 (all panes)
  int schrittY = 0;        // and the pane's y
  int zoomX = -1;          // two fingers: 0 zoom in, 1 zoom out, −1 none
  int zoomY = -1;
};

// The scale of the pane when the message comes: value units per pixel and
// the steps of its axes.
struct SCOPE_API CnTouchSkala {
  double xProPixel = 1.0;
  double yProPixel = 1.0;
  double xSchritt = 1.0;
  double ySchritt = 1.0;
  bool doppeltippErlaubt = true;
  unsigned doppelklickZeit = 500;
};

class SCOPE_API CnTouchGesten {
public:
  CnTouchAktion Auswerten(const TOUCHINPUT* eingaben, std::size_t anzahl, const CnTouchSkala& skala);

  // Hundredths of a pixel to pixels, toward zero.
  static CPoint Punkt(const TOUCHINPUT& eingabe) { return CPoint(eingabe.x / 100, eingabe.y / 100); }

private:
  void Bewegung(const TOUCHINPUT& p, const TOUCHINPUT* s, std::size_t anzahl, const CnTouchSkala& skala,
                CnTouchAktion& aktion);

  CPoint m_primaer;
  CPoint m_sekundaer;
  int m_abstandX = 0;
  int m_abstandY = 0;
  DWORD m_loslassen = 0;
};
