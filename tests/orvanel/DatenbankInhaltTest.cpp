// The data page's reading of database measurements on the SQLite stand-in:
// the curve parts under their key nodes (current and old format, unknown
// stores), the general information and per-mode results, the additional
// infos with the time zone, the protocol values, the archives' single
// values, the measurements left without values, the progress steps and a
// cancel from the progress bar.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/PrWin.h>
#include <gervanti/Progress.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/access/DatabaseAccessor.h>
#include <wessamir/access/DatabaseColumn.h>
#include <wessamir/tables/TemporaryTable.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "SqliteSeiteFixture.h"
#include "DialogRunner.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "support/AmbroskTestSupport.h"
#include "support/ArchiveFixture.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// Comparing as std::wstring compares the characters and lets a failed check print them.
std::wstring InhaltText(const CString& text) { return text.GetString(); }

std::wstring InhaltName(const CDatenBox* box) { return box->NameText().GetString(); }

// Looks at direct children and gives the first with this name. A null parent is accepted and gives
// null, which lets InhaltPfad go on after a missing step without a check of its own.
CDatenBox* InhaltKind(const CDatenBox* parent, const std::wstring& name) {
  if (!parent)
    return nullptr;
  for (POSITION pos = parent->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(parent->Kinder().GetNext(pos));
    if (InhaltName(child) == name)
      return child;
  }
  return nullptr;
}

// Follows the names one level at a time. If one is missing, the remaining steps pass null along,
// so a caller sees one null for a break at any depth. An empty path gives the container itself.
CDatenBox* InhaltPfad(CDatenBox& container, const std::vector<std::wstring>& names) {
  CDatenBox* box = &container;
  for (const std::wstring& name : names)
    box = InhaltKind(box, name);
  return box;
}

// Gives the names in list order. Unlike InhaltKind it needs an existing parent, so callers make
// sure of the node first.
std::vector<std::wstring> InhaltKinder(const CDatenBox* parent) {
  std::vector<std::wstring> names;
  for (POSITION pos = parent->Kinder().GetHeadPosition(); pos;)
    names.push_back(InhaltName(static_cast<CDatenBox*>(parent->Kinder().GetNext(pos))));
  return names;
}

// The texts and values the progress tree reports to its root.
struct InhaltFortschritt {
  std::vector<std::wstring> texts;
  std::vector<float> values;
  // Called through the member pointers given to CBaseProgress. The values are kept in order of
  // arrival because the test looks at the first one above zero and at the last.
  void Wert(float value) { values.push_back(value); }
  void Text(const CString& text) { texts.push_back(text.GetString()); }
};

// A test writes its rows with the helpers, builds the page with Seite() and loads with Laden();
// the checks then walk the box tree. The rows must be in the database before the load that is to
// see them, but more may be added between two loads.
class DatenbankInhaltTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    // The helpers and tests refer to these rows by number, so the ids must not be changed alone.
    // Store 1 (MCC) gives spectra, 2 (VMC) tracks, 3 (VMS) spectrograms, and 4 (XYZ) is a store
    // the page does not know. Parameter 1 is the dash and error code 100 is mapped to result 2.
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')",
            L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')",
            L"INSERT INTO BenchId (ID, Name) VALUES (4, 'Bench Four')",
            L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant One')",
            L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')",
            L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
            L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\Archive\\one.gtr')",
            L"INSERT INTO StoreModules (ID, Name) VALUES (1, 'MCC')",
            L"INSERT INTO StoreModules (ID, Name) VALUES (2, 'VMC')",
            L"INSERT INTO StoreModules (ID, Name) VALUES (3, 'VMS')",
            L"INSERT INTO StoreModules (ID, Name) VALUES (4, 'XYZ')",
            L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, '{SoftwareVersion}')",
            L"INSERT INTO AdditionalKeys (ID, Name) VALUES (2, '{LocalTimeZone}')",
            L"INSERT INTO AdditionalKeys (ID, Name) VALUES (3, 'Operator')",
            L"INSERT INTO AdditionalValues (ID, Name) VALUES (1, '5.2')",
            L"INSERT INTO AdditionalValues (ID, Name) VALUES (2, '60')",
            L"INSERT INTO AdditionalValues (ID, Name) VALUES (3, '-1')",
            L"INSERT INTO AdditionalValues (ID, Name) VALUES (4, 'Smith')",
            L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run-up')",
            L"INSERT INTO ModeId (ID, Text) VALUES (2, 'Coast')",
            L"INSERT INTO InstanceId (ID, Text) VALUES (1, 'C1,S1')",
            L"INSERT INTO LocationId (ID, Text) VALUES (1, 'L1')",
            L"INSERT INTO InstrumentId (ID, Text) VALUES (1, 'Level')",
            L"INSERT INTO InstrParamId (ID, Text) VALUES (1, '-')",
            L"INSERT INTO InstrParamId (ID, Text) VALUES (2, 'Peak')",
            L"INSERT INTO UnitId (ID, Text) VALUES (1, 'dB')",
            L"INSERT INTO ExtraPInfoId (ID, Text) VALUES (1, 'spec')",
            L"INSERT INTO ErrorCodes (PkInternCode, Text) VALUES (100, 'Too loud')",
            L"INSERT INTO ErrorCategoryMapping (FkInternCode, FkCategoryCode, ExtErrorCode, FkResultId) "
            L"VALUES (100, 1, 100, 2)"});
  }
  // A measurement of the main data with the row of its archive position.
  void Messung(int ident, long long offset, int file = 1) {
    const std::wstring id = std::to_wstring(ident);
    // The ArchiveData row with store 0 and key 0 holds the position of the measurement itself; the
    // rows of its curve parts, written by Teil(), have a store from 1 on. The ident also serves as
    // ordinal and serial, so 5 becomes 'S5'.
    Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
            L"Ordinal, Property, Time) VALUES (" + id + L", 'S" + id + L"', 1, 1, 4, 1, 1, 1, 1, " + id +
                L", 0, '2024-05-10T12:00:00')",
            L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                L", 0, 0, " + std::to_wstring(file) + L", " + std::to_wstring(offset) + L")"});
  }
  // This info decides the format: a measurement without it is read as old-format and its parts
  // hang elsewhere in the tree. Tests leave the call out on purpose.
  void Version(int ident) { Info(ident, 1, 1); }
  // Key and value are ids of the rows written in SetUp, not texts: Info(5, 2, 2) gives measurement
  // 5 the local time zone "60".
  void Info(int ident, int key, int value) {
    Skript({L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (" + std::to_wstring(ident) + L", " +
            std::to_wstring(key) + L", " + std::to_wstring(value) + L")"});
  }
  // One curve part of a measurement: its store, key and position.
  void Teil(int ident, int store, const std::vector<std::wstring>& key, long long offset) {
    // The counter gives each part its own key row, even where two measurements use the same words,
    // and the ArchiveData row below refers to it by this number.
    const int id = ++palvorns;
    // The index keeps the sensor in the channel's text.
    std::vector<std::wstring> parts = key;
    // The key must have six entries: mode, channel, location, instrument, parameter and sensor.
    // Channel "C1" with sensor "S1" is stored as "C1,S1", the text that comes back in node names
    // such as "L1 (C1,S1)". Without a sensor the channel stays as it is.
    if (!parts[5].empty())
      parts[1] += L"," + parts[5];
    std::wstring values = std::to_wstring(id);
    // The words go into the statement unescaped, so a key must not contain an apostrophe. The
    // first part of a test gives: 1, 'Run-up', 'C1,S1', 'L1' and so on.
    for (const std::wstring& part : parts)
      values += L", '" + part + L"'";
    Skript({L"INSERT INTO Palvorns (Id, Mode, Channel, Location, Instrument, Parameter, Sensor) VALUES (" + values +
                L")",
            L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" +
                std::to_wstring(ident) + L", " + std::to_wstring(store) + L", " + std::to_wstring(id) + L", 1, " +
                std::to_wstring(offset) + L")"});
  }
  void Protokoll(int ident, int parameter, float value) {
    // Everything but ident, parameter and value is fixed, so two rows differ just in what a test
    // is about. The tests use values such as 1.5 and 4.5, which a float holds exactly and which
    // can therefore be compared for equality after the way through the database.
    Skript({L"INSERT INTO ProtocolData (FkIdent, FkMode, FkChannel, FkLocation, FkInstrument, FkParameter, Value, "
            L"ULimit, LLimit, Position, FkUnit, FkExtra) VALUES (" +
            std::to_wstring(ident) + L", 1, 1, 1, 1, " + std::to_wstring(parameter) + L", " + std::to_wstring(value) +
            L", 9, 0, 3, 1, 1)"});
  }
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    // The database is the fixture's SQLite file, named by its path where a server connection has
    // the database name.
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    // An EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(page.VerbindungInOrdnung());
    return page;
  }
  void Laden(CGtrArLuSQL& page, std::set<int> ids, const wchar_t* suffix = nullptr) {
    // The load takes its idents from a table and not from a list, so they are written there first.
    // The table must outlive the load, which is why both are in one function.
    CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
    table.WriteData(ids);
    page.MessungenLaden(table, CContainerProgress::Silent, CString(), suffix);
  }
  CGtrArLuDaten& Daten() { return *root->DatenSeite(); }
  // Looks the measurement up anew at each call, so a test does not hold on to a record that was
  // removed in the meantime. Callers check for null where the load itself is in question.
  CMessungReferenz* Gemessen(int ident) { return root->Messungen().FindeMessung(ident); }

  orvaneltest::SuppressedBoxes boxes{IDOK};
  // Starts at 0 for each test, because GoogleTest builds a new fixture object every time; the
  // first part therefore has key 1.
  int palvorns = 0;
};

// A measurement with software version: spectra, tracks and spectrograms
// hang by mode, channel with location and sensor, instrument and (where
// the kind shows one) parameter; the leaves are bound with their kind and
// hold the part's position.
TEST_F(DatenbankInhaltTest, CurvePartsHangUnderTheirKeyNodesWithTheirPositions) {
  Messung(5, 100);
  Version(5);
  // Each part has a position of its own, so a reference bound to the wrong leaf shows up as a
  // wrong number and not just as a missing box.
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order2", L"Rms", L"S1"}, 1100);
  Teil(5, 2, {L"Run-up", L"C1", L"L1", L"Speed", L"Max", L"S1"}, 2000);
  Teil(5, 2, {L"Run-up", L"C1", L"L1", L"Torque", L"Peak", L"S1"}, 2100);
  Teil(5, 3, {L"Run-up", L"C1", L"L1", L"Map", L"", L"S1"}, 3000);
  // Measurement 7 has a part but no main data row and is not among the loaded ids. Its mode
  // "Coast" must therefore not appear in the tree.
  Teil(7 /* not loaded */, 1, {L"Coast", L"C9", L"", L"Other", L"", L""}, 9000);
  CGtrArLuSQL& page = Seite();
  Laden(page, {5});
  CMessungReferenz* m = Gemessen(5);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->IstVostrelMessung());
  CGtrArLuDaten& data = Daten();

  // A path ends at the instrument when the part has no parameter or, for a track, when the
  // parameter is "Max"; any other parameter adds a level. Location and channel share one node,
  // written as location with the channel text in brackets.
  const struct {
    const char* what;
    CDatenBox* container;
    std::vector<std::wstring> path;
    int subtype;
    std::uint64_t position;
  } cases[] = {
      {"spectrum without parameter", &data.SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Order"}, 7, 1000},
      {"spectrum with parameter", &data.SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Order2", L"Rms"}, 7, 1100},
      {"track of Max", &data.KurvenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Speed"}, 8, 2000},
      {"track with parameter", &data.KurvenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Torque", L"Peak"}, 8, 2100},
      {"spectrogram", &data.SpektrogrammContainer(), {L"Run-up", L"L1 (C1,S1)", L"Map"}, 9, 3000},
  };
  for (const auto& c : cases) {
    CDatenBox* leaf = InhaltPfad(*c.container, c.path);
    ASSERT_NE(leaf, nullptr) << c.what;
    EXPECT_EQ(leaf->Subtyp(), c.subtype) << c.what;
    EXPECT_TRUE(leaf->SchluesselGebunden()) << c.what;
    // A leaf is shared by all measurements with the same key, so the position is asked for by
    // measurement and not read from the box.
    CDatenReferenz* reference = leaf->DRefZurMessung(m);
    ASSERT_NE(reference, nullptr) << c.what;
    EXPECT_EQ(reference->StartImFile(), c.position) << c.what;
  }
  EXPECT_TRUE(InhaltKinder(InhaltPfad(data.KurvenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Speed"})).empty())
      << "Max is no level of its own";
  EXPECT_EQ(InhaltKind(&data.SpektrenContainer(), L"Coast"), nullptr) << "parts of other measurements";
  // The general information of the measurement.
  EXPECT_NE(data.Wurzel().DRefZurMessung(m), nullptr);
  EXPECT_NE(data.FesteInfoBox(CGtrArLuDaten::InfoSeriennummer)->DRefZurMessung(m), nullptr);
  EXPECT_NE(data.FesteInfoBox(CGtrArLuDaten::InfoZeitpunkt)->DRefZurMessung(m), nullptr);
  EXPECT_NE(data.AlleBerichte()->DRefZurMessung(m), nullptr);
  EXPECT_NE(data.Messbericht()->DRefZurMessung(m), nullptr);
  CDatenReferenz* result = data.ErgebnisBox().DRefZurMessung(m);
  ASSERT_NE(result, nullptr);
  // The result is kept twice in the reference, as a number and as a text, and both must agree with
  // the measurement's own rating.
  EXPECT_EQ(result->FWert(), static_cast<float>(m->BewertungCode()));
  EXPECT_EQ(InhaltText(result->TextWert()), InhaltText(m->BewertungText()));
}

// With "KurvenParameterMaxImmerZeigen" every track gets its parameter
// level, Max included.
TEST_F(DatenbankInhaltTest, TheMaxSettingGivesTracksTheirParameterLevel) {
  Messung(5, 100);
  Version(5);
  // Both parts have the parameter "Max", one as a track and one as a spectrum, so the check covers
  // both containers under the same setting.
  Teil(5, 2, {L"Run-up", L"C1", L"L1", L"Speed", L"Max", L"S1"}, 2000);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"Max", L"S1"}, 1000);
  // The setting is in place before the page is built, so the moment at which it is read makes no
  // difference.
  seas.Preset(Application(), L"KurvenParameterMaxImmerZeigen", L"1");
  CGtrArLuSQL& page = Seite();
  Laden(page, {5});
  CGtrArLuDaten& data = Daten();
  CDatenBox* track = InhaltPfad(data.KurvenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Speed", L"Max"});
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Subtyp(), 8);
  ASSERT_NE(InhaltPfad(data.SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Order", L"Max"}), nullptr);
}

// An unknown store is reported and gets a node of its own, without data;
// a known part beside it is not disturbed.
TEST_F(DatenbankInhaltTest, AnUnknownStoreIsReportedAndGetsOnlyItsQuestionMarkNode) {
  Messung(5, 100);
  Version(5);
  // The unknown part has the same key as the known one and is written first, so the known part has
  // to survive coming after it.
  Teil(5, 4, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 4000);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  CGtrArLuSQL& page = Seite();
  // The capture starts after the page is connected, which keeps messages of the connection out of
  // it.
  testsupport::OutputCapture output;
  Laden(page, {5});
  std::vector<testsupport::OutputLine> unknown;
  for (const testsupport::OutputLine& line : output.lines)
    if (line.text.find(L"unknown data type") != std::wstring::npos)
      unknown.push_back(line);
  // One unknown part gives exactly one message; other output of the load has been filtered out
  // above.
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].text, L"Reading measurement from database: unknown data type \x2018XYZ\x2019 encountered!\n");
  EXPECT_EQ(unknown[0].category, PrWin::General);
  EXPECT_EQ(unknown[0].style, PrWin::Warning);
  CDatenBox* mode = InhaltKind(&Daten().SpektrenContainer(), L"Run-up");
  ASSERT_NE(mode, nullptr);
  CDatenBox* question = nullptr;
  // The node is recognised by the location in its key, made of the store's name and a question
  // mark, and not by its displayed name. It hangs directly below the mode, where a known part has
  // its channel node.
  for (POSITION pos = mode->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(mode->Kinder().GetNext(pos));
    if (child->Schluessel().Location() == L"XYZ ?")
      question = child;
  }
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->Subtyp(), 7);
  EXPECT_FALSE(question->SchluesselGebunden());
  EXPECT_FALSE(question->HatDaten(true)) << "not shown";
  EXPECT_EQ(question->DRefZurMessung(Gemessen(5)), nullptr);
  CDatenBox* order = InhaltPfad(Daten().SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Order"});
  ASSERT_NE(order, nullptr);
  // The question mark node has no reference for the measurement, while this leaf, made from the
  // same words, does.
  EXPECT_NE(order->DRefZurMessung(Gemessen(5)), nullptr);
}

// Without "{SoftwareVersion}" the measurement is old-format: spectra take
// the instrument word as a location node and the location as parameter,
// spectrograms hang at the channel node.
TEST_F(DatenbankInhaltTest, AMeasurementWithoutSoftwareVersionIsOldFormatWithTheOldMapping) {
  Messung(6, 100);
  // Version(6) is left out, and this alone turns the three parts over to the old mapping. The keys
  // are written just as for a current measurement.
  Teil(6, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  Teil(6, 1, {L"Run-up", L"C2", L"-x", L"EndSpectra", L"", L""}, 1100);
  Teil(6, 3, {L"Run-up", L"C1", L"L1", L"Map", L"", L"S1"}, 3000);
  CGtrArLuSQL& page = Seite();
  Laden(page, {6});
  CMessungReferenz* m = Gemessen(6);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->IstVostrelMessung());
  // The old format is also kept as the highest bit of the 32-bit flags, so both ways of asking
  // must give the same answer.
  EXPECT_EQ(m->TestPropsFlags() & 0x80000000u, 0x80000000u);
  CGtrArLuDaten& data = Daten();
  // The instrument's node is a level-4 node, named by the empty instrument.
  CDatenBox* leaf = InhaltPfad(data.SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L"", L"L1"});
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Subtyp(), 7);
  EXPECT_EQ(leaf->DRefZurMessung(m)->StartImFile(), 1000u);
  // The instrument word is not lost: it is kept as the location in the key of the node between
  // channel and leaf.
  EXPECT_EQ(InhaltText(InhaltPfad(data.SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)", L""})->Schluessel().Location()),
            L"Order");
  // A location beginning with "-" and an end-spectrum word: one node below
  // the channel's.
  CDatenBox* channel = InhaltPfad(data.SpektrenContainer(), {L"Run-up", L"-x (C2,)"});
  ASSERT_NE(channel, nullptr);
  // The part has no level for its location here, so the channel has a single child, and that child
  // is itself the leaf with the spectrum's subtype.
  ASSERT_EQ(InhaltKinder(channel), std::vector<std::wstring>{L""});
  CDatenBox* end = InhaltKind(channel, L"");
  EXPECT_EQ(end->Subtyp(), 7);
  EXPECT_TRUE(InhaltKinder(end).empty());
  // The path stops after the channel: the word "Map" makes no node, and the channel node itself
  // has the spectrogram's subtype and reference.
  CDatenBox* map = InhaltPfad(data.SpektrogrammContainer(), {L"Run-up", L"L1 (C1,S1)"});
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Subtyp(), 9);
  EXPECT_EQ(map->DRefZurMessung(m)->StartImFile(), 3000u);
}

// Every mode's result from the database gets its box below the result
// box, result 2 included (an archive's result 2 makes none).
TEST_F(DatenbankInhaltTest, PerModeResultsMakeBoxesForEveryResultIncludingTwo) {
  Messung(5, 100);
  Version(5);
  // Mode 1 is stored with result 3 and mode 2 with result 1. The defect row belongs to mode 1 and
  // has code 100, which SetUp maps to result 2.
  Skript({L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode, FkResultId) VALUES (5, 1, 3)",
          L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode, FkResultId) VALUES (5, 2, 1)",
          L"INSERT INTO ErrorData (FkIdent, Nr, FkInternCode, FkMode, FkChannel, FkLocation, FkInstrument, "
          L"FkParameter, FehlerWert, FehlerGrenze, FehlerPosition, FkUnit) VALUES (5, 0, 100, 1, 1, 1, 1, 2, 80, 70, "
          L"3, 1)"});
  CGtrArLuSQL& page = Seite();
  Laden(page, {5});
  CMessungReferenz* m = Gemessen(5);
  // The defect list of the database is filed in the all-reports box.
  ASSERT_NE(Daten().AlleBerichte()->DRefZurMessung(m), nullptr);
  // One defect row was written, so the number is 1, and its code is the measurement's top error
  // code.
  EXPECT_EQ(Daten().AlleBerichte()->DRefZurMessung(m)->ZahlWert(), 1);
  EXPECT_EQ(m->TopErrorCode(), 100);
  CDatenBox& results = Daten().ErgebnisBox();
  // "Run-up", stored with 3, must end up with 2, while "Coast" keeps its 1. The box has the number
  // as a float and the text that the collection gives for that number.
  const struct {
    const wchar_t* mode;
    float result;
  } cases[] = {{L"Run-up", 2.0f}, {L"Coast", 1.0f}};
  for (const auto& c : cases) {
    CDatenBox* box = InhaltKind(&results, c.mode);
    ASSERT_NE(box, nullptr) << InhaltText(c.mode);
    EXPECT_EQ(box->Subtyp(), 55);
    ASSERT_NE(box->DRefZurMessung(m), nullptr);
    EXPECT_EQ(box->DRefZurMessung(m)->FWert(), c.result) << InhaltText(c.mode);
    EXPECT_EQ(InhaltText(box->DRefZurMessung(m)->TextWert()),
              InhaltText(root->Messungen().BewertungName(static_cast<int>(c.result))));
  }
}

// "{LocalTimeZone}" 60 overrides the correction, -1 keeps it; the infos
// become boxes of the further infos with the value as text.
TEST_F(DatenbankInhaltTest, TheLocalTimeZoneOverridesTheCorrectionAndMinusOneKeepsIt) {
  Messung(5, 100);
  Messung(6, 200);
  // Measurement 5 gets the time zone "60" and 6 gets "-1"; 6 also has the operator "Smith", an
  // info with no special meaning for the load.
  Info(5, 2, 2);
  Info(6, 2, 3);
  Info(6, 3, 4);
  CGtrArLuSQL& page = Seite();
  // Read before the load, as the value that measurement 6 is expected to keep.
  const int correction = Daten().ZeitzonenKorrektur();
  Laden(page, {5, 6});
  EXPECT_EQ(Gemessen(5)->ZeitzonenKorrektur(), 60);
  EXPECT_EQ(Gemessen(6)->ZeitzonenKorrektur(), correction);
  CDatenBox* operatorBox = InhaltKind(Daten().WeitereInfos(), L"Operator");
  ASSERT_NE(operatorBox, nullptr);
  ASSERT_NE(operatorBox->DRefZurMessung(Gemessen(6)), nullptr);
  EXPECT_EQ(InhaltText(operatorBox->DRefZurMessung(Gemessen(6))->TextWert()), L"Smith");
}

// Protocol rows: an old-format item with parameter "-" hangs right below
// its channel node, one with a parameter below its instrument's node; a
// current one below mode, channel and instrument.
TEST_F(DatenbankInhaltTest, ProtocolValuesHangByFormatAndAParameterDashHangsBelowTheChannel) {
  Messung(5, 100);
  Messung(6, 200);
  // Only 5 gets a version, so 6 is read in the old format. Their rows share mode, channel,
  // location and instrument ids, and the different places in the tree come from the format alone.
  Version(5);
  Protokoll(6, 1, 1.5f);
  Protokoll(6, 2, 2.5f);
  Protokoll(5, 2, 4.5f);
  CGtrArLuSQL& page = Seite();
  Laden(page, {5, 6});
  CDatenBox& values = Daten().EinzelwertContainer();
  // The old format names the channel node by the channel text alone. The current one puts the
  // location in front, "L1 (C1,S1)", so the two measurements do not meet in one node.
  CDatenBox* channel = InhaltPfad(values, {L"Run-up", L"C1,S1"});
  ASSERT_NE(channel, nullptr);
  std::vector<std::wstring> below = InhaltKinder(channel);
  CDatenBox* dash = nullptr;
  for (POSITION pos = channel->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(channel->Kinder().GetNext(pos));
    // Type 5 marks a box that holds a single value. Among the channel's direct children it tells
    // the dash item from the instrument's node beside it.
    if (child->Typ() == 5)
      dash = child;
  }
  ASSERT_NE(dash, nullptr) << "the value box right below the channel";
  ASSERT_NE(dash->DRefZurMessung(Gemessen(6)), nullptr);
  EXPECT_EQ(dash->DRefZurMessung(Gemessen(6))->FWert(), 1.5f);
  CDatenBox* instrument = InhaltKind(channel, L"Level");
  ASSERT_NE(instrument, nullptr);
  // Exactly one child: the value with parameter "Peak". A second one would mean that the dash item
  // had been filed here as well.
  ASSERT_EQ(instrument->Kinder().GetCount(), 1);
  auto* peak = static_cast<CDatenBox*>(instrument->Kinder().GetHead());
  ASSERT_NE(peak->DRefZurMessung(Gemessen(6)), nullptr);
  EXPECT_EQ(peak->DRefZurMessung(Gemessen(6))->FWert(), 2.5f);
  EXPECT_TRUE(Gemessen(6)->IstVostrelMessung());
  // The current measurement: mode, channel with location, instrument.
  CDatenBox* current = InhaltPfad(values, {L"Run-up", L"L1 (C1,S1)", L"Level"});
  ASSERT_NE(current, nullptr);
  bool found = false;
  for (POSITION pos = current->Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(current->Kinder().GetNext(pos));
    // The value box is found by its reference to measurement 5, which leaves its name out of the
    // test.
    if (CDatenReferenz* reference = child->DRefZurMessung(Gemessen(5)))
      found = reference->FWert() == 4.5f;
  }
  EXPECT_TRUE(found);
}

// Without values each measurement only gets a reference in the
// not-loaded container; the protocol rows are not read.
TEST_F(DatenbankInhaltTest, WithoutValuesEachMeasurementIsListedAsNotLoaded) {
  Messung(5, 100);
  Messung(6, 200);
  Protokoll(6, 1, 1.5f);
  CGtrArLuSQL& page = Seite();
  for (int ident : {5, 6}) {
    // DatenbankMessungEinlesen works on measurements the collection already has. Laden() would
    // enter them, but here the page's reading is called directly to pass false for the values.
    CMessungReferenz* m = root->Messungen().NeueMessung();
    m->HerkunftSetzen(ident, 0, -1, 0);
  }
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({5, 6});
  Daten().DatenbankMessungEinlesen(table, CContainerProgress::Silent, false, nullptr);
  CDatenBox& notLoaded = Daten().NichtGeladenContainer();
  EXPECT_NE(notLoaded.DatenReferenzBox(), &root->Messungen().DRefBoxenContainer().DummyBox())
      << "a box of its own, not the one the nodes share";
  EXPECT_NE(notLoaded.DRefZurMessung(Gemessen(5)), nullptr);
  EXPECT_NE(notLoaded.DRefZurMessung(Gemessen(6)), nullptr);
  // Measurement 6 does have a protocol row with mode "Run-up", so the missing node proves that the
  // row was not read, not that there was none.
  EXPECT_EQ(InhaltKind(&Daten().EinzelwertContainer(), L"Run-up"), nullptr) << "no protocol values read";
}

// Loading and removing the same measurement again and again keeps nothing
// of the removed ones: no records, no references, the key names entered
// once and the box indexes as large as after the first round.
TEST_F(DatenbankInhaltTest, RepeatedLoadAndRemoveOfOneMeasurementLeavesTheTablesAsTheyWere) {
  Messung(5, 100);
  Version(5);
  Info(5, 3, 4);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  Teil(5, 2, {L"Run-up", L"C1", L"L1", L"Torque", L"Peak", L"S1"}, 2100);
  // The part of the unknown store is included so that its question mark node also has to stay the
  // same from round to round.
  Teil(5, 4, {L"Coast", L"C1", L"L1", L"Odd", L"", L""}, 3000);
  CGtrArLuSQL& page = Seite();
  CMessungReferenzSammlung& collection = root->Messungen();
  struct Groessen {
    std::size_t instruments, pairs, boxes;
    int mode, instrument;
    // The defaulted comparison takes in every field, so one that is added later is checked without
    // further changes.
    bool operator==(const Groessen&) const = default;
  };
  // Sizes show whether an index grew, and the two ids show whether a name was entered again: a
  // second entry for "Run-up" or "Torque" would come back with another number.
  const auto messen = [&] {
    return Groessen{collection.DRefBoxenContainer().BoxListenIndex().size(),
                    collection.DRefBoxenContainer().BoxListenIndexL().size(),
                    static_cast<std::size_t>(Daten().Wurzel().AlleBoxen().GetCount()),
                    collection.ClavisNameId(Clavis::qMode, L"Run-up"),
                    collection.ClavisNameId(Clavis::qInstrument, L"Torque")};
  };
  std::optional<Groessen> first;
  for (int round = 0; round < 5; ++round) {
    Laden(page, {5});
    CMessungReferenz* m = Gemessen(5);
    ASSERT_NE(m, nullptr) << "round " << round;
    ASSERT_NE(InhaltPfad(Daten().KurvenContainer(), {L"Run-up", L"L1 (C1,S1)", L"Torque", L"Peak"}), nullptr);
    // The boxes may stay after the removal, so the later rounds can use them again. What must go
    // is the record and every reference to it, which the loop below checks box by box.
    root->MessungEntfernen(m);
    EXPECT_EQ(collection.Anzahl(), 0u) << "round " << round;
    const CObList& all = Daten().Wurzel().AlleBoxen();
    for (POSITION p = all.GetHeadPosition(); p;) {
      const CDatenReferenzBox* references = static_cast<const CDatenBox*>(all.GetNext(p))->DatenReferenzBox();
      EXPECT_TRUE(!references || references->IsEmpty()) << "round " << round;
    }
    const Groessen now = messen();
    EXPECT_GE(now.mode, 0);
    // The first round is the measure because it creates the nodes and names. It is taken after the
    // removal, like the later ones, so rounds 1 to 4 are compared in the same state.
    if (!first)
      first = now;
    EXPECT_TRUE(now == *first) << "round " << round << ": indexes " << now.instruments << "/" << now.pairs
                               << ", boxes " << now.boxes << " against " << first->instruments << "/"
                               << first->pairs << ", " << first->boxes;
  }
}

// Six steps with their texts; their weights show in the first value the
// root sees: 1 of 96 with values, 1 of 16 without.
TEST_F(DatenbankInhaltTest, TheSixProgressStepsCarryTheirTextsAndWeights) {
  Messung(5, 100);
  CGtrArLuSQL& page = Seite();
  CMessungReferenz* m = root->Messungen().NeueMessung();
  m->HerkunftSetzen(5, 0, -1, 0);
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({5});
  // Both rounds read the same measurement and table; the flag changes the weights but not the six
  // texts.
  for (const bool values : {true, false}) {
    InhaltFortschritt seen;
    CBaseProgress<InhaltFortschritt> base(&seen, &InhaltFortschritt::Wert, &InhaltFortschritt::Text);
    {
      // The progress object lives in a block of its own, so it is finished with before the
      // reported values are judged.
      CContainerProgress progress(base, 1.0f);
      Daten().DatenbankMessungEinlesen(table, progress, values, nullptr);
    }
    EXPECT_EQ(seen.texts, (std::vector<std::wstring>{L"Querying additional information...",
                                                     L"Reading additional information...",
                                                     L"Querying single values...", L"Loading single values...",
                                                     L"Querying curves...", L"Loading curves..."}))
        << values;
    // Zeros reported at the start are skipped, which leaves the first real advance.
    const auto first = std::find_if(seen.values.begin(), seen.values.end(), [](float v) { return v > 0.0f; });
    ASSERT_NE(first, seen.values.end());
    // The first step counts 1 in both rounds, but the total is 96 with values and 16 without. The
    // same step therefore moves the bar by about 0.0104 in one case and by 0.0625 in the other.
    EXPECT_NEAR(*first, values ? 1.0f / 96.0f : 1.0f / 16.0f, 1e-5f) << values;
    EXPECT_NEAR(seen.values.back(), 1.0f, 1e-5f) << values;
  }
}

// With values and no protocol rows, each measurement's archive is opened
// for its single values; protocol rows make the archives unnecessary.
TEST_F(DatenbankInhaltTest, SingleValuesComeFromTheArchiveOnlyWhenNoProtocolRowsCame) {
  testsupport::TempFolder folder;
  const archivefixture::FullArchive archive = archivefixture::BuildFullArchive();
  const std::wstring path = folder.Path() + L"\\values.rdt";
  {
    // The inner block closes the file, so its content is complete before the load opens it by the
    // path entered in the Files table below.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(archive.bytes.data(), static_cast<UINT>(archive.bytes.size()));
  }
  Skript({L"INSERT INTO Files (ID, Name) VALUES (2, '" + path + L"')"});
  // Both measurements point to the same position of the same file. Reading the archive for 6 would
  // thus put a value into the very box that 5 gets, and the last check looks exactly there.
  Messung(5, static_cast<long long>(archive.measurements[4]), 2);
  Messung(6, static_cast<long long>(archive.measurements[4]), 2);
  Version(5);
  Version(6);
  CGtrArLuSQL& page = Seite();
  Laden(page, {5});
  CDatenBox& values = Daten().EinzelwertContainer();
  // Walks the whole tree below the container with its own stack and stops at the first value box
  // with a reference to the measurement. The depth does not matter, since the archive decides
  // under which nodes its values hang.
  const auto holds = [&](int ident) {
    CMessungReferenz* m = Gemessen(ident);
    std::vector<const CDatenBox*> open{&values};
    while (!open.empty()) {
      const CDatenBox* box = open.back();
      open.pop_back();
      if (box->Typ() == 5 && box->DRefZurMessung(m))
        return true;
      for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
        open.push_back(static_cast<CDatenBox*>(box->Kinder().GetNext(pos)));
    }
    return false;
  };
  EXPECT_TRUE(holds(5)) << "read from the archive";
  // The box the archive's single value went to.
  const CDatenBox* fromArchive = nullptr;
  {
    std::vector<const CDatenBox*> open{&values};
    while (!open.empty() && !fromArchive) {
      const CDatenBox* box = open.back();
      open.pop_back();
      if (box->Typ() == 5 && box->DRefZurMessung(Gemessen(5)))
        fromArchive = box;
      for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
        open.push_back(static_cast<CDatenBox*>(box->Kinder().GetNext(pos)));
    }
  }
  ASSERT_NE(fromArchive, nullptr);
  // The row is added after 5 was loaded from the archive, so this second load is the first to find
  // protocol rows.
  Protokoll(6, 2, 2.5f);
  Laden(page, {6});
  EXPECT_TRUE(holds(6)) << "the protocol row";
  EXPECT_EQ(fromArchive->DRefZurMessung(Gemessen(6)), nullptr) << "no archive opened for 6";
}

// A name extension reaches the names of the channel nodes the parts make.
TEST_F(DatenbankInhaltTest, TheNameExtensionReachesTheNewNodesNames) {
  Messung(5, 100);
  Version(5);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  CGtrArLuSQL& page = Seite();
  Laden(page, {5}, L"_B");
  // The extension appears in the channel node's name alone; the mode above and the instrument
  // below are looked up by their usual names.
  CDatenBox* leaf = InhaltPfad(Daten().SpektrenContainer(), {L"Run-up", L"L1 (C1,S1)_B", L"Order"});
  ASSERT_NE(leaf, nullptr);
  EXPECT_NE(leaf->DRefZurMessung(Gemessen(5)), nullptr);
}

// An offset with the sign bit set is the file position 2^31.
TEST_F(DatenbankInhaltTest, APartOffsetWithTheSignBitIsTheFilePositionTwoToTheThirtyFirst) {
  // The smallest 32-bit number is written as a subtraction because C++ has no negative literals:
  // the minus would be applied to 2147483648 afterwards. Teil() below uses the same value for the
  // part.
  Messung(5, -2147483647LL - 1);
  Version(5);
  Teil(5, 3, {L"Run-up", L"C1", L"L1", L"Map", L"", L"S1"}, -2147483647LL - 1);
  CGtrArLuSQL& page = Seite();
  Laden(page, {5});
  // The stored -2147483648 has to be taken as unsigned 32 bits before it is widened, which gives
  // 2147483648. Widening it with its sign would give 18446744071562067968, far beyond the file.
  EXPECT_EQ(Gemessen(5)->StartImFile(), 2147483648ull);
  CDatenBox* map = InhaltPfad(Daten().SpektrogrammContainer(), {L"Run-up", L"L1 (C1,S1)", L"Map"});
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->DRefZurMessung(Gemessen(5))->StartImFile(), 2147483648ull);
}

// The progress bar's Cancel pressed mid-load: nothing shown, what was
// appended stays, the closing steps are skipped.
TEST_F(DatenbankInhaltTest, CancellingTheProgressBarStopsTheLoadSilently) {
  Messung(5, 100);
  Version(5);
  // The unknown store is what makes the test work: its message is the moment in the middle of the
  // load at which the handler below gets control.
  Teil(5, 4, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 4000);
  Teil(5, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000);
  CGtrArLuSQL& page = Seite();
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  dialog->m_directGroup = L"kept";
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  // The unknown store's message comes while the bar is up: its Cancel is
  // pressed from there.
  int pressed = 0;
  // The bar lives on a thread of its own and shows once its message came.
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t*) {
    // Up to 150 tries with 20 ms between them give the bar about three seconds to appear. After
    // that the handler gives up and the test fails on the count instead of hanging. Once pressed,
    // later messages pass straight through.
    for (int wait = 0; wait < 150 && !pressed; ++wait) {
      ::EnumWindows(
          [](HWND window, LPARAM count) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            HWND cancel = ::GetDlgItem(window, 1059);
            // EnumWindows goes through the top-level windows of all processes, so a window counts
            // if it belongs to this process and has a visible, enabled button with this id.
            if (process != ::GetCurrentProcessId() || !cancel || !::IsWindowVisible(window) ||
                !::IsWindowVisible(cancel) || !::IsWindowEnabled(cancel))
              return TRUE;
            ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(1059, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
            // The counter comes in through the LPARAM because a lambda with captures cannot serve
            // as a Windows callback. Returning FALSE ends the enumeration, which keeps it to one
            // press.
            ++*reinterpret_cast<int*>(count);
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&pressed));
      if (!pressed)
        ::Sleep(20);
    }
  });
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5});
  page.MessungenEinlesen(table);
  // The handler refers to the local counter, so it is removed before the test function ends.
  PrWin::UninstallOutputHandler();
  EXPECT_EQ(pressed, 1);
  // The record was entered in the collection before the parts were read, and a cancel does not
  // take it back.
  EXPECT_NE(Gemessen(5), nullptr) << "appended before the cancel";
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty()) << "silently";
  EXPECT_EQ(InhaltText(dialog->m_directGroup), L"kept");
  EXPECT_TRUE(codes.empty());
}

// The tree items below an item, all levels, indented by level.
void InhaltEintraege(HWND tree, HTREEITEM parent, int level, std::vector<std::wstring>& out) {
  // A null parent starts at the roots, any other at its first child; the siblings follow in the
  // order shown.
  for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); item;
       item = TreeView_GetNextSibling(tree, item)) {
    wchar_t buffer[256] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 256;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    // Two spaces per level put the depth into the text, so finding "    Coast" also proves that it
    // is on the third level.
    out.push_back(std::wstring(2 * level, L' ') + buffer);
    // The item is expanded before its children are asked for, so children that are added on
    // expanding are listed too.
    TreeView_Expand(tree, item, TVE_EXPAND);
    InhaltEintraege(tree, item, level + 1, out);
  }
}

// Three measurements of the stand-in on the data page: their curves under
// their keys, the "?" node of an unknown store not shown.
TEST_F(DatenbankInhaltTest, ThePageShowsTheTreeOfThreeMeasurementsFromTheDatabase) {
  for (int ident : {5, 6, 7}) {
    Messung(ident, 100 * ident);
    Version(ident);
    // The three measurements use the same keys, so they share their nodes, and the ident in the
    // position keeps their parts apart: 1005, 1006 and 1007.
    Teil(ident, 1, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 1000 + ident);
    Teil(ident, 2, {L"Run-up", L"C1", L"L1", L"Speed", L"Max", L"S1"}, 2000 + ident);
    Teil(ident, 3, {L"Coast", L"C2", L"L2", L"Map", L"", L""}, 3000 + ident);
  }
  // Only measurement 7 has a part in the unknown store, under a mode that is shown for the known
  // parts anyway.
  Teil(7, 4, {L"Run-up", L"C1", L"L1", L"Order", L"", L"S1"}, 4000);
  Info(5, 3, 4);
  Skript({L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode, FkResultId) VALUES (5, 1, 1)"});
  CGtrArLuSQL& page = Seite();
  Laden(page, {5, 6, 7});
  root->DialogZeigen();
  Pumpen();
  ASSERT_TRUE(root->Sheet()->SetActivePage(root->DatenSeite()));
  Pumpen();
  // The tree is rebuilt after the page has been activated and the messages have been handled,
  // since the control read below exists only with the page's window.
  Daten().BaumAufbauen();
  HWND tree = ::GetDlgItem(Daten().m_hWnd, 1002);
  ASSERT_NE(tree, nullptr);
  std::vector<std::wstring> items;
  InhaltEintraege(tree, nullptr, 0, items);
  Pumpen();
  const auto has = [&](const std::wstring& item) { return std::find(items.begin(), items.end(), item) != items.end(); };
  EXPECT_TRUE(has(L"  Spectra"));
  EXPECT_TRUE(has(L"    Run-up"));
  EXPECT_TRUE(has(L"      L1 (C1,S1)"));
  EXPECT_TRUE(has(L"        Order"));
  EXPECT_TRUE(has(L"        Speed"));
  EXPECT_TRUE(has(L"    Coast"));
  // The node of the unknown store is in the box tree but has no data, so its name must not reach
  // the control.
  for (const std::wstring& item : items) {
    EXPECT_EQ(item.find(L"XYZ"), std::wstring::npos) << "the unknown store's node has no data";
    EXPECT_EQ(item.find(L"(not loaded)"), std::wstring::npos) << "every measurement has its values";
  }
  // The picture has the size of the whole window and is saved for looking at; the test checks that
  // it was written, not what it shows.
  CRect outer;
  root->Sheet()->GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(root->Sheet()->m_hWnd, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"data-page-database.png"));
}

// Tier 2: on PostgreSQL the 32-bit offset column holds the sign bit too.
class DatenbankInhaltPostgres : public ArchivLumetraFixture {
protected:
  // Only the driver mapping has to be undone here, after the base class has let go of its objects.
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    db::CDriverTable::Reset();
  }
  orvaneltest::SuppressedBoxes boxes{IDOK};
};

TEST_F(DatenbankInhaltPostgres, AnOffsetWithTheSignBitSetIsTheFilePositionTwoToTheThirtyFirst) {
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the orvanel_postgres entry through CTest";
  // A failure of the database names itself.
  try {
    // The provider name is the same as in the SQLite tests but now leads to the PostgreSQL driver,
    // so the page's own code runs unchanged.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::PostgresDb::kProgId));
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", database.Name().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    // The page's tables read through its connection data, pointed at the
    // test's database as the other tier-2 tests do.
    page.VerbindungUebernehmen(true);
    CDatabaseConnectionData settings;
    settings.ConnectionString((L"Provider=" + std::wstring(testsupport::PostgresDb::kProgId) + L";Data Source=" +
                               database.Name() + L";Initial Catalog=" + database.Name() + L";")
                                  .c_str());
    page.Verbindungsdaten() = settings;
    // Made after the page's data was replaced, so that the rows are written to the same database
    // the page will read.
    CDatabaseAccessor accessor(page.Verbindungsdaten());
    for (const wchar_t* row :
         {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')",
          L"INSERT INTO BenchId (ID, Name) VALUES (1, 'Bench')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant')",
          L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')", L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
          L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\Archive\\one.gtr')",
          L"INSERT INTO StoreModules (ID, Name) VALUES (1, 'VMS')",
          L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
          L"Property, Time) VALUES ('S', 1, 1, 1, 1, 1, 1, 1, 1, 0, '2024-05-10 12:00:00')"})
      accessor.ExecuteSqlCommand(row);
    CDatabaseColumnLong ident(L"v");
    {
      // The main data row was written without an ident, so the number the database gave it is read
      // back. The block ends the reader before the next statement is sent.
      CDatabaseReader reader = accessor.GetDatabaseReader(L"SELECT MAX(PkIdent) AS v FROM MainData", {&ident});
      ASSERT_FALSE(reader->Empty());
    }
    const long id = ident.m_value;
    CString rows;
    // Store 0 and key 0 make this the position of the measurement itself. The offset is the lowest
    // number a signed 32-bit column can hold.
    rows.Format(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (%ld, 0, 0, 1, "
                L"-2147483648)",
                id);
    accessor.ExecuteSqlCommand(rows);
    // Teil() is not available in this fixture, so the channel is written with its sensor already
    // joined, "C1,S1". The id is again left to the database and read back.
    accessor.ExecuteSqlCommand(L"INSERT INTO Palvorns (Mode, Channel, Location, Instrument, Parameter) VALUES ('Run-up', "
                               L"'C1,S1', 'L1', 'Map', '')");
    CDatabaseColumnLong palvorn(L"v");
    {
      CDatabaseReader reader = accessor.GetDatabaseReader(L"SELECT MAX(Id) AS v FROM Palvorns", {&palvorn});
      ASSERT_FALSE(reader->Empty());
    }
    // Store 1 is VMS in this database, while the SQLite fixture has VMS as 3; the part is
    // therefore a spectrogram.
    rows.Format(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (%ld, 1, %ld, 1, "
                L"-2147483648)",
                id, palvorn.m_value);
    accessor.ExecuteSqlCommand(rows);
    CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
    table.WriteData({static_cast<int>(id)});
    page.MessungenLaden(table, CContainerProgress::Silent, CString(), nullptr);
    CMessungReferenz* m = root->Messungen().FindeMessung(static_cast<int>(id));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->StartImFile(), 2147483648ull);
    EXPECT_TRUE(m->IstVostrelMessung()) << "no software version";
    // No version info was written, so the old mapping applies and the spectrogram hangs at the
    // channel node, without a level for "Map".
    CDatenBox* map = InhaltPfad(root->DatenSeite()->SpektrogrammContainer(), {L"Run-up", L"L1 (C1,S1)"});
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->DRefZurMessung(m), nullptr);
    EXPECT_EQ(map->DRefZurMessung(m)->StartImFile(), 2147483648ull);
  } catch (const CDatabaseAccessorException& error) {
    // Caught here so that the failure shows the database's own message instead of an unnamed
    // exception.
    const std::wstring text = error.ErrorMessage().GetString();
    FAIL() << std::string(text.begin(), text.end());
  }
}

}  // namespace
