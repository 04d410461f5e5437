// Spectral intervals: the order definitions parsed into terms and bands,
// the bands of a load, their frequency and line ranges for a rotor, and the
// cutting of bands out of an enclosing one.

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace specintervalstest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;
using Term = QVSpecIntervalEntry::Definition;
using Lines = std::vector<std::wstring>;

struct SiTerm {
  float frequency, order, harmonic, modulation;
  int lines, domain;
};

bool SameTerm(const Term& t, const SiTerm& e) {
  return t.frequency() == e.frequency && t.order() == e.order && t.harmonic() == e.harmonic &&
         t.modulation() == e.modulation && t.lines() == e.lines && t.domain() == e.domain;
}

std::wstring TermText(const Term& t) {
  return std::to_wstring(t.frequency()) + L" " + std::to_wstring(t.order()) + L" " + std::to_wstring(t.harmonic()) +
         L" " + std::to_wstring(t.modulation()) + L" " + std::to_wstring(t.lines()) + L" " +
         std::to_wstring(static_cast<int>(t.domain()));
}

class SpecIntervals : public StoreLoadingTest {
protected:
  int Said(const std::wstring& text, PrWin::Style style) const {
    int count = 0;
    for (const auto& m : m_messages)
      count += m.text == text && m.category == PrWin::Detail && m.style == style;
    return count;
  }
  void CheckLoadedBands();
  std::wstring SyntaxError(const std::wstring& text) const {
    return L"OrderInterpreter::GetSpecPositions(): Syntax error in order definition '" + text +
           L"', treating it as empty.\n";
  }
};

// ----------------------------------------------------------- the parser

TEST_F(SpecIntervals, TermsOfValidDefinitions) {
  struct {
    const wchar_t* text;
    unsigned maxTerms;
    std::vector<SiTerm> terms;
  } const cases[] = {
      {L"O1", 32, {{0, 1, 0, 0, 0, 2}}},
      {L"O1-L2;O1+L2", 32, {{0, 1, 0, 0, -2, 2}, {0, 1, 0, 0, 2, 2}}},
      {L"O 1 , 5", 32, {{0, 1.5f, 0, 0, 0, 2}}},  // blanks go, a comma is a point
      {L"F100;F200", 32, {{100, 0, 0, 0, 0, 1}, {200, 0, 0, 0, 0, 1}}},
      {L"O1;F500", 32, {{0, 1, 0, 0, 0, 2}, {500, 0, 0, 0, 0, 1}}},
      {L"L3+O-2", 32, {{0, -2, 0, 0, 3, 2}}},  // any order; the number carries its sign
      {L"F1,5E2-L1", 32, {{150, 0, 0, 0, -1, 1}}},
      {L"O2+F5", 32, {{5, 2, 0, 0, 0, 3}}},
      {L"M2;LX", 32, {{0, 0, 0, 2, 0, 2}, {0, 0, 0, 0, 1, 0}}},
      {L"Q", 32, {{0, 0, 0, 0, 0, 0}}},  // no letter: a valid empty term
      {L"O1;", 32, {{0, 1, 0, 0, 0, 2}}},
      {L"O1;O2;O3", 2, {{0, 1, 0, 0, 0, 2}, {0, 2, 0, 0, 0, 2}}},  // terms beyond the limit are ignored
      {L"O1+HX", 3, {{0, 1, 1, 0, 0, 2}, {0, 1, 2, 0, 0, 2}, {0, 1, 3, 0, 0, 2}}},
      {L"-HX", 2, {{0, 0, -1, 0, 0, 2}, {0, 0, 2, 0, 0, 2}}},
      {L"O1;HX-L1;HX+L1", 6,
       {{0, 1, 0, 0, 0, 2}, {0, 0, 1, 0, -1, 2}, {0, 0, 1, 0, 1, 2}, {0, 0, 2, 0, -1, 2}, {0, 0, 2, 0, 1, 2}}},
  };
  for (const auto& c : cases) {
    Term terms[32];
    const unsigned n = OrderInterpreter::GetSpecPositions(c.text, terms, c.maxTerms);
    ASSERT_EQ(n, c.terms.size()) << c.text;
    for (unsigned i = 0; i < n; ++i)
      EXPECT_TRUE(SameTerm(terms[i], c.terms[i])) << c.text << " term " << i << ": " << TermText(terms[i]);
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SpecIntervals, ASeriesRepeatsItsBlockForEveryHarmonicThatFits) {
  Term terms[32];
  ASSERT_EQ(OrderInterpreter::GetSpecPositions(L"HX-L1;HX+L1", terms, 32), 32u);
  for (unsigned i = 0; i < 32; ++i) {
    EXPECT_EQ(terms[i].harmonic(), static_cast<float>(i / 2 + 1)) << i;
    EXPECT_EQ(terms[i].lines(), i % 2 == 0 ? -1 : 1) << i;
    EXPECT_EQ(terms[i].domain(), QVSpecIntervalEntry::domain_order) << i;
  }
  QVSpecIntervalEntry bands[16];
  EXPECT_EQ(CQtSpecIntervalStore::Range(L"HX-L1;HX+L1", bands, 32), 16u);
  EXPECT_EQ(bands[15].lower.harmonic(), 16.0f);
  EXPECT_EQ(bands[15].upper.lines(), 1);
}

TEST_F(SpecIntervals, SyntaxErrorsGiveNoTermsAndOneMessage) {
  const wchar_t* const invalid[] = {
      L"F100+H1", L"F100+M1",  // a frequency with a harmonic or a modulation
      L"HX-L1;O2",             // a plain term after a series
      L"O1HX",                 // after the number comes H, not a sign
      L"O+L2",                 // a letter without a number
      L"O1*2", L"O1.5.2", L"L2.5", L"2O1",
  };
  for (const wchar_t* text : invalid) {
    m_messages.clear();
    Term terms[32];
    EXPECT_EQ(OrderInterpreter::GetSpecPositions(text, terms, 32), 0u) << text;
    ASSERT_EQ(m_messages.size(), 1u) << text;
    EXPECT_EQ(m_messages[0].text, SyntaxError(text));
    EXPECT_EQ(m_messages[0].style, PrWin::Warning);
  }
  // The message quotes the text as passed, blanks included.
  m_messages.clear();
  Term terms[32];
  EXPECT_EQ(OrderInterpreter::GetSpecPositions(L"O 1 * 2", terms, 32), 0u);
  EXPECT_EQ(Said(SyntaxError(L"O 1 * 2"), PrWin::Warning), 1);
  m_messages.clear();
  EXPECT_EQ(OrderInterpreter::GetSpecPositions(L"", terms, 32), 0u);
  EXPECT_EQ(OrderInterpreter::GetSpecPositions(nullptr, terms, 32), 0u);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SpecIntervals, RangeGivesWholeBandsOnly) {
  QVSpecIntervalEntry bands[4];
  EXPECT_EQ(CQtSpecIntervalStore::Range(L"O1", bands, 4), 0u);
  EXPECT_EQ(CQtSpecIntervalStore::Range(L"O1;O2;O3", bands, 4), 1u);
  EXPECT_EQ(bands[0].lower.order(), 1.0f);
  EXPECT_EQ(bands[0].upper.order(), 2.0f);
  EXPECT_EQ(bands[1].lower.order(), 0.0f) << "untouched";
}

// ----------------------------------------------------------- the store

// Spectral values 5 to 9 and spectral tracks 5 and 10; the fourth field is
// the definition, the third the interpretation.
const char kSiTables[] =
    "<TIpSpectralValue>: {\r\n"
    "\t5 -1 -1 0 \"O1\" -1 -1\r\n\t6 -1 -1 0 \"O1-L2;O1+L2\" -1 -1\r\n\t7 -1 -1 0 \"O1;O2;O3\" -1 -1\r\n"
    "\t8 -1 -1 0 \"F100+H1\" -1 -1\r\n\t9 -1 -1 2 \"O2;O3\" -1 -1\r\n}\r\n"
    "<TIpSpectralTrack>: {\r\n\t5 -1 -1 0 \"F1;F2\" -1 -1\r\n\t10 -1 -1 0 \"HX-L1;HX+L1\" -1 -1\r\n}\r\n";

TEST_F(SpecIntervals, TheLoadParsesEveryDefinitionOnce) {
  for (const Source source : {Source::lake, Source::table_set}) {
    m_messages.clear();
    ASSERT_TRUE(Load(source, kSiTables));
    CheckLoadedBands();
  }
}

void SpecIntervals::CheckLoadedBands() {
  const Facade facade(m_store.get());
  auto bands = [&](unsigned id) {
    std::vector<std::pair<int, QVSpecIntervalEntry>> found;
    const auto range = facade.SpecIntervalRange(id);
    for (auto entry = range.first; entry != range.second; ++entry)
      found.emplace_back(entry->first.idx[1], entry->second);
    return found;
  };
  const auto point = bands(5);
  ASSERT_EQ(point.size(), 1u) << "the spectral value's bands win";
  EXPECT_EQ(point[0].first, 0);
  EXPECT_TRUE(SameTerm(point[0].second.lower, {0, 1, 0, 0, 0, 2}));
  EXPECT_TRUE(SameTerm(point[0].second.upper, {0, 1, 0, 0, 0, 2}));
  const auto pair = bands(6);
  ASSERT_EQ(pair.size(), 1u);
  EXPECT_EQ(pair[0].second.lower.lines(), -2);
  EXPECT_EQ(pair[0].second.upper.lines(), 2);
  EXPECT_TRUE(bands(7).empty());
  EXPECT_TRUE(bands(8).empty());
  EXPECT_EQ(bands(9).size(), 1u) << "a deprecated interpretation is still parsed";
  const auto series = bands(10);
  ASSERT_EQ(series.size(), 16u);
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(series[k].first, 2 * k);
    EXPECT_EQ(series[k].second.lower.harmonic(), static_cast<float>(k + 1));
  }
  EXPECT_TRUE(bands(11).empty());

  EXPECT_EQ(std::wstring(facade.SpecIntervalDefinition(5)), L"O1");
  EXPECT_EQ(std::wstring(facade.SpecIntervalDefinition(10)), L"HX-L1;HX+L1");
  EXPECT_EQ(facade.SpecIntervalDefinition(11), nullptr);

  EXPECT_EQ(Said(L"CQtSpecIntervalStore::ProcessTables():\nIpSvOfSpec contains entry with 3 terms. Number of terms "
                 L"has to be one ore even. Entrys id is 7. Definition ignored\n",
                 PrWin::Warning),
            1);
  EXPECT_EQ(Said(SyntaxError(L"F100+H1"), PrWin::Warning), 1);
  EXPECT_EQ(Said(L"check_obsolete_interpretation(): order definition 'O2;O3' has deprecated interpretation\n",
                 PrWin::Plain),
            1);
  EXPECT_EQ(m_messages.size(), 3u);
}

TEST_F(SpecIntervals, TheStoreListsEachTermWithoutItsDomain) {
  ASSERT_TRUE(Load(Source::lake, "<TIpSpectralValue>: {\r\n\t5 -1 -1 0 \"O1.5-L2;F20+L3\" -1 -1\r\n}\r\n"));
  m_messages.clear();
  m_store->Distillate().SpecIntervals().Dump(0);
  EXPECT_EQ(Texts(), (Lines{L"<-\t<PiSpecIntervalStore>\n", L"   1:\t5 0 | 0 1.5 0 0 -2 20 0 0 0 3\n",
                            L"->\t<PiSpecIntervalStore>\n"}));
}

TEST_F(SpecIntervals, MoreOrdersThanTheStoreHoldsAreRefused) {
  ASSERT_TRUE(Load(Source::lake, kSiTables));
  m_messages.clear();
  CQtSpecIntervalStore store(*m_store);
  store.ProcessTables(33);
  EXPECT_TRUE(store.Table().empty());
  EXPECT_EQ(Texts(), (Lines{L"QtSpecIntervalStore: nr_orders 33 > max_orders 32.\n"}));
  EXPECT_EQ(m_messages[0].style, PrWin::Warning);
}

// ----------------------------------------------------------- ranges

// Mode 1 of physical mode 6: rotor 41 turns at factor 2, rotor 42 at 3 with
// base order 1.5; rotor 43 has no speed row.
const char kSiRotors[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
    "<TRotorSpeed>: {\r\n\t6 41 2 0 0\r\n\t6 42 3 0 0\r\n}\r\n<TBaseOrder>: {\r\n\t42 1.5\r\n}\r\n";

QVSpecIntervalEntry SiBand(const wchar_t* text) {
  QVSpecIntervalEntry band;
  EXPECT_EQ(CQtSpecIntervalStore::Range(text, &band, 2), 1u) << text;
  return band;
}

TEST_F(SpecIntervals, TheTransformIsLoadedOncePerRotor) {
  ASSERT_TRUE(Load(Source::lake, kSiRotors));
  const Facade facade(m_store.get());
  CQtSpecInterval interval(facade);
  EXPECT_EQ(interval.RatioAssembly2SpeedSrc(), 0.0);
  interval.LoadTransformParams(1, 41, 42);
  EXPECT_EQ(interval.RatioAssembly2SpeedSrc(), 1.5);
  EXPECT_EQ(interval.BaseOrder(), 1.5f);
  // Other factors: the same triple keeps what was loaded.
  ASSERT_TRUE(Reload(Source::lake, "<TMode>: {\r\n\t1 Run\r\n}\r\n<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
                                   "<TRotorSpeed>: {\r\n\t6 41 4 0 0\r\n\t6 42 3 0 0\r\n}\r\n"));
  interval.LoadTransformParams(1, 41, 42);
  EXPECT_EQ(interval.RatioAssembly2SpeedSrc(), 1.5);
  interval.LoadTransformParams(1, 42, 41);
  EXPECT_DOUBLE_EQ(interval.RatioAssembly2SpeedSrc(), 4.0 / 3.0);
  EXPECT_EQ(interval.BaseOrder(), 0.0f);
  interval.LoadTransformParams(1, 43, 41);
  EXPECT_EQ(interval.RatioAssembly2SpeedSrc(), 0.0) << "no speed row for the speed-source rotor";
}

TEST_F(SpecIntervals, FrequencyRangesOfEachKindOfBand) {
  ASSERT_TRUE(Load(Source::lake, kSiRotors));
  const Facade facade(m_store.get());
  CQtSpecInterval none(facade);  // base order and ratio 0
  CQtSpecInterval loaded(facade);
  loaded.LoadTransformParams(1, 41, 42);  // ratio 1.5, base order 1.5
  CQtSpecInterval noRatio(facade);
  noRatio.LoadTransformParams(1, 43, 42);  // base order 1.5, ratio 0
  struct {
    const CQtSpecInterval* interval;
    const wchar_t* text;
    int result;
    float lo, hi;
  } const cases[] = {
      {&none, L"F100;F200", 0, 100, 200},  // frequencies need nothing, whatever the source
      {&none, L"O1;F500", 5, -7, -7},      // mixed without a ratio
      {&loaded, L"O1;F500", 0, 50, 500},   // mixed: orders of the source frequency 50
      {&loaded, L"O1-L2;O1+L2", 0, 0, 2},  // orders: the lines at resolution 0.5
      {&loaded, L"H1;H2", 0, 2.25f, 4.5f},
      {&loaded, L"M1;M2", 0, 1.5f, 3},
      {&none, L"H1;H2", 2, -7, -7},
      {&noRatio, L"H1;H2", 3, -7, -7},
      {&noRatio, L"M1;M2", 3, -7, -7},
      {&loaded, L"O2;O1", 6, 2, 1},    // inverted: computed, but invalid
      {&loaded, L"F5-L20;F10", 6, -5, 10},
  };
  for (const auto& c : cases) {
    float lo = -7;
    float hi = -7;
    EXPECT_EQ(c.interval->FrequencyRange(SiBand(c.text), 0.5f, 50.0f, lo, hi), c.result) << c.text;
    EXPECT_EQ(lo, c.lo) << c.text;
    EXPECT_EQ(hi, c.hi) << c.text;
  }
}

TEST_F(SpecIntervals, IndexRangesAreClampedToTheSpectrum) {
  const Facade facade;
  const CQtSpecInterval interval(facade);
  using R = CQtSpecInterval;
  struct {
    const wchar_t* text;
    unsigned lines;
    float resolution;
    int result;
    CQtSpecInterval::IndexInterval out;
  } const cases[] = {
      {L"F100;F140", 100, 10, R::index_range_ok, {100, 140, 10, 14}},
      {L"F100;F200", 15, 10, R::index_range_ok, {100, 140, 10, 14}},  // the end clamped to the last line
      {L"F104;F106", 100, 10, R::index_range_ok, {104, 106, 10, 11}},  // to the nearest line
      {L"F200;F300", 15, 10, R::index_range_beyond_spectrum, {-1, -1, 7, 7}},
      {L"F0;F10", 0, 10, R::index_range_beyond_spectrum, {-1, -1, 7, 7}},  // no lines at all
      {L"O1;F500", 100, 0, R::index_range_bad_resolution, {-1, -1, 7, 7}},  // before the ratio is asked
      {L"F100;F200", 100, -1, R::index_range_bad_resolution, {-1, -1, 7, 7}},
      {L"O1;F500", 100, 10, R::index_range_no_ratio_mixed, {-1, -1, 7, 7}},
  };
  for (const auto& c : cases) {
    CQtSpecInterval::IndexInterval out{-1, -1, 7, 7};
    EXPECT_EQ(interval.IndexRange(SiBand(c.text), out, c.lines, c.resolution, 50.0f), c.result) << c.text;
    EXPECT_EQ(out.freq_lo, c.out.freq_lo) << c.text;
    EXPECT_EQ(out.freq_hi, c.out.freq_hi) << c.text;
    EXPECT_EQ(out.index_lo, c.out.index_lo) << c.text;
    EXPECT_EQ(out.index_hi, c.out.index_hi) << c.text;
  }
}

TEST_F(SpecIntervals, CutBandsLeaveThePiecesBetweenThem) {
  using I = CQtSpecInterval::IndexInterval;
  struct {
    std::vector<I> in;
    std::vector<I> out;
  } const cases[] = {
      {{{0, 990, 0, 99}, {100, 190, 10, 19}, {500, 590, 50, 59}},
       {{0, 100, 0, 9}, {190, 500, 20, 49}, {590, 990, 60, 99}}},
      {{}, {}},
      {{{0, 990, 0, 99}}, {{0, 990, 0, 99}}},
      {{{0, 990, 0, 99}, {0, 90, 0, 9}}, {{90, 990, 10, 99}}},           // no piece below line 0
      {{{0, 990, 0, 99}, {0, 990, 0, 99}}, {}},                          // cut whole
      {{{0, 990, 0, 99}, {500, 990, 50, 99}}, {{0, 500, 0, 49}}},        // the top cut
      {{{100, 990, 10, 99}, {0, 190, 0, 19}}, {{190, 990, 20, 99}}},     // the bottom cut
      {{{100, 200, 10, 20}, {0, 300, 0, 30}}, {{100, 200, 10, 20}}},     // a covering band leaves it
      {{{0, 990, 0, 99}, {100, 100, 10, 10}, {110, 110, 11, 11}},        // an empty piece stays
       {{0, 100, 0, 9}, {100, 110, 11, 10}, {110, 990, 12, 99}}},
  };
  for (const auto& c : cases) {
    std::vector<I> intervals = c.in;
    EXPECT_EQ(CQtSpecInterval::InvertIndexIntervalCollection(intervals), c.out.size());
    ASSERT_EQ(intervals.size(), c.out.size());
    for (std::size_t i = 0; i < intervals.size(); ++i) {
      EXPECT_EQ(intervals[i].freq_lo, c.out[i].freq_lo) << c.in.size() << " " << i;
      EXPECT_EQ(intervals[i].freq_hi, c.out[i].freq_hi) << c.in.size() << " " << i;
      EXPECT_EQ(intervals[i].index_lo, c.out[i].index_lo) << c.in.size() << " " << i;
      EXPECT_EQ(intervals[i].index_hi, c.out[i].index_hi) << c.in.size() << " " << i;
    }
  }
}

}  // namespace

}  // namespace specintervalstest
