// The curve box's exports: the row and column tables as text and HTML, the
// column limit with resampling, curves made from tracks' polygons, the JSON
// count, the clipboard copy of one curve, and the spectrogram's T cells and
// focus rows in the HTML tables, read from an archive built byte by byte.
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

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/ArchiveFixture.h"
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

// ---- Spectrogram boxes ---------------------------------------------------------

using ZkseBytes = testsupport::ByteBuilder::Bytes;

const archivefixture::CurveKey kZkseKey{"M1", "C1", "L1", "I1", "P1", "S1"};

// A unit record of version 2 with a built-in id: exponent 0, power 1, no
// reference, no flags.
void ZkseEinheit(testsupport::ByteBuilder& b, const std::string& name, std::uint32_t id) {
  b.U8(2).U8(static_cast<std::uint8_t>(name.size())).Raw(name).U32(id).U16(0).U16(1).F32(0.0f).U32(0);
}

// The array export of spectra "Spectra" (Hz over V, 0 to 30, samples as
// floats), T unit rpm, each curve at its T position.
ZkseBytes ZkseArray(const std::vector<std::vector<float>>& curves, const std::vector<float>& t) {
  testsupport::ByteBuilder b;
  b.U32(0xCDEF).U32(1).U32(199).Fixed("Map", 200);
  ZkseEinheit(b, "rpm", 9);
  b.U32(static_cast<std::uint32_t>(curves.size()));
  b.F32(t.front()).F32(t.back()).F32(500.0f).F32(t.front()).F32(t.back()).U32(2);
  for (std::size_t k = 0; k < curves.size(); ++k) {
    const std::vector<float>& y = curves[k];
    b.Fixed("Spectra", 40);
    ZkseEinheit(b, "Hz", 8);
    ZkseEinheit(b, "V", 12);
    float lo = y.front(), hi = y.front();
    for (float v : y) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    const auto bytes = static_cast<std::uint32_t>(4 * y.size());
    b.U32(0).U32(bytes).U32(28 + bytes).F32(0.0f).F32(30.0f).F32(lo).F32(hi);
    for (float v : y)
      b.F32(v);
    b.F32(t[k]).F32(0.0f).F32(30.0f);
  }
  return b.Get();
}

ZkseBytes ZkseSpektrogramm(const ZkseBytes& array) {
  testsupport::ByteBuilder vms;
  vms.U32(0xFEDC).U32(2);
  const archivefixture::CurveKey& k = kZkseKey;
  for (const std::string* text : {&k.mode, &k.channel, &k.instrument, &k.location, &k.parameter, &k.sensor})
    vms.Fixed(*text, 40);
  vms.U32(1).Raw(array);
  return archivefixture::Chunk(
      "GtVS", L"ValMonStore", archivefixture::TrackContainerPayload(k),
      {archivefixture::Chunk("GtVs", L"VMS", vms.Get(), {archivefixture::TrackInfo(L"VMS-TrackInfo", 5)})});
}

// Two measurements with a spectrogram of three spectra each; the second, in
// group "G1" with the additional info "A-17" in the column "Order", is the
// focus. The box has read the focus spectrogram from the archive.
class DatenBoxZKTSpektrogrammExportTest : public DatenBoxZKTExportTest {
protected:
  void SetUp() override {
    DatenBoxZKTExportTest::SetUp();
    archivefixture::KeyedArchive archive;
    archive.Add(archivefixture::T(1), ZkseSpektrogramm(ZkseArray({{90, 91, 92}, {93, 94, 95}, {96, 97, 98}},
                                                                 {1000.0f, 1500.0f, 2000.0f})));
    archive.Add(archivefixture::T(2), ZkseSpektrogramm(ZkseArray({{1, 2, 3}, {4, 5, 6.5f}, {7, 8, 9}},
                                                                 {1000.0f, 1500.0f, 2000.0f})));
    const std::wstring path = ordner / L"Spectrograms.rdt";
    std::ofstream(path.c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.bytes.data()), static_cast<std::streamsize>(archive.bytes.size()));
    modul->Messungen().ExtraInfoTitelSetzen(0, L"Order");
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    builder.Messung(1700000000, L"S1", L"Gear", L"Bench1", 0).Archiv(path.c_str(), archive.dataChunks[0]);
    drb->NeueReferenzEindeutig(builder.Letzte())->StartImFile(archive.dataChunks[0]);
    builder.Messung(1700000060, L"S2", L"Gear", L"Bench2", 1).Gruppe(L"G1").Archiv(path.c_str(), archive.dataChunks[1]);
    fokus = builder.Letzte();
    fokus->ExtraInfoSetzen(0, L"A-17");
    drb->NeueReferenzEindeutig(fokus)->StartImFile(archive.dataChunks[1]);
    modul->Messungen().FokusMessungSetzen(fokus);
    box = new CZkteBox;
    box->Init(4, 9);
    box->SubtypSetzen(9);
    CPalvornMFC key;
    key.Assign(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1");
    box->SchluesselSetzen(key);
    box->NameSetzen(L"Map");
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    box->DatenReferenzBoxSetzen(drb.get());
    ASSERT_EQ(box->DatenAufbereiten(modul->Extraktor2(), 0), 1);
    ASSERT_NE(box->Messarray(), nullptr);
    ASSERT_EQ(box->Messarray()->ALen(), 3u);
  }
  // The table of the HTML export, from its heading to its end.
  std::string Tabelle() {
    const std::string html = Export();
    const std::size_t from = html.find("<h2>");
    const std::size_t to = html.find("</table>\n");
    if (from == std::string::npos || to == std::string::npos)
      return html;
    return html.substr(from, to + 9 - from);
  }

  CMessungReferenz* fokus = nullptr;
};

const char kZkseKopf[] =
    "<h2>Spectra</h2>\n"
    "<table x:str border=0 cellpadding=0 cellspacing=0 "
    "style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n";

TEST_F(DatenBoxZKTSpektrogrammExportTest, RowHtmlNamesTheFocusInTheFirstRowAndWritesTPositions) {
  Einstellen(L"htm", L"rows", L";", false, false);
  const std::string time = ZkteUtf8(fokus->ZeitText());
  const std::string result = ZkteUtf8(fokus->BewertungText());
  ASSERT_FALSE(result.empty());
  const std::string b = "bgcolor=\"#8080ff\"";
  const std::string expected =
      std::string(kZkseKopf) +
      "<tr bgcolor=\"#c0c0FF\">\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"150\">Time</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"150\">Serial number</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"100\">Type</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"100\">Test bench</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"100\">Test result</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"80\">Group</td>\n"
      "  <td bgcolor=\"#c0c0c0\" width=\"80\">Order</td>\n"
      "  <td width=\"100\" align=\"right\">rpm / Hz</td>\n"
      "<td width=\"100\" align=\"right\" x:num=\"0\">0</td>"
      "<td width=\"100\" align=\"right\" x:num=\"10\">10</td>"
      "<td width=\"100\" align=\"right\" x:num=\"20\">20</td>"
      "\n</tr>\n"
      "<tr>\n"
      "<td " + b + " width=\"150\">" + time + "</td>"
      "<td " + b + " width=\"150\">S2</td>"
      "<td " + b + " width=\"100\">Gear</td>"
      "<td " + b + " width=\"100\">Bench2</td>"
      "<td bgcolor=\"#00FF00\">" + result + "</td>"
      "<td " + b + " width=\"100\" align=\"center\">G1</td>"
      "<td width=\"100\">A-17</td>"
      "  <td align=right x:num=\"1000\">1000</td>"
      "  <td align=right x:num=\"1\">1</td>  <td align=right x:num=\"2\">2</td>  <td align=right x:num=\"3\">3</td>"
      "</tr>\n"
      "<tr>\n"
      "<tr> <td></td> <td></td> <td></td> <td></td> <td></td> <td></td><td></td>"
      "  <td align=right x:num=\"1500\">1500</td>"
      "  <td align=right x:num=\"4\">4</td>  <td align=right x:num=\"5\">5</td>  <td align=right x:num=\"6.5\">6.5</td>"
      "</tr>\n"
      "<tr>\n"
      "<tr> <td></td> <td></td> <td></td> <td></td> <td></td> <td></td><td></td>"
      "  <td align=right x:num=\"2000\">2000</td>"
      "  <td align=right x:num=\"7\">7</td>  <td align=right x:num=\"8\">8</td>  <td align=right x:num=\"9\">9</td>"
      "</tr>\n"
      "</table>\n";
  EXPECT_EQ(Tabelle(), expected);
}

// The T row takes the value cells' number format: here one decimal.
TEST_F(DatenBoxZKTSpektrogrammExportTest, ColumnHtmlHasFocusAttributeRowsAndATRowWithoutInfoOrGroupRows) {
  Einstellen(L"htm", L"cols", L";", false, false);
  Application().LookupSetInt(L"StandardExportFormat", 1, 2);
  Application().LookupSetInt(L"StandardExportFormat", 1, 3);
  const std::string time = ZkteUtf8(fokus->ZeitText());
  const std::string result = ZkteUtf8(fokus->BewertungText());
  const std::string more = "<td width=\"100\">&nbsp;</td><td width=\"100\">&nbsp;</td></tr>\n";
  const std::string title = "<tr bgcolor=\"#d8d8d8\">\n <td bgcolor=\"#c0c0c0\" width=\"100\">";
  const std::string v = "<td width=\"100\" align=\"right\" x:num=\"";
  const std::string expected =
      std::string(kZkseKopf) +
      "<tr bgcolor=\"#d8d8d8\"> <td bgcolor=\"#c0c0c0\" width=\"100\">Time</td>\n"
      "<td width=\"100\">" + time + "</td>" + more +
      title + "Serial number</td>\n<td width=\"100\">S2</td>" + more +
      title + "Type</td>\n<td width=\"100\">Gear</td>" + more +
      title + "Test bench</td>\n<td width=\"100\">Bench2</td>" + more +
      title + "Test result</td>\n<td width=\"100\" bgcolor=\"#00FF00\">" + result + "</td></tr>\n"
      "<tr bgcolor=\"#c0c0FF\"><td align=right>Hz</td><td align=right>V</td></tr>\n"
      "<tr bgcolor=\"#c0c0FF\"><td align=\"right\">rpm</td>"
      "  <td align=right x:num=\"1000.0\">1000.0</td>"
      "  <td align=right x:num=\"1500.0\">1500.0</td>"
      "  <td align=right x:num=\"2000.0\">2000.0</td></tr>\n"
      "<tr><td bgcolor=\"#d8d8d8\" width=\"100\" align=\"right\" x:num=\"0\">0</td>" +
      v + "1.0\">1.0</td>" + v + "4.0\">4.0</td>" + v + "7.0\">7.0</td></tr>\n"
      "<tr><td bgcolor=\"#d8d8d8\" width=\"100\" align=\"right\" x:num=\"10\">10</td>" +
      v + "2.0\">2.0</td>" + v + "5.0\">5.0</td>" + v + "8.0\">8.0</td></tr>\n"
      "<tr><td bgcolor=\"#d8d8d8\" width=\"100\" align=\"right\" x:num=\"20\">20</td>" +
      v + "3.0\">3.0</td>" + v + "6.5\">6.5</td>" + v + "9.0\">9.0</td></tr>\n"
      "</table>\n";
  EXPECT_EQ(Tabelle(), expected);
}

// The user's decimal separator, set for the test's lifetime through the
// locale settings the clipboard copy reads.
class CZkseDezimalzeichen {
public:
  explicit CZkseDezimalzeichen(const wchar_t* separator) {
    m_gemerkt = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_vorher, 8) > 0;
    m_gesetzt = SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator) != FALSE;
  }
  ~CZkseDezimalzeichen() {
    if (m_gemerkt)
      SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_vorher);
  }
  bool Gesetzt() const { return m_gesetzt; }

private:
  wchar_t m_vorher[8] = {};
  bool m_gemerkt = false;
  bool m_gesetzt = false;
};

// A track of two samples read from the archive becomes the polygon (0, 1),
// (2.5, 3); its copy goes to the clipboard with the user's separator.
TEST_F(DatenBoxZKTExportTest, ClipboardCopyOfALoadedTrackUsesTheUserDecimalSeparator) {
  const archivefixture::CurveKey key{"M1", "C1", "L1", "I1", "P1", ""};
  CSigCurveExt curve(2);
  curve.SetAt(0, 1.0f);
  curve.SetAt(1, 3.0f);
  curve.SetXMinMax(0.0f, 5.0f);
  curve.ResetVMinMax();
  curve.SetXUnit(L"rpm");
  curve.SetYUnit(L"V");
  archivefixture::KeyedArchive archive;
  archive.Add(archivefixture::T(1), archivefixture::KeyedTrack(key, curve));
  const std::wstring path = ordner / L"Tracks.rdt";
  std::ofstream(path.c_str(), std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.bytes.data()), static_cast<std::streamsize>(archive.bytes.size()));
  testsupport::CMessungSammlungBuilder builder(modul->Messungen());
  builder.Messung(1700000000, L"S1", L"Gear", L"Bench1", 1).Archiv(path.c_str(), archive.dataChunks[0]);
  box->DatenReferenzBoxSetzen(nullptr);
  box = new CZkteBox;
  box->Init(4, 8);
  box->SubtypSetzen(8);
  CPalvornMFC palvorn;
  palvorn.Assign(L"M1", L"C1", L"L1", L"I1", L"P1", L"");
  box->SchluesselSetzen(palvorn);
  box->NameSetzen(L"Track");
  wurzel->KindEinfuegen(box);
  wurzel->BoxAnmelden(box);
  drb->NeueReferenzEindeutig(builder.Letzte())->StartImFile(archive.dataChunks[0]);
  box->DatenReferenzBoxSetzen(drb.get());
  const struct {
    const wchar_t* separator;
    const wchar_t* text;
  } cases[] = {{L",", L"0\t1\r\n2,5\t3\r\n"}, {L".", L"0\t1\r\n2.5\t3\r\n"}};
  for (const auto& c : cases) {
    CZkseDezimalzeichen user(c.separator);
    ASSERT_TRUE(user.Gesetzt());
    ASSERT_TRUE(box->ZwischenablageExport()) << c.text;
    ASSERT_EQ(box->Messpolygone().Anzahl(), 1u);
    CString text;
    ASSERT_TRUE(Clipboard::StringFromClipboard(text));
    EXPECT_EQ(text, CString(c.text));
  }
}

}  // namespace
