// The spectral value extraction end to end on the SQLite stand-in: the
// archives built byte by byte, their main and data chunks named by
// ArchiveData rows, the source scan, the extraction by file position, the
// curve display, the spreadsheet export and the refusals of the dialog.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <undrava/SigCurveExt.h>
#include <wessamir/tables/TemporaryTable.h>

#include <orvanel/wizards/SpektralWerte.h>
#include <orvanel/wizards/WizardSpektralExtraktion.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "SqliteSeiteFixture.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

constexpr int kStarten = 1198;
constexpr int kExport = 1199;
// The Id of the Palvorns row inserted in SetUp; Archiv writes it to FkPalvorn of each data chunk.
constexpr int kPalvorn = 7;
// Must agree with the look-up rows of SetUp. The database joins two of these parts into one
// channel text: "Mic" and "Left" become 'Mic,Left'.
const archivefixture::CurveKey kKey{"Run-up", "Mic", "Front", "Level", "Peak", "Left"};

std::wstring W(const CString& text) { return text.GetString(); }

// Reads a file as little-endian UTF-16, the encoding expected of the export. A file that cannot be
// opened gives an empty text, so searches in it fail.
std::wstring DateiText(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  // A first byte 0xFF is taken as the start of a byte order mark and two bytes are skipped: FF FE
  // 4E 00 gives "N".
  std::size_t at = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF ? 2 : 0;
  // Two bytes are taken per character, low byte first; an odd last byte is left out.
  for (; at + 1 < bytes.size(); at += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  return text;
}

// Archiv writes the files and their rows, Seite connects a page to them, and Ausfuehren runs the
// dialog with a test's action. Archives have to be in place before Ausfuehren, because the dialog
// looks them up at its start.
class SpektralExtraktionTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    // The ids matter to the tests: instrument 5 and parameter 8 make up the packed key 0x00050008
    // expected later, and Palvorns row 7 is kPalvorn.
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
            L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run-up')", L"INSERT INTO InstanceId (ID, Text) VALUES (2, 'Mic,Left')",
            L"INSERT INTO LocationId (ID, Text) VALUES (3, 'Front')",
            L"INSERT INTO InstrumentId (ID, Text) VALUES (5, 'Level')",
            L"INSERT INTO InstrParamId (ID, Text) VALUES (8, 'Peak')",
            L"INSERT INTO Palvorns (Id, Mode, Channel, Location, Instrument, Parameter, Sensor) VALUES (7, 'Run-up', "
            L"'Mic,Left', 'Front', 'Level', 'Peak', 'Left')"});
  }
  // An end spectrum of 200 samples over 0 ... 200: y[i] = i / 10 + shift.
  static CSigCurveExt Rampe(float shift) {
    // One sample per x unit. A band of 51 plus or minus 1 covers samples 50 to 52, so its maximum
    // is 5.2 + shift.
    CSigCurveExt curve(200);
    for (int i = 0; i < 200; ++i)
      curve.SetAt(i, static_cast<float>(i) / 10.0f + shift);
    curve.SetXMinMax(0.0f, 200.0f);
    curve.ResetVMinMax();
    return curve;
  }
  // An archive file of one spectrum per ident (shift = the ident), each
  // with its main and data chunk in ArchiveData; main data for those asked.
  void Archiv(int file, const wchar_t* name, const std::vector<int>& idents, const std::set<int>& withMain,
              const archivefixture::CurveKey& key = kKey) {
    // The archive is built in memory first, because the database rows need the byte offsets of its
    // chunks.
    archivefixture::KeyedArchive archive;
    std::vector<std::size_t> mains;
    for (int ident : idents) {
      // The size before Add is the offset at which this ident's part begins, and so the position
      // of its main chunk.
      mains.push_back(archive.bytes.size());
      archive.Add(archivefixture::T(ident), archivefixture::KeyedSpectrum(key, Rampe(static_cast<float>(ident))));
    }
    const std::wstring path = ordner.Path() + L"\\" + name;
    // Binary mode keeps the bytes as they are; a newline translation would shift every offset
    // behind it and the recorded positions would miss their chunks.
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(archive.bytes.data()), static_cast<std::streamsize>(archive.bytes.size()));
    // Closing flushes the data, so the file is complete before the dialog opens it.
    out.close();
    // The database names the curve store's own chunk, inside the container.
    auto storeChunk = [&archive](std::size_t from) {
      // The tag stands 12 bytes into the chunk, so a tag found at 112 gives the start 100. The
      // search begins at this ident's own data chunk, so it does not stop at the tag of an earlier
      // one. With no tag found, the given offset is returned.
      for (std::size_t p = from; p + 4 <= archive.bytes.size(); ++p)
        if (std::memcmp(archive.bytes.data() + p, "GtMC", 4) == 0)
          return p - 12;
      return from;
    };
    const std::wstring f = std::to_wstring(file);
    Skript({L"INSERT INTO Files (ID, Name) VALUES (" + f + L", '" + name + L"')"});
    // Kept by ident for the recording tests, which answer with the same offsets. An ident used in
    // two archives would keep only the later position.
    for (std::size_t i = 0; i < idents.size(); ++i)
      positionen[idents[i]] = {file, mains[i], storeChunk(archive.dataChunks[i])};
    for (std::size_t i = 0; i < idents.size(); ++i) {
      const std::wstring id = std::to_wstring(idents[i]);
      // Two rows per ident: the main chunk under store module 0 with key 0, and the curve's chunk
      // under module 1 with kPalvorn. The scan uses the first, the extraction the second.
      Skript({L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                  L", 0, 0, " + f + L", " + std::to_wstring(mains[i]) + L")",
              L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                  L", 1, " + std::to_wstring(kPalvorn) + L", " + f + L", " + std::to_wstring(storeChunk(archive.dataChunks[i])) +
                  L")"});
      // An ident left out here still has its curve in the archive, so its value can be read while
      // its serial number and time cannot. Type 1 and bench 4 refer to the rows of SetUp.
      if (withMain.count(idents[i]))
        Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, "
                L"ThisLast, Ordinal, Property, Time) VALUES (" +
                id + L", 'SN" + id + L"', 1, 1, 4, 1, 1, 1, 1, " + id + L", 0, '2024-05-15T09:05:09')"});
    }
  }
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    // The page's own connection data, changed in place, so it must be complete before
    // VerbindungUebernehmen puts it to use.
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    // The path of the SQLite file stands where a server would have its database name.
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    EXPECT_TRUE(page.VerbindungInOrdnung());
    // The Files rows hold bare names such as a.rdt, so the archives are found only through this
    // search path.
    page.ArchivDateiService().ArchivSuchpfadHinzunehmen((ordner.Path() + L"\\").c_str());
    return page;
  }
  // Runs the extraction on the idents; the action works inside the dialog.
  bool Ausfuehren(CGtrArLuSQL& page, const std::set<int>& idents, const std::function<void(HWND)>& action) {
    // The dialog gets its measurements from this table, not from the set. The set holds each ident
    // once and in rising order.
    CTemporaryTable table(page.Verbindungsdaten(), L"Extraction");
    table.WriteData(idents);
    // Set up before the start, because the next call returns only when the dialog has closed. For
    // that reason each action ends by pressing IDOK or IDCANCEL.
    uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
    page.SpektralExtraktionStarten(table);
    // False when no dialog came up, in which case the action did not run and its expectations were
    // not checked.
    return watcher.Fired();
  }
  static std::vector<std::wstring> Boxen() {
    std::vector<std::wstring> texts;
    // In the order the boxes came up, so back() is the latest message.
    for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
      texts.push_back(W(box.text));
    return texts;
  }

  // Where Archiv put each ident: its file id, main chunk and store chunk.
  struct Position {
    int file;
    std::size_t main, store;
  };
  // Filled by Archiv and read by Antworten.
  std::map<int, Position> positionen;
  testsupport::TempFolder ordner;
  // Message boxes are answered with No instead of waiting for a user, which also decides the
  // question whether to save.
  orvaneltest::SuppressedBoxes boxes{IDNO};
};

TEST_F(SpektralExtraktionTest, TheMaximumOfEveryMeasurementIsReadAtItsFilePositionAndExported) {
  Archiv(1, L"a.rdt", {1, 2}, {1, 2});
  // Ident 99 has a curve but no main data, the case of a measurement whose serial number cannot be
  // found.
  Archiv(2, L"b.rdt", {3, 99}, {3});
  CGtrArLuSQL& page = Seite();
  const std::wstring exported = ordner.Path() + L"\\maximum 51.htm";
  // Copied while the dialog is open: closing it sets the count back to 0, and the results could
  // not be listed afterwards.
  std::vector<float> values;
  std::vector<std::wstring> names;
  std::vector<std::int64_t> times;
  CWizardSpektralExtraktion* dialog = nullptr;
  const bool shown = Ausfuehren(page, {1, 2, 3, 99}, [&](HWND window) {
    dialog = page.SpektralExtraktion();
    // A failed ASSERT leaves only this lambda, not the test, so the pointer is checked once more
    // after the dialog.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, 1608)),
              L"This wizard extracts a spectral value from all 4 selected measurements and exports the result to an "
              L"Excel/Html table.");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, kExport)));
    uitest::PressButton(window, kStarten);
    // Handles the messages still waiting after the button press before the results are read.
    uitest::PumpPending();
    for (unsigned i = 0; i < dialog->Anzahl(); ++i) {
      values.push_back(dialog->Ergebnis(i).m_wert);
      names.push_back(dialog->Ergebnis(i).m_kurve.Name());
      times.push_back(dialog->Ergebnis(i).m_zeit);
    }
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, kExport)));
    EXPECT_NE(dialog->KurvenId(0), -1) << "the summary curve is shown";
    // One point per measurement, including the one without main data.
    EXPECT_EQ(dialog->Summenkurve().DLen(), 4u);
    EXPECT_EQ(W(dialog->VorgeschlagenerName()), L"maximum 51.htm");
    // Writes straight to the given path, so the test needs no file dialog.
    EXPECT_TRUE(dialog->ExportierenNach(exported.c_str()));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    uitest::PumpFor(200);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(window, canvas.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"spectral-extraction.png"));
    uitest::PressButton(window, IDCANCEL);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Boxen().empty()) << "no read failed";
  ASSERT_NE(dialog, nullptr);
  // The scan found the one key; its instrument half is known.
  EXPECT_EQ(dialog->Instrumente().size(), 1u);
  // Instrument 5 in the upper 16 bits, parameter 8 in the lower ones.
  EXPECT_EQ(dialog->StandardInstrument(), 0x00050008);
  EXPECT_EQ(W(dialog->Instrumente().begin()->second), L"Level (Peak)");
  EXPECT_EQ(W(dialog->Kanaele().begin()->second), L"Mic,Left");
  EXPECT_EQ(dialog->QuellArt(), CWizardSpektralExtraktion::QuelleEndspektrum);
  // Asserted because the loop below indexes the values. Expected are 6.2, 7.2, 8.2 and 104.2, the
  // band maximum 5.2 plus the ident; the tolerance 0.08 is just above one step of 19.9 / 255,
  // about 0.078.
  ASSERT_EQ(values.size(), 4u);
  // The archive keeps the samples in 8 bits: 19.9 / 255 apart.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(values[static_cast<std::size_t>(i)], 5.2f + static_cast<float>(i < 3 ? i + 1 : 99), 0.08f) << i;
  // The missing main data costs ident 99 its name and time but not its value or its place in the
  // list.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"SN1", L"SN2", L"SN3", L"Query Failed"}));
  EXPECT_EQ(times[3], 0);
  EXPECT_EQ(dialog->Anzahl(), 0u) << "closing sets the count back";
  EXPECT_EQ(dialog->Kapazitaet(), 4u) << "a small array is kept";

  const std::wstring html = DateiText(exported);
  EXPECT_NE(html.find(L"Level (Peak), Run-up, Mic,Left Front"), std::wstring::npos);
  // The space behind \x00B1 is needed: a hex escape takes in every hex digit that follows, so a 1
  // directly behind it would become part of the character.
  EXPECT_NE(html.find(L"Position 51 \x00B1 1, maximum"), std::wstring::npos);
  EXPECT_NE(html.find(L"#D0D0FF"), std::wstring::npos);
  // The angle brackets make each text match the whole content of a cell and not a part of a longer
  // one.
  for (const wchar_t* cell : {L">N<", L">Serial number<", L">Time<", L">SN3<", L">Query Failed<"})
    EXPECT_NE(html.find(cell), std::wstring::npos) << cell;
  EXPECT_EQ(html.find(L">Type<"), std::wstring::npos) << "type and bench only on request";
  EXPECT_NE(html.find(L"Value ["), std::wstring::npos);
  // This is the row of ident 99, whose time stayed 0; the zone is one hour ahead of UTC.
  EXPECT_NE(html.find(L"1970-01-01 1:00:00"), std::wstring::npos) << "time 0 under the tests' zone";
  // Only the date is compared, so the time of day may be shifted by the zone.
  EXPECT_NE(html.find(L"2024-05-15 "), std::wstring::npos);
}

// Done with results not exported asks; No keeps the file unwritten.
TEST_F(SpektralExtraktionTest, DoneBeforeExportingAsksWhetherToSave) {
  Archiv(1, L"a.rdt", {1}, {1});
  CGtrArLuSQL& page = Seite();
  const bool shown = Ausfuehren(page, {1}, [&](HWND window) {
    uitest::PressButton(window, kStarten);
    uitest::PumpPending();
    // The question on closing depends on there being data that was not exported, so this is
    // checked before IDOK.
    EXPECT_TRUE(page.SpektralExtraktion()->HatDaten());
    // -1 stands for no curve shown; with four values the id differs from it.
    EXPECT_EQ(page.SpektralExtraktion()->KurvenId(0), -1) << "one value changes nothing in the display";
    uitest::PressButton(window, IDOK);
  });
  ASSERT_TRUE(shown);
  // Asserted, because back() on an empty list is undefined.
  ASSERT_FALSE(Boxen().empty());
  EXPECT_EQ(Boxen().back(), L"Do you want to save your result as Excel/Html table?");
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
}

// A file that cannot be replaced keeps its older content, the failure is
// told with the path and the result counts as not exported.
TEST_F(SpektralExtraktionTest, AnExportThatCannotReplaceTheFileKeepsTheOlderOne) {
  Archiv(1, L"a.rdt", {1, 2}, {1, 2});
  CGtrArLuSQL& page = Seite();
  const std::wstring target = ordner.Path() + L"\\kept.htm";
  {
    // The inner block ends the stream's life, so the file is written and released before it is
    // opened again without sharing.
    std::ofstream old(std::filesystem::path(target), std::ios::binary);
    old << "older";
  }
  // Held open without sharing, the file cannot be replaced.
  HANDLE held = ::CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Without the lock the export could succeed and the test would say nothing about a failed
  // replacement.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Both start as true, so the expected false can come only from the action.
  bool written = true, exported = true;
  const bool shown = Ausfuehren(page, {1, 2}, [&](HWND window) {
    uitest::PressButton(window, kStarten);
    uitest::PumpPending();
    written = page.SpektralExtraktion()->ExportierenNach(target.c_str());
    exported = page.SpektralExtraktion()->Exportiert();
    uitest::PressButton(window, IDCANCEL);
  });
  ::CloseHandle(held);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(written);
  EXPECT_FALSE(exported);
  // Read only after the handle is closed; while it was held without sharing, this open would fail
  // too.
  std::ifstream in(std::filesystem::path(target), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "older");
  // Any box counts that names the path and carries the stop icon; the wording around the path is
  // left open.
  bool told = false;
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    told = told || (W(box.text).find(target) != std::wstring::npos && (box.type & MB_ICONMASK) == MB_ICONSTOP);
  EXPECT_TRUE(told);
}

TEST_F(SpektralExtraktionTest, APositionBeyondEverySpectrumExtractsNothing) {
  Archiv(1, L"a.rdt", {1, 2}, {1, 2});
  CGtrArLuSQL& page = Seite();
  // Control 1613 takes the position. The curves reach from 0 to 200, so 250 lies outside both of
  // them and no measurement gives a value.
  const bool shown = Ausfuehren(page, {1, 2}, [&](HWND window) {
    ::SetDlgItemTextW(window, 1613, L"250");
    uitest::PressButton(window, kStarten);
    uitest::PumpPending();
    EXPECT_FALSE(page.SpektralExtraktion()->HatDaten());
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, kExport)));
    uitest::PressButton(window, IDCANCEL);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(Boxen().back(), L"No data extracted. Make sure that the given position is within the source curves.");
}

// An instrument the instrument table does not know: offered with an
// unknown half, refused at the start.
TEST_F(SpektralExtraktionTest, AnUnknownInstrumentIsRefusedAtTheStart) {
  archivefixture::CurveKey unknown = kKey;
  // Only the instrument differs from kKey. It has no row in InstrumentId, while mode, channel,
  // location and parameter are still found.
  unknown.instrument = "Mystery";
  Archiv(1, L"a.rdt", {1}, {1}, unknown);
  CGtrArLuSQL& page = Seite();
  const bool shown = Ausfuehren(page, {1}, [&](HWND window) {
    // Unknown means an upper half of -1, as in 0xFFFF0008 for parameter 8. The dialog still opens
    // with such a key.
    EXPECT_TRUE(SpektralWerte::InstrumentUnbekannt(page.SpektralExtraktion()->StandardInstrument()));
    uitest::PressButton(window, kStarten);
    uitest::PumpPending();
    // The refusal leaves the dialog open, so it has to be closed here for Ausfuehren to return.
    uitest::PressButton(window, IDCANCEL);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(Boxen().back(), L"Please specify a valid combination of test step, channel, instrument and location.\r\n"
                            L"(Instrument selection invalid)");
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(SpektralExtraktionTest, AMissingArchiveRecordShowsNoDialog) {
  // Main data alone, with no ArchiveData or Files row: the measurement exists, but no file can be
  // found for it.
  Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
          L"Ordinal, Property, Time) VALUES (1, 'SN1', 1, 1, 4, 1, 1, 1, 1, 1, 0, '2024-05-15T09:05:09')"});
  CGtrArLuSQL& page = Seite();
  // The action would run only if a dialog came up against expectation; it then closes it, so the
  // test fails instead of hanging.
  const bool shown = Ausfuehren(page, {1}, [](HWND window) { uitest::PressButton(window, IDCANCEL); });
  EXPECT_FALSE(shown);
  EXPECT_EQ(Boxen().back(), L"Failed to retrieve archive file name from database.");
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

// ---------------------------------------------------------------------------
// The per-ident look-ups on the recording connection, as the server gets
// them: the scan asks for the first measurements' main chunks, the
// extraction for each ident its keyed chunk's archive record and then its
// main data; the archives are real files at the recorded positions.

class SpektralExtraktionAufzeichnung : public SpektralExtraktionTest {
protected:
  void SetUp() override {
    SpektralExtraktionTest::SetUp();
    // Directs the provider that the page's connection asks for to the recording connection, so the
    // statements are logged and answered from the script.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
  }
  // One row in the form of the text tables, used for all five of them with the ids of SetUp.
  static db::CResultSet IdNamen(int id, const wchar_t* text) {
    return db::MakeResult({{L"ID", DBTYPE_I4}, {L"Text", DBTYPE_WSTR}}, {{std::to_wstring(id), text}});
  }
  // The rows the database would give for the idents Archiv wrote, those
  // in withMain with main data.
  void Antworten(const std::set<int>& withMain) {
    // Each answer is tied to a piece of statement text. Call this after Archiv, because the
    // offsets come from positionen.
    db::CRecordingScript& script = recording.Script();
    script.Answer(L"FROM dbo.ModeId", IdNamen(1, L"Run-up"));
    script.Answer(L"FROM dbo.InstanceId", IdNamen(2, L"Mic,Left"));
    script.Answer(L"FROM dbo.LocationId", IdNamen(3, L"Front"));
    script.Answer(L"FROM dbo.InstrumentId", IdNamen(5, L"Level"));
    script.Answer(L"FROM dbo.InstrParamId", IdNamen(8, L"Peak"));
    script.Answer(L"FROM [dbo].[Palvorns]", db::MakeResult({{L"Id", DBTYPE_I4}}, {{std::to_wstring(kPalvorn)}}));
    // The rows below give their values in this column order, so both have to be changed together.
    const std::vector<db::ScriptColumn> archive = {{L"FkIdent", DBTYPE_I4},
                                                   {L"FkStoreModule", DBTYPE_I4},
                                                   {L"FkPalvorn", DBTYPE_I4},
                                                   {L"FkFilename", DBTYPE_I4},
                                                   {L"Offset", DBTYPE_I4}};
    const std::vector<db::ScriptColumn> main = {
        {L"PkIdent", DBTYPE_I4},   {L"Serial", DBTYPE_WSTR, 200}, {L"Time", DBTYPE_WSTR, 30},
        {L"Ordinal", DBTYPE_I4},   {L"Type", DBTYPE_I4},          {L"BaseType", DBTYPE_I4},
        {L"TestBench", DBTYPE_I4}, {L"Factory", DBTYPE_I4},       {L"Result", DBTYPE_I4},
        {L"TestKind", DBTYPE_I4},  {L"Property", DBTYPE_I4},      {L"ThisLast", DBTYPE_I4}};
    for (const auto& [ident, at] : positionen) {
      const std::wstring id = std::to_wstring(ident), file = std::to_wstring(at.file);
      // The scan's query, answered with the offset of the main chunk.
      script.Answer(L"WHERE [FkStoreModule] = 0 AND [FkIdent] = " + id,
                    db::MakeResult(archive, {{id, L"0", L"0", file, std::to_wstring(at.main)}}));
      // The extraction's query differs by the key in its condition, and its answer points to the
      // curve's chunk instead.
      script.Answer(L"WHERE [FkPalvorn] = " + std::to_wstring(kPalvorn) + L" AND [FkIdent] = " + id,
                    db::MakeResult(archive, {{id, L"1", std::to_wstring(kPalvorn), file, std::to_wstring(at.store)}}));
      // With no answer for an ident, its main data query finds nothing and the name becomes "Query
      // Failed".
      if (withMain.count(ident))
        script.Answer(L"FROM dbo.MainData WHERE [PkIdent] = " + id,
                      db::MakeResult(main, {{id, L"SN" + id, L"2024-05-15T09:05:09", id, L"1", L"1", L"4", L"1", L"1",
                                             L"1", L"0", L"1"}}));
    }
  }

  testsupport::RecordingDb recording;
};

// Three idents in two archives, the second without main data: the scan
// asks for each ident's main chunk, the look-up of the key comes once, then
// each ident's keyed chunk and its main data, in the server's T-SQL.
TEST_F(SpektralExtraktionAufzeichnung, ThePerIdentLookUpsAsTheServerGetsThem) {
  Archiv(1, L"a.rdt", {1, 2}, {1});
  Archiv(2, L"b.rdt", {3}, {3});
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  CResultDbConnectionInfo* active = page.AktiveVerbindung();
  // Set up here and not through Seite, because the database name is a plain one instead of the
  // path of the SQLite file.
  active->Set(L"SQL01", L"Results", L"tester", L"secret", 0, false);
  active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
  page.VerbindungUebernehmen(true);
  page.ArchivDateiService().ArchivSuchpfadHinzunehmen((ordner.Path() + L"\\").c_str());
  recording.Script().Answer(L"FROM dbo.Files WHERE Id = 1", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {{L"a.rdt"}}));
  recording.Script().Answer(L"FROM dbo.Files WHERE Id = 2", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {{L"b.rdt"}}));
  // The same idents as in the two withMain sets above; ident 2 is left without main data.
  Antworten({1, 3});
  // The count has to agree with the three idents answered next.
  recording.Script().Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"3"}}));
  // The bracket is left open, so the answer also fits a table name that goes on after
  // "Extraction".
  recording.Script().Answer(L"FROM [Extraction", db::MakeResult({{L"Ident", DBTYPE_I4}}, {{L"1"}, {L"2"}, {L"3"}}));
  // Cleared last, so the log holds only the statements of this run and not those of the connection
  // set-up.
  db::CStatementLog::Clear();
  std::vector<float> values;
  std::vector<std::wstring> names;
  const bool shown = Ausfuehren(page, {1, 2, 3}, [&](HWND window) {
    uitest::PressButton(window, kStarten);
    uitest::PumpPending();
    for (unsigned i = 0; i < page.SpektralExtraktion()->Anzahl(); ++i) {
      values.push_back(page.SpektralExtraktion()->Ergebnis(i).m_wert);
      names.push_back(page.SpektralExtraktion()->Ergebnis(i).m_kurve.Name());
    }
    uitest::PressButton(window, IDCANCEL);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Boxen().empty()) << (Boxen().empty() ? std::string() : std::string(Boxen()[0].begin(), Boxen()[0].end()));

  std::vector<std::wstring> texts;
  // The whole log, shown only when the comparison fails; texts holds just the statements that are
  // compared.
  std::wstring all;
  for (const db::StatementLogEntry& entry : db::CStatementLog::Entries()) {
    all += entry.text + L"\n";
    for (const wchar_t* part : {L"[dbo].[ArchiveData]", L"dbo.Files", L"dbo.MainData", L"[dbo].[Palvorns]"})
      if (entry.text.find(part) != std::wstring::npos) {
        texts.push_back(entry.text);
        // A statement that names two of the tables is still listed once.
        break;
      }
  }
  // The comparison is exact, including the tab before FROM.
  const auto archiveRecord = [](const std::wstring& where) {
    return L"SELECT [FkIdent], [FkStoreModule], [FkPalvorn], [FkFilename], [Offset]\tFROM [dbo].[ArchiveData] WHERE " +
           where;
  };
  const auto file = [](int id) { return L"SELECT [Name] FROM dbo.Files WHERE Id = " + std::to_wstring(id); };
  const auto mainData = [](int ident) {
    return L"SELECT dbo.MainData.[PkIdent], [Serial], [Time], [Ordinal], [Type], [BaseType], [TestBench], [Factory], "
           L"[Result], [TestKind], [Property], [ThisLast] FROM dbo.MainData WHERE [PkIdent] = " +
           std::to_wstring(ident);
  };
  // The key's texts are passed as parameters, so the statement shows only question marks.
  const std::wstring key = L"SELECT [Id] FROM [dbo].[Palvorns] WHERE [Mode] = ? AND [Channel] = ? AND [Location] = ? "
                           L"AND [Instrument] = ? AND [Parameter] = ?";
  // Sixteen statements: two for each of three idents in the scan, the key once, then three for
  // each ident. The file name is asked for again each time, so file(1) comes four times. Main data
  // is asked for ident 2 as well, although there is none.
  const std::vector<std::wstring> expected{
      archiveRecord(L"[FkStoreModule] = 0 AND [FkIdent] = 1"), file(1),
      archiveRecord(L"[FkStoreModule] = 0 AND [FkIdent] = 2"), file(1),
      archiveRecord(L"[FkStoreModule] = 0 AND [FkIdent] = 3"), file(2),
      key,
      archiveRecord(L"[FkPalvorn] = 7 AND [FkIdent] = 1"),     file(1), mainData(1),
      archiveRecord(L"[FkPalvorn] = 7 AND [FkIdent] = 2"),     file(1), mainData(2),
      archiveRecord(L"[FkPalvorn] = 7 AND [FkIdent] = 3"),     file(2), mainData(3)};
  EXPECT_EQ(texts, expected) << std::string(all.begin(), all.end());
  // The chunks were read where the records put them.
  ASSERT_EQ(values.size(), 3u);
  // Expected are 6.2, 7.2 and 8.2. A wrong offset would read another ident's curve or none, and
  // the values would be at least 1 apart from these.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(values[static_cast<std::size_t>(i)], 5.2f + static_cast<float>(i + 1), 0.08f) << i;
  // Ident 2 keeps its place between the others, so names and values still belong together by
  // index.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"SN1", L"Query Failed", L"SN3"}));
}

}  // namespace
