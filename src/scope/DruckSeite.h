// The page layout of a printed or exported scope: margins, the font unit the
// labels are measured in, and the bands the panes print into. Pure
// arithmetic, so that it holds for every device context.
#pragma once

#include <framework/FrameworkCore.h>
#include <framework/Geometry.h>

#include <vector>

struct SCOPE_API DruckSeitenMasse {
  CRect rand;           // the page after the printer margins
  bool hoch = false;    // portrait: judged on the page as passed
  int basis = 0;
  int u = 0;            // the font unit
  int titelHoehe = 0;   // character heights of the header fonts
  int textHoehe = 0;
};

struct DruckBand {
  CRect rect;
  bool ohneXBeschriftung = false;
};

// The margins (only while printing), the base and the font unit of a page.
SCOPE_API DruckSeitenMasse DruckSeiteBerechnen(const CRect& seite, bool druckt, int schriftGroesse);

// The bands of n panes below the header, which ends at kopfEnde.
SCOPE_API std::vector<DruckBand> DruckBaenderBerechnen(const DruckSeitenMasse& masse, int kopfEnde, int n,
                                                      bool zweiSpalten);
