/*
 * Draws a one-page report in a scroll view and turns mouse and menu input into calls to the
 * attached user. The setters only store what they get. OnDraw does the work: it calls
 * LayoutBerechnen for fonts, heights and column edges, then paints from top to bottom with one
 * rectangle that moves down. On the way it records the pixel positions of the value rows, which
 * the double-click handler needs to find the row that was hit. Font name and size exist as wanted
 * and as current values, so a change takes effect at the next drawing.
 */
#include "gervanti/BerichtsView.h"

#include <dovrane/Formatting.h>
#include <dovrane/LibMgr.h>
#include <sivrane/StandaloneFrame.h>

#include <gdiplus.h>

#include <cmath>
#include <memory>

#include "gervanti/GervantiModule.h"

#include "resource.h"

namespace gp = Gdiplus;

// The fonts stay null until the first LayoutBerechnen, so no text may be drawn before it. The
// brush farbe serves the coloured fills and gets its colour right before each of them. The pen
// width is in page units, 0.3 mm under OnDraw. GDI+ has to be running from the view's construction
// to its destruction, because this struct lives that long.
struct CBerichtsView::Gdi {
  std::unique_ptr<gp::FontFamily> familie;
  std::unique_ptr<gp::Font> titel, klein, tabelle, wert;
  gp::StringFormat format;
  gp::SolidBrush weiss{gp::Color(255, 255, 255, 255)};
  gp::SolidBrush schwarz{gp::Color(255, 0, 0, 0)};
  gp::SolidBrush grau{gp::Color(255, 100, 100, 100)};
  gp::SolidBrush farbe{gp::Color(255, 255, 255, 255)};
  gp::Pen linie{gp::Color(255, 200, 200, 200), 0.3f};
};

namespace {

// Cuts the column between two edges out of a row and keeps the row's top and height: edges 30 and
// 75 give a cell 45 wide.
gp::RectF Spalte(const gp::RectF& zeile, float links, float rechts) { return gp::RectF(links, zeile.Y, rechts - links, zeile.Height); }

// Leaves the shared format's alignment changed, which is why each call names its own. Trimming and
// vertical centring are whatever OnDraw set on the format before.
void Text(gp::Graphics& g, const CString& text, const gp::Font* font, const gp::RectF& r, gp::StringFormat& format,
          gp::StringAlignment ausrichtung, const gp::Brush& pinsel) {
  format.SetAlignment(ausrichtung);
  g.DrawString(text.GetString(), text.GetLength(), font, r, &format, &pinsel);
}

// Measures from a point instead of a layout rectangle, so the text does not wrap and the result is
// its full width in page units.
float Breite(gp::Graphics& g, const gp::Font* font, const CString& text) {
  gp::RectF box;
  g.MeasureString(text.GetString(), text.GetLength(), font, gp::PointF(0, 0), &box);
  return box.Width;
}

}  // namespace

IMPLEMENT_DYNCREATE(CBerichtsView, CScrollView)

BEGIN_MESSAGE_MAP(CBerichtsView, CScrollView)
  ON_COMMAND(ID_BERICHT_JETZT_DRUCKEN, OnJetztDrucken)
  ON_COMMAND(IDS_BERICHT_EINSTELLUNGEN, OnEinstellungen)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CBerichtsView::CBerichtsView() : m_gdi(new Gdi) { m_gdi->familie = std::make_unique<gp::FontFamily>(m_schriftart.GetString()); }

// Gdi is a complete type only in this source file, so the delete has to stand here and not in the
// header.
CBerichtsView::~CBerichtsView() { delete m_gdi; }

// All five parts are passed to the title's layout; the fifth is also drawn on its own at the right
// end of the title line.
void CBerichtsView::KopfzeileSetzen(const CString& k1, const CString& k2, const CString& k3, const CString& k4,
                                    const CString& k5) {
  m_kopf[0] = k1;
  m_kopf[1] = k2;
  m_kopf[2] = k3;
  m_kopf[3] = k4;
  m_kopf[4] = k5;
}

void CBerichtsView::ErgebnisZeileSetzen(const CString& text, int farbe) {
  m_ergebnisText = text;
  m_ergebnisFarbe = farbe;
}

bool CBerichtsView::TabelleIstLeer() const { return !m_tabelle || m_tabelle->empty(); }

// A missing or empty table gives true, since no value row is found. OnDraw uses the answer to
// leave out the column headings. The list must not hold null pointers, as each entry visited is
// dereferenced.
bool CBerichtsView::TabelleNurModeZeilen() const {
  if (!m_tabelle)
    return true;
  for (const Tabellenzeile_t* z : *m_tabelle)
    if (!z->ModeZeile)
      return false;
  return true;
}

// Without a window there is nothing to repaint, so the owner may fill the view first; the stored
// values appear with the first drawing.
void CBerichtsView::NeuDarstellen() {
  if (m_hWnd)
    Invalidate();
}

void CBerichtsView::Ausdrucken() {
  // OnPreparePrinting reads the flag while OnFilePrint is still running, so it must be set before
  // the call. Clearing it afterwards lets the next print from the menu show the print dialog
  // again.
  m_direktDrucken = true;
  OnFilePrint();
  m_direktDrucken = false;
}

void CBerichtsView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  CRect client;
  GetClientRect(&client);
  m_breitePx = client.Width();
  m_hoehePx = client.Height();
  // OnInitialUpdate can run more than once, and a CMenu that already holds a menu must not create
  // another.
  if (!m_menue.GetSafeHmenu()) {
    CSwitchResourceDefault quelle(GervantiDLL.hModule);
    CString drucken, einstellungen;
    drucken.LoadString(ID_BERICHT_JETZT_DRUCKEN);
    einstellungen.LoadString(IDS_BERICHT_EINSTELLUNGEN);
    m_menue.CreatePopupMenu();
    m_menue.AppendMenu(MF_STRING, ID_BERICHT_JETZT_DRUCKEN, drucken);
    m_menue.AppendMenu(MF_STRING, IDS_BERICHT_EINSTELLUNGEN, einstellungen);
  }
  // CScrollView needs a mapping mode before its first paint. The size is provisional: OnDraw
  // replaces it with the measured height.
  SetScrollSizes(MM_TEXT, CSize(100, 100));
}

void CBerichtsView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // MM_LOMETRIC is set just to read its extents, in which one logical unit is 0.1 mm. Its y axis
  // points up, so the viewport height is negated below to make y grow downwards.
  pDC->SetMapMode(MM_LOMETRIC);
  const CSize fenster = pDC->GetWindowExt();
  const CSize viewport = pDC->GetViewportExt();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(fenster);
  pDC->SetViewportExt(viewport.cx, -viewport.cy);
  if (pInfo && !pInfo->m_bPreview) {
    m_schwarzweiss = m_druckSchwarzweiss;
    // These two hold tenths of a millimetre after this branch, until the next screen drawing sets
    // them to pixels again. A window extent of 2100 gives an m_W of 210 mm.
    m_breitePx = fenster.cx;
    m_hoehePx = fenster.cy;
    m_W = static_cast<float>(fenster.cx) * 0.1f;
  } else {
    // Resetting the flag keeps an earlier black-and-white print from affecting the next screen
    // paint.
    m_schwarzweiss = false;
  }
  CScrollView::OnPrepareDC(pDC, pInfo);
}

BOOL CBerichtsView::OnPreparePrinting(CPrintInfo* pInfo) {
  // The report has a single page, so rows that do not fit are not carried over to another one. A
  // FALSE from DoPreparePrinting, as after a cancelled dialog, ends the print.
  pInfo->SetMaxPage(1);
  if (m_direktDrucken)
    pInfo->m_bDirect = TRUE;
  return DoPreparePrinting(pInfo);
}

void CBerichtsView::LayoutBerechnen(void* grafik) {
  gp::Graphics& g = *static_cast<gp::Graphics*>(grafik);
  if (m_schriftartGewuenscht != m_schriftart) {
    m_schriftart = m_schriftartGewuenscht;
    m_gdi->familie = std::make_unique<gp::FontFamily>(m_schriftart.GetString());
    // The fonts are made from the family, so a new family needs new fonts even at an unchanged
    // size. With 0 as the current size, a wanted size such as 12 counts as changed in the next
    // block.
    m_groesse = 0;
  }
  if (m_groesse != m_groesseGewuenscht) {
    m_groesse = m_groesseGewuenscht;
    // The other fonts scale with the table's size: 12 points give a title of 19.2 and small text
    // of 8.4 points.
    const float e = static_cast<float>(m_groesse);
    m_gdi->titel = std::make_unique<gp::Font>(m_gdi->familie.get(), e * 1.6f, gp::FontStyleBold, gp::UnitPoint);
    m_gdi->klein = std::make_unique<gp::Font>(m_gdi->familie.get(), e * 0.7f, gp::FontStyleItalic, gp::UnitPoint);
    m_gdi->tabelle = std::make_unique<gp::Font>(m_gdi->familie.get(), e, gp::FontStyleRegular, gp::UnitPoint);
    m_gdi->wert = std::make_unique<gp::Font>(m_gdi->familie.get(), e, gp::FontStyleRegular, gp::UnitPoint);
  }
  gp::RectF box;
  // Fixed sample strings are measured instead of the real content, so row heights and column edges
  // depend on font and page width but not on the values in the table.
  g.MeasureString(L"(XXX)", -1, m_gdi->titel.get(), gp::PointF(0, 0), &box);
  m_titelHoehe = box.Height;
  g.MeasureString(L"(2345)", -1, m_gdi->tabelle.get(), gp::PointF(0, 0), &box);
  const float w1 = box.Width;
  m_zeilenHoehe = box.Height;
  g.MeasureString(L"(2345.6)", -1, m_gdi->wert.get(), gp::PointF(0, 0), &box);
  m_x = BerichtsLayout::Spalten(m_W, w1, box.Width);
}

void CBerichtsView::OnDraw(CDC* pDC) {
  gp::Graphics g(pDC->m_hDC);
  g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
  g.SetPageUnit(gp::UnitMillimeter);
  if (pDC->IsPrinting()) {
    // The scale is appended, so it acts after the shift and shrinks the margins too: a left margin
    // of 20 mm lands at 16 mm, and a drawing 210 mm wide ends at 0.8 * 230 = 184 mm.
    g.TranslateTransform(m_randLinks, m_randOben);
    g.ScaleTransform(0.8f, 0.8f, gp::MatrixOrderAppend);
  } else {
    CRect client;
    GetClientRect(&client);
    m_breitePx = client.Width();
    m_hoehePx = client.Height();
    // At 96 dpi a pixel is about 0.265 mm, so a client area 800 pixels wide gives an m_W of about
    // 211.7 mm.
    m_mmProPixel = 25.4f / static_cast<float>(pDC->GetDeviceCaps(LOGPIXELSX));
    m_W = static_cast<float>(m_breitePx) * m_mmProPixel;
  }
  m_zeilenY.clear();
  m_kopfGezeichnet = false;
  LayoutBerechnen(&g);
  Gdi& gdi = *m_gdi;
  gp::StringFormat& format = gdi.format;

  gp::RectF r(0, 0, m_W, m_titelHoehe);
  format.SetTrimming(gp::StringTrimmingCharacter);
  format.SetLineAlignment(gp::StringAlignmentCenter);
  m_titelText = BerichtsLayout::Titel(m_kopf[0], m_kopf[1], m_kopf[2], m_kopf[3], m_kopf[4], r.Width,
                                      [&](const CString& t) { return Breite(g, gdi.titel.get(), t); });
  Text(g, m_titelText, gdi.titel.get(), r, format, gp::StringAlignmentNear, gdi.schwarz);
  Text(g, m_kopf[4], gdi.titel.get(), r, format, gp::StringAlignmentFar, gdi.schwarz);
  r.Y += m_titelHoehe + 2;

  gdi.farbe.SetColor(gp::Color(BerichtsLayout::ErgebnisFarbe(m_ergebnisFarbe, false)));
  g.FillRectangle(&gdi.farbe, r);
  Text(g, m_ergebnisText, gdi.titel.get(), r, format, gp::StringAlignmentCenter, m_schwarzweiss ? gdi.weiss : gdi.schwarz);

  const int scrollY = pDC->IsPrinting() ? 0 : GetScrollPosition().y;
  if (!TabelleIstLeer()) {
    // The result bar is one title height tall, so this step leaves half a title height free below
    // it. From here on the rectangle has the height of a table row.
    r.Y += 1.5f * m_titelHoehe;
    r.Height = m_zeilenHoehe;
    if (!TabelleNurModeZeilen()) {
      // Column headings.
      if (m_texteNeuLaden || m_spaltenText[0].IsEmpty()) {
        CSwitchResourceDefault quelle(GervantiDLL.hModule);
        const UINT ids[8] = {IDS_BERICHT_CODE,     IDS_BERICHT_BESCHREIBUNG, IDS_BERICHT_WERT,     IDS_BERICHT_GRENZE,
                             IDS_BERICHT_LERNMITTELWERT, IDS_BERICHT_EINHEIT, IDS_BERICHT_POSITION, IDS_BERICHT_SPEZIFIKATION};
        // The headings are kept once loaded; TexteNeuLaden makes the next drawing that shows them
        // load them again.
        for (int i = 0; i < 8; ++i)
          m_spaltenText[i].LoadString(ids[i]);
        m_texteNeuLaden = false;
      }
      g.DrawLine(&gdi.linie, 0.0f, r.Y + r.Height, m_W, r.Y + r.Height);
      const float* x = m_x.data();
      Text(g, m_spaltenText[0], gdi.klein.get(), Spalte(r, x[0], x[1]), format, gp::StringAlignmentNear, gdi.grau);
      Text(g, m_spaltenText[1], gdi.klein.get(), Spalte(r, x[1], x[2]), format, gp::StringAlignmentNear, gdi.grau);
      // The headings for value to position are right-aligned like the cells below them. The last
      // heading starts at x[8], so the strip from x[7] to x[8] stays empty and separates the
      // right-aligned position from the left-aligned specification.
      for (int i = 2; i <= 6; ++i)
        Text(g, m_spaltenText[i], gdi.klein.get(), Spalte(r, x[i], x[i + 1]), format, gp::StringAlignmentFar, gdi.grau);
      Text(g, m_spaltenText[7], gdi.klein.get(), Spalte(r, x[8], m_W), format, gp::StringAlignmentNear, gdi.grau);
      m_kopfGezeichnet = true;
      r.Y += m_zeilenHoehe + 1;
    }
    for (const Tabellenzeile_t* z : *m_tabelle) {
      const float* x = m_x.data();
      if (z->ModeZeile) {
        gdi.farbe.SetColor(gp::Color(BerichtsLayout::ErgebnisFarbe(z->Farbe, false)));
        g.FillRectangle(&gdi.farbe, r);
        Text(g, z->Text, gdi.wert.get(), Spalte(r, x[1], x[2]), format, gp::StringAlignmentNear,
             m_schwarzweiss ? gdi.weiss : gdi.schwarz);
      } else {
        gdi.farbe.SetColor(gp::Color(BerichtsLayout::ErgebnisFarbe(z->Farbe, true)));
        g.FillRectangle(&gdi.farbe, r);
        Text(g, z->Code, gdi.tabelle.get(), Spalte(r, x[0], x[1]), format, gp::StringAlignmentNear, gdi.schwarz);
        Text(g, z->Text, gdi.tabelle.get(), Spalte(r, x[1], x[2]), format, gp::StringAlignmentNear, gdi.schwarz);
        Text(g, z->Spezifikation, gdi.tabelle.get(), Spalte(r, x[8], x[9]), format, gp::StringAlignmentNear, gdi.schwarz);
        // One pattern, taken from the largest magnitude of the three numbers, formats them all, so
        // value, limit and learned mean of a row can be compared at a glance.
        const std::wstring muster = Formatting::format_string(
            Formatting::abs_max({z->Wert, z->Grenze, z->LernMittelwert}), 3, 6);
        wchar_t zahl[BerichtsLayout::kZahlLaenge];
        BerichtsLayout::Formatieren(zahl, BerichtsLayout::kZahlLaenge, muster.c_str(), static_cast<double>(z->Wert));
        Text(g, zahl, gdi.wert.get(), Spalte(r, x[2], x[3]), format, gp::StringAlignmentFar, gdi.schwarz);
        BerichtsLayout::Formatieren(zahl, BerichtsLayout::kZahlLaenge, muster.c_str(), static_cast<double>(z->Grenze));
        Text(g, zahl, gdi.wert.get(), Spalte(r, x[3], x[4]), format, gp::StringAlignmentFar, gdi.schwarz);
        BerichtsLayout::Formatieren(zahl, BerichtsLayout::kZahlLaenge, muster.c_str(),
                                    static_cast<double>(z->LernMittelwert));
        Text(g, zahl, gdi.klein.get(), Spalte(r, x[4], x[5]), format, gp::StringAlignmentFar, gdi.schwarz);
        Text(g, z->Einheit, gdi.tabelle.get(), Spalte(r, x[5], x[6]), format, gp::StringAlignmentFar, gdi.schwarz);
        Text(g, z->Position, gdi.tabelle.get(), Spalte(r, x[6], x[7]), format, gp::StringAlignmentFar, gdi.schwarz);
        // Stores the row's top in client pixels, the coordinates a mouse click arrives in: 50 mm
        // at 96 dpi is pixel 189, and with the view scrolled by 100 it becomes 89. Mode rows add
        // no entry, so an index here counts value rows and not list entries.
        m_zeilenY.push_back(static_cast<int>(std::lround(r.Y / m_mmProPixel)) - scrollY);
      }
      r.Y += m_zeilenHoehe;
    }
  }
  if (!pDC->IsPrinting()) {
    const int hoehe = static_cast<int>((r.Y + r.Height) / m_mmProPixel);
    const int zeilePx = static_cast<int>(m_zeilenHoehe / m_mmProPixel);
    // Only a change: setting the sizes repaints, and this runs in a paint.
    const CSize gesamt(0, hoehe), seite(m_breitePx / 5, m_hoehePx), zeile(m_breitePx / 20, zeilePx > 0 ? zeilePx : 1);
    if (gesamt != m_totalDev || seite != m_pageDev || zeile != m_lineDev)
      SetScrollSizes(MM_TEXT, gesamt, seite, zeile);
  }
}

void CBerichtsView::OnJetztDrucken() { OnFilePrint(); }

void CBerichtsView::OnEinstellungen() {
  if (m_benutzer)
    m_benutzer->MenueKommando(-1, -1);
}

void CBerichtsView::OnRButtonDown(UINT, CPoint point) {
  if (!m_menue.GetSafeHmenu())
    return;
  // TrackPopupMenu expects screen coordinates. The chosen command comes back to this view and runs
  // through its message map.
  ClientToScreen(&point);
  m_menue.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CBerichtsView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_benutzer) {
    CScrollView::OnLButtonDblClk(nFlags, point);
    return;
  }
  // The recorded positions are in pixels, so the row height has to be converted from millimetres
  // before the two are used together.
  const float h = m_zeilenHoehe / m_mmProPixel;
  m_benutzer->MausLDoppelKlick(nFlags, point, BerichtsLayout::ZeileAusY(m_zeilenY, h, point.y));
}

BOOL CBerichtsView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!(nFlags & MK_CONTROL))
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
  // Counts from the size last drawn, so wheel steps that arrive before the next paint do not add
  // up. The result is held between 6 and 24: a step up from 24 stays at 24.
  int groesse = m_groesse + (zDelta > 0 ? 1 : -1);
  m_groesseGewuenscht = groesse < 6 ? 6 : (groesse > 24 ? 24 : groesse);
  NeuDarstellen();
  return TRUE;
}

int CBerichtsView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  CFrameWnd* frame = GetParentFrame();
  // Activation is refused unless the top-level window passed in is the view's own frame or
  // contains it. MA_NOACTIVATE still delivers the click itself.
  if (pDesktopWnd != frame && !(pDesktopWnd && frame && pDesktopWnd->IsChild(frame)))
    return MA_NOACTIVATE;
  return CScrollView::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
