// The statistics wizard's sheet: the per-item query over protocol rows on
// the SQLite stand-in, the overall time axis, the class layout, the stored
// parameter sets and the query dialog's entry.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <db/core/TestChannels.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/SeaLookup.h>
#include <sivrane/PopupConfig.h>
#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairsTm.h>
#include <wessamir/tables/TemporaryTable.h>

#include <orvanel/db/GtrArLuSQL.h>
#include <orvanel/db/TirrelQueryDialog.h>
#include <orvanel/wizards/StatistikTabelle.h>
#include <orvanel/wizards/WizardStatistikPpWerte.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/wizards/WizardStatistikPS.h>
#include <orvanel/wizards/WizardStatistikPpDarstellung.h>
#include <orvanel/wizards/WizardStatistikPpDaten.h>
#include <orvanel/wizards/WizardStatistikPpGrafik.h>
#include <orvanel/wizards/WizardStatistikPpTabelle.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "SqliteSeiteFixture.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"
#include "support/UiTestHelpers.h"

namespace statistikwizardtest {

// Copies up to the first null character into a std::wstring, which the checks can compare, search
// and join directly.
std::wstring Txt(const CString& text) { return std::wstring(text.GetString()); }

// One protocol row: measurement, channel, value, upper limit (NULL values as
// "NULL"), the measurement's time, type and bench.
struct SZeile {
  // Rows may share an ident: they then belong to one measurement, and the first of them decides
  // its time, type and bench.
  int ident;
  // Only "Ch2" selects channel 2; Zeilen stores every other text as channel 1.
  const wchar_t* kanal;
  // Goes into the SQL text unquoted, so "1" becomes a number and "NULL" a real SQL NULL. The same
  // holds for the limit.
  const wchar_t* wert;
  const wchar_t* grenze;
  // ISO text such as 2024-05-10T12:00:00, quoted by Zeilen when it builds the statement.
  const wchar_t* zeit;
  int typ;
  int pruefstand;
};

// Most tests follow one order: Zeilen fills the database, Seite creates the page and connects it
// to that database, Blatt binds a sheet of the test's own to the connection, and Eintrag adds
// items to it. Tests of the stored settings call only Anlegen, because they need the application
// entries but no query. Tests of the entry itself use the page's own sheet from Statistik instead
// of Blatt.
class StatistikWizardTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    // The IDs here are the foreign keys that Zeilen writes, and the names are what the items
    // search by. Types 1 and 2, benches 4 and 5 and channels 1 and 2 exist twice over so that
    // filters have something to exclude.
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO TypeId (ID, Name) VALUES (2, 'Axle')",
            L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')", L"INSERT INTO BenchId (ID, Name) VALUES (5, 'B5')",
            L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run')", L"INSERT INTO InstanceId (ID, Text) VALUES (1, 'Ch1')",
            L"INSERT INTO InstanceId (ID, Text) VALUES (2, 'Ch2')",
            L"INSERT INTO LocationId (ID, Text) VALUES (1, 'Loc')",
            L"INSERT INTO InstrumentId (ID, Text) VALUES (1, 'Order')",
            L"INSERT INTO InstrParamId (ID, Text) VALUES (1, 'Amp')", L"INSERT INTO UnitId (ID, Text) VALUES (1, 'mm')"});
    // The handler captures this fixture, so it must not stay installed after the fixture is gone;
    // TearDown puts the previous one back.
    vorher = PrWin::InstallOutputHandler(
        [this](PrWin::Category, PrWin::Style, const wchar_t* text) { ausgabe += text; });
  }
  void TearDown() override {
    // Restored before the window goes, so output printed during its destruction no longer reaches
    // ausgabe.
    PrWin::InstallOutputHandler(vorher);
    // Every link can be missing: a test may never create the root, never start the wizard, or have
    // closed its window already. The sheet object belongs to the page; only its window is
    // destroyed here.
    if (root && root->SQLSeite() && root->SQLSeite()->Statistik() &&
        root->SQLSeite()->Statistik()->GetSafeHwnd())
      root->SQLSeite()->Statistik()->DestroyWindow();
    // Messages left over from the destroyed window are handled while the base fixture's objects
    // still exist.
    uitest::PumpPending();
    SqliteSeiteFixture::TearDown();
  }
  // Each row's measurement is made once, with the row's time, type and bench.
  void Zeilen(std::initializer_list<SZeile> rows) {
    // Inserts a measurement with its first row and one protocol row for each entry. Idents 1 to 5
    // given once for Ch1 and once for Ch2 make five MainData rows and ten ProtocolData rows.
    for (const SZeile& row : rows) {
      const std::wstring id = std::to_wstring(row.ident);
      // insert().second is true only for an ident not seen before in this test, also across
      // several calls, so PkIdent is not inserted twice.
      if (gemacht.insert(row.ident).second)
        Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, "
                L"ThisLast, Ordinal, Property, Time) VALUES (" +
                id + L", 'S" + id + L"', " + std::to_wstring(row.typ) + L", 1, " + std::to_wstring(row.pruefstand) +
                L", 1, 1, 1, 1, " + id + L", 0, '" + row.zeit + L"')"});
      const std::wstring kanal = std::wstring(row.kanal) == L"Ch2" ? L"2" : L"1";
      // Mode, location, instrument, parameter and unit are fixed to ID 1 and the lower limit to 0.
      // Rows therefore differ only in measurement, channel, value and upper limit.
      Skript({L"INSERT INTO ProtocolData (FkIdent, FkMode, FkChannel, FkLocation, FkInstrument, FkParameter, Value, "
              L"ULimit, LLimit, Position, FkUnit, FkExtra) VALUES (" +
              id + L", 1, " + kanal + L", 1, 1, 1, " + row.wert + L", " + row.grenze + L", 0, 0, 1, 0)"});
    }
  }
  // Creates the root and points the page's active connection at the fixture's database file. Rows
  // may be inserted before this call, since Skript does not need the page.
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    // Only an EXPECT, because ASSERT cannot be used in a function that returns a value; a test
    // goes on after a failed connection.
    EXPECT_TRUE(page.VerbindungInOrdnung());
    return page;
  }
  // A sheet bound to the page's connection over exactly these measurements.
  std::unique_ptr<CWizardStatistikPS> Blatt(CGtrArLuSQL& page, const std::set<int>& ids) {
    // The caller owns this sheet. It is separate from the one page.Statistik() returns, so
    // TearDown does not look after it and it ends with the test's scope.
    auto sheet = std::make_unique<CWizardStatistikPS>(root.get(), &page, L"Statistics");
    sheet->DatenbankAnbinden(page.Verbindungsdaten());
    EXPECT_NE(sheet->TemporaereTabelle(), nullptr);
    // The EXPECT above does not stop the test, so the pointer is checked again before it is used.
    if (sheet->TemporaereTabelle()) {
      // Cleared first so the table holds exactly the given ids. The reader joins over it, and a
      // leftover ident would add that measurement's rows to every item.
      sheet->TemporaereTabelle()->ClearTable(L"");
      sheet->TemporaereTabelle()->WriteData(ids);
    }
    return sheet;
  }
  // The returned reference points into the sheet's list. It dangles once the list is emptied or
  // replaced, as AlleEintraegeLoeschen or reading a stored set does.
  static CStatistikEintrag& Eintrag(CWizardStatistikPS& sheet, const wchar_t* name, const wchar_t* channel,
                                    const wchar_t* type = L"*", const wchar_t* bench = L"*") {
    // The parts are mode, channel, location, instrument, parameter and sensor, in this order. Only
    // the channel is concrete here; "*" leaves a part out of the query.
    auto item = std::make_unique<CStatistikEintrag>(CPalvornMFC(L"*", channel, L"*", L"*", L"*", L""));
    item->m_name = name;
    item->m_typ = type;
    item->m_pruefstand = bench;
    return *sheet.EintragAnhaengen(std::move(item));
  }
  // Takes the texts out of the recorded boxes in the order they were shown. Each call copies anew,
  // so it reflects the moment of the call.
  static std::vector<std::wstring> Boxen() {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
      texts.push_back(Txt(box.text));
    return texts;
  }
  // Reads one value of an entry that holds several, chosen by index. The start value -99 is
  // expected by none of the tests, so it cannot pass for a stored value.
  int Int(const wchar_t* key, std::size_t index) {
    int value = -99;
    Application().LookupInt(lookup::read_only, key, value, index);
    return value;
  }
  // Turns a stored list into one text per line, with the line's values joined by "|": the values
  // a, b and c give "a|b|c". A key that is no list gives an empty vector.
  std::vector<std::wstring> Liste(const wchar_t* key) {
    std::vector<std::wstring> lines;
    if (!Application().IsListEntry(key))
      return lines;
    CResourceList list(&Application(), key);
    for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      std::wstring text;
      // A null line gives an empty text instead of a crash and still counts as a line, so the
      // number of lines stays right.
      for (std::size_t i = 0; line && i < line->NValues(); ++i)
        text += (i ? L"|" : L"") + Txt(line->GetString(i));
      lines.push_back(text);
    }
    return lines;
  }

  // Everything printed since SetUp, joined without separators; tests search it for whole messages.
  std::wstring ausgabe;
  PrWin::OutputHandler vorher;
  // Idents that already have their MainData row.
  std::set<int> gemacht;
  // Message boxes are answered with OK for the length of the test, so none waits for a user; what
  // they showed is read through Boxen.
  orvaneltest::SuppressedBoxes boxes{IDOK};
};

// Values 1 to 5 at distinct times, one NULL value (a non-finite value as the
// table stores it), one row of another channel: the NULL row counts nowhere.
TEST_F(StatistikWizardTest, FiveRowsGiveCountRangeMeanAndPopulationDeviation) {
  // Row 6 passes the channel filter but has no value, and row 7 has a value but the wrong channel.
  // The value 99 would show at once in maximum and mean if the filter failed.
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"2", L"10", L"2024-05-11T12:00:00", 1, 4},
          {3, L"Ch1", L"3", L"10", L"2024-05-12T12:00:00", 1, 4},
          {4, L"Ch1", L"4", L"10", L"2024-05-13T12:00:00", 1, 4},
          {5, L"Ch1", L"5", L"12", L"2024-05-14T12:00:00", 1, 4},
          {6, L"Ch1", L"NULL", L"10", L"2024-05-15T12:00:00", 1, 4},
          {7, L"Ch2", L"99", L"10", L"2024-05-16T12:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2, 3, 4, 5, 6, 7});
  CStatistikEintrag& item = Eintrag(*sheet, L"Amp", L"Ch1");
  // The time curves are reached through pointers, so they have to be created before Neustart can
  // be called on them.
  item.KurvenAnlegen();
  const CSigPairsTm::Zeit start = CTime(2000, 1, 1, 0, 0, 0).GetTime();
  // The curves take times from the year 2000 up to now, which covers all rows of 2024.
  item.m_pWerteZeit->Neustart(start, CTime::GetCurrentTime().GetTime(), 1.0);
  item.m_pGrenzenZeit->Neustart(start, CTime::GetCurrentTime().GetTime(), 1.0);
  EXPECT_EQ(sheet->WerteAbfragen(item), 5);
  EXPECT_EQ(item.m_pWerteZeit->NPaare(), 5u);
  EXPECT_EQ(item.m_pGrenzenZeit->NPaare(), 5u);
  EXPECT_FLOAT_EQ(item.m_minimum, 1.0f);
  EXPECT_FLOAT_EQ(item.m_maximum, 5.0f);
  EXPECT_FLOAT_EQ(item.m_mittelwert, 3.0f);
  // The squared distances from 3 are 4, 1, 0, 1 and 4. Their sum 10 divided by n = 5 is 2, with
  // the root 1.41421; dividing by n - 1 would give 1.58114.
  EXPECT_NEAR(item.m_abweichung, 1.41421f, 1e-5f);
  EXPECT_EQ(item.m_hatStatistik, 1);
  EXPECT_EQ(Txt(item.m_einheit), L"mm");
  // The wildcards are printed as "*", while the sensor part, which Eintrag leaves empty, shows as
  // nothing before the comma.
  EXPECT_NE(ausgabe.find(L"StatisticsWizard: querying for Mode * Instrument * Location * Channel Ch1 Parameter * "
                         L"Sensor , Type * Bench *...\n"),
            std::wstring::npos)
      << ausgabe;
  // Six rows match Ch1, the NULL row included, though only five become pairs. The printed number
  // and the returned count therefore differ on purpose.
  EXPECT_NE(ausgabe.find(L"6 entries found.\n"), std::wstring::npos) << ausgabe;
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
}

// The reader's statement names only the concrete key parts; an all-wildcard
// key has no WHERE at all.
TEST_F(StatistikWizardTest, TheReaderStatementNamesOnlyTheConcreteKeyParts) {
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1});
  // The temporary table's name is asked from the sheet, because it is not fixed. The inner join on
  // it limits the result to the chosen measurements without any WHERE.
  const std::wstring head =
      L"SELECT FkIdent AS _Ident,MainData.Type AS _Type,MainData.TestBench AS _Bench,MainData.Time AS _Time,"
      L"Value AS _Val,ULimit AS _ULim,LLimit AS _LLim,Position AS _Pos,UnitId.Text AS _Unit FROM ProtocolData "
      L"INNER JOIN UnitId ON ID=FkUnit INNER JOIN " +
      Txt(sheet->TemporaereTabelle()->TableName()) +
      L" ON Ident=FkIdent INNER JOIN MainData ON MainData.PkIdent=FkIdent";
  // Walks the whole log and keeps the last match, so each check sees the statement of the query
  // just before it. The rfind at position 0 is a prefix test that passes over other statements in
  // the log.
  const auto reader = []() {
    std::wstring last;
    for (const std::wstring& text : db::CStatementLog::Texts())
      if (text.rfind(L"SELECT FkIdent AS _Ident", 0) == 0)
        last = text;
    return last;
  };
  // These items are neither attached to the sheet nor given curves; the query still returns their
  // count.
  CStatistikEintrag channel(CPalvornMFC(L"*", L"Ch1", L"*", L"*", L"*", L""));
  EXPECT_EQ(sheet->WerteAbfragen(channel), 1);
  EXPECT_EQ(reader(), head + L" WHERE FkChannel=1");
  // Names are turned into IDs before the statement is built: Run and Order are both ID 1. The
  // conditions follow in key order and are joined with AND.
  CStatistikEintrag mode(CPalvornMFC(L"Run", L"*", L"*", L"Order", L"*", L""));
  EXPECT_EQ(sheet->WerteAbfragen(mode), 1);
  EXPECT_EQ(reader(), head + L" WHERE FkMode=1 AND FkInstrument=1");
  CStatistikEintrag all(CPalvornMFC(L"*", L"*", L"*", L"*", L"*", L""));
  EXPECT_EQ(sheet->WerteAbfragen(all), 1);
  EXPECT_EQ(reader(), head);
}

// Type and bench filter only by names the database knows.
TEST_F(StatistikWizardTest, TypeAndBenchFilterOnlyByKnownNames) {
  // The four rows are the four combinations of two types and two benches, so each filter's count
  // is unique to its meaning: one name alone leaves 2 rows, both together leave 1.
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"2", L"10", L"2024-05-11T12:00:00", 1, 5},
          {3, L"Ch1", L"3", L"10", L"2024-05-12T12:00:00", 2, 4},
          {4, L"Ch1", L"4", L"10", L"2024-05-13T12:00:00", 2, 5}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2, 3, 4});
  const struct {
    const wchar_t* type;
    const wchar_t* bench;
    int count;
  } cases[] = {{L"*", L"*", 4},       {L"Gearbox", L"*", 2}, {L"*", L"B5", 2},
               {L"Axle", L"B4", 1},   {L"Unknown", L"*", 4}, {L"*", L"Nowhere", 4}};
  // Axle with B4 leaves only row 3. Unknown and Nowhere give all 4 rows rather than none, because
  // a name without an ID adds no condition.
  for (const auto& c : cases) {
    CStatistikEintrag item(CPalvornMFC(L"*", L"Ch1", L"*", L"*", L"*", L""));
    item.m_typ = c.type;
    item.m_pruefstand = c.bench;
    item.KurvenAnlegen();
    EXPECT_EQ(sheet->WerteAbfragen(item), c.count) << Txt(item.m_typ) << " " << Txt(item.m_pruefstand);
  }
}

// One value: string 254, the item disabled, axis and ranges from the other
// item alone.
TEST_F(StatistikWizardTest, AnItemWithOneValueIsDisabledAndLeavesAxisAndRangesAlone) {
  // The single Ch2 row has value 100 and limit 200, far from the others, so any trace of it in the
  // ranges would be seen.
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"3", L"10", L"2024-05-11T12:00:00", 1, 4},
          {3, L"Ch2", L"100", L"200", L"2024-05-12T12:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2, 3});
  // Added first on purpose: the item that drops out is processed before the one that has data.
  CStatistikEintrag& one = Eintrag(*sheet, L"X", L"Ch2");
  CStatistikEintrag& two = Eintrag(*sheet, L"Y", L"Ch1");
  // No curves are prepared here, unlike the tests that call WerteAbfragen themselves; the
  // computation sets them up on its own.
  sheet->StatistikBerechnen();
  // An ASSERT, since the next lines index into the record.
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], L"X contains no data or only one measurement.");
  // The type also carries the button bits, so the icon is masked out before the comparison.
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(one.m_aktiv, 0);
  EXPECT_EQ(one.m_hatStatistik, 0);
  EXPECT_EQ(two.m_aktiv, 1);
  EXPECT_EQ(sheet->Zeitachse().NPaare(), 2u);
  // The upper limit 10 of the Ch1 rows stays out of this range, because the item has no limit
  // colour set.
  EXPECT_FLOAT_EQ(sheet->WertMinimum(), 1.0f);
  EXPECT_FLOAT_EQ(sheet->WertMaximum(), 3.0f);
  // Mean 2, deviation 1: ±3σ is -1 … 5, clipped to the values' range.
  EXPECT_FLOAT_EQ(sheet->SigmaVon(), 1.0f);
  EXPECT_FLOAT_EQ(sheet->SigmaBis(), 3.0f);
  // Times pass the series' float x over 2000 … now: about a minute apart.
  EXPECT_NEAR(sheet->Zeitspanne(), 86400.0, 64.0);
  EXPECT_TRUE(sheet->SeiteDarstellung().m_neuInitialisieren);
  // The display interval may be widened to round class borders, so it is only required to contain
  // the values 1 to 3.
  EXPECT_LE(sheet->SeiteDarstellung().m_von, 1.0f);
  EXPECT_GE(sheet->SeiteDarstellung().m_bis, 3.0f);
  // An ASSERT, because the next lines dereference the pointer.
  ASSERT_NE(two.m_pWerteVerteilung, nullptr);
  EXPECT_GT(two.m_pWerteVerteilung->DLen(), 0u);
  // Both curves are laid out over the same classes, so their lengths must agree.
  EXPECT_EQ(two.m_pWerteVerteilung->DLen(), two.m_pSummenhaeufigkeit->DLen());
}

// Disjoint times: string 248 in an error box after all items, the axis empty.
TEST_F(StatistikWizardTest, DisjointTimesWarnOnceAndLeaveTheAxisEmpty) {
  // Ch1 lies on 10 and 11 May, Ch2 on 10 and 11 June, so the two intervals have no moment in
  // common.
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"3", L"10", L"2024-05-11T12:00:00", 1, 4},
          {3, L"Ch2", L"5", L"10", L"2024-06-10T12:00:00", 1, 4},
          {4, L"Ch2", L"7", L"10", L"2024-06-11T12:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2, 3, 4});
  Eintrag(*sheet, L"A", L"Ch1");
  Eintrag(*sheet, L"B", L"Ch2");
  sheet->StatistikBerechnen();
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], L"Warning:\nThe time intervals for some of the values do not overlap.\nThis may result in "
                        L"scaling problems and disturb the data export to Excel.");
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  // The axis gives up its points, but the value ranges below still cover both items, from 1 to 7.
  EXPECT_EQ(sheet->Zeitachse().NPaare(), 0u);
  EXPECT_FLOAT_EQ(sheet->WertMinimum(), 1.0f);
  EXPECT_FLOAT_EQ(sheet->WertMaximum(), 7.0f);
}

// The first item has no data: the second initialises axis, times and ranges.
TEST_F(StatistikWizardTest, TheFirstItemWithDataInitialisesTheAxis) {
  // One hour between the rows makes the span 2 × 3600 = 7200 seconds.
  Zeilen({{1, L"Ch1", L"2", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"4", L"10", L"2024-05-10T13:00:00", 1, 4},
          {3, L"Ch1", L"6", L"10", L"2024-05-10T14:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2, 3});
  // An unknown channel name yields no data. This differs from type and bench, where an unknown
  // name simply drops the filter.
  CStatistikEintrag& empty = Eintrag(*sheet, L"None", L"Nowhere");
  CStatistikEintrag& data = Eintrag(*sheet, L"Data", L"Ch1");
  // Setting a limit colour brings the item's upper limits into the value range.
  data.m_grenzFarbe = 2;
  sheet->StatistikBerechnen();
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{L"None contains no data or only one measurement."});
  EXPECT_EQ(empty.m_aktiv, 0);
  EXPECT_EQ(sheet->Zeitachse().NPaare(), 3u);
  EXPECT_NEAR(sheet->Zeitspanne(), 7200.0, 64.0);
  // The rows' lower limit is 0, yet the minimum stays at the smallest value: only the upper limits
  // widen the range.
  EXPECT_FLOAT_EQ(sheet->WertMinimum(), 2.0f);
  EXPECT_FLOAT_EQ(sheet->WertMaximum(), 10.0f) << "the limits widen the range with a limit colour";
  // The index curves span the item's points on the axis.
  EXPECT_FLOAT_EQ(data.m_pWerteIndex->XMin(), 0.0f);
  // Three points give the range 0 to 3, one unit for each point, and not 0 to 2 as the last index
  // would suggest.
  EXPECT_FLOAT_EQ(data.m_pWerteIndex->XMax(), 3.0f);
}

// Without any item with data nothing is allocated and the ranges stay.
TEST_F(StatistikWizardTest, NoItemWithDataKeepsTheRangesAndSpanIsZero) {
  CGtrArLuSQL& page = Seite();
  // An empty id set: the temporary table is cleared and bound but holds nothing, and the sheet has
  // no items either.
  auto sheet = Blatt(page, {});
  sheet->StatistikBerechnen();
  // The warnings belong to items and to their overlap, so without items no box appears.
  EXPECT_TRUE(Boxen().empty());
  EXPECT_DOUBLE_EQ(sheet->Zeitspanne(), 0.0);
  // Still the values the sheet was constructed with.
  EXPECT_FLOAT_EQ(sheet->WertMinimum(), 0.0f);
  EXPECT_FLOAT_EQ(sheet->SigmaBis(), 0.0f);
  EXPECT_EQ(sheet->Zeitachse().NPaare(), 0u);
}

// The sheet's class layout over the display page's interval.
TEST_F(StatistikWizardTest, ClassLayoutDividesTheDisplayIntervalIntoRoundClasses) {
  // The class layout needs neither module nor page, so both are null. The fixture's root is not
  // created either, which TearDown allows for.
  CWizardStatistikPS sheet(nullptr, nullptr, L"Statistics");
  CStatistikEintrag& item = *sheet.EintragAnhaengen(std::make_unique<CStatistikEintrag>());
  CWizardStatistikPpDarstellung& display = sheet.SeiteDarstellung();
  display.m_von = 0.3f;
  display.m_bis = 9.7f;
  // The raw width is (9.7 - 0.3) / 10 = 0.94 and is rounded to 1. The borders then move outwards
  // to multiples of it, 0 and 10, and are written back into the display page.
  EXPECT_FLOAT_EQ(sheet.KlassenEinteilen(10), 1.0f);
  EXPECT_FLOAT_EQ(display.m_von, 0.0f);
  EXPECT_FLOAT_EQ(display.m_bis, 10.0f);
  EXPECT_FLOAT_EQ(sheet.VerteilungVon(), 0.0f);
  EXPECT_FLOAT_EQ(sheet.VerteilungBis(), 10.0f);
  ASSERT_NE(item.m_pWerteVerteilung, nullptr);
  // The layout reaches all three curves of an item, not only the values' distribution: ten classes
  // over 0 to 10 each.
  for (const CSigCurveExt* curve : {item.m_pWerteVerteilung.get(), item.m_pGrenzenVerteilung.get(),
                                    item.m_pSummenhaeufigkeit.get()}) {
    EXPECT_EQ(curve->DLen(), 10u);
    EXPECT_FLOAT_EQ(curve->XMin(), 0.0f);
    EXPECT_FLOAT_EQ(curve->XMax(), 10.0f);
  }
  // n = 0 and from >= to: width 1, the interval as it is.
  display.m_von = 0.3f;
  display.m_bis = 9.7f;
  // The interval had to be set again above, because the first call replaced it with 0 to 10. With
  // n = 0 no width can be computed, so 1 is returned and nothing is rounded.
  EXPECT_FLOAT_EQ(sheet.KlassenEinteilen(0), 1.0f);
  EXPECT_FLOAT_EQ(display.m_von, 0.3f);
  EXPECT_FLOAT_EQ(display.m_bis, 9.7f);
  display.m_von = 5.0f;
  display.m_bis = 5.0f;
  // An interval without extent gets the same treatment: width 1 and unchanged borders.
  EXPECT_FLOAT_EQ(sheet.KlassenEinteilen(10), 1.0f);
  EXPECT_FLOAT_EQ(display.m_von, 5.0f);
  EXPECT_FLOAT_EQ(display.m_bis, 5.0f);

  // Width 3 over 0 … 10: four classes, the interval kept; the display page's
  // count (10 / 3 + 0.5, truncated) is then 3.
  ASSERT_TRUE(sheet.KlassenAnlegen(0.0f, 10.0f, 3.0f));
  // 10 / 3 is 3.33, and a started class counts as a whole one, so there are four.
  EXPECT_EQ(item.m_pWerteVerteilung->DLen(), 4u);
  // The same quotient plus 0.5 is 3.83, truncated to 3. The count shown and the length of the
  // curves can thus differ by one.
  EXPECT_EQ(static_cast<unsigned>((sheet.VerteilungBis() - sheet.VerteilungVon()) / 3.0f + 0.5f), 3u);
  // Widths that give no classes or too many are refused; nothing changes.
  for (float width : {0.0f, -1.0f, 1e-9f}) {
    // Width 1e-9 would ask for about 10^10 classes, more than a 32-bit count can hold. Zero and
    // negative widths give no usable count.
    EXPECT_FALSE(sheet.KlassenAnlegen(0.0f, 10.0f, width)) << width;
    // The four classes of the last accepted call survive every refusal.
    EXPECT_EQ(item.m_pWerteVerteilung->DLen(), 4u) << width;
  }
}

// The five keys and the item list of a named set, read back whole.
TEST_F(StatistikWizardTest, ASetWritesItsFiveKeysAndItemLinesAndReadsThemBack) {
  // Creates the root whose entries hold the sets. No page or connection is needed to store them.
  Anlegen();
  CWizardStatistikPS sheet(root.get(), nullptr, L"Statistics");
  // The comma and the blank in the channel, like the quotes and the comma in the name below, check
  // that such characters survive the stored form.
  CStatistikEintrag& a = *sheet.EintragAnhaengen(
      std::make_unique<CStatistikEintrag>(CPalvornMFC(L"Run", L"Ch 1, left", L"Loc", L"*", L"Amp", L"S")));
  a.m_name = L"Amp \"left\", 1";
  // An empty type is written as "*" and therefore comes back as "*", not as an empty text.
  a.m_typ = L"";
  a.m_pruefstand = L"B4";
  a.m_einheit = L"mm";
  a.m_wertFarbe = 3;
  a.m_grenzFarbe = 7;
  // Keeps its default unit and colours, which are stored as "-", 0 and -1.
  Eintrag(sheet, L"Second", L"Ch2");
  // The suffix is appended to each key, so named sets stand beside the default set, whose keys
  // have none.
  ASSERT_TRUE(sheet.SeaLookup(lookup::write, L"-Set1"));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Int(L"StatistikWizard-GrafikOptionen-Set1", i), 1) << i;
  // 769 is 1 + 256 + 512, that is bits 0, 8 and 9. The same columns are expected as set after
  // reading.
  EXPECT_EQ(Int(L"StatistikWizard-Tabellenspalten-Set1", 0), 769);
  EXPECT_EQ(Int(L"StatistikWizard-Tabellenspalten-Set1", 1), 0);
  EXPECT_EQ(Int(L"StatistikWizard-Tabellenspalten-Set1", 2), 0);
  EXPECT_EQ(Int(L"StatistikWizard-Zeitreihe-Set1", 0), 0);
  const int verteilung[] = {10, 1, 0, 1};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Int(L"StatistikWizard-Verteilung-Set1", i), verteilung[i]) << i;
  EXPECT_EQ(Int(L"StatistikWizard-DatenOptionen-Set1", 0), 1);
  // Taken from the key class, so the expected lines follow its separator.
  const std::wstring sep(1, CPalvornMFC::kSeparator);
  // Each line holds name, key, type, bench, unit, value colour and limit colour. The key is one
  // value: its six parts are joined by the separator, also where the last part is empty.
  EXPECT_EQ(Liste(L"StatistikWizard-Daten-Set1"),
            (std::vector<std::wstring>{L"Amp \"left\", 1|Run" + sep + L"Ch 1, left" + sep + L"Loc" + sep + L"*" +
                                           sep + L"Amp" + sep + L"S|*|B4|mm|3|7",
                                       L"Second|*" + sep + L"Ch2" + sep + L"*" + sep + L"*" + sep + L"*" + sep +
                                           L"|*|*|-|0|-1"}));

  // Read back: items anew, enabled, without statistics or unit.
  sheet.EintragListe().front()->m_hatStatistik = 1;
  // Changed in memory only, so the 769 expected later can come only from the stored set.
  sheet.DialogTabelle().m_spaltenMaske = 1;
  // Reading replaces the items, so the reference a is no longer valid afterwards and the first
  // item is fetched again below.
  ASSERT_TRUE(sheet.SeaLookup(lookup::read_only, L"-Set1"));
  ASSERT_EQ(sheet.EintragListe().size(), 2u);
  const CStatistikEintrag& read = *sheet.EintragListe().front();
  EXPECT_EQ(Txt(read.m_name), L"Amp \"left\", 1");
  EXPECT_TRUE(read.m_schluessel == CPalvornMFC(L"Run", L"Ch 1, left", L"Loc", L"*", L"Amp", L"S"));
  EXPECT_EQ(Txt(read.m_typ), L"*");
  EXPECT_EQ(Txt(read.m_pruefstand), L"B4");
  // The stored "mm" is not taken over. The unit is filled by the query, as the first test shows
  // without setting it.
  EXPECT_EQ(Txt(read.m_einheit), L"");
  EXPECT_EQ(read.m_wertFarbe, 3);
  EXPECT_EQ(read.m_grenzFarbe, 7);
  EXPECT_EQ(read.m_aktiv, 1);
  EXPECT_EQ(read.m_hatStatistik, 0);
  // The mask and the single column flags are both restored: bits 0, 8 and 9 set the flags of these
  // indexes, and column 1 stays off.
  EXPECT_EQ(sheet.DialogTabelle().m_spaltenMaske, 769);
  EXPECT_EQ(sheet.DialogTabelle().m_spalten[0], 1);
  EXPECT_EQ(sheet.DialogTabelle().m_spalten[8], 1);
  EXPECT_EQ(sheet.DialogTabelle().m_spalten[9], 1);
  EXPECT_EQ(sheet.DialogTabelle().m_spalten[1], 0);

  // A missing set leaves the items; Forget removes keys and list.
  EXPECT_FALSE(sheet.SeaLookup(lookup::read_only, L"-X"));
  // A failed read returns false before it touches the list, so a wrong set name does not cost the
  // user the current items.
  EXPECT_EQ(sheet.EintragListe().size(), 2u);
  EXPECT_TRUE(sheet.SeaLookup(lookup::erase, L"-Set1"));
  for (const wchar_t* key : {L"StatistikWizard-GrafikOptionen-Set1", L"StatistikWizard-Tabellenspalten-Set1",
                             L"StatistikWizard-Zeitreihe-Set1", L"StatistikWizard-Verteilung-Set1",
                             L"StatistikWizard-DatenOptionen-Set1", L"StatistikWizard-Daten-Set1"})
    EXPECT_FALSE(Application().HasEntry(key)) << Txt(key);
}

// Lines whose key does not hold the six parts are skipped; a set of only
// such lines is an empty list, and true.
TEST_F(StatistikWizardTest, LinesWithUnparsableKeysAreSkipped) {
  Anlegen();
  const std::wstring sep(1, CPalvornMFC::kSeparator);
  // Five separators and an empty sixth part: the shortest form that still counts as a complete
  // key.
  const std::wstring good = L"*" + sep + L"Ch1" + sep + L"*" + sep + L"*" + sep + L"*" + sep;
  {
    // The block ends the lists' lifetime before the sheet reads the same keys.
    CResourceList list(&Application(), L"StatistikWizard-Daten-Bad");
    // No separator, one separator and an empty text: none of them yields six parts.
    for (const std::wstring& key : {std::wstring(L"no separators"), std::wstring(L"a") + sep + L"b", std::wstring()})
      if (CResourceEntry* line = list.AddLineTail()) {
        line->SetString(L"n", 0);
        line->SetString(key.c_str(), 1);
      }
    CResourceList mixed(&Application(), L"StatistikWizard-Daten-Mixed");
    // This line gets a name but no key value at all.
    if (CResourceEntry* line = mixed.AddLineTail())
      line->SetString(L"only a name", 0);
    if (CResourceEntry* line = mixed.AddLineTail()) {
      line->SetString(L"kept", 0);
      line->SetString(good.c_str(), 1);
    }
    if (CResourceEntry* line = mixed.AddLineTail()) {
      line->SetString(L"too long", 0);
      // It has all six parts, but the last is 500 characters long. The line is skipped for its
      // length, not shortened.
      line->SetString((good + std::wstring(500, L'x')).c_str(), 1);
    }
  }
  CWizardStatistikPS sheet(root.get(), nullptr, L"Statistics");
  // Shows that a set with only bad lines still replaces the list: "old" disappears and the read
  // returns true. A missing set returns false and keeps it.
  Eintrag(sheet, L"old", L"Ch1");
  EXPECT_TRUE(sheet.SeaLookup(lookup::read_only, L"-Bad"));
  EXPECT_TRUE(sheet.EintragListe().empty());
  EXPECT_TRUE(sheet.SeaLookup(lookup::read_only, L"-Mixed"));
  ASSERT_EQ(sheet.EintragListe().size(), 1u);
  EXPECT_EQ(Txt(sheet.EintragListe()[0]->m_name), L"kept");
}

// The default set with the boxes' assignments and the set names.
TEST_F(StatistikWizardTest, TheDefaultSettingsKeepTheSetNamesAndTheBoxesAssignments) {
  Anlegen();
  {
    // This sheet is gone before the second one reads, so the settings can pass between them only
    // through the stored entries.
    CWizardStatistikPS sheet(root.get(), nullptr, L"Statistics");
    EXPECT_EQ(Txt(sheet.BoxZeitreihe().NameText()), L"Time series");
    EXPECT_EQ(Txt(sheet.BoxVerteilung().NameText()), L"Distribution");
    // The cumulative frequency shares its name with the distribution.
    EXPECT_EQ(Txt(sheet.BoxSummenhaeufigkeit().NameText()), L"Distribution");
    EXPECT_EQ(Txt(sheet.BoxTabelle().NameText()), L"Table");
    EXPECT_EQ(Txt(sheet.BoxLegende().NameText()), L"Caption");
    EXPECT_EQ(sheet.BoxZeitreihe().QuellArt(), 8);
    EXPECT_EQ(sheet.BoxTabelle().QuellArt(), 1);
    EXPECT_EQ(sheet.BoxLegende().Typ(), 3);
    sheet.Parametersaetze() = {L"Set1", L"Set2"};
    // Differs from the default 1, so a 0 read back later proves that it was stored.
    sheet.DialogGrafik().m_legende = 0;
    Eintrag(sheet, L"A", L"Ch1");
    // Closing writes the default set, the keys without a suffix, together with the list of set
    // names.
    sheet.Schliessen();
  }
  EXPECT_EQ(Liste(L"StatistikWizard-Parametersätze"), (std::vector<std::wstring>{L"Set1", L"Set2"}));
  // The caption flag is the fourth value of this entry.
  EXPECT_EQ(Int(L"StatistikWizard-GrafikOptionen", 3), 0);
  EXPECT_EQ(Liste(L"StatistikWizard-Daten").size(), 1u);
  CWizardStatistikPS again(root.get(), nullptr, L"Statistics");
  // Loads the default set and the set names in one call; the test reads nothing from the new sheet
  // before it.
  again.EinstellungenLookup(lookup::read_only);
  EXPECT_EQ(again.Parametersaetze(), (std::vector<CString>{L"Set1", L"Set2"}));
  EXPECT_EQ(again.DialogGrafik().m_legende, 0);
  ASSERT_EQ(again.EintragListe().size(), 1u);
  // No output is active while no box has a module.
  EXPECT_FALSE(again.ZeitreiheAktiv());
  EXPECT_FALSE(again.TabelleAktiv());
  EXPECT_FALSE(again.LegendeAktiv());
}

// The ninth action of the query dialog starts the wizard on the page's
// connection and hides the dialog.
TEST_F(StatistikWizardTest, TheNinthQueryActionStartsTheWizard) {
  CGtrArLuSQL& page = Seite();
  page.AbfrageDialogZeigen();
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  ASSERT_NE(dialog, nullptr);
  const CPopupConfig menu = dialog->BuildWizardMenu();
  ASSERT_EQ(menu.size(), 9u);
  EXPECT_EQ(Txt(menu.back().Text()), L"Statistics...");
  // Checked before it is called in the next step, so an empty entry fails here as a test error.
  ASSERT_TRUE(static_cast<bool>(menu.back().Callback()));
  menu.back().Callback()();
  // Runs the messages the action left in the queue before the sheet is examined.
  Pumpen();
  CWizardStatistikPS* sheet = page.Statistik();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->Hauptdaten(), nullptr);
  EXPECT_NE(sheet->Protokoll(), nullptr);
  ASSERT_NE(sheet->TemporaereTabelle(), nullptr);
  EXPECT_EQ(sheet->TemporaereTabelle()->Rows(), 0) << "no query result yet";
  EXPECT_FALSE(dialog->IsWindowVisible());
  EXPECT_TRUE(sheet->IsWizard());
  EXPECT_EQ(sheet->Datenbank(), &page);
  EXPECT_EQ(sheet->Modul(), root.get());
  // Opened again: the same sheet, restarted.
  page.StatistikAssistentStarten();
  Pumpen();
  // The page keeps one sheet and uses it again, so pointers to it stay valid across restarts. Only
  // the active page goes back to the first.
  EXPECT_EQ(page.Statistik(), sheet);
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
}

// Through the query dialog's ninth action: the checked measurements of the
// result list, and all of them when none is checked.
TEST_F(StatistikWizardTest, TheEntryTakesTheCheckedMeasurementsElseAllOfTheResult) {
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"2", L"10", L"2024-05-11T12:00:00", 1, 4},
          {3, L"Ch1", L"3", L"10", L"2024-05-12T12:00:00", 1, 4},
          {4, L"Ch1", L"4", L"10", L"2024-05-13T12:00:00", 1, 4}});
  // The result list joins the measurement's names.
  Skript({L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Line')",
          L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')", L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'EOL')"});
  CGtrArLuSQL& page = Seite();
  page.AbfrageDialogZeigen();
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->m_timespanKind = 0;
  // Date and time of day are set in separate fields. Together they span May 2024, and the four
  // measurements of 10 to 13 May lie well inside it.
  dialog->m_fromDate = CTime(2024, 5, 1, 0, 0, 0);
  dialog->m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
  dialog->m_toDate = CTime(2024, 5, 31, 0, 0, 0);
  dialog->m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  // Moves the members into the controls, so a later UpdateData(TRUE) reads these values back
  // instead of the old ones.
  dialog->UpdateData(FALSE);
  dialog->ExecuteQuery();
  Pumpen();
  const HWND list = ::GetDlgItem(dialog->GetSafeHwnd(), 1306);
  // The list must be filled before the cases run, since they check rows in it. The message shows
  // the first box, which usually names the cause of a failed query.
  ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4) << (Boxen().empty() ? std::wstring() : Boxen().front()).c_str();
  struct SFall {
    const char* name;
    std::vector<int> checked;
    std::set<int> expected;
  };
  // The smaller choice comes first: the second case then also shows that the ids 2 and 3 from the
  // first run are replaced by the full set.
  const SFall cases[] = {{"two checked", {2, 3}, {2, 3}}, {"none checked", {}, {1, 2, 3, 4}}};
  CWizardStatistikPS* first = nullptr;
  for (const SFall& c : cases) {
    // The action hides the dialog, so it has to be shown again in each round.
    page.AbfrageDialogZeigen();
    Pumpen();
    ASSERT_TRUE(dialog->IsWindowVisible()) << c.name;
    // The checks of the previous round would otherwise remain, and "none checked" would still send
    // 2 and 3.
    page.AbfrageHakenLoeschen();
    for (int id : c.checked)
      page.AbfrageHakenSetzen(id);
    const CPopupConfig menu = dialog->BuildWizardMenu();
    ASSERT_EQ(menu.size(), 9u);
    menu.back().Callback()();
    Pumpen();
    CWizardStatistikPS* sheet = page.Statistik();
    ASSERT_NE(sheet, nullptr) << c.name;
    if (!first)
      first = sheet;
    EXPECT_EQ(sheet, first) << c.name;
    ASSERT_NE(sheet->TemporaereTabelle(), nullptr) << c.name;
    std::set<int> ids;
    // Reads the ids back from the database table itself, not from anything the sheet remembers.
    sheet->TemporaereTabelle()->ReadData(ids);
    EXPECT_EQ(ids, c.expected) << c.name;
    EXPECT_TRUE(sheet->GetSafeHwnd() && sheet->IsWindowVisible()) << c.name;
    EXPECT_FALSE(dialog->IsWindowVisible()) << c.name;
    EXPECT_EQ(sheet->GetActiveIndex(), 0) << c.name;
    // The bound table is the one the items are read over.
    CStatistikEintrag& item = Eintrag(*sheet, L"Amp", L"Ch1");
    // Each measurement has exactly one Ch1 row, so the count equals the number of ids: 2, then 4.
    EXPECT_EQ(sheet->WerteAbfragen(item), static_cast<int>(c.expected.size())) << c.name;
    // The sheet lives on into the next round, so its items are removed here. The reference item is
    // invalid from this point.
    sheet->AlleEintraegeLoeschen();
  }
  EXPECT_TRUE(Boxen().empty());
}

// Restarting while the data page is active replaces the items from the
// settings; the page's rows follow at once instead of pointing at the old ones.
TEST_F(StatistikWizardTest, ARestartOnTheActiveDataPageRefillsItsRows) {
  CGtrArLuSQL& page = Seite();
  page.StatistikAssistentStarten();
  Pumpen();
  CWizardStatistikPS* sheet = page.Statistik();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->GetActiveIndex(), 0);
  CWizardStatistikPpDaten& data = sheet->SeiteDaten();
  // Goes into the sheet's list directly, past the page, which is why the page has to be filled by
  // hand next.
  Eintrag(*sheet, L"Old", L"Ch1");
  data.ListeFuellen();
  ASSERT_EQ(data.m_liste.GetItemCount(), 1);
  {
    // A second sheet on the same root stands in for settings changed elsewhere. Its items end with
    // the block; what it wrote stays in the application entries.
    CWizardStatistikPS writer(root.get(), nullptr, L"Statistics");
    Eintrag(writer, L"New1", L"Ch1");
    Eintrag(writer, L"New2", L"Ch2");
    writer.EinstellungenLookup(lookup::write);
  }
  // The restart reads the default set, which deletes the item Old. A row still holding its pointer
  // would then point at freed memory.
  page.StatistikAssistentStarten();
  Pumpen();
  ASSERT_EQ(sheet->EintragListe().size(), 2u);
  ASSERT_EQ(data.m_liste.GetItemCount(), 2);
  std::set<std::wstring> names;
  // The names are collected in a set, because the order of the rows is not part of the check.
  for (int row = 0; row < 2; ++row) {
    names.insert(Txt(data.m_liste.GetItemText(row, 0)));
    // The pointer is only compared with the sheet's own items and not dereferenced, so the check
    // itself stays valid even if a row is out of date.
    CStatistikEintrag* item = data.ZeilenEintrag(row);
    const bool known = std::any_of(sheet->EintragListe().begin(), sheet->EintragListe().end(),
                                   [item](const auto& own) { return own.get() == item; });
    EXPECT_TRUE(known) << row;
  }
  EXPECT_EQ(names, (std::set<std::wstring>{L"New1", L"New2"}));
}

// A failing query shows the accessor's text in a plain OK box; the item keeps
// what it had read and the next item is still asked.
TEST_F(StatistikWizardTest, AnAccessorFailureShowsItsTextAndKeepsTheValuesReadSoFar) {
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"3", L"10", L"2024-05-11T12:00:00", 1, 4}});
  CGtrArLuSQL& page = Seite();
  auto sheet = Blatt(page, {1, 2});
  CStatistikEintrag& item = Eintrag(*sheet, L"Amp", L"Ch1");
  item.KurvenAnlegen();
  const CSigPairsTm::Zeit start = CTime(2000, 1, 1, 0, 0, 0).GetTime();
  item.m_pWerteZeit->Neustart(start, CTime::GetCurrentTime().GetTime(), 1.0);
  item.m_pGrenzenZeit->Neustart(start, CTime::GetCurrentTime().GetTime(), 1.0);
  // A first successful read supplies the values that the failing one must leave alone.
  ASSERT_EQ(sheet->WerteAbfragen(item), 2);
  // The reader's join partner goes away: its statement fails.
  Skript({L"DROP TABLE UnitId"});
  // Only the boxes shown after this point count for the failure.
  const std::size_t before = AfxGetMessageBoxRecord().size();
  // The statement fails before it delivers a row, so the two pairs of the first read remain and
  // are counted again. Their mean is (1 + 3) / 2 = 2.
  EXPECT_EQ(sheet->WerteAbfragen(item), 2);
  EXPECT_EQ(item.m_pWerteZeit->NPaare(), 2u);
  EXPECT_FLOAT_EQ(item.m_mittelwert, 2.0f);
  const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), before + 1);
  // The wording comes from the database layer, so only its presence is checked.
  EXPECT_FALSE(shown.back().text.IsEmpty());
  // MB_OK is 0, so this requires both a single OK button and no icon at all.
  EXPECT_EQ(shown.back().type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OK));
}

// Cancel writes the default settings, lets the accessors go and closes the
// window, whose placement is kept under the wizard's name; opened again, the
// same sheet comes back bound.
TEST_F(StatistikWizardTest, CancelWritesTheDefaultsReleasesTheAccessorsAndClosesTheWindow) {
  CGtrArLuSQL& page = Seite();
  page.StatistikAssistentStarten();
  Pumpen();
  CWizardStatistikPS* sheet = page.Statistik();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->FensterExistiert());
  // Gives the default set one item whose way through closing and opening can be followed.
  Eintrag(*sheet, L"Kept", L"Ch1");
  sheet->PressButton(PSBTN_CANCEL);
  Pumpen();
  // Only the window is gone. The page still owns the sheet object, so the pointer may be used
  // below.
  EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(sheet->FensterExistiert());
  EXPECT_EQ(sheet->Hauptdaten(), nullptr);
  EXPECT_EQ(sheet->Protokoll(), nullptr);
  EXPECT_EQ(sheet->TemporaereTabelle(), nullptr);
  EXPECT_EQ(Liste(L"StatistikWizard-Daten").size(), 1u);
  // The window placement lies in the preferences, not among the application entries that hold the
  // sets.
  CResourceSea* preferences = CSeaBase::PreferenceSea();
  ASSERT_NE(preferences, nullptr);
  // Starts at -1, and the check asks for more than 0, so an entry that was not written fails.
  // Index 2 is the bottom edge.
  int bottom = -1;
  preferences->LookupInt(lookup::read_only, L"WizardStatistik-Fensterpos", bottom, 2);
  EXPECT_GT(bottom, 0);
  // Opening again has to bind new accessors, because the cancel released them.
  page.StatistikAssistentStarten();
  Pumpen();
  EXPECT_EQ(page.Statistik(), sheet);
  EXPECT_TRUE(sheet->GetSafeHwnd() && sheet->IsWindowVisible());
  EXPECT_NE(sheet->Protokoll(), nullptr);
  // Exactly one item: reading the defaults replaces the list and does not add a second "Kept" to
  // it.
  ASSERT_EQ(sheet->EintragListe().size(), 1u);
  EXPECT_EQ(Txt(sheet->EintragListe().front()->m_name), L"Kept");
  EXPECT_EQ(sheet->SeiteDaten().m_liste.GetItemCount(), 1);
  EXPECT_TRUE(Boxen().empty());
}

// The whole way on real windows: the query dialog's action, two items built
// on the data page, the computation, the values page, the display page, the
// table text, the export through the values page's button and Finish.
TEST_F(StatistikWizardTest, EndToEndFromTheQueryDialogToTheExportAndFinish) {
  // Each ident appears once for each channel, giving five measurements with ten rows. The Ch2
  // values are ten times those of Ch1, so mean, deviation, minimum and maximum are ten times as
  // large too.
  Zeilen({{1, L"Ch1", L"1", L"10", L"2024-05-10T12:00:00", 1, 4}, {1, L"Ch2", L"10", L"90", L"2024-05-10T12:00:00", 1, 4},
          {2, L"Ch1", L"2", L"10", L"2024-05-11T12:00:00", 1, 4}, {2, L"Ch2", L"20", L"90", L"2024-05-11T12:00:00", 1, 4},
          {3, L"Ch1", L"3", L"10", L"2024-05-12T12:00:00", 1, 4}, {3, L"Ch2", L"30", L"90", L"2024-05-12T12:00:00", 1, 4},
          {4, L"Ch1", L"4", L"10", L"2024-05-13T12:00:00", 1, 4}, {4, L"Ch2", L"40", L"90", L"2024-05-13T12:00:00", 1, 4},
          {5, L"Ch1", L"5", L"10", L"2024-05-14T12:00:00", 1, 4}, {5, L"Ch2", L"50", L"90", L"2024-05-14T12:00:00", 1, 4}});
  Skript({L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Line')",
          L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')", L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'EOL')"});
  CGtrArLuSQL& page = Seite();
  page.AbfrageDialogZeigen();
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->m_timespanKind = 0;
  dialog->m_fromDate = CTime(2024, 5, 1, 0, 0, 0);
  dialog->m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
  dialog->m_toDate = CTime(2024, 5, 31, 0, 0, 0);
  dialog->m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  dialog->UpdateData(FALSE);
  dialog->ExecuteQuery();
  Pumpen();
  // Nothing is checked in the result list, so all five measurements go to the wizard.
  dialog->BuildWizardMenu().back().Callback()();
  Pumpen();
  CWizardStatistikPS* sheet = page.Statistik();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->GetActiveIndex(), 0);
  CWizardStatistikPpDaten& data = sheet->SeiteDaten();
  // Two rows made with New, named and given their channel in the cells.
  const wchar_t* const names[2] = {L"Alpha", L"Beta"};
  const wchar_t* const channels[2] = {L"Ch1", L"Ch2"};
  for (int i = 0; i < 2; ++i) {
    data.EintragNeu();
    // New appends at the end of the sheet's list, so the last item is the one just made.
    CStatistikEintrag* made = sheet->EintragListe().back().get();
    // The row is looked up by the item's pointer, since the position in the list need not follow
    // the order of creation.
    const int row = data.m_liste.FindDataItemPtr(made);
    ASSERT_GE(row, 0) << i;
    data.m_liste.SetItemText(row, 0, names[i]);
    // Setting the cell's text changes only the display; this call carries it into the item.
    data.ZelleUebernehmen(row, 0);
    // Columns 1 to 5 are the key parts, and the channel is column 3 here, although it is the
    // second part of the key.
    for (int column = 1; column <= 5; ++column)
      CWizardStatistikPpDaten::SpalteSetzen(*made, column, column == 3 ? channels[i] : L"*");
    // SpalteSetzen changes the item alone, so the list is filled again. The old row number may no
    // longer fit, which is why the next check searches for the row once more.
    data.ListeFuellen();
    EXPECT_EQ(Txt(data.m_liste.GetItemText(data.m_liste.FindDataItemPtr(made), 3)), channels[i]) << i;
    EXPECT_EQ(Txt(made->m_schluessel.Channel()), channels[i]) << i;
  }
  ASSERT_EQ(sheet->EintragListe().size(), 2u);
  // Next leaves the data page and starts the computation whose results the values page shows.
  sheet->PressButton(PSBTN_NEXT);
  Pumpen();
  ASSERT_EQ(sheet->GetActiveIndex(), 1);
  CWizardStatistikPpWerte& values = sheet->SeiteWerte();
  ASSERT_EQ(values.m_liste.GetItemCount(), 2);
  // Rows are told apart by name and not by position.
  for (int row = 0; row < 2; ++row) {
    const CStatistikEintrag* item = values.ZeilenEintrag(row);
    ASSERT_NE(item, nullptr);
    const bool alpha = Txt(item->m_name) == L"Alpha";
    // Column 1 shows the number of values, 5 for both items.
    EXPECT_EQ(Txt(values.m_liste.GetItemText(row, 1)), L"5") << row;
    EXPECT_FLOAT_EQ(item->m_mittelwert, alpha ? 3.0f : 30.0f);
    EXPECT_NEAR(item->m_abweichung, alpha ? 1.41421f : 14.1421f, 1e-4f);
    EXPECT_FLOAT_EQ(item->m_minimum, alpha ? 1.0f : 10.0f);
    EXPECT_FLOAT_EQ(item->m_maximum, alpha ? 5.0f : 50.0f);
  }
  EXPECT_EQ(sheet->Zeitachse().NPaare(), 5u);
  // Nothing assigned yet: Next asks for the graphics first.
  if (::FindResourceW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(3010), RT_DIALOG)) {
    orvaneltest::CDialogRunner runner;
    // Prepares the answer before the button is pressed. The graphics dialog would otherwise wait
    // inside PressButton.
    runner.Cancel();
    sheet->PressButton(PSBTN_NEXT);
    Pumpen();
    EXPECT_TRUE(runner.AllAnswered());
    // Cancelling the graphics dialog does not hold the wizard back: the display page still opens.
    ASSERT_EQ(sheet->GetActiveIndex(), 2);
    CWizardStatistikPpDarstellung& display = sheet->SeiteDarstellung();
    // The minutes follow the axis' rounding, which earlier tests of the
    // program may change; the days, the separator and the count do not.
    const std::wstring zeit = Txt(display.m_zeitText);
    // Noon may appear as 11:59 or 12:00 after rounding, and both start with "1", so the check ends
    // there.
    EXPECT_EQ(zeit.rfind(L"2024-05-10 1", 0), 0u) << zeit;
    EXPECT_NE(zeit.find(L"  ...  2024-05-14 1"), std::wstring::npos) << zeit;
    // The last five characters are two blanks and the number of points on the axis in brackets.
    EXPECT_EQ(zeit.substr(zeit.size() - 5), L"  [5]") << zeit;
    EXPECT_EQ(display.m_klassenAnzahl, 10u);
    EXPECT_EQ(sheet->EintragListe().front()->m_pWerteVerteilung->DLen(), 10u);
    // Back goes to the values page.
    sheet->PressButton(PSBTN_BACK);
    Pumpen();
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
  }
  // The table builder works on plain pointers; the items stay with the sheet.
  std::vector<CStatistikEintrag*> items;
  for (auto& item : sheet->EintragListe())
    items.push_back(item.get());
  CString header;
  const std::wstring table = Txt(StatistikTabelle::Bauen(items, StatistikTabelle::kStandardMaske, true, header));
  EXPECT_EQ(Txt(header), L"Label Mean value Std. deviation ");
  EXPECT_NE(table.find(L"Alpha"), std::wstring::npos) << table;
  EXPECT_NE(table.find(L"30"), std::wstring::npos) << table;
  // The export through the values page's button.
  testsupport::TempFolder folder;
  const std::wstring path = folder.Path() + L"EndToEnd.htm";
  // The answer is stored before the click, so the file dialog returns this path instead of waiting
  // for a user.
  CFileDialogSeam::AnswerNext(path.c_str());
  CWnd* exportButton = values.GetDlgItem(1056);
  ASSERT_NE(exportButton, nullptr);
  // SendMessage returns only after the handler has run, so the export is under way or done before
  // the queue is pumped.
  values.SendMessage(WM_COMMAND, MAKEWPARAM(1056, BN_CLICKED), reinterpret_cast<LPARAM>(exportButton->m_hWnd));
  Pumpen();
  // Removes the prepared answer, so it cannot reach a file dialog of a later test.
  CFileDialogSeam::Reset();
  const testsupport::Bytes written = testsupport::ReadFileBytes(path);
  // Compared as raw bytes, so the line break inside the date cell is checked exactly as written.
  const std::string bytes(written.begin(), written.end());
  // The numbers are the means 3 and 30 and the Ch2 maximum 50, each as attribute and as text. The
  // last one is the newest date, with the time after a line break.
  for (const char* cell : {"Alpha", "Beta", "Ch1", "Ch2", "x:num=\"3\">3</td>", "x:num=\"30\">30</td>",
                           "x:num=\"50\">50</td>", "24-05-14\r\n1"})
    EXPECT_NE(bytes.find(cell), std::string::npos) << cell;
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
  // Finish on the display page closes the window and lets the accessors go.
  if (::FindResourceW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(3010), RT_DIALOG)) {
    orvaneltest::CDialogRunner runner;
    // The cancel above assigned nothing, so the dialog appears again on Next and needs another
    // answer.
    runner.Cancel();
    sheet->PressButton(PSBTN_NEXT);
    Pumpen();
    EXPECT_TRUE(runner.AllAnswered());
    ASSERT_EQ(sheet->GetActiveIndex(), 2);
    sheet->PressButton(PSBTN_FINISH);
    Pumpen();
    EXPECT_EQ(sheet->GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet->Protokoll(), nullptr);
    // Finish has written both items to the default set, just as cancelling does.
    EXPECT_EQ(Liste(L"StatistikWizard-Daten").size(), 2u);
  }
}

}  // namespace statistikwizardtest
