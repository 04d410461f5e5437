// The learned data in use: values with learned limits filled into a value
// store (inserted into an empty one, else updated in one walk by key), the
// learned item of a key, the chimney widths from the Application sea and a
// learned track as a polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TobrekkTestSupport.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "TrackStoreSupport.h"
#include "tobrekk/tobrekk.h"
#include "undrava/VisDataPolygon.h"

namespace learnlimitstest {

using tracksupport::kFixed;
using tracksupport::kSpectrum;

// Keys made here differ only in the parameter, so they sort by it. The update test relies on that
// order.
QClavis Key(int parameter) { return QClavis(1, 1001, 3, -1, parameter, -1); }

TobrekkSigCurve SigCurve(std::vector<float> samples) {
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), 0.5f, CMeasuringUnit(cuHertz),
                   CMeasuringUnit(cuVolt));
  return curve;
}

// The count stays at the 0 of a fresh item. FillValueStore takes such an item all the same, as the
// curve test below shows.
TobrekkLearnCurve LearnedCurve(std::vector<float> mean, std::vector<float> square) {
  TobrekkLearnCurve item;
  item.Average() = SigCurve(std::move(mean));
  item.SqAverage() = SigCurve(std::move(square));
  return item;
}

QMatrix Matrix(std::vector<float> samples) {
  QMatrix m;
  // Two by one elements, so samples must hold exactly two values.
  m.ImportData(samples.data(), 2, 1.0f, CMeasuringUnit(cuNone), 1, 0.5f, CMeasuringUnit(cuNone),
               CMeasuringUnit(cuNone));
  return m;
}

std::vector<float> Samples(const CSignalieee32& signal) {
  return tobrekktest::Values(signal.begin(), static_cast<std::size_t>(signal.memory().size()));
}

// Lists the parameters in map order, so a comparison covers which entries are left as well as
// their order.
std::vector<int> KeysOf(const TobrekkScalarValueMap& map) {
  std::vector<int> parameters;
  for (const auto& entry : map)
    parameters.push_back(entry.first.Parameter());
  return parameters;
}

// The chimney widths are read only with the base tables; the tests read them.
class CTestLearnStore : public CTobrekkLearnStore {
public:
  using CTobrekkLearnStore::CTobrekkLearnStore;
  using CTobrekkLearnStore::ReadChimneyWidths;
};

class LearnLimits : public tracksupport::TrackTablesTest {
protected:
  // The learn store is built on m_values, whose track stores give the numbers under which learned
  // tracks are filed. m_target is a separate store that receives the result, so nothing in it
  // comes from the numbering alone.
  CTobrekkValueStore m_values;
  CTobrekkValueStore m_target;
};

// ----------------------------------------------------------- filling

// The mean and square mean of the hand-learned series, upper and lower.
TEST_F(LearnLimits, ALearnedValueBecomesTheMeanWithItsDeviationAsUpperLimit) {
  // The limit is the root of square mean less squared mean: 32.5374 - 5.40084² = 3.3683, whose
  // root is 1.8353. In the last case 8 - 9 is negative, which must give a limit of 0 and not a
  // NaN.
  const struct {
    float mean, square, limit;
  } cases[] = {{5.40084f, 32.5374f, 1.83532f}, {4.98072f, 27.9243f, 1.76542f}, {3.0f, 8.0f, 0.0f}};
  for (const auto& c : cases) {
    // A new target for each case keeps it empty, so each fill inserts instead of updating what the
    // case before left behind.
    CTobrekkValueStore target;
    CTobrekkLearnStore learn(m_values, -1);
    learn.LearnedSingleValue()[Key(11)] = TobrekkLearnSValue(0, 5, 0, c.mean, c.square);
    learn.FillValueStore(target);
    ASSERT_EQ(target.SingleValueMap().size(), 1u);
    const CMeasuringResultLimitScalar& value = target.SingleValueMap().find(Key(11))->second;
    EXPECT_EQ(value.Value(), c.mean);
    // The deviation is a small difference of larger rounded numbers, so the comparison allows more
    // than float rounding.
    EXPECT_NEAR(value.StdLimit(), c.limit, 2e-4) << c.mean;
    EXPECT_EQ(value.StdLimitType(), QVLimitBase::upper_limit);
  }
}

TEST_F(LearnLimits, CurvesAndMatricesGetTheirDeviationPerSample) {
  CTobrekkLearnStore learn(m_values, -1);
  // Each sample gets its own deviation: 1 - 1² = 0 gives 0, and 5 - 2² = 1 gives 1.
  learn.LearnedSigCurveMap()[Key(20)] = LearnedCurve({1, 2}, {1, 5});
  QLearnMatrix matrix;
  matrix.Average() = Matrix({1, 2});
  // Here the first element gives 2 - 1² = 1, and the second 3 - 2² = -1, which is held at 0 as for
  // single values.
  matrix.SqAverage() = Matrix({2, 3});
  learn.LearnedMatrixMap()[Key(23)] = matrix;
  learn.FillValueStore(m_target);

  ASSERT_EQ(m_target.SigCurveLimitMap().size(), 1u);
  const CMeasuringResultLimitCurve& curve = m_target.SigCurveLimitMap().find(Key(20))->second;
  EXPECT_EQ(Samples(curve), (std::vector<float>{1, 2}));
  // The curve carries its deviation as one limit curve with as many samples as itself, while the
  // matrix below keeps values and limits in two arrays of equal length.
  ASSERT_EQ(curve.Limit().size(), 1u);
  EXPECT_EQ(Samples(curve.Limit()[0].Curve()), (std::vector<float>{0, 1}));
  EXPECT_EQ(curve.Limit()[0].Type(), QVLimitBase::upper_limit);

  ASSERT_EQ(m_target.MatrixLimitMap().size(), 1u);
  const QLimitMatrix& limits = m_target.MatrixLimitMap().find(Key(23))->second;
  EXPECT_EQ(tobrekktest::Values(limits.MatrixData(), 2), (std::vector<float>{1, 2}));
  EXPECT_EQ(tobrekktest::Values(limits.LimitData(), 2), (std::vector<float>{1, 0}));
  EXPECT_EQ(limits.LimitState(), QVLimitBase::upper_limit);
}

// Into an empty store everything goes; present entries stay as they are.
TEST_F(LearnLimits, TracksGoInUnderTheNumberingOfTheLearning) {
  CTobrekkLearnStore learn(m_values, -1);
  // Taking number 0 for kFixed pushes kSpectrum to 1, so a fill that simply numbered the learned
  // tracks from 0 would be noticed.
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kFixed);
  const unsigned track = m_values.TrackScalarStore().GenerateKeyOfPalvorn(kSpectrum);
  ASSERT_EQ(track, 1u);
  learn.LearnedScalarTrack()[QIdx1(1)][3] = TobrekkLearnSValue(0, 1, 0, 2.0f, 5.0f);
  learn.LearnedScalarTrack()[QIdx1(1)][7] = TobrekkLearnSValue(0, 1, 0, 4.0f, 16.0f);
  // The curve store counts for itself: the same kSpectrum is track 0 here and track 1 among the
  // scalars.
  const unsigned curveTrack = m_values.TrackCurveStore().GenerateKeyOfPalvorn(kSpectrum);
  learn.LearnedCurveTrack()[QIdx1(static_cast<int>(curveTrack))][2] = LearnedCurve({1, 2}, {1, 5});
  learn.FillValueStore(m_target);

  // The target must know kSpectrum by the number used while learning, or the points filed under 1
  // would belong to another key.
  EXPECT_EQ(m_target.TrackScalarStore().KeyOfPalvorn(kSpectrum).idx[0], 1);
  EXPECT_EQ(tracksupport::Values(m_target.TrackScalarStore(), 1),
            (std::vector<std::pair<std::int64_t, float>>{{3, 2.0f}, {7, 4.0f}}));
  EXPECT_FLOAT_EQ(m_target.TrackScalarStore().ValueMap().find(QIdx1(1))->second.Points().at(3).StdLimit(), 1.0f);
  const auto& curves = m_target.TrackCurveStore().ValueMap().find(QIdx1(0))->second.Points();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(Samples(curves.at(2).Limit()[0].Curve()), (std::vector<float>{0, 1}));
}

// The walk by key, traced: 1 and 3 are not learned but lie before a learned key, so they go. 2 is
// in both and takes the learned value. 4 is learned but absent from the target and is not
// inserted. 5 lies after the last learned key and stays.
TEST_F(LearnLimits, AnUpdateKeepsLearnedKeysAndThoseAfterTheLast) {
  CTobrekkLearnStore learn(m_values, -1);
  // Target A < B < C < E; learned B and D.
  for (const int parameter : {1, 2, 3, 5})
    m_target.FinalScalarStore().InsertValue(tracksupport::Scalar(Key(parameter), 0, 100.0f + parameter), 1);
  m_target.validated();  // every entry on the evaluation list
  learn.LearnedSingleValue()[Key(2)] = TobrekkLearnSValue(0, 1, 0, 2.0f, 5.0f);
  learn.LearnedSingleValue()[Key(4)] = TobrekkLearnSValue(0, 1, 0, 4.0f, 16.0f);
  // An empty target would take the inserting way, and 4 would then appear in it.
  ASSERT_FALSE(m_target.empty());
  learn.FillValueStore(m_target);
  EXPECT_EQ(KeysOf(m_target.SingleValueMap()), (std::vector<int>{2, 5}));
  const CMeasuringResultLimitScalar& b = m_target.SingleValueMap().find(Key(2))->second;
  EXPECT_EQ(b.Value(), 2.0f);
  EXPECT_FLOAT_EQ(b.StdLimit(), 1.0f);
  EXPECT_EQ(b.StdLimitType(), QVLimitBase::upper_limit);
  // Still the 100 + 5 it was inserted with, so entries behind the last learned key keep their
  // value as well.
  EXPECT_EQ(m_target.SingleValueMap().find(Key(5))->second.Value(), 105.0f);
  // The removed entries left the lists too; the next step finds no stale entry.
  EXPECT_EQ(m_target.FinalScalarStore().ToEvaluateMap().size(), 2u);
  m_target.evaluated(Tobrekk::end_measurement);
}

// The same walk over the cells of one track: 1 goes, 2 takes the learned 2.0, 3 is not inserted
// and 4 keeps its 50.
TEST_F(LearnLimits, AnUpdateWalksTheTrackPointsAlike) {
  CTobrekkLearnStore learn(m_values, -1);
  // Gives kSpectrum number 0 in the numbering of the learning. The target, where it is the first
  // track too, is read under 0 as well.
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kSpectrum);
  for (const std::int64_t cell : {1, 2, 4})
    m_target.TrackScalarStore().InsertValue(tracksupport::Scalar(kSpectrum, cell, 50.0f), 1);
  learn.LearnedScalarTrack()[QIdx1(0)][2] = TobrekkLearnSValue(0, 1, 0, 2.0f, 5.0f);
  learn.LearnedScalarTrack()[QIdx1(0)][3] = TobrekkLearnSValue(0, 1, 0, 3.0f, 9.0f);
  learn.FillValueStore(m_target);
  EXPECT_EQ(tracksupport::Values(m_target.TrackScalarStore(), 0),
            (std::vector<std::pair<std::int64_t, float>>{{2, 2.0f}, {4, 50.0f}}));
}

// ----------------------------------------------------------- finding

TEST_F(LearnLimits, FindAnswersTheFirstPointOfALearnedTrack) {
  CTobrekkLearnStore learn(m_values, -1);
  // The order of these two calls fixes the numbers used below: kSpectrum is 0 and kFixed is 1.
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kSpectrum);
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kFixed);
  // Cell 7 goes in before cell 3, so "first" is shown to mean the lowest cell and not the earliest
  // insertion. Each item's count differs from the others and thus tells which item was found.
  learn.LearnedScalarTrack()[QIdx1(0)][7] = TobrekkLearnSValue(0, 7, 0, 7.0f, 49.0f);
  learn.LearnedScalarTrack()[QIdx1(0)][3] = TobrekkLearnSValue(0, 3, 0, 3.0f, 9.0f);
  // The index operator alone creates the track. It has a number and an entry but no point, and
  // find must answer null for it instead of reading a first point.
  learn.LearnedScalarTrack()[QIdx1(1)];  // no points
  learn.LearnedSingleValue()[Key(11)] = TobrekkLearnSValue(0, 11, 0, 1.0f, 1.0f);
  learn.LearnedMatrixMap()[Key(23)].Count() = 23;

  const TobrekkLearnItemBaseKernel* point = learn.find(kSpectrum);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Count(), 3u);
  // Comparing addresses shows that find returns the stored item itself, not a copy.
  EXPECT_EQ(point, &learn.LearnedScalarTrack().at(QIdx1(0)).at(3));
  EXPECT_EQ(learn.find(kFixed), nullptr);
  // A key that was never learned also gives null, so callers have to test the result before using
  // it.
  EXPECT_EQ(learn.find(Key(99)), nullptr);
  ASSERT_NE(learn.find(Key(11)), nullptr);
  EXPECT_EQ(learn.find(Key(11))->Count(), 11u);
  ASSERT_NE(learn.find(Key(23)), nullptr);
  EXPECT_EQ(learn.find(Key(23))->Count(), 23u);
}

// ----------------------------------------------------------- chimney widths

class ChimneyWidths : public LearnLimits {
protected:
  void SetUp() override {
    // The tables of the base fixture come first. Cleanup then has to precede InitMemoryOnly, so
    // that width lines added by an earlier test are not read by this one.
    LearnLimits::SetUp();
    // A fresh Application sea, left in place as the other sea tests do.
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }

  // Fills the columns from the left. A short line leaves its last columns unset, which is how the
  // tests ask for defaults.
  static void AddLine(const std::vector<const wchar_t*>& values) {
    CResourceList list(CSeaBase::ApplicationSea(), L"LimitCurveExpansionWidths");
    CResourceEntry* line = list.AddLineTail();
    for (std::size_t i = 0; i < values.size(); ++i)
      line->WertNeuSetzen(values[i], i);
  }

  // The values of the lines, as numbers.
  static std::vector<std::vector<float>> Lines() {
    std::vector<std::vector<float>> lines;
    CResourceList list(CSeaBase::ApplicationSea(), L"LimitCurveExpansionWidths");
    // GotoHead is false when the list has no line to stand on; the result is then empty.
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      std::vector<float> values;
      for (std::size_t i = 0; i < line->NValues(); ++i)
        values.push_back(line->GetFloat(i));
      lines.push_back(values);
    }
    return lines;
  }

  // The sea as saved, for the comment lines the cursor passes over.
  static std::string Saved() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path =
        std::wstring(folder) + L"learnlimits_" + std::to_wstring(GetCurrentProcessId()) + L".sea";
    EXPECT_TRUE(CSeaBase::ApplicationSea()->SaveAs(path.c_str()));
    std::string text;
    // If the file cannot be opened the text stays empty, and the caller's search for the comment
    // then fails with that text shown.
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
      char buffer[4096];
      for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
      fclose(file);
    }
    // Only after fclose, because Windows does not delete a file that is still open this way.
    DeleteFileW(path.c_str());
    return text;
  }

  // Takes the parameter second, as the lines of the list do, while QClavis wants it fifth. The 4
  // and the 9 fill fields that a width entry leaves at -1, so they must not affect the match.
  static QClavis WidthKey(int instrument, int parameter, int channel, int location) {
    return QClavis(4, instrument, channel, location, parameter, 9);
  }
};

TEST_F(ChimneyWidths, EntriesMatchByTheirRules) {
  AddLine({L"7", L"3", L"2.0", L"4.0"});
  AddLine({L"7", L"-1", L"1.5"});
  AddLine({L"0", L"3", L"9.0"});  // no instrument: skipped
  CTestLearnStore learn(m_values, -1);
  learn.ReadChimneyWidths();
  using W = CTobrekkLearnStore::chimney_width_t;
  // Without a default entry in the sea the standard width is 1 on both sides, and reading also
  // creates that entry, as the lookup further down shows.
  EXPECT_EQ(learn.StandardChimneyWidth(), W(1.0f, 1.0f));
  ASSERT_EQ(learn.ChimneyWidths().size(), 2u);
  // The second line names only its instrument; all other fields of its key are -1, which matches
  // anything.
  EXPECT_EQ(learn.ChimneyWidths()[1].key, QClavis(-1, 7, -1, -1, -1, -1));
  // A missing right width takes the left one, 1.5, and the completed pair is written back into the
  // line.
  EXPECT_EQ(Lines()[1], (std::vector<float>{7, -1, 1.5f, 1.5f}));
  CResourceEntry* standard = CSeaBase::ApplicationSea()->FindEntry(L"LimitCurveExpansionWidth-Default");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->GetFloat(0), 1.0f);

  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 3, -1, -1)), W(2.0f, 4.0f));
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 3, 2, 6)), W(2.0f, 4.0f)) << "whatever channel and location";
  // Parameter 5 has no line of its own, so the line with -1 answers. Instrument 8 below has no
  // line at all and gets the standard width.
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 5, 2, 6)), W(1.5f, 1.5f));
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(8, 3, -1, -1)), W(1.0f, 1.0f));
}

TEST_F(ChimneyWidths, AChannelEntryBeatsAFullWildcardBeforeIt) {
  // Set before reading, so it replaces the built-in 1. Its single value counts for both sides.
  CSeaBase::ApplicationSea()->CreateEntry(L"LimitCurveExpansionWidth-Default")->WertNeuSetzen(L"0.5", 0);
  AddLine({L"7", L"-1", L"1.1"});
  AddLine({L"7", L"-1", L"2.2", L"2.3", L"3", L"-1"});
  AddLine({L"7", L"5", L"3.3", L"3.4", L"3", L"4"});
  AddLine({L"7", L"6"});
  CTestLearnStore learn(m_values, -1);
  learn.ReadChimneyWidths();
  using W = CTobrekkLearnStore::chimney_width_t;
  EXPECT_EQ(learn.StandardChimneyWidth(), W(0.5f, 0.5f));
  // Both lines with parameter -1 match. The one that names channel 3 wins although the full
  // wildcard stands before it in the list.
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 9, 3, 4)), W(2.2f, 2.3f));
  // Three lines match this key, and the one naming parameter, channel and location gives the
  // width.
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 5, 3, 4)), W(3.3f, 3.4f));
  // Channel 2 rules out the line for channel 3, which leaves the full wildcard.
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 9, 2, 4)), W(1.1f, 1.1f));
  // The line for parameter 6 gives no widths and so takes the standard 0.5. It still wins over the
  // wildcard lines, which would have given 1.1 or 2.2.
  EXPECT_EQ(learn.ChimneyWidth(WidthKey(7, 6, 3, 4)), W(0.5f, 0.5f)) << "a line of defaults";
  EXPECT_EQ(Lines()[3], (std::vector<float>{7, 6, 0.5f, 0.5f}));
}

TEST_F(ChimneyWidths, AnEmptyListGetsItsCommentLineOnce) {
  CTestLearnStore learn(m_values, -1);
  EXPECT_TRUE(learn.ChimneyWidths().empty());
  learn.ReadChimneyWidths();
  // Reading again must find the comment line already there and not add another.
  learn.ReadChimneyWidths();
  EXPECT_TRUE(learn.ChimneyWidths().empty());
  const std::string saved = Saved();
  const std::string comment =
      "Instrument Id | Parameter Id or -1 | width value left | right | optional Channel Id | optional Location Id";
  const auto at = saved.find(comment);
  ASSERT_NE(at, std::string::npos) << saved;
  // Searching on from one character behind the first hit finds a second copy if there is one.
  EXPECT_EQ(saved.find(comment, at + 1), std::string::npos) << "one comment line";
  EXPECT_TRUE(Lines().empty());
}

// ----------------------------------------------------------- polygons

TEST_F(LearnLimits, ALearnedTrackBecomesAPolygonOverItsTriggerPositions) {
  CTobrekkLearnStore learn(m_values, -1);
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kSpectrum);
  m_values.TrackScalarStore().GenerateKeyOfPalvorn(kFixed);
  // Mean 2 and square mean 5 give a deviation of 1. Both cells of the track hold the same numbers,
  // so the result depends on the selector and not on the cell.
  learn.LearnedScalarTrack()[QIdx1(0)][1] = TobrekkLearnSValue(0, 3, 0, 2.0f, 5.0f);
  learn.LearnedScalarTrack()[QIdx1(0)][4] = TobrekkLearnSValue(0, 3, 0, 2.0f, 5.0f);
  learn.LearnedScalarTrack()[QIdx1(1)][1] = TobrekkLearnSValue(0, 3, 0, 2.0f, 5.0f);
  // The machine belongs to the store and works on its data, so it sees the tracks entered above.
  const CTobrekkLearnScalarTrack& machine = learn.ScalarTrackLearnMachine();
  CVisDataPolygon polygon;
  const float expected[] = {2.0f, 1.0f, 3.0f, 2.0f};
  // The selector chooses which quantity of the learned item is drawn; the number of points stays
  // one per learned cell.
  for (int selector = 0; selector < 4; ++selector) {
    ASSERT_TRUE(machine.GeneratePolygon(kSpectrum, polygon, selector));
    ASSERT_EQ(polygon.NPoints(), 2u);
    EXPECT_EQ(polygon.Value(0), expected[selector]) << selector;
  }
  // Cells 1 and 4 must come out as rising positions along the polygon.
  EXPECT_LT(polygon.Point(0), polygon.Point(1));
  // This track has a learned point too, so the refusal comes from the key and not from missing
  // data.
  EXPECT_FALSE(machine.GeneratePolygon(kFixed, polygon, 0)) << "no trigger dimension";
  EXPECT_FALSE(machine.GeneratePolygon(tracksupport::kTwoVarying, polygon, 0)) << "not learned";
  // The two points of the last successful call are gone, so after a failure the caller does not
  // draw an old polygon.
  EXPECT_EQ(polygon.NPoints(), 0u);
}

}  // namespace learnlimitstest
