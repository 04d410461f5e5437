// The scope's settings in a sea: the seven keys as a hand-written sea text
// holds them, loading with its fallbacks, the stop at an implausible grid,
// decades that must stay positive and a round trip into a fresh scope.
#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <scope/scope.h>

#include <cmath>
#include <string>

namespace {

// Saves scope settings into a CResourceSea held in memory, loads them from there, and compares
// both the text of the lines and the values that arrive. SettingsProbe hands out references to the
// scope's members, so a test can set or read a value without going through the sheet. Einrichten
// fills a scope with known values, EinstellungenSpeichern turns them into lines whose keys start
// with the given prefix, and EinstellungenLaden takes the same prefix to read them back. The
// expected lines and the round trip repeat the figures of Einrichten, so a change there has to be
// carried into both.
class SettingsProbe : public CnScope {
public:
  using CnScope::Achse_t;
  Achse_t& X() { return m_x; }
  Achse_t& Y() { return m_y; }
  Achse_t& Z() { return m_z; }
  Achse_t& PaneY(int i) { return m_paneY[i]; }
  int& TeilungX() { return m_teilungX; }
  int& TeilungY() { return m_teilungY; }
  bool& NullLinie() { return m_nullLinie; }
  COLORREF& Dritte() { return m_dritteFarbe; }
  bool& Kontinuierlich() { return m_kontinuierlichY; }
  unsigned& KontinuierlichMs() { return m_kontinuierlichMs; }
  double& MinSpanne() { return m_kontinuierlichMinSpanne; }
  bool& YZoomZentriert() { return m_yZoomZentriert; }
  bool& Global() { return m_globaleY; }
  bool& Beiseite() { return m_legendeBeiseite; }
  int& Treppe() { return m_treppe; }
  bool& AbsX() { return m_absX; }
  bool& Grau() { return m_graustufen; }
  int& Pixel() { return m_pixelProSpektrum; }
  bool& GitterVorne() { return m_gitterVorSpektrogramm; }
  bool& Doppeltipp() { return m_autoscaleDoppeltipp; }
  bool& Groesser() { return m_groessereSchrift; }
  bool SpektrogrammPane(int i) { return m_panes[i]->DurchlaufSpektrogramm(); }
};

std::wstring Zeile(CResourceSea& sea, const wchar_t* key) {
  // A missing key gives a visible marker, so a comparison fails with readable text instead of a
  // null pointer being followed.
  CResourceEntry* e = sea.FindEntry(key);
  if (!e)
    return L"<missing>";
  CString text;
  e->GetLineValuePart(text);
  return static_cast<const wchar_t*>(text);
}

CnScope::SkalierungSettings_t Skalierung(double minX, double dekadeX, double mantisseX, int exponentX, double minY,
                                         double dekadeY, double mantisseY, int exponentY) {
  CnScope::SkalierungSettings_t s;
  s.minX = minX, s.dekadeX = dekadeX, s.mantisseX = mantisseX, s.exponentX = exponentX;
  s.minY = minY, s.dekadeY = dekadeY, s.mantisseY = mantisseY, s.exponentY = exponentY;
  // The z values are the same for every caller and reappear in the expected z line and in the
  // round trip.
  s.minZ = 5.0, s.dekadeZ = 10.0, s.mantisseZ = 2.0, s.exponentZ = 1;
  // SkalierungSetzen ignores a record without this flag.
  s.gueltig = true;
  return s;
}

// A scope whose every stored value is known.
void Einrichten(SettingsProbe& s) {
  s.HintergrundfarbeSetzen(0x112233);
  s.GitterfarbeSetzen(0x445566);
  s.Dritte() = 0x778899;
  s.NullLinie() = false;
  s.TeilungX() = 8;
  s.TeilungY() = 4;
  s.Beiseite() = false;
  s.Treppe() = 1;
  s.AbsX() = true;
  s.Grau() = false;
  s.Pixel() = 3;
  s.GitterVorne() = true;
  s.Doppeltipp() = false;
  s.Groesser() = true;
  s.Kontinuierlich() = true;
  s.KontinuierlichMs() = 2500;
  s.MinSpanne() = 0.5;
  s.YZoomZentriert() = true;
  s.SetzeGlobaleYAchse(false);
  s.SkalierungSetzen(Skalierung(-1.0, 0.1, 2.0, -1, 10.0, 100.0, 5.0, 2));
  // Panes 1 and 3 give the bits 2 and 8, together 10, which the sea holds as the hexadecimal digit
  // a.
  s.PaneZuSpektrogramm(1, true);
  s.PaneZuSpektrogramm(3, true);
}

}  // namespace

TEST(ScopeSettings, SavingWritesTheSevenEntriesAsAHandWrittenSea) {
  SettingsProbe scope;
  Einrichten(scope);
  CResourceSea sea;
  scope.EinstellungenSpeichern(&sea, L"S");
  EXPECT_EQ(Zeile(sea, L"S-PaneOptionen"), L"8 4 0 112233 445566 778899");
  // The fields are Beiseite, Treppe, AbsX and Grau, then one that Einrichten leaves at the scope's
  // own start value (2), then Pixel, GitterVorne, Doppeltipp and Groesser.
  EXPECT_EQ(Zeile(sea, L"S-DarstellOptionen"), L"0 1 1 0 2 3 1 0 1");
  EXPECT_EQ(Zeile(sea, L"S-AutoYSkala"), L"1 2500 0.500000000 0 1 0");
  // Minimum, decade and mantissa of x, then those of y, and both exponents last. No maximum is
  // stored.
  EXPECT_EQ(Zeile(sea, L"S-SkalierungAktuell"),
            L"-1.000000000 0.100000000 2.000000000 10.000000000 100.000000000 5.000000000 -1 2");
  // Nothing was remembered yet.
  EXPECT_EQ(Zeile(sea, L"S-SkalierungGemerkt"),
            L"0 0.000000000 1.000000000 1.000000000 0.000000000 1.000000000 1.000000000 0 0");
  // The current z scaling comes first, then the remembered one still at its defaults, then the two
  // exponents in the same order.
  EXPECT_EQ(Zeile(sea, L"S-z-Achsen-Skalierung"),
            L"5.000000000 10.000000000 2.000000000 0.000000000 1.000000000 1.000000000 1 0");
  EXPECT_EQ(Zeile(sea, L"S-SpektrogrammPanes"), L"a");
  // Cursor tasks and defaults are only ever read.
  EXPECT_EQ(sea.FindEntry(L"S-StandardCursor"), nullptr);
  EXPECT_EQ(sea.FindEntry(L"S-CursorAufgaben"), nullptr);
}

TEST(ScopeSettings, ARoundTripIntoAFreshScopeKeepsOptionsScalingAndSpectrogramPanes) {
  SettingsProbe quelle;
  Einrichten(quelle);
  // Without this call the remembered record would be saved with a leading 0 and the checks of g at
  // the end would fail.
  quelle.SkalaMerken();
  CResourceSea sea;
  quelle.EinstellungenSpeichern(&sea, L"Rund");

  SettingsProbe ziel;
  ziel.EinstellungenLaden(&sea, L"Rund");
  EXPECT_EQ(ziel.TeilungX(), 8);
  EXPECT_EQ(ziel.TeilungY(), 4);
  EXPECT_EQ(ziel.Hintergrundfarbe(), 0x112233u);
  EXPECT_EQ(ziel.Gitterfarbe(), 0x445566u);
  EXPECT_EQ(ziel.Dritte(), 0x778899u);
  EXPECT_FALSE(ziel.LegendeBeiseite());
  EXPECT_TRUE(ziel.LegendeImPane());
  EXPECT_EQ(ziel.Treppe(), 1);
  EXPECT_TRUE(ziel.AbsX());
  EXPECT_EQ(ziel.Pixel(), 3);
  EXPECT_TRUE(ziel.GitterVorne());
  EXPECT_FALSE(ziel.Doppeltipp());
  EXPECT_TRUE(ziel.Groesser());
  EXPECT_TRUE(ziel.Kontinuierlich());
  EXPECT_EQ(ziel.KontinuierlichMs(), 2500u);
  EXPECT_DOUBLE_EQ(ziel.MinSpanne(), 0.5);
  EXPECT_FALSE(ziel.GlobaleYAchse());
  for (int i = 0; i < CnScope::kPanes; ++i)
    EXPECT_EQ(ziel.SpektrogrammPane(i), i == 1 || i == 3) << i;
  EXPECT_DOUBLE_EQ(ziel.X().min, -1.0);
  // The maximum is worked out again from the loaded grid: −1 + 8 × 0.2 = 0.6 for x, 10 + 4 × 500 =
  // 2010 for y. With the default ten x divisions it would be 1.
  EXPECT_DOUBLE_EQ(ziel.X().max, -1.0 + 8 * 0.2);
  EXPECT_DOUBLE_EQ(ziel.Y().max, 10.0 + 4 * 500.0);
  EXPECT_EQ(ziel.Y().exponent, 2);
  // The loaded y scaling reaches pane 5 too, although the global y axis is off.
  EXPECT_DOUBLE_EQ(ziel.PaneY(5).min, 10.0);
  EXPECT_DOUBLE_EQ(ziel.Z().min, 5.0);
  const CnScope::SkalierungSettings_t& g = ziel.GemerkteSkalierung();
  EXPECT_TRUE(g.gueltig);
  EXPECT_DOUBLE_EQ(g.minX, -1.0);
  EXPECT_DOUBLE_EQ(g.dekadeY, 100.0);
  EXPECT_EQ(g.exponentX, -1);
  EXPECT_DOUBLE_EQ(g.minZ, 5.0);
}

TEST(ScopeSettings, AnEmptySeaGivesTheFallbacksAndRemembersTheCurrentScaling) {
  SettingsProbe scope;
  scope.SkalierungSetzen(Skalierung(2.0, 1.0, 5.0, 0, -3.0, 10.0, 1.0, 1));
  scope.AbsX() = true;
  scope.Pixel() = 4;
  CResourceSea sea;
  // Missing lines act in two ways: the grid and the colours go to fixed fallbacks, while AbsX,
  // Pixel and the current scaling keep what was set above.
  scope.EinstellungenLaden(&sea, L"Leer");
  EXPECT_EQ(scope.TeilungX(), 10);
  EXPECT_EQ(scope.TeilungY(), 6);
  EXPECT_FALSE(scope.NullLinie());
  EXPECT_EQ(scope.Hintergrundfarbe(), 0x501E00u);
  EXPECT_EQ(scope.Gitterfarbe(), 0x646464u);
  EXPECT_EQ(scope.Dritte(), 0x640082u);
  EXPECT_FALSE(scope.LegendeBeiseite());
  EXPECT_TRUE(scope.LegendeImPane());
  EXPECT_TRUE(scope.AbsX());
  EXPECT_EQ(scope.Pixel(), 4);
  EXPECT_DOUBLE_EQ(scope.X().min, 2.0);
  EXPECT_DOUBLE_EQ(scope.Y().dekade, 10.0);
  const CnScope::SkalierungSettings_t& g = scope.GemerkteSkalierung();
  // With no remembered scaling in the sea the current one is taken and marked valid.
  EXPECT_TRUE(g.gueltig);
  EXPECT_DOUBLE_EQ(g.minX, 2.0);
  EXPECT_DOUBLE_EQ(g.mantisseX, 5.0);
  EXPECT_DOUBLE_EQ(g.minY, -3.0);
  EXPECT_EQ(g.exponentY, 1);
}

TEST(ScopeSettings, TwentyFiveXDivisionsResetThePaneOptionsAndStopLoading) {
  SettingsProbe scope;
  scope.HintergrundfarbeSetzen(0x010203);
  scope.Beiseite() = true;
  CResourceSea sea;
  // Only the 25 is implausible, yet the whole line is dropped: the 4 and the three colours are not
  // used either.
  sea.SetLine(L"T-PaneOptionen", L"25 4 1 111111 222222 333333");
  sea.SetLine(L"T-DarstellOptionen", L"0 1");
  sea.SetLine(L"T-AutoYSkala", L"1 300");
  sea.SetLine(L"T-SpektrogrammPanes", L"1");
  scope.EinstellungenLaden(&sea, L"T");
  EXPECT_EQ(scope.TeilungX(), 10);
  EXPECT_EQ(scope.TeilungY(), 6);
  EXPECT_EQ(scope.Hintergrundfarbe(), 0x501E00u);
  EXPECT_EQ(scope.Gitterfarbe(), 0x646464u);
  EXPECT_EQ(scope.Dritte(), 0x640082u);
  // The lines after the pane options hold values that differ from the scope's state, so each
  // unchanged member below shows that its line was not read. The remembered scaling stays invalid
  // too, unlike with an empty sea.
  EXPECT_TRUE(scope.LegendeBeiseite());
  EXPECT_EQ(scope.Treppe(), 0);
  EXPECT_FALSE(scope.Kontinuierlich());
  EXPECT_FALSE(scope.SpektrogrammPane(0));
  EXPECT_FALSE(scope.GemerkteSkalierung().gueltig);
}

// A stored decade of 0 or below would make every step vanish.
TEST(ScopeSettings, NoDecadeOfTenToTheMinusEightOrLessIsUsed) {
  SettingsProbe scope;
  CResourceSea sea;
  sea.SetLine(L"D-SkalierungAktuell", L"0 0 1 0 -4 1 0 0");
  // The x decade is −1 and the y decade NaN. A NaN is neither above nor below the limit, so a test
  // for "too small" alone would let it pass.
  sea.SetLine(L"D-SkalierungGemerkt", L"1 0 -1 1 0 nan 1 0 0");
  sea.SetLine(L"D-z-Achsen-Skalierung", L"0 0 1 0 0 1 0 0");
  scope.SkalierungLaden(&sea, L"D", false);
  for (double d : {scope.X().dekade, scope.Y().dekade, scope.Z().dekade, scope.GemerkteSkalierung().dekadeX,
                   scope.GemerkteSkalierung().dekadeY, scope.GemerkteSkalierung().dekadeZ})
    EXPECT_DOUBLE_EQ(d, 1e-8);
  // Even at the smallest decade the range is not empty: a mantissa of 1 gives steps of 1e-8.
  EXPECT_GT(scope.X().max, scope.X().min);
  EXPECT_GT(scope.Y().max, scope.Y().min);
}

TEST(ScopeSettings, AutoYFieldThreeMakesTheYAutoscaleIncludeZero) {
  SettingsProbe scope;
  ASSERT_FALSE(scope.YAutoscaleImmerMitNull());
  CResourceSea sea;
  // Fields count from 0, so field three is the last 1. The line ends there, and the fields after
  // it may be absent.
  sea.SetLine(L"N-AutoYSkala", L"0 1000 1.0 1");
  scope.EinstellungenLaden(&sea, L"N");
  EXPECT_TRUE(scope.YAutoscaleImmerMitNull());
}

// Keys are dynamic strings: a prefix far beyond 79 characters still round-trips.
TEST(ScopeSettings, APrefixLongerThanSeventyNineCharactersWorks) {
  const std::wstring lang(120, L'p');
  SettingsProbe quelle;
  Einrichten(quelle);
  CResourceSea sea;
  quelle.EinstellungenSpeichern(&sea, lang.c_str());
  // The longest of the seven suffixes, 20 characters, makes a key of 140.
  EXPECT_NE(sea.FindEntry((lang + L"-z-Achsen-Skalierung").c_str()), nullptr);
  SettingsProbe ziel;
  ziel.EinstellungenLaden(&sea, lang.c_str());
  EXPECT_EQ(ziel.TeilungX(), 8);
  EXPECT_TRUE(ziel.SpektrogrammPane(3));
}
