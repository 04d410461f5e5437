// The single-value box: its family of parts, labels, statistics, the table
// and texts it prepares, the graph modules it fills, its evaluation and its
// exports alone and as cross tables.
#include <gtest/gtest.h>

#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>
#include <framework/MessageBox.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <orvanel/data/DatenBoxExport.h>
#include <orvanel/data/ExportZahlen.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <orvanel/wizards/AuswLinearkombiParametersatz.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/text/GTextBoxNumeric.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace ezakewetest {

// Checks the single-value box from its factory to drawn pictures. The fixture holds a module, a
// box tree with a single-value container and measurements one minute apart from kT0; Box enters
// one value per measurement through NeueReferenz and WertEintragen. Tables, curves and part lines
// come from DatenAufbereiten, so a test prepares the box before it compares them. One derived
// fixture adds a layout page with graph modules, another places modules and draws the page into a
// bitmap. Display options live in the module and export settings in the application's resource
// store, so they must be set before the step that reads them.
constexpr std::int64_t kT0 = 1790000000;  // 2026-09-21

class Ezakewe : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    container = new CDatenBox;
    container->Init(2, 19);
    // This name comes back in the texts of the boxes below, such as "Single values / Max:" in the
    // info text.
    container->NameSetzen(L"Single values");
    wurzel->KindEinfuegen(container);
    wurzel->BoxAnmelden(container);
    // 63 sets the six lowest bits of the text word, which gives the full table with header and
    // statistics. Tests that want fewer columns call Optionen again.
    Optionen(63, L"%5.2f");
  }
  void TearDown() override {
    // The root was built with a pointer to the module, so it goes before the base fixture tears
    // the module down.
    wurzel.reset();
    AfxSetMessageBoxSuppressed(false);
    ArchivLumetraFixture::TearDown();
  }
  // Changes a copy of the module's options and sets it back as a whole, so the fields not named
  // here keep their values. Call it before values are entered: WertEintragen already forms the
  // reference's text with the number format.
  void Optionen(std::uint32_t word, const wchar_t* format, bool timeAxis = false, std::uint32_t labels = 3) {
    CGtrArLuDaten::SDarstellOptionen options = modul->DatenSeite()->DarstellOptionen();
    options.einzelwertTextWort = word;
    options.zahlenFormat = format;
    options.zeitachse = timeAxis;
    options.beschriftungsWort = labels;
    modul->DatenSeite()->DarstellOptionenSetzen(options);
  }
  // Measurement i gets the time kT0 plus i minutes and a serial with four digits, so i = 1 gives
  // SN0001 at kT0 + 60.
  CMessungReferenz* Messung(int i) {
    CMessungReferenz* m = modul->Messungen().NeueMessung();
    CString serial;
    serial.Format(L"SN%04d", i);
    m->EigenschaftenSetzen(kT0 + 60 * i, serial, L"GX7", L"GX", L"Bench 2", L"L1");
    messungen.push_back(m);
    return m;
  }
  // Run, channel, location and the last part are fixed. A test varies the instrument or parameter
  // to get a box of its own, since the factory returns the existing box for an equal key.
  static CPalvornMFC Schluessel(const wchar_t* instrument = L"Torque", const wchar_t* parameter = L"Max") {
    return CPalvornMFC(L"Run", L"C", L"L", instrument, parameter, L"S");
  }
  // A box with one measurement per value (limit value + 1, position i).
  CDatenBoxEzakewe* Box(std::initializer_list<float> values, const CPalvornMFC& key = Schluessel()) {
    // With a key used before this is the box made then, and the values are added to it.
    CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(key, 0);
    // Counting goes on after the measurements already there. After Box({1, 2, 3}) the next call
    // starts at 3, so its first value gets position 3 and the time kT0 + 180.
    int i = static_cast<int>(messungen.size());
    for (float v : values) {
      CMessungReferenz* m = i < static_cast<int>(messungen.size()) ? messungen[static_cast<std::size_t>(i)]
                                                                   : Messung(i);
      // After the reference come value, limit, position, learned mean, unit and a free text. A
      // second value of 2.5 gets limit 3.5 and position 1, the figures the CSV test looks for.
      box->WertEintragen(box->NeueReferenz(m, 0), v, v + 1, static_cast<float>(i), 0.5f, L"mm", L"");
      ++i;
    }
    return box;
  }
  std::string Export(CDatenBox& box, int format, std::string settings = "htm") {
    // Reads the stored settings anew for this export, so the latest ExportEinstellen call takes
    // effect.
    ExportFormatLesen(&box);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"orvanel-ezakewe-export.txt";
    {
      // The block ends the life of the file object before Lesen opens the same path.
      CUnicodeFile file(CUnicodeFile::CodePageUtf8);
      EXPECT_TRUE(file.CreateForWrite(path));
      box.Exportieren(file, format, ExportSpalten);
      file.Close();
    }
    return Lesen(path);
  }
  // Reads the bytes as written, so "\r\n" and "\n" stay distinct, and deletes the file. A UTF-8
  // mark is cut off, so that tests can compare from the first character.
  static std::string Lesen(const CString& path) {
    std::string s;
    if (FILE* in = _wfopen(path, L"rb")) {
      char buffer[8192];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
        s.append(buffer, n);
      fclose(in);
    }
    DeleteFileW(path);
    if (s.rfind("\xEF\xBB\xBF", 0) == 0)
      s.erase(0, 3);
    return s;
  }
  // Fills the export settings by index. The value 2.5 with two digits comes out as "2.5" when
  // fixed is 0 and as "2.50" when it is 1; german turns the point into a comma, and title adds the
  // line with the column names.
  void ExportEinstellen(const wchar_t* name, int fixed, int digits, bool german, bool title) {
    CResourceSea& sea = Application();
    sea.LookupSetString(L"StandardExportFormat", name, 0);
    sea.LookupSetString(L"StandardExportFormat", L"cols", 1);
    sea.LookupSetInt(L"StandardExportFormat", fixed, 2);
    sea.LookupSetInt(L"StandardExportFormat", digits, 3);
    sea.LookupSetString(L"StandardExportFormat", L"; ", 4);
    sea.LookupSetBool(L"StandardExportFormat", german, 5);
    sea.LookupSetBool(L"StandardExportFormat", title, 6);
  }
  // Copies the prepared lines into standard strings, so that a whole list can be compared and
  // printed at once.
  static std::vector<std::wstring> Zeilen(const CDatenBoxEzakewe& box) {
    std::vector<std::wstring> lines;
    for (const auto& line : box.Zeilen())
      lines.emplace_back(line.text.GetString());
    return lines;
  }
  // Counts without overlap, as the search goes on behind each hit. The searched text must not be
  // empty: the position would then stand still and the loop would not end.
  static std::size_t Zaehlen(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
      ++n;
    return n;
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  CDatenBox* container = nullptr;
  // Plain pointers in the order of creation. After a clear, Box() counts from 0 again.
  std::vector<CMessungReferenz*> messungen;
};

TEST_F(Ezakewe, TheFactoryBuildsTheFamilyOnceAndEntersEveryValue) {
  CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(Schluessel(), 0);
  ASSERT_NE(box, nullptr);
  // An equal key gives the same pointer and no second family, so the count of 7 below still holds.
  EXPECT_EQ(container->EzakeweBoxAnlegen(Schluessel(), 0), box);
  EXPECT_EQ(box->Typ(), 5);
  EXPECT_EQ(box->DarstellOptionen(), 0x60Bu);
  EXPECT_TRUE(box->SchluesselGebunden());
  EXPECT_EQ(wurzel->BoxAnzahl(), 7u);  // container, main box and five parts
  // The subtypes in child order, with the names in the same order below. 45 comes before 28, so
  // sorting by number would break the pairing.
  const int parts[] = {25, 26, 27, 45, 28};
  const wchar_t* names[] = {L"Value", L"Limit", L"Position", L"Learned avg.", L"Unit"};
  int i = 0;
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos; ++i) {
    auto* part = static_cast<CDatenBoxEzakewe*>(box->Kinder().GetNext(pos));
    // Stops at a sixth child before the two arrays are read past their end.
    ASSERT_LT(i, 5);
    EXPECT_EQ(part->Subtyp(), parts[i]);
    EXPECT_STREQ(part->NameText(), names[i]);
    EXPECT_EQ(part->Hauptbox(), box);
    EXPECT_EQ(part->Ebene(), box->Ebene() + 1);
    // The parts start with the main box's options 0x60B without the bits 8 and 2.
    EXPECT_EQ(part->DarstellOptionen(), 0x601u);
    EXPECT_EQ(box->Teilbox(parts[i]), part);
  }
  EXPECT_EQ(i, 5);
  // A part that was not built gives null.
  EXPECT_EQ(box->Teilbox(29), nullptr);

  CMessungReferenz* m = Messung(0);
  CDatenReferenz* ref = box->NeueReferenz(m, 0);
  ASSERT_NE(ref, nullptr);
  box->WertEintragen(ref, 1.5f, 2, 3, 0.25f, L"mm", L"grade A");
  // The text joins value, limit and position. "%5.2f" pads each to five characters, which is where
  // the leading blanks come from.
  EXPECT_STREQ(ref->TextWert(), L" 1.50 /  2.00 /  3.00");
  EXPECT_FLOAT_EQ(ref->FGrenze(), 2);
  EXPECT_FLOAT_EQ(ref->FLernMW(), 0.25f);
  EXPECT_TRUE(box->DatenReferenzBox()->Einheit() == CString(L"mm"));
  EXPECT_STREQ(box->SpezifikText(), L"grade A");
  EXPECT_TRUE(box->HatDaten(false));
  EXPECT_TRUE(box->Teilbox(25)->HatDaten(false));
  // Entering a value gives the part data, but prepared data exist after DatenAufbereiten and not
  // before.
  EXPECT_FALSE(box->Teilbox(25)->HatAufbereiteteDaten(false));

  // With further information: form B and a sixth part.
  CDatenBoxEzakewe* extra = container->EzakeweBoxAnlegen(Schluessel(L"Speed"), 1);
  ASSERT_NE(extra->Teilbox(29), nullptr);
  EXPECT_STREQ(extra->Teilbox(29)->NameText(), L"Further information");
}

struct BeschriftungsFall {
  const wchar_t *instrument, *parameter, *location, *channel;
  bool formA;
  const wchar_t *label, *name;
};

TEST_F(Ezakewe, LabelsFollowTheTwoForms) {
  // A dash counts like an empty part. Form A keeps the location brackets even when they are empty,
  // as in "Torque [] ", while form B leaves them out. The short name falls back to the instrument
  // when the parameter is missing, and to the location when both are.
  const BeschriftungsFall faelle[] = {
      {L"Torque", L"Max", L"L", L"", true, L"Torque (Max) [L] ", L"Max"},
      {L"Torque", L"-", L"L", L"", true, L"Torque [L] ", L"Torque"},
      {L"Torque", L"", L"", L"", true, L"Torque [] ", L"Torque"},
      {L"Torque", L"Max", L"L", L"C", false, L"Torque (L) Max [C] ", L"Max (L)"},
      {L"-", L"-", L"L", L"-", false, L"L", L"L"},
      {L"Torque", L"", L"-", L"", false, L"Torque", L"Torque"},
  };
  // One box takes all cases in turn, so a new label has to replace the old one completely.
  CDatenBoxEzakewe box;
  box.Init(5, 0);
  for (const auto& f : faelle) {
    box.BeschriftungSetzen(CPalvornMFC(L"M", f.channel, f.location, f.instrument, f.parameter, L"S"), f.formA);
    EXPECT_STREQ(box.Beschriftung(), f.label) << f.instrument << f.parameter << f.formA;
    EXPECT_STREQ(box.NameText(), f.name) << f.instrument << f.parameter << f.formA;
  }
  box.BeschriftungSetzen(CPalvornMFC(L"A B", L"C", L"L", L"I", L"P", L"S"), true);
  CString text;
  // The text starts with type and subtype, "5-0", and blanks inside a key part become underscores.
  // The last key part, S, is left out here but does appear in the full name below.
  box.SchluesselText(text, 0, false);
  EXPECT_STREQ(text, L"5-0_A_B_C_L_I_P");
  box.Name(text);
  EXPECT_STREQ(text, L"I P A B L C S");
  EXPECT_TRUE(box.SchluesselGleich(CPalvornMFC(L"A B", L"C", L"L", L"I", L"P", L"S")));
  EXPECT_FALSE(box.SchluesselGleich(CPalvornMFC(L"A B", L"C", L"L", L"I", L"Q", L"S")));
}

TEST_F(Ezakewe, StatisticsAreSoundForEqualValuesAndTheLimitIsNotViolatedAtEquality) {
  CDatenBoxEzakewe* box = Box({1, 2, 3});
  box->StatistikBerechnen();
  EXPECT_DOUBLE_EQ(box->Mittelwert(), 2.0);
  // The deviation divides by the count, not by the count less one: the mean of squares 14/3 minus
  // the squared mean 4 gives 2/3, whose root is about 0.816.
  EXPECT_NEAR(box->Standardabweichung(), std::sqrt(14.0 / 3.0 - 4.0), 1e-12);
  EXPECT_FLOAT_EQ(box->Minimum(), 1);
  EXPECT_FLOAT_EQ(box->Maximum(), 3);
  // Box sets each limit to the value plus 1, so the limits are 2, 3 and 4.
  EXPECT_FLOAT_EQ(box->MittlereGrenze(), 3);
  EXPECT_TRUE(box->HatPositionen());
  EXPECT_FLOAT_EQ(box->PositionMin(), 0);
  EXPECT_FLOAT_EQ(box->PositionMax(), 2);
  // A hidden measurement takes no part.
  messungen[2]->Verbergen(true);
  box->StatistikBerechnen();
  // Without the hidden value 3 the mean is (1 + 2) / 2.
  EXPECT_DOUBLE_EQ(box->Mittelwert(), 1.5);
  messungen[2]->Verbergen(false);

  // 0.1 three times: the mean of squares lies a hair below the squared mean.
  CDatenBoxEzakewe* equal = Box({0.1f, 0.1f, 0.1f}, Schluessel(L"Equal"));
  equal->StatistikBerechnen();
  // The root of a negative difference would be NaN, so the result has to be held at exactly zero.
  EXPECT_EQ(equal->Standardabweichung(), 0.0);
  EXPECT_FALSE(std::isnan(equal->Standardabweichung()));

  CDatenBoxEzakewe* limit = container->EzakeweBoxAnlegen(Schluessel(L"Limit"), 0);
  // A box with no values has nothing that could exceed a limit.
  EXPECT_FALSE(limit->FokusVerletztGrenze());
  // The value 2 meets its limit of 2 exactly, which does not count as a violation.
  limit->WertEintragen(limit->NeueReferenz(messungen[0], 0), 2, 2, 0, 0, L"", L"");
  EXPECT_FALSE(limit->FokusVerletztGrenze());
  limit->WertEintragen(limit->NeueReferenz(messungen[1], 0), 5, 2, 0, 0, L"", L"");
  // The value 5 exceeds its limit 2, and the check looks at the measurement in focus, so the focus
  // is moved there first. The limit part must report the same as its main box.
  messungen[1]->FokusSetzen(true);
  EXPECT_TRUE(limit->FokusVerletztGrenze());
  EXPECT_TRUE(limit->Teilbox(26)->FokusVerletztGrenze());
  // The focus value is worked out by this call, so it has to follow the change of focus.
  limit->FokusWertBestimmen();
  EXPECT_TRUE(limit->HatFokus());
  EXPECT_FLOAT_EQ(limit->FokusWert(), 5);
}

TEST_F(Ezakewe, TheTableHasHeaderRowsFocusMarkAndStatistics) {
  CDatenBoxEzakewe* box = Box({1, 2, 3});
  messungen[1]->FokusSetzen(true);
  // The result 3 is the number of measurements, not of the six lines built.
  ASSERT_EQ(box->DatenAufbereiten(nullptr, 0), 3);
  const std::vector<std::wstring> lines = Zeilen(*box);
  // Header, three rows, mean and deviation.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind(L"Time               / Serial", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(L"Value"), std::wstring::npos);
  EXPECT_NE(lines[0].find(L"Learned avg."), std::wstring::npos);
  EXPECT_NE(lines[1].find(L"SN0000"), std::wstring::npos) << lines[1];
  EXPECT_NE(lines[1].find(L" 1.00"), std::wstring::npos);
  EXPECT_NE(lines[1].find(L"mm"), std::wstring::npos);
  EXPECT_EQ(lines[4], L"Mean value:  2.00");
  EXPECT_EQ(lines[5], L"Std. deviation:  0.82");
  EXPECT_EQ(box->Zeilen()[2].referenz->Messung(), messungen[1]);
  EXPECT_EQ(box->Zeilen()[0].referenz, nullptr);
  const std::wstring content = box->Inhalt().GetString();
  // The focus mark is added to the joined text and is not part of the line itself, so the line is
  // compared with the mark appended.
  EXPECT_NE(content.find(lines[2] + L" <<-- \r\n"), std::wstring::npos);
  EXPECT_EQ(content.find(lines[1] + L" <<-- "), std::wstring::npos);
  EXPECT_TRUE(content.ends_with(L"Mean value:  2.00\r\nStd. deviation:  0.82")) << content;
  EXPECT_FLOAT_EQ(box->AktuellerWert(0), 2);  // the focus measurement's
  EXPECT_TRUE(box->HatFokus());

  // The value part: its rows and its own mean and deviation lines.
  const std::vector<std::wstring> value = Zeilen(*box->Teilbox(25));
  // A part has no header, so its first line is already a value. Its statistics lines are written
  // without the colon that the main box uses.
  EXPECT_EQ(value, (std::vector<std::wstring>{L" 1.00", L" 2.00", L" 3.00", L"Mean value  2.00",
                                               L"Std. deviation  0.82"}));
  // The limits 2, 3 and 4 give the mean 3. The limit part ends with this line and has no deviation
  // behind it.
  EXPECT_EQ(Zeilen(*box->Teilbox(26)).back(), L"Mean value  3.00");
  EXPECT_STREQ(box->Teilbox(25)->Inhalt(), L" 1.00\r\n 2.00 <<-- \r\n 3.00\r\nMean value  2.00\r\nStd. deviation  0.82");
  // The longest line, "Std. deviation  0.82", has 20 characters.
  EXPECT_EQ(box->Teilbox(25)->MaxTextLaenge(), 20);

  // Marked only with nothing marked: no line at all.
  box->DatenAufbereiten(nullptr, 1);
  EXPECT_TRUE(box->Zeilen().empty());
  EXPECT_TRUE(box->Inhalt().IsEmpty());
  EXPECT_TRUE(box->Teilbox(25)->Zeilen().empty());
  // Marked only with one marked: its row, the statistics of the whole box.
  messungen[2]->Markieren(true);
  box->DatenAufbereiten(nullptr, 1);
  // Header, the one marked row, mean and deviation make four lines.
  EXPECT_EQ(box->Zeilen().size(), 4u);
  EXPECT_EQ(box->MarkKurve()->NPaare(), 1u);
}

TEST_F(Ezakewe, ColumnsFollowTheTextWord) {
  Optionen(1 | 8, L"%g");
  CDatenBoxEzakewe* box = Box({1.5f, 2.5f});
  box->DatenAufbereiten(nullptr, 0);
  // Measurement and value and unit columns, no header, no statistics.
  ASSERT_EQ(box->Zeilen().size(), 2u);
  const std::wstring row = box->Zeilen()[0].text.GetString();
  // The time text is taken from the measurement itself, so the expected cell fixes no clock time
  // in the test.
  const CString time = messungen[0]->ZeitText();
  CString cell;
  cell.Format(L"%-18s / %s", static_cast<const wchar_t*>(time), L"SN0000");
  EXPECT_EQ(row.rfind(std::wstring(cell.GetString()), 0), 0u) << row;
  EXPECT_NE(row.find(L"1.5"), std::wstring::npos);
  EXPECT_NE(row.find(L"mm"), std::wstring::npos);
  EXPECT_EQ(row.find(L"0.5"), std::wstring::npos);  // no learned mean
  // The column is two wider than its longest cell.
  EXPECT_EQ(row.substr(static_cast<std::size_t>(cell.GetLength()), 2), L"  ");

  // Only the value: no measurement cell.
  Optionen(1, L"%g");
  box->DatenAufbereiten(nullptr, 0x20);
  EXPECT_EQ(std::wstring(box->Zeilen()[1].text.GetString()).rfind(L"2.5", 0), 0u);
}

TEST_F(Ezakewe, CurvesRunOverTheTimeSpanAndASingleMeasurementStaysFinite) {
  Optionen(63, L"%5.2f", true);
  CDatenBoxEzakewe* box = Box({1, 2, 3});
  messungen[1]->Markieren(true);
  box->DatenAufbereiten(nullptr, 0);
  ASSERT_NE(box->WertKurve(), nullptr);
  ASSERT_EQ(box->WertKurve()->NPaare(), 3u);
  // Three measurements one minute apart lie at 0, 1 and 2 on the curve, while the time scaling
  // keeps the real times from kT0 to kT0 + 120.
  EXPECT_FLOAT_EQ(box->WertKurve()->Punkt(0), 0);
  EXPECT_FLOAT_EQ(box->WertKurve()->Punkt(2), 2);
  // The limit curve holds value plus 1, so its middle point is 3.
  EXPECT_FLOAT_EQ(box->GrenzKurve()->Wert(1), 3);
  EXPECT_EQ(box->MarkKurve()->NPaare(), 1u);
  EXPECT_STREQ(box->WertKurve()->Name(), L"Torque (Max) [L] ");
  // The label ends with a blank, and the suffix is put directly behind it.
  EXPECT_STREQ(box->GrenzKurve()->Name(), L"Torque (Max) [L] -lim");
  EXPECT_STREQ(box->MarkKurve()->Name(), L"Torque (Max) [L] -mark");
  EXPECT_EQ(box->ZeitSkalierung().ZeitAnfang().GetTime(), kT0);
  EXPECT_EQ(box->ZeitSkalierung().ZeitEnde().GetTime(), kT0 + 120);

  CDatenBoxEzakewe* single = Box({4}, Schluessel(L"Single"));
  single->DatenAufbereiten(nullptr, 0);
  ASSERT_EQ(single->WertKurve()->NPaare(), 1u);
  // With a single measurement the time span is zero, and dividing by it would give NaN or
  // infinity.
  EXPECT_TRUE(std::isfinite(single->WertKurve()->Punkt(0)));
  EXPECT_DOUBLE_EQ(single->Standardabweichung(), 0.0);
}

TEST_F(Ezakewe, InfoAndAdditionalTextsAndTheContextMenu) {
  CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(Schluessel(), 0);
  CString text;
  box->InfoText(text);
  EXPECT_STREQ(text, L"Single values / Max:\nkeine Daten-Eintr\u00e4ge.");
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, L"last");
  // Without data the box adds nothing, and the caller's one item stays in the menu.
  EXPECT_EQ(box->KontextMenue(&menu), 0);
  EXPECT_EQ(menu.GetMenuItemCount(), 1);
  box = Box({1, 2, 3, 4, 5, 6});
  box->DatenAufbereiten(nullptr, 0);
  box->InfoText(text);
  // Five of the six entries are listed and dots stand for the rest. Each shows value, limit and
  // position.
  EXPECT_STREQ(text, L"Single values / Max:\n6 Daten-Eintr\u00e4ge:\n 1.00 /  2.00 /  0.00\n 2.00 /  3.00 /  1.00\n"
                     L" 3.00 /  4.00 /  2.00\n 4.00 /  5.00 /  3.00\n 5.00 /  6.00 /  4.00\n...");
  box->Teilbox(25)->InfoText(text);
  // The part names its whole path and lists its own figure alone, not the triple of the main box.
  EXPECT_EQ(std::wstring(text.GetString()).rfind(L"Single values / Max / Value:\n6 Daten-Eintr\u00e4ge:\n 1.00\n", 0), 0u)
      << text.GetString();
  box->ZusatzText(text);
  EXPECT_STREQ(text, L" 3.50");
  box->Teilbox(26)->ZusatzText(text);
  // This is the mean of the values 1 to 6. The limits 2 to 7 would give 4.50, so the part shows
  // the figure of its main box.
  EXPECT_STREQ(text, L" 3.50");

  EXPECT_EQ(box->KontextMenue(&menu), 3);
  // The item "last" is gone: the three entries of the box make up the whole menu now.
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuItemID(0), 6002u);
  EXPECT_EQ(menu.GetMenuItemID(1), 6001u);
  EXPECT_EQ(menu.GetMenuItemID(2), 6008u);
  CMenu child;
  child.CreatePopupMenu();
  child.AppendMenu(MF_STRING, 1, L"last");
  EXPECT_EQ(box->Teilbox(25)->KontextMenue(&child), 1);
  EXPECT_EQ(child.GetMenuItemID(0), 6002u);
}

TEST_F(Ezakewe, EvaluationCombinesTheStatisticsAndPartsCopyIt) {
  CDatenBoxEzakewe* box = Box({1.5f, 2.5f});
  CAuswLinearkombiParametersatz standard(CAuswLinearkombiParametersatz::Standard());
  // Not prepared: nothing evaluated, the pass goes on.
  EXPECT_TRUE(box->Auswerten(&standard, 255, CPalvornMFC::TheAsterisks()));
  // A true result means that the pass may go on, not that the box was evaluated, so both are
  // checked.
  EXPECT_FALSE(box->Ausgewertet());
  box->DatenAufbereiten(nullptr, 0);
  // The same prepared box refuses the call with 2 as second argument and accepts it with 255.
  EXPECT_FALSE(box->Auswerten(&standard, 2, CPalvornMFC::TheAsterisks()));
  ASSERT_TRUE(box->Auswerten(&standard, 255, CPalvornMFC::TheAsterisks()));
  EXPECT_TRUE(box->Ausgewertet());
  EXPECT_FLOAT_EQ(box->AktuellerWert(0), 8.5f);
  CDatenBoxEzakewe* part = box->Teilbox(25);
  // A part takes the result over from its main box. It therefore works with a null parameter set,
  // but the main box has to be evaluated first.
  EXPECT_TRUE(part->Auswerten(nullptr, 0, CPalvornMFC::TheAsterisks()));
  EXPECT_TRUE(part->Ausgewertet());
  EXPECT_FLOAT_EQ(part->AktuellerWert(0), 8.5f);
  // Showing the result: one row, and one line per part.
  box->DatenAufbereiten(nullptr, 0x20 | 0x40);
  ASSERT_EQ(box->Zeilen().size(), 2u);
  EXPECT_NE(std::wstring(box->Zeilen()[1].text.GetString()).find(L" 8.50"), std::wstring::npos);
  EXPECT_EQ(Zeilen(*part), std::vector<std::wstring>{L" 8.50"});
}

TEST_F(Ezakewe, ANumberFormatThatReadsOtherArgumentsIsTakenAsG) {
  Optionen(63, L"%s");
  CDatenBoxEzakewe* box = Box({1.5f});
  // With "%s" refused, value 1.5, limit 2.5 and position 0 are written as "%g" would write them.
  EXPECT_STREQ(box->DatenReferenzBox()->DReferenz(0)->TextWert(), L"1.5 / 2.5 / 0");
  const struct {
    const wchar_t* format;
    bool given;
    const wchar_t* text;
  } faelle[] = {{L"%5.2f", true, L" 2.50"}, {L"%g mm", true, L"2.5 mm"}, {L"%%%.1f", true, L"%2.5"},
                {L"%d", false, L"2.5"},      {L"%f %f", false, L"2.5"},   {L"%n", false, L"2.5"},
                {L"100%", false, L"2.5"},    {L"", false, L"2.5"}};
  for (const auto& f : faelle) {
    const CZahlFormat format(f.format);
    EXPECT_EQ(format.WieGegeben(), f.given) << f.format;
    EXPECT_STREQ(format.Text(2.5), f.text) << f.format;
  }
  // The second argument asks for a decimal comma; no thousands separator is added.
  EXPECT_STREQ(CZahlFormat(L"%5.2f", true).Text(-1234.5), L"-1234,50");
  EXPECT_STREQ(CZahlFormat::FuerGenauigkeit(2), L"%1.2f");
  // A negative precision stands for no fixed number of digits.
  EXPECT_STREQ(CZahlFormat::FuerGenauigkeit(-1), L"%g");
}

// The fixed forms are written without the C library: the text must be the
// library's own, digit for digit, at exact halves, for negatives (and minus
// zero), tiny and huge values, NaN and the infinities, with prefix and
// suffix, and cut at the buffer's end as the library cuts.
TEST(ZahlFormat, FixedFormsWriteTheLibrarysText) {
  const wchar_t* const formate[] = {L"%5.2f", L"%.2f", L"%f",  L"%.0f",  L"%1.3f",  L"%8.4f", L"%.9f",
                                    L"%12.1f", L"%3f", L"%lf", L"%.1f", L"x%5.2fy", L"%.2f%%", L"%1.0f"};
  // Values such as 0.125, 0.375 and 2.5 are exact in binary and test a true half, while 1.005 and
  // 2.675 are stored slightly below the half they seem to show. 4503599627370495.5 is 2^52 - 0.5,
  // the largest double with a half, and 1.8446744073709552e19 is 2^64, one past the range of an
  // unsigned 64-bit integer.
  std::vector<double> werte{0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, 0.125, 0.375, -0.125, 0.0625, 1.005,
                            2.675, 0.045, 0.05, 0.15, 0.25, 0.35, 1e-5, -1e-5, 0.0049999999, 0.005, -0.004,
                            999.995, 99.995, 9.9999, 1.0 / 3, -2.0 / 3, 123456.789, -98765.4321, 1e15, 1e17,
                            1e20, -1e22, 4503599627370495.5, 9007199254740993.0, 1e-300, 5e-324, -5e-324,
                            2.2250738585072014e-308, 1234567.0e12, 1.8446744073709552e19, 3.4e38,
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (float f : {1.1f, 0.1f, 2.675f, 1e-3f, 65504.0f, -3.14159f, 16777217.0f})
    werte.push_back(f);
  // Halves and quarters at every decimal the forms cut at, and a spread of
  // magnitudes from a fixed sequence.
  for (int k = -40; k <= 40; ++k)
    for (double step : {0.5, 0.05, 0.005, 0.0005, 0.125, 0.0625})
      werte.push_back(k * step);
  // A fixed seed for the xorshift steps below gives the same 400 values in each run.
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 400; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // The upper 53 bits divided by 2^53 give a mantissa from 0 up to but not including 1. The
    // exponent runs from -70 to 69; the remainder is cast to int before 70 is taken off, because
    // an unsigned difference would wrap around.
    const double mantisse = static_cast<double>(x >> 11) / 9007199254740992.0;
    werte.push_back((i % 2 ? -1 : 1) * std::ldexp(mantisse, static_cast<int>(x % 140) - 70));
  }
  for (const wchar_t* format : formate) {
    const CZahlFormat zahl(format);
    // If a format fell back to "%g", the comparison would no longer test the fixed form, so the
    // test stops here.
    ASSERT_TRUE(zahl.WieGegeben()) << format;
    for (const double v : werte) {
      wchar_t erwartet[512] = {};
      // _snwprintf writes no terminator when the text fills the count. The count of 511 in a
      // zeroed buffer of 512 keeps the text closed.
      _snwprintf(erwartet, 511, format, v);
      EXPECT_STREQ(zahl.Text(v), erwartet) << format << " " << std::hexfloat << v;
    }
  }
  // Cut at the end of the buffer as the library cuts.
  const CZahlFormat breit(L"%8.4f");
  // The full text "  3.1416" has 8 characters, so capacity 9 is the first that holds it with its
  // terminator, and the smaller ones must cut.
  for (int capacity : {1, 2, 4, 8, 9, 10}) {
    wchar_t geschrieben[16] = {};
    wchar_t erwartet[16] = {};
    const int n = breit.Schreiben(geschrieben, capacity, 3.14159);
    // A negative result means that the text was longer than the count and was left without a
    // terminator, so the end is set by hand. Capacity 1 leaves a count of 0 and is treated the
    // same way.
    if (_snwprintf(erwartet, static_cast<std::size_t>(capacity - 1), L"%8.4f", 3.14159) < 0 || capacity == 1)
      erwartet[capacity - 1] = 0;
    EXPECT_STREQ(geschrieben, erwartet) << capacity;
    // The return value is the number of characters kept, without the terminator: 7 for capacity 8.
    EXPECT_EQ(n, static_cast<int>(std::wcslen(erwartet))) << capacity;
  }
}

// Layout page "A" with a text box, a key list, a curve plot and a
// multi-value display, as the layout page fills them.
class EzakeweModule : public Ezakewe {
protected:
  void SetUp() override {
    Ezakewe::SetUp();
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
    // The page gets the name A from the store, the letter with which the codes AC and AD in the
    // layout test begin.
    seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    ASSERT_NE(seite, nullptr);
  }
  template <class T>
  T* Modul(const wchar_t* name) {
    // The order of these calls matters: a module's place on the page goes into the code under
    // which a box finds its source.
    auto* module = new T;
    module->Create(name, seite);
    seite->AddModule(module);
    return module;
  }
  CLayoutViewContainer* seite = nullptr;
};

TEST_F(EzakeweModule, TheLayoutPageFillsEveryKindOfModule) {
  auto* text = Modul<CGTextBox>(L"Text");
  auto* keys = Modul<CGKeysTextBox>(L"Keys");
  auto* plot = Modul<CGSigCurvePlot>(L"Plot");
  auto* mvd = Modul<CGMultiValueDisplay>(L"MVD");
  auto* number = Modul<CGTextBoxNumeric>(L"Number");
  CDatenBoxEzakewe* box = Box({1, 2, 3});
  messungen[0]->FokusSetzen(true);
  messungen[2]->Markieren(true);
  box->DatenAufbereiten(nullptr, 0);
  for (CGraphMod* m : std::initializer_list<CGraphMod*>{text, plot, mvd, number})
    ASSERT_TRUE(box->GraphModZuordnen(m));
  modul->LayoutSeite()->DatenZeigen(box, 4);
  EXPECT_STREQ(text->GetTextStr(), box->Inhalt());
  // 2 is the mean of 1, 2 and 3, although the measurement in focus has the value 1.
  EXPECT_FLOAT_EQ(number->LastValue(), 2.0f);
  // The code joins the page letter and the module's place on the page. The plot was created third,
  // hence AC, and the multi-value display fourth, hence AD. A module created before them would
  // shift both codes.
  const int source = box->QuellIndex(L"AC");
  ASSERT_GT(source, 0);
  ASSERT_EQ(plot->Curves(source).size(), 2u);  // value and limit curve
  // The pointers are equal, so the plot shows the box's own curve object and not a copy of it.
  EXPECT_EQ(plot->Curves(source)[0], box->WertKurve());
  EXPECT_EQ(plot->SpecialPoints(source), box->MarkKurve());
  const int slot = box->QuellIndex(L"AD");
  ASSERT_GT(slot, 0);
  EXPECT_STREQ(mvd->SourceAt(slot).name, L"Run L, C");
  EXPECT_FLOAT_EQ(mvd->SourceAt(slot).value, 2);
  // The three values give kind 1, and the measurement in focus adds 8.
  EXPECT_EQ(mvd->SourceAt(slot).kinds, 1u | 8u);
  // The third number is the focus value, 1 from measurement 0.
  EXPECT_FLOAT_EQ(mvd->SourceAt(slot).third, 1);
  // Without limits shown: the value curve alone.
  modul->LayoutSeite()->DatenZeigen(box, 4 | 0x40);
  EXPECT_EQ(plot->Curves(source).size(), 1u);
  // Showing the box again under the same code replaces its curves and takes no second source.
  EXPECT_EQ(box->QuellIndex(L"AC"), source);

  box->DarstellOptionenSetzen(box->DarstellOptionen() | 2);
  ASSERT_TRUE(box->GraphModZuordnen(keys));
  modul->LayoutSeite()->DatenZeigen(box, 0);
  // One key per line; the focus row's key in the focus colour, the marked one's in the marked colour.
  ASSERT_GE(keys->KeyCount(), 6u);
  int found = 0;
  for (unsigned k = 0; k < keys->KeyCount(); ++k) {
    const CGTextKey& key = keys->KeyAt(k);
    if (key.userData == box->Zeilen()[1].referenz) {
      EXPECT_EQ(key.colourIndex, modul->LayoutSeite()->FarbeFokus());
      ++found;
    } else if (key.userData == box->Zeilen()[3].referenz) {
      EXPECT_EQ(key.colourIndex, modul->LayoutSeite()->FarbeMarkiert());
      ++found;
    }
  }
  // Without this count the loop would also pass if no key matched.
  EXPECT_EQ(found, 2);
}

TEST_F(EzakeweModule, TheMultiValueDisplayShowsWhatTheCountAllows) {
  auto* mvd = Modul<CGMultiValueDisplay>(L"MVD");
  // One, three and six values cover the three outcomes. For one value the second number is 3, the
  // limit that Box enters for 2. For more it is the deviation: the values 1 to 6 give the root of
  // 91/6 - 12.25, about 1.7078.
  const struct {
    std::initializer_list<float> values;
    unsigned kinds;
    float second;
  } faelle[] = {{{2}, 4, 3}, {{1, 2, 3}, 1, std::sqrt(2.0f / 3.0f)}, {{1, 2, 3, 4, 5, 6}, 5, 1.7078251f}};
  int n = 0;
  for (const auto& f : faelle) {
    // With an empty list Box() starts at index 0 again, so the positions of each case begin at 0.
    messungen.clear();
    CString name;
    name.Format(L"I%d", n);
    CDatenBoxEzakewe* box = Box(f.values, Schluessel(name));
    box->DatenAufbereiten(nullptr, 0);
    CString code;
    // A code per case, X0 to X2, keeps the sources of the three boxes apart.
    code.Format(L"X%d", n++);
    ASSERT_TRUE(box->MultiValueDisplayFuellen(mvd, 4, code));
    const auto& source = mvd->SourceAt(box->QuellIndex(code));
    EXPECT_EQ(source.kinds, f.kinds) << n;
    EXPECT_NEAR(source.second, f.second, 1e-5) << n;
    if (f.kinds == 5) {
      // The box in the picture spans the smallest to the largest value.
      EXPECT_FLOAT_EQ(source.boxLow, 1);
      EXPECT_FLOAT_EQ(source.boxHigh, 6);
    }
    // A part uses its main box's curve and has no focus value.
    messungen.back()->FokusSetzen(true);
    // The focus value is found while preparing, so the box is prepared again after the focus has
    // changed.
    box->DatenAufbereiten(nullptr, 0);
    ASSERT_TRUE(box->MultiValueDisplayFuellen(mvd, 4, code));
    EXPECT_EQ(mvd->SourceAt(box->QuellIndex(code)).kinds, f.kinds | 8);
    CDatenBoxEzakewe* part = box->Teilbox(26);
    ASSERT_TRUE(part->MultiValueDisplayFuellen(mvd, 4, code + L"p"));
    EXPECT_EQ(mvd->SourceAt(part->QuellIndex(code + L"p")).kinds, f.kinds);
    // Removes the focus, so that the next case starts without one.
    messungen.back()->FokusSetzen(false);
  }
  CDatenBoxEzakewe* empty = container->EzakeweBoxAnlegen(Schluessel(L"Empty"), 0);
  ASSERT_TRUE(empty->MultiValueDisplayFuellen(mvd, 0, L"E"));
  // An empty box still gets a source in the display, with nothing to draw, whereas filling a plot
  // returns false.
  EXPECT_EQ(mvd->SourceAt(empty->QuellIndex(L"E")).kinds, 0u);
  EXPECT_FALSE(empty->SigCurvePlotFuellen(nullptr, 0, L"E"));
}

TEST_F(EzakeweModule, APlotSelectionMarksTheMeasurementsInsideTheRectangle) {
  auto* plot = Modul<CGSigCurvePlot>(L"Plot");
  CDatenBoxEzakewe* box = Box({1, 5, 2, 6});
  box->DatenAufbereiten(nullptr, 0);
  ASSERT_TRUE(box->GraphModZuordnen(plot));
  ASSERT_TRUE(box->SigCurvePlotFuellen(plot, 0, L"AA"));
  messungen[3]->Markieren(true);
  // The order is x from, x to, y from, y to. The points are (0, 1), (1, 5), (2, 2) and (3, 6), so
  // with x from 0.5 to 3.5 and y from 4 to 7 the second and fourth lie inside.
  double rectangle[4] = {0.5, 3.5, 4, 7};
  // The first message clears the marks and stores the rectangle in static state. The selection
  // message that follows brings a source number and a curve but no rectangle.
  box->OnMessageFromGraphMod(0, rectangle, L"BeginnKurvenPlotSelektion", plot);
  EXPECT_FALSE(messungen[3]->IstMarkiert());  // every mark cleared first
  // Another box of the same plot uses the same rectangle.
  box->OnMessageFromGraphMod(static_cast<unsigned long>(box->QuellIndex(L"AA")), box->WertKurve(),
                             L"KurvenPlotSelektion", plot);
  box->OnMessageFromGraphMod(0, nullptr, L"EndeKurvenPlotSelektion", plot);
  EXPECT_FALSE(messungen[0]->IstMarkiert());
  EXPECT_TRUE(messungen[1]->IstMarkiert());
  EXPECT_FALSE(messungen[2]->IstMarkiert());
  EXPECT_TRUE(messungen[3]->IstMarkiert());
  // The rectangle can still be read after the end message, through the class and not through one
  // box.
  EXPECT_DOUBLE_EQ(CDatenBoxEzakewe::SelektionsRechteck()[1], 3.5);
}

// The pictures: a table in a text box, the curves over time in a plot and
// box plots in a multi-value display, drawn as the page draws them.
class EzakeweBilder : public Ezakewe {
protected:
  void SetUp() override {
    Ezakewe::SetUp();
    // The page is not built yet, because Platz first has to write the places of the modules into
    // this store.
    sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
  }
  // The stored order is x, y, height, width. The parameters come as width before height, so the
  // two change places here.
  void Platz(const wchar_t* name, float x, float y, float w, float h) {
    const CString key = CString(name) + L"_CGRectangle";
    sea->LookupSetFloat(key, x, 0);
    sea->LookupSetFloat(key, y, 1);
    sea->LookupSetFloat(key, h, 2);
    sea->LookupSetFloat(key, w, 3);
    sea->LookupSetInt(key, 0, 4);
  }
  template <class T>
  T* Modul(const wchar_t* name) {
    // The first module makes the page from the store, and later ones are added to the same page.
    if (!seite) {
      seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
      EXPECT_NE(seite, nullptr);
    }
    auto* module = new T;
    module->Create(name, seite);
    seite->AddModule(module);
    return module;
  }
  // Counts the pixels that differ from the background. The tests compare it with a lower bound,
  // since the exact number depends on how the text and lines are drawn.
  static int Gezeichnet(DibCanvas& canvas, COLORREF background = RGB(255, 255, 255)) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.Pixel(x, y) != background)
          ++n;
    return n;
  }
  // Counts exact matches, so pixels blended at the edge of a line are left out.
  static int Farbe(DibCanvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.Pixel(x, y) == colour)
          ++n;
    return n;
  }
  // Values of a gear's run-in: rising, with an outlier over its limit.
  CDatenBoxEzakewe* Werte(const wchar_t* instrument, int count, float base) {
    std::vector<float> values;
    CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(Schluessel(instrument), 0);
    for (int i = 0; i < count; ++i) {
      // Existing measurements are used again, so boxes filled one after another share them and new
      // ones are made when the list is too short.
      CMessungReferenz* m = i < static_cast<int>(messungen.size()) ? messungen[static_cast<std::size_t>(i)] : Messung(i);
      // The values climb in steps of 0.4 and start over after seven. With base 10 and i = 5 the
      // value is 10 + 2 + 3 = 15, above the limit of 14, while the others stay at 12.4 or below.
      const float v = base + 0.4f * static_cast<float>(i % 7) + (i == 5 ? 3.0f : 0.0f);
      box->WertEintragen(box->NeueReferenz(m, 0), v, base + 4.0f, static_cast<float>(i % 3), base + 1.0f, L"Nm",
                         L"");
    }
    return box;
  }
  CResourceSea* sea = nullptr;
  CLayoutViewContainer* seite = nullptr;
};

TEST_F(EzakeweBilder, TheTableInATextBox) {
  Platz(L"Table", 0.1f, 0.1f, 9.8f, 4.3f);
  auto* text = Modul<CGTextBox>(L"Table");
  text->SetColor(RGB(255, 255, 255));
  LOGFONTW font = text->TextFont();
  font.lfHeight = -4;
  font.lfWeight = FW_NORMAL;
  // The columns are lined up with blanks, which needs a face with equal character widths.
  wcscpy_s(font.lfFaceName, L"Liberation Mono");
  text->SetTextFont(font);
  CDatenBoxEzakewe* box = Werte(L"Torque", 8, 10);
  messungen[2]->FokusSetzen(true);
  messungen[5]->Markieren(true);
  box->DatenAufbereiten(nullptr, 0);
  ASSERT_TRUE(box->GraphModZuordnen(text));
  modul->LayoutSeite()->DatenZeigen(box, 4);
  EXPECT_STREQ(text->GetTextStr(), box->Inhalt());
  DibCanvas canvas(1000, 450);
  seite->OnDraw(&canvas.dc);
  EXPECT_GT(Gezeichnet(canvas), 2000);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-singlevalue-table.png"));
}

TEST_F(EzakeweBilder, TheCurvesOverTimeInAPlot) {
  Optionen(63, L"%5.2f", true);
  Platz(L"Plot", 0.1f, 0.1f, 9.8f, 5.8f);
  auto* plot = Modul<CGSigCurvePlot>(L"Plot");
  plot->SetColor(RGB(255, 255, 255));
  CDatenBoxEzakewe* box = Werte(L"Torque", 24, 10);
  for (int i : {3, 5, 11, 17})
    messungen[static_cast<std::size_t>(i)]->Markieren(true);
  box->DatenAufbereiten(nullptr, 0);
  ASSERT_TRUE(box->GraphModZuordnen(plot));
  modul->LayoutSeite()->DatenZeigen(box, 4);
  // The 24 measurements lie at x 0 to 23, and y from 8 to 18 leaves room around the values 10 to
  // 15 and the limit 14.
  plot->SetXYScaling(0, 23, 2, 8, 18, 2);
  DibCanvas canvas(1000, 600);
  seite->OnDraw(&canvas.dc);
  const COLORREF value = plot->ColourForIndex(static_cast<unsigned>(box->WertKurve()->Color()));
  const COLORREF limit = plot->ColourForIndex(static_cast<unsigned>(box->GrenzKurve()->Color()));
  // With equal colours the two pixel counts below would count the same pixels.
  EXPECT_NE(value, limit);
  EXPECT_GT(Farbe(canvas, value), 300);
  EXPECT_GT(Farbe(canvas, limit), 300);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-singlevalue-plot.png"));
}

TEST_F(EzakeweBilder, BoxPlotsInAMultiValueDisplay) {
  Optionen(63, L"%5.2f", false, 4);
  Platz(L"MVD", 0.1f, 0.1f, 9.8f, 4.8f);
  auto* mvd = Modul<CGMultiValueDisplay>(L"MVD");
  mvd->SetColor(RGB(255, 255, 255));
  const wchar_t* names[] = {L"Torque", L"Speed", L"Noise", L"Backlash"};
  const int counts[] = {12, 12, 12, 3};
  for (int b = 0; b < 4; ++b) {
    // The bases 4, 6.5, 9 and 11.5 set the four boxes at different heights in the picture.
    CDatenBoxEzakewe* box = Werte(names[b], counts[b], 4.0f + 2.5f * static_cast<float>(b));
    box->KurvenFarbOptionSetzen(4 + b);
    box->DatenAufbereiten(nullptr, 0);
    ASSERT_TRUE(box->GraphModZuordnen(mvd));
    modul->LayoutSeite()->DatenZeigen(box, 4);
  }
  // Label word 4 names the source by instrument and parameter, where the default 3 gives "Run L,
  // C" in the layout test.
  EXPECT_STREQ(mvd->SourceAt(2).name, L"Speed Max");
  // The mask 7 takes out the bit 8 that a focus would add. Twelve values give kind 5, and the
  // three values of the last box give kind 1.
  EXPECT_EQ(mvd->SourceAt(1).kinds & 7u, 5u);
  EXPECT_EQ(mvd->SourceAt(4).kinds & 7u, 1u);
  DibCanvas canvas(1000, 500);
  seite->OnDraw(&canvas.dc);
  EXPECT_GT(Gezeichnet(canvas), 5000);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-singlevalue-mvd.png"));
}

TEST_F(Ezakewe, ExportsOfOneBox) {
  CDatenBoxEzakewe* box = Box({1, 2.5f, 3});
  ExportEinstellen(L"json", 0, 2, false, false);
  // Not prepared: the base's note.
  std::string json = Export(*box, ExportJson);
  EXPECT_NE(json.find("no data found"), std::string::npos) << json;
  box->DatenAufbereiten(nullptr, 0);
  json = Export(*box, ExportJson);
  EXPECT_NE(json.find(",\r\n\"Values\": [\r\n    1,\r\n    2.5,\r\n    3\r\n]\r\n}"), std::string::npos) << json;
  // A part exports its main box.
  EXPECT_EQ(Export(*box->Teilbox(25), ExportJson), json);
  // JSON has no notation for NaN, so null takes its place in the list. The box is not prepared
  // again, so the export reads the value from the reference itself.
  box->DatenReferenzBox()->DReferenz(1)->FWertSetzen(std::numeric_limits<float>::quiet_NaN());
  json = Export(*box, ExportJson);
  EXPECT_NE(json.find("    1,\r\n    null,\r\n    3\r\n"), std::string::npos) << json;
  // Put back, because the CSV checks below look for 2.5.
  box->DatenReferenzBox()->DReferenz(1)->FWertSetzen(2.5f);

  ExportEinstellen(L"csv", 0, 2, true, true);
  std::string csv = Export(*box, ExportCsv);
  EXPECT_NE(csv.find("Max\r\nTime; Serial; Value; Limit; Position\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("; SN0001; 2,5; 3,5; 1\n"), std::string::npos) << csv;
  ExportEinstellen(L"csv", 1, 2, false, false);
  csv = Export(*box, ExportCsv);
  // Fixed digits apply to the position as well, which turns 1 into 1.00.
  EXPECT_NE(csv.find("; SN0001; 2.50; 3.50; 1.00\n"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("Time; Serial"), std::string::npos);

  ExportEinstellen(L"htm", 0, 2, false, false);
  messungen[0]->FokusSetzen(true);
  const std::string html = Export(*box, ExportHtml);
  EXPECT_NE(html.find("<tr bgcolor=\"#c0c0c0\">\n <td width=150>Time</td>\n <td width=120>Serial number</td>\n"),
            std::string::npos)
      << html;
  // The row of the measurement in focus has a background colour of its own.
  EXPECT_NE(html.find("<tr bgcolor=\"#8080ff\">\n <td>"), std::string::npos);
  EXPECT_NE(html.find(" <td align=right x:num=\"2.5\">2.5</td>\n <td align=right x:num=\"3.5\">3.5</td>\n"),
            std::string::npos);
  // The header row and three value rows.
  EXPECT_EQ(Zaehlen(html, "</tr>\n"), 4u);

  const std::string text = Export(*box, ExportText);
  // (1 + 2.5 + 3) / 3 is 2.1667, shown with two digits.
  EXPECT_NE(text.find("Mean value:  2.17\n"), std::string::npos) << text;
}

TEST_F(Ezakewe, CrossTablesKeepTheirColumnLimitsAndSurviveHiddenMeasurements) {
  for (int i = 0; i < 300; ++i)
    Messung(i);
  for (int b = 0; b < 240; ++b) {
    CString name;
    name.Format(L"I%03d", b);
    CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(Schluessel(name), 0);
    // The first box gets a value for all 300 measurements, the others just for measurements 0 and
    // 150. The first therefore has positions from 0 to 299, and the others have the single
    // position 1.
    for (int i = 0; i < 300; i += (b == 0 ? 1 : 150))
      box->WertEintragen(box->NeueReferenz(messungen[static_cast<std::size_t>(i)], 0), 1.25f * i, 2,
                         b == 0 ? static_cast<float>(i) : 1.0f, 0, L"", L"");
  }
  CObList boxes;
  container->BoxenSammeln(boxes, 5, 0, true, nullptr);
  // Subtype 0 selects the main boxes. If their parts were collected too, the count would be far
  // higher.
  ASSERT_EQ(boxes.GetCount(), 240);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const CString path = CString(folder) + L"orvanel-ezakewe-cross.htm";
  // rows chooses the direction of the table. The text is the return value, so the count of
  // exported measurements comes back through result.
  auto write = [&](bool rows, bool limited, int precision, int& result) {
    CUnicodeFile file(CUnicodeFile::CodePageUtf8);
    EXPECT_TRUE(file.CreateForWrite(path));
    result = rows ? CDatenBoxEzakewe::ExportMessungenAlsZeilen(file, boxes, &modul->Messungen(), precision, limited)
                  : CDatenBoxEzakewe::ExportMessungenAlsSpalten(file, boxes, &modul->Messungen(), precision, limited);
    file.Close();
    return Lesen(path);
  };
  int result = 0;
  std::string html = write(false, true, -1, result);
  // With measurements as columns the limit cuts 300 down to 240, and a last column marked "(lim)"
  // shows the cut. Without the limit all 300 are written.
  EXPECT_EQ(result, 240);
  EXPECT_EQ(Zaehlen(html, "<td bgcolor=\"#d8d8d8\" width=\"100\">"), 240u);
  // These 240 are the rows, one per box, and not the 240 columns counted above.
  EXPECT_EQ(Zaehlen(html, "<tr>\n  <td bgcolor=\"#E0E0FF\">"), 240u);
  // The first box: a position range; a box with one position: a number cell.
  EXPECT_NE(html.find("<td bgcolor=\"#80FFC0\" align=\"center\"> 0.00 \xE2\x86\x94 299.00</td>"), std::string::npos);
  EXPECT_NE(html.find("<td bgcolor=\"#80FFC0\" align=\"right\" x:num=\"1\">1</td>\n"), std::string::npos);
  EXPECT_NE(html.find("<td align=\"right\" x:num=\"1.25\">1.25</td>\n"), std::string::npos);
  EXPECT_NE(html.find("<td bgcolor=\"#e8c8c8\" width=\"100\">(lim)</td> </tr>\n"), std::string::npos);
  EXPECT_EQ(Zaehlen(html, "</td></td>"), 1u);
  html = write(false, false, 2, result);
  EXPECT_EQ(result, 300);
  EXPECT_NE(html.find("<td align=\"right\" x:num=\"1.25\">1.25</td>\n"), std::string::npos);
  // Measurement 2 has the value 2.5 in the first box. Precision 2 writes 2.50, where -1 leaves the
  // digits as they are.
  EXPECT_NE(html.find("x:num=\"2.50\">2.50</td>"), std::string::npos);

  html = write(true, true, -1, result);
  EXPECT_EQ(result, 300);
  // Now the boxes are the columns, and the limit leaves 233 of the 240. The measurements are rows
  // and are not cut, so the result stays at 300.
  EXPECT_EQ(Zaehlen(html, "<td bgcolor=\"#E0E0FF\" width=\"100\">"), 233u);
  EXPECT_NE(html.find("<td bgcolor=\"#e8c8c8\">(lim)</td>"), std::string::npos);

  for (CMessungReferenz* m : messungen)
    m->Verbergen(true);
  html = write(false, true, -1, result);
  EXPECT_EQ(result, 0);
  // With every measurement hidden nothing is cut, so the closing cell stays empty, and the table
  // must still be closed properly.
  EXPECT_NE(html.find("<td bgcolor=\"#e8c8c8\" width=\"100\"></td> </tr>\n"), std::string::npos);
  EXPECT_NE(html.find("</table>\n"), std::string::npos);
  html = write(true, true, -1, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(html.find("(lim)"), std::string::npos);
  EXPECT_NE(html.find("</tr>\n</table>\n"), std::string::npos);
}

TEST_F(Ezakewe, ExportingAllSingleValuesOfAContainer) {
  AfxSetMessageBoxSuppressed(true);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const CString path = CString(folder) + L"orvanel-ezakewe-all.htm";
  {
    CUnicodeFile file(CUnicodeFile::CodePageUtf8);
    ASSERT_TRUE(file.CreateForWrite(path));
    // A container without boxes returns false and reports through a recorded message box.
    EXPECT_FALSE(CDatenBoxEzakewe::AlleExportieren(container, &modul->Messungen(), file, ExportCsv, ExportSpalten, -1));
    file.Close();
  }
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_STREQ(AfxGetMessageBoxRecord()[0].text, L"Single values: no data found.");
  Box({1, 2});
  Box({3, 4}, Schluessel(L"Speed"));
  {
    CUnicodeFile file(CUnicodeFile::CodePageUtf8);
    ASSERT_TRUE(file.CreateForWrite(path));
    EXPECT_TRUE(CDatenBoxEzakewe::AlleExportieren(container, &modul->Messungen(), file, ExportCsv, ExportZeilen, 1));
    file.Close();
  }
  const std::string html = Lesen(path);
  EXPECT_NE(html.find("<h1>Single values</h1>"), std::string::npos);
  // Precision 1 writes the value 4 as 4.0.
  EXPECT_NE(html.find("x:num=\"4.0\">4.0</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("</html>"), std::string::npos);
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 2u);
  // The first number counts the boxes. The second Box call went on at measurement 2, so the two
  // boxes use four different measurements.
  EXPECT_STREQ(AfxGetMessageBoxRecord()[1].text, L"Export finished for 2 values from 4 measurements.");
}

}  // namespace ezakewetest
