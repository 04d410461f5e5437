// The table export of a scope's curves and of single data items, read back
// from the files and compared with markup written out by hand.
#include <gtest/gtest.h>

#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <string>
#include <vector>

#include "ScopeTestHosts.h"
#include "support/TempFolder.h"

namespace {

// A number cell as the spreadsheet writer makes it ("C" locale here), with
// the attributes after the value for the eye.
std::string Zahl(double wert, const char* attribute = nullptr) {
  // The value is written twice: x:num carries it with six decimals, the visible text in the short
  // %g form. Zahl(0.25) gives x:num="0.250000" and the text 0.25.
  char zelle[200];
  if (attribute)
    snprintf(zelle, sizeof zelle, "<td align=right x:num=\"%f\" %s>%g</td>", wert, attribute, wert);
  else
    snprintf(zelle, sizeof zelle, "<td align=right x:num=\"%f\">%g</td>", wert, wert);
  return zelle;
}
// Integer cells carry the same digits in the attribute and the text, so an index 2 is "2" in both
// and never "2.000000" as Zahl would make it.
std::string Ganz(int wert) {
  const std::string t = std::to_string(wert);
  return "<td align=right x:num=\"" + t + "\">" + t + "</td>";
}
const std::string kLeer = "<td> </td>";
const std::string kOhneEinheit = "-";  // the unit text of items without a unit
// The comma between the two attributes belongs to the expected markup, since the tests compare it
// byte for byte.
const std::string kBreit = "width=\"100\", align=\"center\"";
// The blank after the tag marks the data rows: header rows start with "<tr bgcolor" and the rows
// of the range and key tables with a bare "<tr>", so searching for this text finds neither.
const std::string kZeileAbstand = "<tr> ";
const std::string kEndeAbstand = " </tr>\r\n";

std::string Zelle(const std::string& text, const std::string& attribute) {
  return "<td " + attribute + ">" + text + "</td>";
}

// Returns the whole file as bytes, with line ends untouched so that \r\n can be compared. A file
// that cannot be opened gives an empty string.
std::string Lesen(const std::wstring& pfad) {
  std::string bytes;
  HANDLE datei = ::CreateFileW(pfad.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (datei == INVALID_HANDLE_VALUE)
    return bytes;
  bytes.resize(static_cast<std::size_t>(::GetFileSize(datei, nullptr)));
  DWORD gelesen = 0;
  ::ReadFile(datei, bytes.data(), static_cast<DWORD>(bytes.size()), &gelesen, nullptr);
  ::CloseHandle(datei);
  // The UTF-8 byte order mark is dropped so that a test can demand its first markup at position 0.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    bytes.erase(0, 3);
  return bytes;
}

// The part of the document from the first table on.
std::string Tabelle(const std::string& text) {
  // The rest of the line with the table tag is skipped too, so the result starts at the first row
  // and the tag's attributes are not compared. Without a table the result is empty.
  const std::size_t anfang = text.find("<table");
  return anfang == std::string::npos ? std::string() : text.substr(text.find('\n', anfang) + 1);
}

// The samples lie at x0 + i * dx and the x range ends one step after the last one: 2 values from
// 2.0 in steps of 1.0 cover 2 … 4.
CVisDataVector Vektor(std::vector<float> werte, float x0, float dx, const wchar_t* name) {
  CVisDataVector v;
  v.CopyCurve(werte.data(), werte.size(), x0, dx);
  v.SetName(name);
  return v;
}

// Each test gets its own folder, host and scope. Members are destroyed in reverse order, so the
// scope goes before its host and the folder goes last.
class ScopeTabelle : public ::testing::Test {
protected:
  // A failed ASSERT here keeps the test body from running, so the tests can rely on a created
  // scope.
  void SetUp() override {
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  }
  // The scope's windows are taken down while the host window, their parent, still exists.
  void TearDown() override { scope.DestroyWindows(); }

  // With flags 1 the text begins directly with the scope's heading; with flags 0 the tests expect
  // the print texts and a closing html tag as well. Pane -1 does not restrict the export to one
  // pane.
  std::string Exportieren(int pane = -1, int flags = 1) {
    const std::wstring pfad = ordner / L"kurven.htm";
    FileIO::CAtomicTextFile datei;
    EXPECT_TRUE(datei.Open(pfad.c_str()));
    scope.ExcelHtmlExport(datei, pane, flags);
    // The commit has to come before the reading: Lesen opens the path without sharing, which fails
    // while another handle to the file is open.
    EXPECT_TRUE(datei.Commit());
    return Lesen(pfad);
  }
  std::string ItemExport(const CVisDataItem& item, int flags) {
    const std::wstring pfad = ordner / L"item.htm";
    FileIO::CAtomicTextFile datei;
    EXPECT_TRUE(datei.Open(pfad.c_str()));
    {
      // The block ends the helper's life before the file it writes to is committed. The "C" locale
      // gives the decimal point that Zahl produces.
      CExcelFileHelper schreiber(datei, "C");
      CnScope::VisDataExcelExport(&item, schreiber, flags);
    }
    EXPECT_TRUE(datei.Commit());
    return Lesen(pfad);
  }

  testsupport::TempFolder ordner;
  scopetest::HostWnd host;
  scopetest::ScaleProbe scope;
};

}  // namespace

TEST_F(ScopeTabelle, OneVectorGivesRowsBelowTheOverallMaximum) {
  // 4 samples of step 0.25: the x range 0 … 1.
  const CVisDataVector v = Vektor({10, 11, 12, 13}, 0.0f, 0.25f, L"Drehzahl");
  scope.NeueKurveAnmelden(&v, false, 2, 0, -1);
  const std::string text = Exportieren();
  EXPECT_EQ(text.find("\r\n<h2>Scope</h2>\r\n"), 0u);
  std::string erwartet = "<tr bgcolor=\"#c0c0FF\">\r\n" + Zelle("x", kBreit) + Zelle("Drehzahl", kBreit) +
                         "\r\n</tr>\r\n" + "<tr bgcolor=\"#d8d8d8\"> " + Zelle(kOhneEinheit, "align=\"right\"") +
                         Zelle(kOhneEinheit, "align=\"right\"") + "\r\n</tr>\r\n";
  // The next step would be 1.0, which equals the maximum of the range and therefore gets no row.
  const double xs[] = {0, 0.25, 0.5, 0.75};
  for (int i = 0; i < 4; ++i)
    erwartet += kZeileAbstand + Zahl(xs[i]) + Zahl(10 + i) + kEndeAbstand;
  erwartet += "</table>\r\n\r\n";
  // The whole table is compared, so a surplus row or cell fails as well as a missing one.
  EXPECT_EQ(Tabelle(text), erwartet);
}

TEST_F(ScopeTabelle, VectorsOfDifferentRangesGetBlankCells) {
  const CVisDataVector a = Vektor({1, 2, 3, 4}, 0.0f, 1.0f, L"A");  // 0 … 4
  // B has no sample at x = 0 and 1, so its cell is blank there. At x = 2 its index is (2 - 2) / 1
  // = 0, which gives 7, and at x = 3 it gives 8.
  const CVisDataVector b = Vektor({7, 8}, 2.0f, 1.0f, L"B");        // 2 … 4
  scope.NeueKurveAnmelden(&a, false, 2, 0, -1);
  scope.NeueKurveAnmelden(&b, false, 3, 0, -1);
  const std::string tabelle = Tabelle(Exportieren());
  EXPECT_NE(tabelle.find(kZeileAbstand + Zahl(0) + Zahl(1) + kLeer + kEndeAbstand), std::string::npos);
  EXPECT_NE(tabelle.find(kZeileAbstand + Zahl(1) + Zahl(2) + kLeer + kEndeAbstand), std::string::npos);
  EXPECT_NE(tabelle.find(kZeileAbstand + Zahl(2) + Zahl(3) + Zahl(7) + kEndeAbstand), std::string::npos);
  EXPECT_NE(tabelle.find(kZeileAbstand + Zahl(3) + Zahl(4) + Zahl(8) + kEndeAbstand), std::string::npos);
  // Both ranges end at 4, and the end itself is excluded.
  EXPECT_EQ(tabelle.find(kZeileAbstand + Zahl(4)), std::string::npos);
}

TEST_F(ScopeTabelle, ASinglePolygonExportsItsPoints) {
  CVisDataPolygon p;
  p.SetName(L"Kennlinie");
  p.StartPolygon(3);
  // The spacing is uneven on purpose of the check: 0.5, 0.7 and 3.0 can only appear if the points'
  // own x values are written instead of positions at a fixed step.
  p.AddPoint(0.5f, 1.0f);
  p.AddPoint(0.7f, 4.0f);
  p.AddPoint(3.0f, 2.0f);
  p.PolygonCompleted(0);
  scope.NeueKurveAnmelden(&p, false, 2, 0, -1);
  const std::string tabelle = Tabelle(Exportieren());
  const std::string zeilen = kZeileAbstand + Zahl(0.5f) + Zahl(1) + kEndeAbstand + kZeileAbstand + Zahl(0.7f) +
                             Zahl(4) + kEndeAbstand + kZeileAbstand + Zahl(3) + Zahl(2) + kEndeAbstand + "</table>";
  // The end of the header in front and the table's end behind pin the rows down: exactly these
  // three, in the order in which they were added.
  EXPECT_NE(tabelle.find("\r\n</tr>\r\n" + zeilen), std::string::npos) << tabelle;
}

TEST_F(ScopeTabelle, ASpectrogramBesideAVectorExportsOnlyTheMatrix) {
  const CVisDataVector v = Vektor({1, 2, 3, 4}, 0.0f, 1.0f, L"Vektor");
  CVisDataGrid g;
  ASSERT_TRUE(g.Prepare(3, 2));
  g.SetName(L"Spektrum");
  g.SetXRange(0.0f, 30.0f);
  g.SetYRange(100.0f, 300.0f);
  const float werte[] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(g.SetGridData(werte, 3, 2));
  g.SetXRange(0.0f, 30.0f);
  g.SetYRange(100.0f, 300.0f);
  scope.NeueKurveAnmelden(&v, false, 2, 0, -1);
  scope.NeueKurveAnmelden(&g, false, 3, 1, -1);
  const std::string tabelle = Tabelle(Exportieren());
  // The vector was registered first and is visible, yet not even its name may appear beside a
  // matrix.
  EXPECT_EQ(tabelle.find("Vektor"), std::string::npos);
  std::string erwartet = "<tr bgcolor=\"#c0c0FF\">\r\n" + Zelle("x", kBreit) + Zelle("Spektrum", kBreit) +
                         "\r\n</tr>\r\n<tr bgcolor=\"#d8d8d8\"> " + Zelle(kOhneEinheit, "align=\"center\"") +
                         Zelle(kOhneEinheit, "align=\"center\"") + Zelle(kOhneEinheit, "align=\"right\"") + "\r\n</tr>\r\n" +
                         "<tr> <td></td>";
  // The columns run along whichever axis the grid puts first. Three columns over 0 … 30 stand at
  // 0, 10 and 20; over 100 … 300 they would stand at 100, 166.667 and 233.333. The upper end is
  // again left out.
  const auto& bereich = g.XFirst() ? g.XRange() : g.YRange();
  for (int i = 0; i < 3; ++i)
    erwartet += Zahl(bereich.first + static_cast<float>(i) * (bereich.second - bereich.first) / 3.0f);
  erwartet += kEndeAbstand;
  for (int r = 0; r < 2; ++r) {
    // Each row starts with its position, taken from the grid itself, followed by its three values:
    // row 1 holds werte[3] to werte[5], that is 4, 5 and 6.
    erwartet += kZeileAbstand + Zahl(g.Position(static_cast<std::uint64_t>(r)));
    for (int i = 0; i < 3; ++i)
      erwartet += Zahl(werte[r * 3 + i]);
    erwartet += kEndeAbstand;
  }
  EXPECT_EQ(tabelle, erwartet + "</table>\r\n\r\n");
}

TEST_F(ScopeTabelle, NothingVisibleWritesOnlyHeaderAndFooter) {
  const CVisDataVector v = Vektor({1, 2}, 0.0f, 1.0f, L"A");
  const int id = scope.NeueKurveAnmelden(&v, false, 2, 0, -1);
  // The curve stays registered and is only hidden, so this checks visibility and not an empty
  // scope.
  scope.KurveAusblenden(id, true);
  scope.DruckTexteSetzen(L"Titel", L"Erster", L"");
  const std::string text = Exportieren(-1, 0);
  EXPECT_EQ(text.find("<table"), std::string::npos);
  EXPECT_NE(text.find("<h3>Erster</h3>\r\n"), std::string::npos);
  EXPECT_NE(text.find("</html>"), std::string::npos);
  // Only the chosen pane's curves.
  scope.KurveAusblenden(id, false);
  // The curve is visible again but belongs to pane 0, so pane 1 has nothing to tabulate.
  EXPECT_EQ(Exportieren(1, 1).find("<table"), std::string::npos);
  EXPECT_NE(Exportieren(0, 1).find("<table"), std::string::npos);
}

TEST_F(ScopeTabelle, AStepThatDoesNotAdvanceFallsBackToARangeOver360) {
  // A vector whose step is 0 but whose range is not empty (set apart).
  CVisDataVector v = Vektor({1, 2, 3}, 0.0f, 0.0f, L"A");
  v.SetXMinMax(0.0f, 0.0f);
  // The fallback step is 3.6 / 360 = 0.01, which makes about 360 rows.
  CVisDataVector w = Vektor({5, 6}, 0.0f, 1.8f, L"B");  // the overall range 0 … 3.6
  scope.NeueKurveAnmelden(&v, false, 2, 0, -1);
  scope.NeueKurveAnmelden(&w, false, 3, 0, -1);
  const std::string tabelle = Tabelle(Exportieren());
  std::size_t zeilen = 0;
  for (std::size_t p = tabelle.find(kZeileAbstand); p != std::string::npos; p = tabelle.find(kZeileAbstand, p + 1))
    ++zeilen;
  // One row more or less is allowed because repeated float additions of 0.01 may end just below or
  // just above 3.6.
  EXPECT_GE(zeilen, 359u);
  EXPECT_LE(zeilen, 361u);
}

TEST_F(ScopeTabelle, ItemExportWithRangesAndKeyOrOnlyTheData) {
  CVisDataVector v = Vektor({2, 4}, 1.0f, 0.5f, L"Moment");
  v.SetExtName(CString(L"Moment an der Welle"));
  v.SetItemId(77);
  const std::int32_t clavis[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  v.SetClavis8Data(clavis);
  v.SetScaleFactor(2.5f);

  const std::string alles = ItemExport(v, 6);
  CVisDataItem::Range_t lage;
  // The expected positions come from the item's own calculation, so the test checks that they are
  // exported and not how they are computed.
  v.CalcYRangePos(lage);
  const std::string bereiche =
      "<h3>Value ranges</h3><br/>\r\n" + std::string("<table") ;
  const std::size_t a = alles.find(bereiche);
  ASSERT_NE(a, std::string::npos) << alles;
  // Continues after the line with the table tag, so that its attributes stay out of the
  // comparison.
  const std::string nachTabelle = alles.substr(alles.find('\n', a + bereiche.size()) + 1);
  const std::string grau = "<td bgcolor=\"#d8d8d8\">";
  // The x range is 1 … 1 + 2 * 0.5 = 2, followed by the sample indices 0 and 2, where the end is
  // one past the last sample. The y range is the smallest and largest value, 2 and 4, followed by
  // its positions.
  const std::string erwartetBereiche = "<tr>" + grau + "x range</td>" + kLeer + "</tr>\r\n" + "<tr>" + Zahl(1) +
                                       Zahl(2) + "</tr>\r\n" + "<tr>" + Ganz(0) + Ganz(2) + "</tr>\r\n" + "<tr>" +
                                       grau + "y range</td>" + kLeer + "</tr>\r\n" + "<tr>" + Zahl(2) + Zahl(4) +
                                       "</tr>\r\n" + "<tr>" + Zahl(lage.first) + Zahl(lage.second) + "</tr>\r\n" +
                                       "</table>\r\n\r\n" + "Scaling factor2.5\r\n<br/>\r\n" +
                                       "<h3>Clavis</h3>\r\n";
  EXPECT_EQ(nachTabelle.substr(0, erwartetBereiche.size()), erwartetBereiche);
  std::string schluessel = "<tr>";
  for (int i = 1; i <= 8; ++i)
    schluessel += Ganz(i);
  schluessel += "</tr>\r\n</table>\r\n\r\nItem-Id: 77\r\n<br/>\r\n<h3>Curve data</h3>\r\n";
  EXPECT_NE(alles.find(schluessel), std::string::npos);
  EXPECT_NE(alles.find("Moment an der Welle\r\n"), std::string::npos);
  // Unlike the curve export, a single item gets a leading column n with the sample index. Sample 1
  // stands at x = 1 + 1 * 0.5 = 1.5 with the value 4.
  const std::string daten = "<tr bgcolor=\"#d8d8d8\"> " + Zelle("n", "align=\"right\"") + Zelle(kOhneEinheit, "align=\"right\"") +
                            Zelle(kOhneEinheit, "align=\"right\"") + "</tr>\r\n" + kZeileAbstand + Ganz(0) + Zahl(1) + Zahl(2) +
                            kEndeAbstand + kZeileAbstand + Ganz(1) + Zahl(1.5) + Zahl(4) + kEndeAbstand + "</table>";
  EXPECT_NE(alles.find(daten), std::string::npos);
  EXPECT_NE(alles.find("</html>"), std::string::npos);

  // With flags 0 the ranges, the key and the headings go, while the data table stays byte for byte
  // the same.
  const std::string nurDaten = ItemExport(v, 0);
  EXPECT_EQ(nurDaten.find("Value ranges"), std::string::npos);
  EXPECT_EQ(nurDaten.find("Clavis"), std::string::npos);
  EXPECT_EQ(nurDaten.find("Curve data"), std::string::npos);
  EXPECT_NE(nurDaten.find(daten), std::string::npos);
  // Tabelle has already cut off the first table tag, so one found here would belong to a second
  // table.
  EXPECT_EQ(Tabelle(nurDaten).find("<table"), std::string::npos);  // one table only
}

TEST_F(ScopeTabelle, ItemExportOfAMatrixHasLightBlueColumnsAndPositions) {
  CVisDataGrid g;
  ASSERT_TRUE(g.Prepare(2, 2));
  const float werte[] = {1, 2, 3, 4};
  ASSERT_TRUE(g.SetGridData(werte, 2, 2));
  g.SetXRange(0.0f, 10.0f);
  g.SetYRange(0.0f, 4.0f);
  g.SetName(L"Gitter");
  const std::string text = ItemExport(g, 1);
  EXPECT_EQ(text.find("\r\n<h2>Gitter</h2>"), 0u);
  EXPECT_EQ(text.find("</html>"), std::string::npos);  // chapter mode: no footer
  const std::string tabelle = Tabelle(text);
  // Both ranges start at 0, so the first column position is 0 whichever axis comes first. The
  // empty cell before it is the corner above the row positions.
  EXPECT_NE(tabelle.find("<tr> <td></td>" + Zahl(g.XFirst() ? 0.0 : 0.0, "bgcolor=\"#d8d8ff\"")), std::string::npos)
      << tabelle;
  EXPECT_NE(tabelle.find(kZeileAbstand + Zahl(g.Position(1), "bgcolor=\"#d8d8ff\"")), std::string::npos);
}

TEST_F(ScopeTabelle, JsonExportWritesNothing) {
  const CVisDataVector v = Vektor({1, 2}, 0.0f, 1.0f, L"A");
  // A visible curve is registered, so the empty result does not come from a lack of data.
  scope.NeueKurveAnmelden(&v, false, 2, 0, -1);
  const std::wstring pfad = ordner / L"leer.json";
  FileIO::CAtomicTextFile datei;
  ASSERT_TRUE(datei.Open(pfad.c_str(), false));
  scope.JsonTextExport(datei, -1, 0);
  ASSERT_TRUE(datei.Commit());
  EXPECT_TRUE(Lesen(pfad).empty());
}
