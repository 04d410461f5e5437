// Printing and picture export of a scope: the page layout, the colours the
// panes print with, the printer's page, and the pictures read back from
// their files and the clipboard.
#include <gtest/gtest.h>

#include <scope/scope.h>
#include <scope/DruckSeite.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/VisDataVector.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace {

// Gives the tests references to the scope's settings, so they can write them directly. The time
// text can just be read.
class DruckProbe : public scopetest::ScaleProbe {
public:
  bool& Graustufen() { return m_graustufen; }
  bool& DrucktFlag() { return m_druckt; }
  int& PapierFormat() { return m_papierFormat; }
  const CString& ZeitText() const { return m_zeitText; }
};

// Equal samples make a horizontal line, which the tests can look for in a single pixel row.
CVisDataVector Konstante(float wert, int n = 11) {
  std::vector<float> werte(static_cast<std::size_t>(n), wert);
  CVisDataVector v;
  v.CopyCurve(werte.data(), werte.size(), 0.0f, 1.0f);
  return v;
}

class ScopeDruck : public ::testing::Test {
protected:
  // A failed ASSERT here keeps the test body from running without windows. Each test gets a new
  // fixture, so changed settings do not carry over.
  void SetUp() override {
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  }
  // Runs before the members are destroyed, so the scope's windows go while the host window still
  // exists.
  void TearDown() override { scope.DestroyWindows(); }

  // A constant curve of colour index 2 in each of the first n panes.
  void Panes(int n) {
    // n may be at most 5, the number of curves in the fixture. They are registered by reference,
    // so the id of one can be found by its address.
    for (int i = 0; i < n; ++i)
      scope.NeueKurveAnmelden(&kurven[static_cast<std::size_t>(i)], false, 2, static_cast<unsigned>(i), -1);
    // Fixed ranges from 0 to 10 put the constant 5 at half height, independent of autoscaling.
    scope.SkalierungSetzen(1, 0.0, 10.0);
    scope.SkalierungSetzen(2, 0.0, 10.0);
  }

  scopetest::HostWnd host;
  DruckProbe scope;
  std::vector<CVisDataVector> kurven{Konstante(5.0f), Konstante(5.0f), Konstante(5.0f), Konstante(5.0f),
                                     Konstante(5.0f)};
};

// Counts exact matches, so blended pixels at the edge of a line or letter are not included.
int Zaehlen(const DibCanvas& c, COLORREF farbe) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      n += c.Pixel(x, y) == farbe;
  return n;
}

// The topmost row with a black run over half the width: the upper frame line
// of the first pane band.
int ObersteRahmenZeile(const DibCanvas& c) {
  // A pixel of another colour sets the run back to 0. At a width of 600 it takes 301 black pixels
  // in a row, which keeps letters and short lines from counting. -1 means no such row.
  for (int y = 0; y < c.Height(); ++y) {
    int lauf = 0;
    for (int x = 0; x < c.Width(); ++x) {
      lauf = c.Pixel(x, y) == RGB(0, 0, 0) ? lauf + 1 : 0;
      if (lauf > c.Width() / 2)
        return y;
    }
  }
  return -1;
}

std::wstring Lesen(const std::wstring& pfad) {
  std::wstring text;
  // Opened without sharing, so this fails while another handle to the file is open. The result is
  // then empty, as for a missing file.
  HANDLE datei = ::CreateFileW(pfad.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (datei == INVALID_HANDLE_VALUE)
    return text;
  std::string bytes(static_cast<std::size_t>(::GetFileSize(datei, nullptr)), '\0');
  DWORD gelesen = 0;
  ::ReadFile(datei, bytes.data(), static_cast<DWORD>(bytes.size()), &gelesen, nullptr);
  ::CloseHandle(datei);
  // Widens byte by byte without decoding, which is enough to compare ASCII letters.
  return std::wstring(bytes.begin(), bytes.end());
}

}  // namespace

TEST(DruckSeite, PortraitPrinterPageMarginsAndFontUnit) {
  const DruckSeitenMasse m = DruckSeiteBerechnen(CRect(0, 0, 2100, 2970), true, 33);
  EXPECT_TRUE(m.hoch);
  // The margins in portrait are left 200, top 100, right 50 and bottom 100: 2100 - 50 = 2050 and
  // 2970 - 100 = 2870.
  EXPECT_EQ(m.rand, CRect(200, 100, 2050, 2870));
  EXPECT_EQ(m.basis, 27);
  EXPECT_EQ(m.u, 41);
  // The title height is twice the unit u, 2 x 41 = 82, and the text height one and a half times,
  // 61.5 cut to 61.
  EXPECT_EQ(m.titelHoehe, 82);
  EXPECT_EQ(m.textHoehe, 61);
  // Landscape margins; without the printing flag none.
  EXPECT_EQ(DruckSeiteBerechnen(CRect(0, 0, 2970, 2100), true, 33).rand, CRect(100, 200, 2870, 2000));
  // When not printing, the whole rectangle is used, as a picture has no paper edge to keep clear
  // of.
  EXPECT_EQ(DruckSeiteBerechnen(CRect(0, 0, 2970, 2100), false, 33).rand, CRect(0, 0, 2970, 2100));
  // Orientation is judged before the margins: 2150 x 2200 stays portrait.
  EXPECT_TRUE(DruckSeiteBerechnen(CRect(0, 0, 2150, 2200), true, 33).hoch);
}

TEST(DruckSeite, BandsInOneOrTwoColumns) {
  const DruckSeitenMasse quer = DruckSeiteBerechnen(CRect(0, 0, 2970, 2100), true, 33);
  // Five bands in two columns need three rows: 0 to 2 fill the left column and 3 and 4 the right
  // one, starting again at the top.
  const auto zwei = DruckBaenderBerechnen(quer, 300, 5, true);
  ASSERT_EQ(zwei.size(), 5u);
  // (2000 - 300) / 3 = 566, so the rows start at 300, 866 and 1432, and each band stops one u
  // before the next row.
  const int h = (quer.rand.bottom - 300) / 3;
  for (int i = 0; i < 5; ++i) {
    const CRect& r = zwei[static_cast<std::size_t>(i)].rect;
    EXPECT_FALSE(zwei[static_cast<std::size_t>(i)].ohneXBeschriftung) << i;
    EXPECT_EQ(r.top, 300 + (i % 3) * h) << i;
    EXPECT_EQ(r.bottom, 300 + (i % 3 + 1) * h - quer.u) << i;
  }
  EXPECT_EQ(zwei[0].rect.left, quer.rand.left);
  // The printable width is 2870 - 100 = 2770, so the left column ends at 2870 - 1385 = 1485 and
  // the right one starts one u further on.
  EXPECT_EQ(zwei[0].rect.right, quer.rand.right - quer.rand.Width() / 2);
  EXPECT_EQ(zwei[3].rect.top, 300);
  EXPECT_EQ(zwei[3].rect.left, zwei[0].rect.right + quer.u);
  EXPECT_LE(zwei[3].rect.right, quer.rand.right);
  // Without the two-column flag one column.
  EXPECT_EQ(DruckBaenderBerechnen(quer, 300, 5, false)[3].rect.left, quer.rand.left);

  // A portrait page keeps one column even with the two-column flag set.
  const DruckSeitenMasse hoch = DruckSeiteBerechnen(CRect(0, 0, 2100, 2970), true, 33);
  const auto fuenf = DruckBaenderBerechnen(hoch, 400, 5, true);
  // (2870 - 400) / 5 = 494. Five bands are tight, so just the last one has x labels and the gaps
  // shrink to half a u: the first band ends at 400 + 494 - 20 = 874.
  const int h5 = (hoch.rand.bottom - 400) / 5;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fuenf[static_cast<std::size_t>(i)].ohneXBeschriftung, i < 4) << i;
    EXPECT_EQ(fuenf[static_cast<std::size_t>(i)].rect.bottom, 400 + (i + 1) * h5 - hoch.u / 2) << i;
    EXPECT_EQ(fuenf[static_cast<std::size_t>(i)].rect.left, hoch.rand.left);
  }
  const auto drei = DruckBaenderBerechnen(hoch, 400, 3, true);
  // (2870 - 400) / 3 = 823. With three bands each has its labels and the full gap: the first ends
  // at 400 + 823 - 41 = 1182.
  const int h3 = (hoch.rand.bottom - 400) / 3;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(drei[static_cast<std::size_t>(i)].ohneXBeschriftung) << i;
    EXPECT_EQ(drei[static_cast<std::size_t>(i)].rect.bottom, 400 + (i + 1) * h3 - hoch.u) << i;
  }
}

TEST_F(ScopeDruck, PanesPrintWithAdjustedScreenOrGreyscaleColours) {
  Panes(1);
  struct Fall {
    bool anpassen;
    bool grau;
    const char* name;
  };
  for (const Fall& f : {Fall{true, false, "angepasst"}, Fall{false, false, "bildschirm"}, Fall{false, true, "grau"}}) {
    scope.FarbenFuerWeiss() = f.anpassen;
    scope.Graustufen() = f.grau;
    DibCanvas c(600, 400);
    scope.DruckExport(&c.dc, CRect(0, 0, 600, 400), false);
    // Index 2 is plain red on the screen. With the adjustment for white paper the print table
    // gives another colour for it.
    const COLORREF erwartet = f.anpassen ? Farbtabellen::DruckFarbe(2) : RGB(255, 0, 0);
    if (!f.grau) {
      EXPECT_GT(Zaehlen(c, erwartet), 200) << f.name;
    } else {
      // In greyscale neither version of the colour may appear.
      EXPECT_EQ(Zaehlen(c, RGB(255, 0, 0)), 0) << f.name;
      EXPECT_EQ(Zaehlen(c, Farbtabellen::DruckFarbe(2)), 0) << f.name;
    }
    SaveTestPicture(c.Bitmap(), (std::wstring(L"scope_druck_") + std::wstring(f.name, f.name + strlen(f.name)) +
                                 L".png").c_str());
  }
  // If the two colours were equal, the first two cases could not tell the adjusted from the screen
  // colours.
  EXPECT_NE(Farbtabellen::DruckFarbe(2), RGB(255, 0, 0));
}

TEST_F(ScopeDruck, GreyscaleCurveIsDashedBlack) {
  Panes(1);
  scope.Graustufen() = true;
  // Once with the curve and once without: what the curve adds is dashed black.
  DibCanvas mit(600, 400);
  scope.DruckExport(&mit.dc, CRect(0, 0, 600, 400), false);
  // Hiding keeps the curve registered, so the second picture differs by the missing line while the
  // frame and labels remain to be subtracted.
  scope.KurveAusblenden(scope.KurvenId(&kurven[0]), true);
  DibCanvas ohne(600, 400);
  scope.DruckExport(&ohne.dc, CRect(0, 0, 600, 400), false);
  int besteZeile = -1;
  int bestePunkte = 0;
  for (int y = 0; y < 400; ++y) {
    int n = 0;
    for (int x = 0; x < 600; ++x)
      n += mit.Pixel(x, y) == RGB(0, 0, 0) && ohne.Pixel(x, y) != RGB(0, 0, 0);
    // The curve is constant, so the row with the most newly black pixels is the one it runs in.
    if (n > bestePunkte) {
      bestePunkte = n;
      besteZeile = y;
    }
  }
  // Stops here when no line was found, because besteZeile would still be -1 and no row to read.
  ASSERT_GT(bestePunkte, 50);
  // Dashed: the line has gaps between its black pieces.
  int stuecke = 0;
  bool vorher = false;
  for (int x = 0; x < 600; ++x) {
    const bool schwarz = mit.Pixel(x, besteZeile) == RGB(0, 0, 0) && ohne.Pixel(x, besteZeile) != RGB(0, 0, 0);
    // Counts the changes from not black to black. A solid line would give 1, so more than 3 means
    // at least four dashes.
    stuecke += schwarz && !vorher;
    vorher = schwarz;
  }
  EXPECT_GT(stuecke, 3);
}

TEST_F(ScopeDruck, EmptyTitlePrintsNoHeaderNotEvenTheTimeStamp) {
  Panes(1);
  scope.DruckZeitstempelSetzen(L"01-02-2026 10:00");
  DibCanvas mitTitel(600, 400);
  // The last argument is false, so the time stamp set above is kept and not replaced by the
  // current time.
  scope.DruckExport(&mitTitel.dc, CRect(0, 0, 600, 400), false);
  scope.DruckTexteSetzen(L"", L"Untertitel", L"");
  DibCanvas ohneTitel(600, 400);
  scope.DruckExport(&ohneTitel.dc, CRect(0, 0, 600, 400), false);
  // Without a header the first pane's frame moves up to the edge of the picture, although a
  // subtitle and a time stamp are set.
  EXPECT_LE(ObersteRahmenZeile(ohneTitel), 2);
  EXPECT_GT(ObersteRahmenZeile(mitTitel), 20);
}

TEST_F(ScopeDruck, CurrentTimeIsTakenWhenAsked) {
  Panes(1);
  scope.DruckZeitstempelSetzen(L"gesetzt");
  DibCanvas c(300, 200);
  scope.DruckExport(&c.dc, CRect(0, 0, 300, 200), false);
  EXPECT_EQ(testsupport::W(scope.ZeitText()), L"gesetzt");
  scope.DruckExport(&c.dc, CRect(0, 0, 300, 200), true);
  SYSTEMTIME jetzt{};
  ::GetLocalTime(&jetzt);
  CString datum;
  datum.Format(L"%02d-%02d-%04d ", jetzt.wDay, jetzt.wMonth, jetzt.wYear);
  const std::wstring zeit = testsupport::W(scope.ZeitText());
  // Ten characters of date, a space and five of time make 16.
  ASSERT_EQ(zeit.size(), 16u);  // "%d-%m-%Y %H:%M"
  // Just the date with its space, 11 characters, and the colon are compared, because the minute
  // may change between the export and the clock reading above.
  EXPECT_EQ(zeit.substr(0, 11), testsupport::W(datum));
  EXPECT_EQ(zeit[13], L':');
}

TEST_F(ScopeDruck, PrintingDrawsThePageInTenthsOfAMillimetreOfThePrinterPage) {
  Panes(1);
  // Stands in for a printer: the defaults come from it and the page is drawn on its canvas, whose
  // pixels can be read back.
  CCanvasPrintSource quelle;
  CWinApp app(L"ScopeDruck");
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
  // With -1 in all three places the call asks for the current format. It is 1 here and 2 once the
  // new values are set and DruckenVorbereiten has run.
  EXPECT_EQ(scope.DruckerPapierformatSetzen(-1, -1, -1), 1);
  scope.DruckerPapierformatSetzen(2, 33, 1);
  scope.DruckenVorbereiten();
  EXPECT_EQ(scope.DruckerPapierformatSetzen(-1, -1, -1), 2);
  EXPECT_EQ(scope.DruckerPapierformatSetzen(0, -1, -1), 0);

  quelle.canvas.Fill(RGB(255, 255, 255));
  // An empty title leaves out the header, so the first frame line lies exactly at the top margin
  // and can be measured.
  scope.DruckTexteSetzen(L"", L"", L"");
  scope.Drucken(&quelle.canvas.dc);
  EXPECT_TRUE(scope.DrucktFlag());  // stays set until the next picture export
  // HORZSIZE and VERTSIZE are in millimetres, so times 10 gives the tenths in which the page is
  // laid out.
  const int breite10 = quelle.canvas.dc.GetDeviceCaps(HORZSIZE) * 10;
  const int hoehe10 = quelle.canvas.dc.GetDeviceCaps(VERTSIZE) * 10;
  const int pxBreite = quelle.canvas.Width();
  // The page is landscape: margins left 100, top 200, right 100, bottom 100.
  ASSERT_GT(breite10, hoehe10);
  const int oben = ObersteRahmenZeile(quelle.canvas);
  // Turns the 200 tenths of the top margin into canvas pixels. The tolerance of 3 below allows for
  // rounding and the width of the line.
  const int erwartetOben = MulDiv(200, quelle.canvas.Height(), hoehe10);
  EXPECT_NEAR(oben, erwartetOben, 3);
  // The frame's left end is the first black pixel in its top row, and the loop stops there.
  int links = -1;
  for (int x = 0; x < pxBreite && links < 0; ++x)
    if (quelle.canvas.Pixel(x, oben) == RGB(0, 0, 0))
      links = x;
  EXPECT_NEAR(links, MulDiv(100, pxBreite, breite10), 3);
  SaveTestPicture(quelle.canvas.Bitmap(), L"scope_druck_seite.png");

  CString fehler;
  // An empty path sends the picture to the clipboard, so no file is needed to see the print flag
  // cleared.
  scope.GrafikExport(L"", fehler, 10);
  EXPECT_FALSE(scope.DrucktFlag());
}

TEST_F(ScopeDruck, PrinterFormatIsZeroWithoutPrinterDefaults) {
  class OhneDrucker : public CCanvasPrintSource {
  public:
    // Reports that there are no defaults, as on a machine without a printer. The query must then
    // give 0 and not an old value.
    BOOL GetDefaults(HGLOBAL*, HGLOBAL*) override { return FALSE; }
  } quelle;
  CWinApp app(L"ScopeDruck");
  EXPECT_EQ(scope.DruckerPapierformatSetzen(-1, -1, -1), 0);
  scope.DruckerPapierformatSetzen(1, -1, -1);
  scope.DruckenVorbereiten();  // nothing to change, nothing fails
}

TEST_F(ScopeDruck, PngPictureSizeAndContent) {
  testsupport::TempFolder ordner;
  struct Fall {
    int panes;
    int prozent;
    int breite;
    int hoehe;
  };
  // At 50 percent three panes give an upright picture and a single pane a wide one, with the same
  // two side lengths exchanged.
  for (const Fall& f : {Fall{3, 50, 817, 1150}, Fall{1, 50, 1150, 817}}) {
    // The curves of the previous case have to go first, or the second picture would still have
    // three panes.
    scope.AlleKurvenAbmelden();
    Panes(f.panes);
    const std::wstring pfad = ordner / (L"bild" + std::to_wstring(f.panes) + L".png");
    CString fehler;
    ASSERT_TRUE(scope.GrafikExport(pfad.c_str(), fehler, f.prozent)) << testsupport::W(fehler).size();
    Gdiplus::Bitmap bild(pfad.c_str());
    ASSERT_EQ(bild.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(static_cast<int>(bild.GetWidth()), f.breite);
    EXPECT_EQ(static_cast<int>(bild.GetHeight()), f.hoehe);
    // The curve's print colour is in the picture, and the ground is white.
    Gdiplus::Color punkt;
    // Two rows above the lower edge in the middle, where no pane draws, so the plain ground shows.
    bild.GetPixel(f.breite / 2, f.hoehe - 2, &punkt);
    EXPECT_EQ(punkt.GetValue() & 0xFFFFFF, 0xFFFFFFu);
    const COLORREF druck = Farbtabellen::DruckFarbe(2);
    // Looks at each row but every seventh column, which is enough for a horizontal line and saves
    // most of the slow GetPixel calls.
    int treffer = 0;
    for (UINT y = 0; y < bild.GetHeight(); y += 1)
      for (UINT x = 0; x < bild.GetWidth(); x += 7) {
        bild.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &punkt);
        treffer += RGB(punkt.GetR(), punkt.GetG(), punkt.GetB()) == druck;
      }
    EXPECT_GT(treffer, 20);
    HBITMAP kopie = nullptr;
    // Creates a bitmap that belongs to the caller, so it is deleted after saving.
    bild.GetHBITMAP(Gdiplus::Color(255, 255, 255), &kopie);
    SaveTestPicture(kopie, (L"scope_export_" + std::to_wstring(f.panes) + L"_panes.png").c_str());
    ::DeleteObject(kopie);
  }
  // The size of the formats at 100 %.
  EXPECT_EQ(scope.BildGroesse(0, 100), CSize(845, 600));
  EXPECT_EQ(scope.BildGroesse(2, 0), CSize(6600, 4686));
  scope.PapierFormat() = 1;
  // Half of this is the 50 percent size above: 1633 / 2 = 816.5, rounded to 817, and 2300 / 2 =
  // 1150.
  EXPECT_EQ(scope.BildGroesse(1, 100), CSize(1633, 2300));
}

TEST_F(ScopeDruck, PngOnTheClipboard) {
  Panes(1);
  // Emptied first, so that a picture from another test or program cannot satisfy the checks.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  CString fehler;
  ASSERT_TRUE(scope.GrafikExport(L"", fehler, 20));
  // Registering the same name gives the same number throughout the session, so this matches the
  // format under which the scope stored the picture.
  const UINT png = ::RegisterClipboardFormatW(L"PNG");
  EXPECT_TRUE(::IsClipboardFormatAvailable(png));
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HGLOBAL block = ::GetClipboardData(png);
  ASSERT_NE(block, nullptr);
  // The memory still belongs to the clipboard: it is locked for reading and unlocked, but not
  // freed.
  const auto* bytes = static_cast<const unsigned char*>(::GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  // A PNG file starts with one non-letter byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1, 3), "PNG");
  ::GlobalUnlock(block);
  ::CloseClipboard();

  // Format 0 switches from PNG to an enhanced metafile, which the clipboard holds under a standard
  // format.
  scope.GrafikExportFormatSetzen(0);
  ASSERT_TRUE(scope.GrafikExport(L"", fehler, 20));
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST_F(ScopeDruck, MetafileDescriptionHoldsScopeAndTheTitle) {
  Panes(1);
  testsupport::TempFolder ordner;
  scope.GrafikExportFormatSetzen(0);
  struct Fall {
    std::wstring titel;
    std::wstring erwartet;
  };
  // 120 characters are more than the description takes, so the title must be cut to 99.
  const std::wstring lang(120, L'T');
  for (const Fall& f : {Fall{L"Getriebe 7", L"Getriebe 7"}, Fall{lang, lang.substr(0, 99)}}) {
    scope.DruckTexteSetzen(f.titel.c_str(), L"", L"");
    const std::wstring pfad = ordner / L"bild.wmf";
    CString fehler;
    ASSERT_TRUE(scope.GrafikExport(pfad.c_str(), fehler, 100));
    HENHMETAFILE bild = ::GetEnhMetaFileW(pfad.c_str());
    ASSERT_NE(bild, nullptr);
    wchar_t text[300] = {};
    const UINT n = ::GetEnhMetaFileDescriptionW(bild, 300, text);
    ENHMETAHEADER kopf{};
    ::GetEnhMetaFileHeader(bild, sizeof kopf, &kopf);
    ::DeleteEnhMetaFile(bild);
    // The description is the program name, a null, the title and two nulls. The nulls are appended
    // singly because a literal would end at the first one. For "Getriebe 7" that makes 5 + 1 + 10
    // + 2 = 18 characters, and the returned length counts the nulls too.
    const std::wstring erwartet = std::wstring(L"Scope") + L'\0' + f.erwartet + L'\0' + L'\0';
    ASSERT_EQ(n, erwartet.size());
    EXPECT_EQ(std::wstring(text, n), erwartet);
    // The frame is the picture's full size (0.01 mm), not one unit short.
    EXPECT_EQ(kopf.rclFrame.right, MulDiv(845, kopf.szlMillimeters.cx * 100, kopf.szlDevice.cx));
    EXPECT_EQ(kopf.rclFrame.bottom, MulDiv(600, kopf.szlMillimeters.cy * 100, kopf.szlDevice.cy));
  }
}

TEST_F(ScopeDruck, FailuresGiveTheirTextsAndFalse) {
  Panes(1);
  testsupport::TempFolder ordner;
  // The folder fehlt is never created, so the file cannot be opened for writing.
  const std::wstring pfad = ordner / L"fehlt\\bild.png";
  CString fehler;
  EXPECT_FALSE(scope.GrafikExport(pfad.c_str(), fehler, 20));
  EXPECT_EQ(testsupport::W(fehler), L"Saving png picture to '" + pfad + L"' failed.");
  // A failed export must not leave a file behind either.
  EXPECT_EQ(::GetFileAttributesW(pfad.c_str()), INVALID_FILE_ATTRIBUTES);

  scope.GrafikExportFormatSetzen(0);
  // Emptied so that the next comparison cannot see the text of the PNG failure.
  fehler.Empty();
  EXPECT_FALSE(scope.GrafikExport((ordner / L"fehlt\\bild.wmf").c_str(), fehler, 20));
  EXPECT_EQ(testsupport::W(fehler), L"Error creating Metafile!");
}

TEST_F(ScopeDruck, AnExistingFileIsReplacedByThePicture) {
  Panes(1);
  testsupport::TempFolder ordner;
  const std::wstring pfad = ordner / L"bild.png";
  // Ten bytes are already there under the same name. The export must overwrite them without
  // asking, and the new content then starts with the PNG signature.
  ASSERT_TRUE(testsupport::MakeFile(pfad, 10));
  CString fehler;
  ASSERT_TRUE(scope.GrafikExport(pfad.c_str(), fehler, 20));
  EXPECT_EQ(Lesen(pfad).substr(1, 3), L"PNG");
}
