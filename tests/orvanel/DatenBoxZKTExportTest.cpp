// The curve box's exports: the row and column tables as text and HTML, the
// column limit with resampling, curves made from tracks' polygons, the JSON
// count, and the clipboard copy of one curve.
#include <gtest/gtest.h>

#include <elsket/AtomicFile.h>
#include <fannulo/ResourceSea.h>
#include <framework/MessageBox.h>
#include <orvanel/data/DatenBoxExport.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <sivrane/Clipboard.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace {

// The box with its data taken as prepared, as after a load.
class CZkteBox : public CDatenBoxZKT {
public:
  void Aufbereitet() { m_datenAufbereitet = true; }
};

std::vector<std::string> ZkteTeile(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string ZkteUtf8(const CString& text) {
  std::string out(static_cast<std::size_t>(text.GetLength()) * 4 + 1, '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

std::size_t ZkteZaehlen(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

class DatenBoxZKTExportTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    drb = std::make_unique<CDatenReferenzBox>(&modul->Messungen());
    box = new CZkteBox;
    box->Init(4, 7);
    box->SubtypSetzen(7);
    box->NameSetzen(L"Box");
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    box->DatenReferenzBoxSetzen(drb.get());
    Einstellen(L"text", L"rows", L";", false, false);
  }
  void TearDown() override {
    box->DatenReferenzBoxSetzen(nullptr);
    wurzel.reset();
    drb.reset();
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }
  void Einstellen(const wchar_t* format, const wchar_t* orientation, const wchar_t* separator, bool german,
                  bool title) {
    CResourceSea& sea = Application();
    sea.LookupSetString(L"StandardExportFormat", format, 0);
    sea.LookupSetString(L"StandardExportFormat", orientation, 1);
    sea.LookupSetInt(L"StandardExportFormat", 0, 2);
    sea.LookupSetInt(L"StandardExportFormat", 2, 3);
    sea.LookupSetString(L"StandardExportFormat", separator, 4);
    sea.LookupSetBool(L"StandardExportFormat", german, 5);
    sea.LookupSetBool(L"StandardExportFormat", title, 6);
  }
  CDatenReferenz* Messung(const wchar_t* serial) {
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    builder.Messung(1700000000 + 60 * static_cast<std::int64_t>(drb->Anzahl()), serial, L"T", L"B", 1);
    return drb->NeueReferenzEindeutig(builder.Letzte());
  }
  // A curve of n samples (value i * scale) over 0 to xmax for a new measurement.
  void Kurve(std::size_t n, float xmax, float scale = 1.0f, const wchar_t* serial = L"S") {
    CSigCurveExt curve(n);
    for (std::size_t i = 0; i < n; ++i)
      curve.SetAt(i, static_cast<float>(i) * scale);
    curve.SetXMinMax(0.0f, xmax);
    curve.ResetVMinMax();
    curve.SetName(L"Curve");
    curve.SetXUnit(L"Hz");
    curve.SetYUnit(L"V");
    box->Messkurven().NeueKurve(&curve, Messung(serial));
    box->Aufbereitet();
  }
  void Polygon(std::initializer_list<std::pair<float, float>> pairs) {
    CSigPairs* polygon = box->Messpolygone().NeuesObjekt(pairs.size());
    std::size_t i = 0;
    for (const auto& [x, y] : pairs)
      polygon->Setzen(i++, x, y);
    polygon->SetzeGueltig(pairs.size());
    box->Messpolygone().ExtDataSetzen(polygon, reinterpret_cast<CSigPairsList::Schluessel>(Messung(L"P")));
    box->Aufbereitet();
  }
  // The export as the dialog writes it, without the byte-order mark and CRs.
  std::string Export(int orientation = -1) {
    int read = ExportSpalten;
    const int format = ExportFormatLesen(box, &read);
    const std::wstring path = ordner / L"export.txt";
    {
      FileIO::CAtomicTextFile file;
      EXPECT_TRUE(file.Open(path.c_str()));
      EXPECT_TRUE(box->Exportieren(file, format, orientation < 0 ? read : orientation));
      EXPECT_TRUE(file.Commit());
    }
    std::string s;
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
      char buffer[65536];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
        s.append(buffer, n);
      fclose(in);
    }
    if (s.rfind("\xEF\xBB\xBF", 0) == 0)
      s.erase(0, 3);
    std::string out;
    for (char c : s)
      if (c != '\r')
        out += c;
    return out;
  }
  static std::vector<std::string> Zeilen(const std::string& text) { return ZkteTeile(text, '\n'); }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  std::unique_ptr<CDatenReferenzBox> drb;
  CZkteBox* box = nullptr;
  testsupport::TempFolder ordner;
};

TEST_F(DatenBoxZKTExportTest, RowTextWritesTheXRowAndOneRowPerMeasurement) {
  Kurve(3, 3.0f, 0.5f, L"S1");
  Kurve(3, 3.0f, 2.0f, L"S2");
  modul->Messungen().Messung(1)->Markieren(true);
  const std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], ";0;1;2");
  const CString time1 = modul->Messungen().Messung(0)->ZeitText();
  const CString time2 = modul->Messungen().Messung(1)->ZeitText();
  EXPECT_EQ(lines[1], ZkteUtf8(time1) + ";S1;T;B;\xE2\x80\x94;;;0;0.5;1");
  EXPECT_EQ(lines[2], ZkteUtf8(time2) + ";S2;T;B;\xE2\x80\x94;M;;0;2;4");
}

TEST_F(DatenBoxZKTExportTest, TitleLineAndGermanNumbers) {
  Einstellen(L"csv", L"rows", L";", true, true);
  Kurve(2, 1.0f, 1.5f, L"S1");
  const std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Box");
  EXPECT_EQ(lines[2], "Curve");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Time;Serial number;Type;Test bench;Group;Markings;;0;0,5");
  EXPECT_NE(lines[5].find(";;0;1,5"), std::string::npos) << lines[5];
}

TEST_F(DatenBoxZKTExportTest, RowExportResamplesToTheColumnLimit) {
  Kurve(20000, 20000.0f);
  const std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> x = ZkteTeile(lines[0], ';');
  ASSERT_EQ(x.size(), 16001u);
  EXPECT_EQ(x[1], "0");
  EXPECT_EQ(x[2], "1.25");
  EXPECT_EQ(x[16000], "19998.8");
  const std::vector<std::string> y = ZkteTeile(lines[1], ';');
  ASSERT_EQ(y.size(), 7u + 16000u);
  // The last bin holds the curve's maximum.
  EXPECT_EQ(y[7], "0");
  EXPECT_EQ(y.back(), "19999");
}

TEST_F(DatenBoxZKTExportTest, LimitedColumnsGiveTwoHundredFortyValuesInTheRowHtml) {
  Application().LookupSetBool(L"ExcelExport-LimitedColumns", true, 0);
  Einstellen(L"htm", L"rows", L";", false, false);
  Kurve(1000, 1000.0f);
  const std::string html = Export();
  EXPECT_EQ(ZkteZaehlen(html, "<td width=\"100\" align=\"right\" x:num="), 240u);
  EXPECT_EQ(ZkteZaehlen(html, "  <td align=right x:num="), 240u);
  EXPECT_NE(html.find("<tr bgcolor=\"#c0c0FF\">\n  <td bgcolor=\"#c0c0c0\" width=\"150\">Time</td>\n"),
            std::string::npos);
  EXPECT_NE(html.find("<td bgcolor=\"#00FF00\">"), std::string::npos);
  EXPECT_NE(html.find("\n</body>\n\n</html>\n"), std::string::npos);
}

TEST_F(DatenBoxZKTExportTest, ColumnExportsWriteAtMostTheLimitOfCurves) {
  Application().LookupSetBool(L"ExcelExport-LimitedColumns", true, 0);
  for (int i = 0; i < 300; ++i)
    Kurve(4, 4.0f, static_cast<float>(i));
  Einstellen(L"text", L"cols", L";", false, false);
  std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  std::vector<std::string> cells = ZkteTeile(lines[2], ';');
  ASSERT_EQ(cells.size(), 241u);
  EXPECT_EQ(cells[0], "1");
  EXPECT_EQ(cells[240], "239");

  Einstellen(L"htm", L"cols", L";", false, false);
  const std::string html = Export();
  EXPECT_EQ(ZkteZaehlen(html, "<td width=\"100\" align=\"right\" x:num="), 4u * 240u);
}

TEST_F(DatenBoxZKTExportTest, ColumnTextLeavesCellsOfAShorterCurveEmpty) {
  Einstellen(L"text", L"cols", L";", false, true);
  Kurve(3, 3.0f, 1.0f, L"S1");
  Kurve(2, 2.0f, 10.0f, L"S2");
  const std::vector<std::string> lines = Zeilen(Export());
  // Path, curve name, blank, time, serial, type, bench, group, marks, blank, units, blank, data.
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[1], "Curve");
  EXPECT_EQ(lines[4], "Serial number;S1;S2");
  EXPECT_EQ(lines[8], "Markings;;");
  EXPECT_EQ(lines[10], "Hz;V;V");
  EXPECT_EQ(lines[12], "0;0;0");
  EXPECT_EQ(lines[13], "1;1;10");
  EXPECT_EQ(lines[14], "2;2;");
}

TEST_F(DatenBoxZKTExportTest, ColumnHtmlWritesAnotherLengthThroughItsValues) {
  Einstellen(L"htm", L"cols", L";", false, false);
  Kurve(4, 4.0f, 1.0f, L"S1");
  Kurve(2, 4.0f, 10.0f, L"S2");
  const std::string html = Export();
  // At x = 2 the second curve's sample 1 (10).
  EXPECT_NE(html.find("x:num=\"2\">2</td><td width=\"100\" align=\"right\" x:num=\"2\">2</td>"
                      "<td width=\"100\" align=\"right\" x:num=\"10\">10</td></tr>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr bgcolor=\"#c0c0FF\"><td align=right>Hz</td><td align=right>V</td></tr>\n"),
            std::string::npos);
}

TEST_F(DatenBoxZKTExportTest, JsonWritesTheCountBetweenHeadAndTail) {
  Einstellen(L"json", L"cols", L";", false, false);
  for (int i = 0; i < 3; ++i)
    Kurve(4, 4.0f);
  EXPECT_EQ(Export(), "{\n\"Data Item\": \"Box\",\n\"Count\": 3\n}\n");
}

TEST_F(DatenBoxZKTExportTest, WithoutPreparedDataTheNoDataTextIsWritten) {
  Einstellen(L"text", L"rows", L";", false, false);
  Messung(L"S1");
  EXPECT_EQ(Export(), "Box: no data found.");
}

TEST_F(DatenBoxZKTExportTest, TrackWithPolygonsOnlyExportsCurvesOnTheFixedStep) {
  Application().LookupSetInt(L"TrackExportFormat", 1, 0);
  Application().LookupSetFloat(L"TrackExportFormat", 10.0f, 1);
  Polygon({{0.0f, 1.0f}, {35.0f, 2.0f}, {300.0f, 3.0f}});
  const std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> x = ZkteTeile(lines[0], ';');
  ASSERT_GE(x.size(), 4u);
  EXPECT_EQ(x[1], "0");
  EXPECT_EQ(x[2], "10");
  EXPECT_EQ(x[3], "20");
}

TEST_F(DatenBoxZKTExportTest, NonFiniteNumbersReadNanAndInf) {
  Kurve(3, 3.0f);
  POSITION pos = box->Messkurven().GetHeadPosition();
  CSigCurveExt* curve = box->Messkurven().GetNext(pos);
  curve->SetAt(0, std::numeric_limits<float>::quiet_NaN());
  curve->SetAt(1, std::numeric_limits<float>::infinity());
  curve->SetAt(2, -std::numeric_limits<float>::infinity());
  const std::vector<std::string> lines = Zeilen(Export());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find(";;nan;inf;-inf"), std::string::npos) << lines[1];
}

TEST(DatenBoxZKTZwischenablage, FirstPolygonOrFirstCurveWithTheDecimalSeparator) {
  CSigPairsList polygons;
  CSigPairs* first = polygons.NeuesObjekt(static_cast<std::size_t>(2));
  first->Setzen(0, 0.0f, 1.0f);
  first->Setzen(1, 2.5f, 3.0f);
  first->SetzeGueltig(2);
  CSigPairs* second = polygons.NeuesObjekt(static_cast<std::size_t>(1));
  second->Setzen(0, 7.0f, 7.0f);
  second->SetzeGueltig(1);
  CSigCurveList curves;
  EXPECT_EQ(CDatenBoxZKT::ZwischenablageText(curves, polygons, L'.'), CString(L"0\t1\r\n2.5\t3\r\n"));
  EXPECT_EQ(CDatenBoxZKT::ZwischenablageText(curves, polygons, L','), CString(L"0\t1\r\n2,5\t3\r\n"));

  CSigCurveExt curve(4);
  for (int i = 0; i < 4; ++i)
    curve.SetAt(static_cast<std::size_t>(i), static_cast<float>(i) + 0.5f);
  curve.SetXMinMax(0.0f, 2.0f);
  curves.NeueKurve(&curve, nullptr);
  CSigPairsList none;
  EXPECT_EQ(CDatenBoxZKT::ZwischenablageText(curves, none, L'.'),
            CString(L"0\t0.5\r\n0.5\t1.5\r\n1\t2.5\r\n1.5\t3.5\r\n"));
}

TEST_F(DatenBoxZKTExportTest, ClipboardWithoutDataShowsNoDataAndFails) {
  AfxSetMessageBoxSuppressed(true);
  EXPECT_FALSE(box->ZwischenablageExport());
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString(L"Box: no data found."));
}

}  // namespace
