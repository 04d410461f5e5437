// The gauge manager's grid (columns, rows, cells and places) and the sea
// list sources with the id list's line rule: reading, skipping bad lines,
// a missing list, and writing only after a read.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <scope/scope.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "GaugeSeaLists.h"
#include "support/UiTestHelpers.h"

namespace {

using IdListe = std::vector<std::pair<int, std::size_t>>;

TEST(AnzeigerLayout, ColumnsFollowTheAreasShape) {
  struct Fall {
    std::size_t n;
    CRect bereich;
    std::size_t spalten, zeilen;
    CRect zelle;
  } faelle[] = {
      {4, CRect(0, 0, 400, 400), 1, 4, CRect(0, 0, 400, 100)},
      {6, CRect(0, 0, 600, 400), 2, 3, CRect(0, 0, 300, 133)},
      {5, CRect(0, 0, 1000, 400), 3, 2, CRect(0, 0, 333, 200)},
      {1, CRect(0, 0, 640, 480), 1, 1, CRect(0, 0, 640, 480)},
      {0, CRect(0, 0, 640, 480), 0, 0, CRect()},
      {3, CRect(0, 0, 5000, 10), 3, 1, CRect(0, 0, 1666, 10)},  // never more columns than gauges
  };
  for (const Fall& f : faelle) {
    const AnzeigerLayout::Raster r = AnzeigerLayout::RasterBerechnen(f.n, f.bereich, {});
    EXPECT_EQ(r.spalten, f.spalten) << f.n << " in " << f.bereich.Width();
    EXPECT_EQ(r.zeilen, f.zeilen) << f.n << " in " << f.bereich.Width();
    EXPECT_EQ(r.zelle, f.zelle) << f.n << " in " << f.bereich.Width();
  }
  // Without width or height the grid stays as it was.
  const AnzeigerLayout::Raster vorher = AnzeigerLayout::RasterBerechnen(6, CRect(0, 0, 600, 400), {});
  const AnzeigerLayout::Raster r = AnzeigerLayout::RasterBerechnen(3, CRect(0, 0, 0, 400), vorher);
  EXPECT_EQ(r.spalten, 2u);
  EXPECT_EQ(r.zeilen, 3u);
}

TEST(AnzeigerLayout, PlacesRunRowByRowWithTruncatedSteps) {
  const CRect bereich(0, 0, 600, 400);
  const AnzeigerLayout::Raster r = AnzeigerLayout::RasterBerechnen(6, bereich, {});
  const CPoint erwartet[] = {{0, 0}, {300, 0}, {0, 133}, {300, 133}, {0, 266}, {300, 266}};
  for (std::size_t i = 0; i < 6; ++i) {
    const CRect zelle = AnzeigerLayout::ZelleAn(r, bereich, i);
    EXPECT_EQ(zelle.TopLeft(), erwartet[i]) << i;
    EXPECT_EQ(zelle.Size(), CSize(300, 133)) << i;
  }
  const CRect weit(0, 0, 1000, 400);
  const AnzeigerLayout::Raster fuenf = AnzeigerLayout::RasterBerechnen(5, weit, {});
  EXPECT_EQ(AnzeigerLayout::ZelleAn(fuenf, weit, 2).TopLeft(), CPoint(666, 0));
  EXPECT_EQ(AnzeigerLayout::ZelleAn(fuenf, weit, 4).TopLeft(), CPoint(333, 200));
  EXPECT_TRUE(AnzeigerLayout::ZelleAn({}, weit, 0).IsRectEmpty());
}

TEST(GaugeIdLines, TwoNumbersSeparatedByBlanksMakeAnElement) {
  struct Fall {
    const wchar_t* zeile;
    bool gilt;
    int id;
    std::size_t position;
  } faelle[] = {
      {L"5 0", true, 5, 0},
      {L"  12\t3  ", true, 12, 3},
      {L"-4 2", true, -4, 2},
      {L"7 1 extra", true, 7, 1},
      {L"2147483647 18446744073709551615", true, 2147483647, SIZE_MAX},
      {L"-2147483648 0", true, INT_MIN, 0},
      {L"2147483648 0", false, 0, 0},  // the id overflows
      {L"1 18446744073709551616", false, 0, 0},
      {L"7", false, 0, 0},
      {L"7 ", false, 0, 0},
      {L"3 -1", false, 0, 0},  // positions have no sign
      {L"3x 1", false, 0, 0},
      {L"3 1x", false, 0, 0},
      {L"", false, 0, 0},
      {L"- 1", false, 0, 0},
  };
  for (const Fall& f : faelle) {
    std::pair<int, std::size_t> element{99, 99};
    EXPECT_EQ(DataSource::IdPositionLesen(f.zeile, element), f.gilt) << f.zeile;
    if (f.gilt) {
      EXPECT_EQ(element.first, f.id) << f.zeile;
      EXPECT_EQ(element.second, f.position) << f.zeile;
    } else {
      EXPECT_EQ(element, (std::pair<int, std::size_t>{99, 99})) << f.zeile;
    }
  }
  std::pair<int, std::size_t> leer;
  EXPECT_FALSE(DataSource::IdPositionLesen(nullptr, leer));
  EXPECT_EQ(DataSource::IdPositionText({2, 1}), CString(L"2 1"));
  EXPECT_EQ(DataSource::IdPositionText({-3, SIZE_MAX}), CString(L"-3 18446744073709551615"));
}

// An in-memory project, so that the Preference sea exists.
class GaugeSeaListTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(CSeaBase::InitMemoryOnly()); }
  void TearDown() override {
    CSeaBase::Cleanup();
    uitest::PumpPending();
  }
  static void Zeilen(const wchar_t* liste, std::initializer_list<const wchar_t*> zeilen) { gaugetest::Liste(liste, zeilen); }
  static std::vector<CString> Gelesen(const wchar_t* liste) { return gaugetest::Zeilen(liste); }
};

TEST_F(GaugeSeaListTest, ReadTakesEveryGoodLineAndSkipsTheOthers) {
  Zeilen(L"Bench", {L"5 0", L"2 0", L"7", L"x 1", L"9 3"});
  DataSource::CPreferenceSeaContainerDataSource<IdListe> quelle(L"Bench");
  IdListe ids{{42, 42}};
  ASSERT_TRUE(quelle.Read(ids));
  EXPECT_EQ(ids, (IdListe{{5, 0}, {2, 0}, {9, 3}}));
  EXPECT_TRUE(quelle.Gelesen());
}

TEST_F(GaugeSeaListTest, AMissingListLeavesTheContainerAndWriteNeedsARead) {
  DataSource::CPreferenceSeaContainerDataSource<IdListe> quelle(L"Nowhere");
  IdListe ids{{1, 0}};
  EXPECT_FALSE(quelle.Read(ids));
  EXPECT_EQ(ids, (IdListe{{1, 0}}));
  EXPECT_TRUE(Gelesen(L"Nowhere").empty()) << "reading creates no list";

  // Before any read, a write leaves the stored list alone and succeeds.
  Zeilen(L"Kept", {L"3 0"});
  DataSource::CPreferenceSeaContainerDataSource<IdListe> neu(L"Kept");
  EXPECT_TRUE(neu.Write(IdListe{{0, 0}}));
  EXPECT_EQ(Gelesen(L"Kept"), (std::vector<CString>{L"3 0"}));
  IdListe gelesen;
  ASSERT_TRUE(neu.Read(gelesen));
  EXPECT_TRUE(neu.Write(IdListe{{0, 0}, {2, 1}}));
  EXPECT_EQ(Gelesen(L"Kept"), (std::vector<CString>{L"0 0", L"2 1"}));
  // A source whose read found no list still writes: the list is made.
  EXPECT_TRUE(quelle.Write(IdListe{{4, 0}}));
  EXPECT_EQ(Gelesen(L"Nowhere"), (std::vector<CString>{L"4 0"}));
}

TEST(GaugeSeaListWithoutSea, NothingIsReadOrWrittenWithoutTheSea) {
  ASSERT_EQ(CSeaBase::PreferenceSea(), nullptr);
  DataSource::CPreferenceSeaContainerDataSource<IdListe> quelle(L"Bench");
  IdListe ids{{1, 2}};
  EXPECT_FALSE(quelle.Read(ids));
  EXPECT_EQ(ids, (IdListe{{1, 2}}));
  EXPECT_FALSE(quelle.Write(ids)) << "a write that cannot happen is no success";
}

}  // namespace
