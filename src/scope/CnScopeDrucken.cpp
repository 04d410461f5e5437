// Printing and picture export of a scope: the page with its header and the
// panes' bands, into a printer, a metafile, a PNG picture or the clipboard.
#include <cwchar>
#include <vector>

#include "scope/CnScope.h"
#include "scope/DruckSeite.h"
#include "scope/ScopeBild.h"
#include "sivrane/Clipboard.h"

namespace {

void SchriftErzeugen(CFont& schrift, int hoehe, bool fett, bool kursiv, const wchar_t* name) {
  // A negative height asks for the character height without internal leading. It counts in logical
  // units of the DC that the font is selected into, so the same measures work for page and
  // picture.
  schrift.CreateFont(-hoehe, 0, 0, 0, fett ? FW_BOLD : FW_NORMAL, kursiv, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, name);
}

// Draws one line and gives its height.
int Zeile(CDC* dc, const CString& text, CRect& rect, UINT ausrichtung) {
  // The result of DrawText lets callers advance their top edge by what was really drawn.
  // DT_NOPREFIX keeps an ampersand in a title from turning into an underline.
  return dc->DrawText(text, &rect, ausrichtung | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// The printer settings of the application (its default printer), locked;
// null when they cannot be read.
DEVMODEW* DruckerEinstellungen(HGLOBAL& block) {
  block = nullptr;
  CWinApp* app = AfxGetApp();
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  if (!app || !app->GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
    return nullptr;
  // The memory stays with the application object. Callers unlock it through this handle when they
  // are done and must not free it.
  block = pd.hDevMode;
  return static_cast<DEVMODEW*>(::GlobalLock(block));
}

}  // namespace

int CnScope::DruckerPapierformatSetzen(int format, int schriftGroesse, int zweiSpalten) {
  if (format >= 0)
    m_papierFormat = format;
  if (schriftGroesse >= 0)
    m_schriftGroesse = schriftGroesse;
  if (zweiSpalten >= 0)
    m_zweiSpalten = zweiSpalten != 0;
  if (format >= 0)
    return format;
  HGLOBAL block = nullptr;
  DEVMODEW* modus = DruckerEinstellungen(block);
  if (!modus)
    return 0;
  // Anything other than landscape counts as portrait, so a readable printer setting yields 1 or 2
  // and 0 is left for the failure above.
  const int ausrichtung = modus->dmOrientation == DMORIENT_LANDSCAPE ? 2 : 1;
  ::GlobalUnlock(block);
  return ausrichtung;
}

void CnScope::DruckenVorbereiten() {
  // With any other format the orientation chosen in the printer settings stays as it is.
  if (m_papierFormat != 1 && m_papierFormat != 2)
    return;
  HGLOBAL block = nullptr;
  if (DEVMODEW* modus = DruckerEinstellungen(block)) {
    modus->dmOrientation = m_papierFormat == 1 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    // A driver heeds dmOrientation only when this bit marks the field as set. The change goes into
    // the application's own block, so later prints start from it too.
    modus->dmFields |= DM_ORIENTATION;
    ::GlobalUnlock(block);
  }
}

void CnScope::Drucken(CDC* dc) {
  if (!dc || !dc->GetSafeHdc())
    return;
  const int gesichert = dc->SaveDC();
  // The page in tenths of a millimetre, y pointing down.
  const int breite = dc->GetDeviceCaps(HORZSIZE) * 10;
  // The device reports whole millimetres: a page 210 mm wide becomes 2100 units.
  const int hoehe = dc->GetDeviceCaps(VERTSIZE) * 10;
  dc->SetMapMode(MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent must be set before the viewport extent, since GDI shrinks
  // the viewport to keep the units square and needs the window extent for that.
  dc->SetWindowExt(breite, hoehe);
  dc->SetViewportExt(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  // DruckExport picks its measures and font by this flag, so it has to be set before the call. It
  // stays set until GrafikExport clears it.
  m_druckt = true;
  DruckExport(dc, CRect(0, 0, breite, hoehe), m_zeitLeer);
  dc->RestoreDC(gesichert);
}

void CnScope::DruckExport(CDC* dc, const CRect& rect, bool aktuelleZeit) {
  if (!dc || !dc->GetSafeHdc())
    return;
  const DruckSeitenMasse masse = DruckSeiteBerechnen(rect, m_druckt, m_schriftGroesse);
  // Otherwise the time text set earlier is printed unchanged. The current time replaces that
  // stored text, with day before month.
  if (aktuelleZeit) {
    SYSTEMTIME jetzt{};
    ::GetLocalTime(&jetzt);
    m_zeitText.Format(L"%02d-%02d-%04d %02d:%02d", jetzt.wDay, jetzt.wMonth, jetzt.wYear, jetzt.wHour, jetzt.wMinute);
  }
  const wchar_t* schriftName = m_druckt ? L"Corbel" : L"Microsoft Sans Serif";

  int kopfEnde = masse.rand.top;
  // The title decides about the whole header: without one, time and subtitles are left out too and
  // the bands start at the top margin.
  if (!m_titel.IsEmpty()) {
    const int gesichert = dc->SaveDC();
    CFont titelSchrift;
    CFont textSchrift;
    SchriftErzeugen(titelSchrift, masse.titelHoehe, true, true, schriftName);
    SchriftErzeugen(textSchrift, masse.textHoehe, false, false, schriftName);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectObject(&titelSchrift);
    // Measured while the title font is selected. This height also sets the gaps below, even after
    // the smaller font has taken over.
    const int h = dc->GetTextExtent(L"[a|bc]", 5).cy;
    CRect text = masse.rand;
    // A page that is not upright has the title on the left and the time on the right of the same
    // row, with the subtitles right-aligned beneath. An upright page stacks everything on the
    // left.
    if (!masse.hoch) {
      text.top += Zeile(dc, m_titel, text, DT_LEFT);
      dc->SelectObject(&textSchrift);
      CRect zeit = masse.rand;
      Zeile(dc, m_zeitText, zeit, DT_RIGHT);
      for (const CString* u : {&m_untertitel1, &m_untertitel2})
        if (!u->IsEmpty())
          text.top += Zeile(dc, *u, text, DT_RIGHT);
    } else {
      Zeile(dc, m_titel, text, DT_LEFT);
      // One and a half title heights down to the time: a height of 40 gives a step of 60.
      text.top += 3 * h / 2;
      dc->SelectObject(&textSchrift);
      text.top += Zeile(dc, m_zeitText, text, DT_LEFT);
      for (const CString* u : {&m_untertitel1, &m_untertitel2})
        if (!u->IsEmpty())
          text.top += Zeile(dc, *u, text, DT_LEFT);
    }
    kopfEnde = text.top + h;
    // This also puts the old font back before the two CFont objects are destroyed, as a font must
    // not be deleted while a DC has it selected.
    dc->RestoreDC(gesichert);
  }

  const int n = static_cast<int>(m_aktivePanes);
  const std::vector<DruckBand> baender = DruckBaenderBerechnen(masse, kopfEnde, n, m_zweiSpalten);
  // The panes take their print colours from the adjust flag themselves.
  for (int i = 0; i < n && i < kPanes; ++i)
    if (CnScopeWndBase* pane = Pane(static_cast<std::size_t>(i)))
      pane->DruckZeichnen(dc, baender[static_cast<std::size_t>(i)].rect, !m_graustufen, masse.u,
                          baender[static_cast<std::size_t>(i)].ohneXBeschriftung);
}

CSize CnScope::BildGroesse(int format, int prozent) const {
  // The base is the short side of the picture in pixels.
  int basis = format == 0 ? 600 : format == 2 ? 4686 : 1633;
  // A percentage of 0 or below means full size. Otherwise the result is rounded: 25 percent of
  // 1633 is 408.25 and becomes 408.
  if (prozent > 0 && prozent != 100)
    basis = static_cast<int>(prozent * basis * 0.01 + 0.5);
  // Integer division: a short side of 600 gives a long side of 845.
  const int lang = basis * 100 / 71;
  // A fixed paper format decides first. Without one, one or two panes give a wide picture and
  // three or more an upright one.
  const bool quer = m_papierFormat == 2 || (m_papierFormat != 1 && m_aktivePanes < 3);
  return quer ? CSize(lang, basis) : CSize(basis, lang);
}

BOOL CnScope::MetafileAnlegen(CMetaFileDC& metafile, CSize groesse, const wchar_t* beschreibung) {
  CWnd* hauptfenster = AfxGetMainWnd();
  CDC* referenz = hauptfenster && hauptfenster->GetSafeHwnd() ? hauptfenster->GetDC() : nullptr;
  HDC referenzDc = referenz ? referenz->GetSafeHdc() : ::GetDC(nullptr);
  // The frame in 0.01 mm from the reference's measures: without one Wine
  // records the picture one unit short.
  const int mmBreite = ::GetDeviceCaps(referenzDc, HORZSIZE);
  const int mmHoehe = ::GetDeviceCaps(referenzDc, VERTSIZE);
  const int pxBreite = ::GetDeviceCaps(referenzDc, HORZRES);
  const int pxHoehe = ::GetDeviceCaps(referenzDc, VERTRES);
  // With a reference 1920 pixels and 480 mm wide, 600 pixels become 15000 units, which is 150 mm.
  // MulDiv keeps the product in 64 bits and rounds.
  const CRect rahmen(0, 0, MulDiv(groesse.cx, mmBreite * 100, pxBreite), MulDiv(groesse.cy, mmHoehe * 100, pxHoehe));
  CDC referenzHuelle;
  referenzHuelle.Attach(referenzDc);
  // In memory also for files, so that the file is written atomically.
  const BOOL erzeugt = metafile.CreateEnhanced(&referenzHuelle, nullptr, &rahmen, beschreibung);
  // The wrapper has to let go first: its destructor would delete a DC that must be given back with
  // ReleaseDC.
  referenzHuelle.Detach();
  if (referenz)
    hauptfenster->ReleaseDC(referenz);
  else
    ::ReleaseDC(nullptr, referenzDc);
  return erzeugt;
}

bool CnScope::GrafikExport(const wchar_t* pfad, CString& fehler, int groesseProzent) {
  const bool inDatei = pfad && *pfad;
  const CSize groesse = BildGroesse(m_exportFormat, groesseProzent);
  try {
    // "Scope", zero, the title (its first 99 characters), two zeros.
    wchar_t beschreibung[6 + 100 + 1] = L"Scope";
    // Index 6 lies just behind the zero that ends "Scope".
    wcsncpy(beschreibung + 6, m_titel.GetString(), 99);
    // wcsncpy writes no end mark when the title has 99 characters or more, so wcslen below relies
    // on this one.
    beschreibung[6 + 99] = 0;
    beschreibung[6 + 100] = 0;
    const std::size_t titelLaenge = wcslen(beschreibung + 6);
    beschreibung[6 + titelLaenge + 1] = 0;

    CMetaFileDC metafile;
    if (!MetafileAnlegen(metafile, groesse, beschreibung)) {
      fehler = L"Error creating Metafile!";
      return false;
    }
    // An earlier print may have left the flag set, and the picture would then get the printer's
    // measures and font.
    m_druckt = false;
    DruckExport(&metafile, CRect(0, 0, groesse.cx, groesse.cy), m_zeitLeer);
    // From here on the handle belongs to this function, and each path has to delete it or hand it
    // over.
    HENHMETAFILE bild = metafile.CloseEnhanced();
    if (!bild) {
      fehler = L"Error creating Metafile!";
      return false;
    }

    if (m_exportFormat == 0) {
      if (!inDatei) {
        // The clipboard takes the metafile, also when the hand-over fails.
        if (Clipboard::WmfToClipboard(bild))
          return true;
        fehler = L"Graphic creation failed.";
        return false;
      }
      const bool ok = MetafileSchreiben(bild, pfad);
      ::DeleteEnhMetaFile(bild);
      if (!ok)
        fehler = L"Error creating Metafile!";
      return ok;
    }
    // Every format except 0 ends as a PNG of the computed pixel size.
    const bool ok = MetafileAlsPngAusgeben(bild, groesse.cx, groesse.cy, inDatei ? pfad : nullptr, fehler);
    ::DeleteEnhMetaFile(bild);
    return ok;
  } catch (CResourceException* e) {
    // MFC throws this exception as a pointer, so the handler has to release it. Other exception
    // types pass on to the caller.
    e->Delete();
    fehler = L"Graphic creation failed.";
    return false;
  }
}
