// The module's redraw requests to the data page: emptying everything, a new
// sort, the marked-only redraws, and hiding and showing the sheet, as a box
// of the data page's tree sees them.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "support/MessungSammlungBuilder.h"

namespace {

using orvaneltest::ArchivLumetraFixture;
using Flags = std::vector<std::uint32_t>;
using Codes = std::vector<int>;

// Drives the module through its public calls and checks what arrives at a probe box hung into the
// data page's tree, which records redraw flags, tree codes and emptyings. Anlegen has to come
// first, then the probe; Vergessen drops earlier records right before the measured call. Expected
// flags are the page's own DarstellungsFlags joined with the request's bits, so no test depends on
// the page's defaults. The last two tests need no probe: one follows the state of the sheet's
// window, the other the marks, groups and archive names in the collection.
class ArchivLumetraDarstellungTest : public ArchivLumetraFixture {};

TEST_F(ArchivLumetraDarstellungTest, EmptyingRedrawsAtOnceWhenClosedAndLaterWhenOpen) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  // Read before the sheet is opened and used again at the end, so the page's own flags must stay
  // the same through opening and emptying.
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  std::vector<int> loaded;
  m.InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { loaded.push_back(code); });
  sonde.Vergessen();
  m.KomplettEntleeren();
  EXPECT_EQ(sonde.geleert, 1);
  EXPECT_EQ(sonde.Flags(), Flags{basis | 32});
  EXPECT_EQ(sonde.codes, Codes{3});
  // The archive page's removal of all archives reports 2 first, even with
  // nothing to remove.
  EXPECT_EQ(loaded, (std::vector<int>{2, 0}));

  m.DialogZeigen();
  Pumpen();
  testsupport::CMessungSammlungBuilder(m.Messungen()).Messung(1700000000, L"S1").Messung(1700000060, L"S2");
  m.ListenSeite()->ListeFuellen();
  // Leaves the list page, so that finding it active after the emptying proves a page change.
  m.Sheet()->SetActivePage(m.GruppenSeite());
  sonde.Vergessen();
  CXListCtrl& rows = m.ListenSeite()->Liste();
  ASSERT_EQ(rows.GetItemCount(), 2);
  m.KomplettEntleeren();
  // With the window open, nothing has reached the probe until the messages are pumped.
  EXPECT_TRUE(sonde.Flags().empty());
  EXPECT_EQ(rows.GetItemCount(), 2) << "the list is refilled later";
  Pumpen();
  EXPECT_EQ(m.Sheet()->GetActivePage(), m.ListenSeite());
  EXPECT_EQ(rows.GetItemCount(), 0);
  EXPECT_EQ(m.ListenSeite()->LabelText(), L"0 measurements loaded:");
  EXPECT_EQ(sonde.Flags(), Flags{basis | 0}) << "automatic refresh is on";
  // The record is not cleared between the two halves, so the second emptying shows as another 2
  // and 0.
  EXPECT_EQ(loaded, (std::vector<int>{2, 0, 2, 0}));
}

TEST_F(ArchivLumetraDarstellungTest, TheRedrawsOfSortAndMarksCarryTheirFlagsAndCodes) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  struct Fall {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and get the module as
    // their parameter.
    void (*request)(CGtrArchivLumetra&);
    Flags flags;
    Codes codes;
  };
  const Fall faelle[] = {
      {"new sort", [](CGtrArchivLumetra& r) { r.ListeNeueSortierung(2, true); }, {40}, {7}},
      {"marks, what 32", [](CGtrArchivLumetra& r) { r.DarstellungAktualisierenNurMarken(32, 1); }, {129}, {}},
      {"marks, what 8", [](CGtrArchivLumetra& r) { r.DarstellungAktualisierenNurMarken(8, 64); }, {96}, {8}},
      {"display", [](CGtrArchivLumetra& r) { r.DarstellungAktualisieren(5); }, {5}, {}},
      {"list closed", [](CGtrArchivLumetra& r) { r.ListeNeuDarstellen(false); }, {32}, {3}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    sonde.Vergessen();
    c.request(m);
    // Only flags[0] is read, so each case needs at least one entry. In "marks, what 8" the
    // argument 64 arrives together with 32, which gives 96; in "marks, what 32" the 1 arrives with
    // 128 as 129.
    EXPECT_EQ(sonde.Flags(), Flags{m.DatenSeite()->DarstellungsFlags() | c.flags[0]});
    EXPECT_EQ(sonde.codes, c.codes);
  }
}

TEST_F(ArchivLumetraDarstellungTest, HidingTheSheetAndShowingItAgain) {
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_FALSE(m.DialogIstSichtbar()) << "before it was first shown";
  // Hiding before the first showing must not create the window.
  m.UnsichtbarMachen(true);
  EXPECT_FALSE(m.DialogIstOffen());
  m.DialogZeigen();
  Pumpen();
  ASSERT_TRUE(m.DialogIstSichtbar());
  m.UnsichtbarMachen(true);
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_FALSE(m.DialogIstSichtbar());
  m.DialogZeigen();
  EXPECT_TRUE(m.DialogIstSichtbar()) << "the existing window is shown again";
  m.UnsichtbarMachen(true);
  m.UnsichtbarMachen(false);
  EXPECT_TRUE(m.DialogIstSichtbar());
}

TEST_F(ArchivLumetraDarstellungTest, ArchiveMeasurementsAreMarkedAndGroupedByArchive) {
  CGtrArchivLumetra& m = Anlegen();
  testsupport::CMessungSammlungBuilder(m.Messungen())
      .Messung(1700000000, L"S1").Archiv(L"C:\\a.rdt", 0)
      .Messung(1700000060, L"S2").Archiv(L"C:\\b.rdt", 0)
      .Messung(1700000120, L"S3").Archiv(L"C:\\a.rdt", 64);
  // The first and third measurements share this archive, so its id has to reach both and pass over
  // the second.
  const int a = m.ArchivIdZu(L"C:\\a.rdt");
  EXPECT_EQ(m.ArchivNameZu(a), L"C:\\a.rdt");
  m.ArchivMessungenMarkieren(a);
  m.ArchivMessungenZuGruppe(a, 3);
  std::vector<bool> marks;
  std::vector<int> groups;
  for (std::uint64_t i = 0; i < m.Messungen().Anzahl(); ++i) {
    marks.push_back(m.Messungen().Messung(i)->IstMarkiert());
    groups.push_back(m.Messungen().Messung(i)->GruppenId());
  }
  EXPECT_EQ(marks, (std::vector<bool>{true, false, true}));
  // -1 stands for a measurement in no group.
  EXPECT_EQ(groups, (std::vector<int>{3, -1, 3}));
  m.GruppenAlleLoesen();
  for (std::uint64_t i = 0; i < m.Messungen().Anzahl(); ++i)
    EXPECT_EQ(m.Messungen().Messung(i)->GruppenId(), -1);
  CString name;
  EXPECT_TRUE(m.ArchivNamenNennen(m.Messungen().Messung(1), name));
  EXPECT_EQ(name, L"C:\\b.rdt");
}

}  // namespace
