// The statistics wizard's evaluation item (defaults, copies, statistics over
// its series) and its class layout and distributions.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/wizards/StatistikEintrag.h>
#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairs.h>
#include <undrava/SigPairsTm.h>

#include <vector>

namespace {

constexpr CSigPairsTm::Zeit kStart = 946684800;  // 2000-01-01

CSigPairs Reihe(const std::vector<float>& werte) {
  CSigPairs reihe;
  float x = 0.0f;
  for (float v : werte)
    reihe.NeuesPaar(x++, v);
  return reihe;
}

void WerteSetzen(CStatistikEintrag& eintrag, const std::vector<float>& werte) {
  eintrag.KurvenAnlegen();
  eintrag.m_pWerteZeit->Neustart(kStart, kStart + 86400, 1.0);
  eintrag.m_pGrenzenZeit->Neustart(kStart, kStart + 86400, 1.0);
  CSigPairsTm::Zeit t = kStart + 60;
  for (float v : werte) {
    eintrag.m_pWerteZeit->NeuesPaar(t, v);
    eintrag.m_pGrenzenZeit->NeuesPaar(t, 7.0f);
    t += 60;
  }
}

}  // namespace

TEST(StatistikEintrag, NewItemDefaults) {
  const CPalvornMFC key(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1");
  for (const CStatistikEintrag& e : {CStatistikEintrag(), CStatistikEintrag(key)}) {
    EXPECT_STREQ(e.m_name, L"(Name)");
    EXPECT_STREQ(e.m_typ, L"*");
    EXPECT_STREQ(e.m_pruefstand, L"*");
    EXPECT_TRUE(e.m_einheit.IsEmpty());
    EXPECT_EQ(e.m_aktiv, 1);
    EXPECT_EQ(e.m_wertFarbe, 0);
    EXPECT_EQ(e.m_grenzFarbe, -1);
    EXPECT_EQ(e.m_hatStatistik, 0);
    EXPECT_EQ(e.m_mittelwert, 0.0f);
    EXPECT_FALSE(e.m_pWerteZeit);
    EXPECT_FALSE(e.m_pSummenhaeufigkeit);
  }
  EXPECT_TRUE(CStatistikEintrag().m_schluessel.IsEmpty());
  EXPECT_EQ(CStatistikEintrag(key).m_schluessel, key);
}

TEST(StatistikEintrag, FiveValuesGiveStatistics) {
  CStatistikEintrag e;
  e.m_einheit = L"Nm";
  e.m_wertFarbe = 4;
  e.m_grenzFarbe = 2;
  WerteSetzen(e, {1, 2, 3, 4, 5});
  EXPECT_EQ(e.StatistikAusReihen(), 5);
  EXPECT_EQ(e.m_minimum, 1.0f);
  EXPECT_EQ(e.m_maximum, 5.0f);
  EXPECT_FLOAT_EQ(e.m_mittelwert, 3.0f);
  EXPECT_NEAR(e.m_abweichung, 1.41421f, 1e-5f);
  EXPECT_EQ(e.m_hatStatistik, 1);
  ASSERT_EQ(e.m_pWerteIndex->DLen(), 5u);
  EXPECT_EQ((*e.m_pWerteIndex)[4], 5.0f);
  EXPECT_EQ(e.m_pWerteIndex->XMax(), 5.0f);
  EXPECT_EQ(e.m_pWerteIndex->Color(), 4);
  EXPECT_EQ(e.m_pGrenzenIndex->Color(), 2);
  EXPECT_EQ((*e.m_pGrenzenIndex)[0], 7.0f);
}

TEST(StatistikEintrag, OneValueHasNoStatisticsAndDeviationZero) {
  CStatistikEintrag e;
  WerteSetzen(e, {4});
  EXPECT_EQ(e.StatistikAusReihen(), 1);
  EXPECT_EQ(e.m_hatStatistik, 0);
  EXPECT_EQ(e.m_mittelwert, 4.0f);
  EXPECT_EQ(e.m_abweichung, 0.0f);
}

TEST(StatistikEintrag, CopyTakesCurvesButNotUnitOrTableLine) {
  CStatistikEintrag a(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L""));
  a.m_name = L"Alpha";
  a.m_einheit = L"Nm";
  a.m_tabellenZeile = L"line";
  a.m_grenzFarbe = 3;
  WerteSetzen(a, {1, 2, 3});
  a.StatistikAusReihen();

  CStatistikEintrag b(a);
  EXPECT_STREQ(b.m_name, L"Alpha");
  EXPECT_EQ(b.m_schluessel, a.m_schluessel);
  EXPECT_EQ(b.m_grenzFarbe, 3);
  EXPECT_EQ(b.m_hatStatistik, 1);
  EXPECT_FLOAT_EQ(b.m_mittelwert, 2.0f);
  EXPECT_TRUE(b.m_einheit.IsEmpty());
  EXPECT_TRUE(b.m_tabellenZeile.IsEmpty());
  ASSERT_TRUE(b.m_pWerteZeit);
  EXPECT_NE(b.m_pWerteZeit.get(), a.m_pWerteZeit.get());
  EXPECT_EQ(b.m_pWerteZeit->NPaare(), 3u);
  // Deep: changing the copy leaves the source alone.
  b.m_pWerteZeit->NeuesPaar(kStart + 3600, 9.0f);
  EXPECT_EQ(a.m_pWerteZeit->NPaare(), 3u);

  // Assignment reuses the target's curve.
  CStatistikEintrag c;
  c.KurvenAnlegen();
  CSigPairsTm* vorher = c.m_pWerteZeit.get();
  c.m_einheit = L"keep";
  c = a;
  EXPECT_EQ(c.m_pWerteZeit.get(), vorher);
  EXPECT_EQ(c.m_pWerteZeit->NPaare(), 3u);
  EXPECT_STREQ(c.m_einheit, L"keep");
}

TEST(StatistikKlassen, LayoutOfTenClasses) {
  float from = 0.3f, to = 9.7f;
  long long classes = 0;
  EXPECT_FLOAT_EQ(StatistikKlassen::Einteilen(from, to, 10, classes), 1.0f);
  EXPECT_FLOAT_EQ(from, 0.0f);
  EXPECT_FLOAT_EQ(to, 10.0f);
  EXPECT_EQ(classes, 10);
}

TEST(StatistikKlassen, LayoutThatCannotDivideKeepsTheInterval) {
  struct Fall {
    float from, to;
    unsigned long long n;
  } const faelle[] = {{0.3f, 9.7f, 0}, {5.0f, 5.0f, 10}, {6.0f, 2.0f, 10}};
  for (const Fall& f : faelle) {
    float from = f.from, to = f.to;
    long long classes = -1;
    EXPECT_EQ(StatistikKlassen::Einteilen(from, to, f.n, classes), 1.0f);
    EXPECT_EQ(from, f.from);
    EXPECT_EQ(to, f.to);
  }
}

TEST(StatistikKlassen, WidthGuards) {
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 3), 4);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 1), 10);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 0), 0);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, -1), 0);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 1e-9f), 0);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 0.001f), 10000);
  EXPECT_EQ(StatistikKlassen::Anzahl(0, 10, 0.00099f), 0);
  EXPECT_EQ(StatistikKlassen::Anzahl(10, 10, 1), 0);
  CSigCurveExt d;
  EXPECT_FALSE(StatistikKlassen::Anlegen(d, 0, 0, 10));
  EXPECT_FALSE(StatistikKlassen::Anlegen(d, 10001, 0, 10));
  EXPECT_EQ(d.DLen(), 0u);
}

struct VerteilungFall {
  const char* name;
  bool ohneAussen;
  float klasse0, klasse9, summe0, summe8, summe9;
};

TEST(StatistikKlassen, DistributionWithAndWithoutOutside) {
  const VerteilungFall faelle[] = {
      {"switch on", true, 100.0f / 3, 100.0f / 6, 50.0f, 50.0f, 200.0f / 3},
      {"switch off", false, 50.0f, 50.0f, 50.0f, 50.0f, 100.0f},
  };
  const CSigPairs reihe = Reihe({-1.4f, -1.6f, 0.2f, 9.49f, 9.5f, 12.0f});
  for (const VerteilungFall& f : faelle) {
    SCOPED_TRACE(f.name);
    CSigCurveExt d, s;
    ASSERT_TRUE(StatistikKlassen::Anlegen(d, 10, 0, 10));
    ASSERT_TRUE(StatistikKlassen::Anlegen(s, 10, 0, 10));
    StatistikKlassen::VerteilungFuellen(reihe, d, &s, f.ohneAussen);
    EXPECT_NEAR(d[0], f.klasse0, 1e-3);
    EXPECT_NEAR(d[9], f.klasse9, 1e-3);
    for (int i = 1; i < 9; ++i)
      EXPECT_EQ(d[i], 0.0f) << i;
    EXPECT_NEAR(s[0], f.summe0, 1e-3);
    EXPECT_NEAR(s[8], f.summe8, 1e-3);
    EXPECT_NEAR(s[9], f.summe9, 1e-3);
    EXPECT_TRUE(d.YUnit() == CString(L"%"));
  }
}

TEST(StatistikKlassen, AllAboveOrAllBelowTheInterval) {
  CSigCurveExt d, s;
  ASSERT_TRUE(StatistikKlassen::Anlegen(d, 10, 0, 10));
  ASSERT_TRUE(StatistikKlassen::Anlegen(s, 10, 0, 10));
  StatistikKlassen::VerteilungFuellen(Reihe({20, 30}), d, &s, true);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(d[i], 0.0f);
    EXPECT_EQ(s[i], 0.0f);
  }
  StatistikKlassen::VerteilungFuellen(Reihe({-20, -30}), d, &s, true);
  for (int i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(s[i], 100.0f);
}

TEST(StatistikKlassen, NothingFilledWithoutValuesOrClasses) {
  CSigCurveExt d;
  StatistikKlassen::VerteilungFuellen(Reihe({1, 2}), d, nullptr, true);  // no classes: no crash
  EXPECT_EQ(d.DLen(), 0u);
  ASSERT_TRUE(StatistikKlassen::Anlegen(d, 4, 0, 4));
  d.SetAt(1, 5.0f);
  StatistikKlassen::VerteilungFuellen(Reihe({}), d, nullptr, true);
  EXPECT_EQ(d[1], 5.0f);
  d.SetXMinMax(4, 4);  // x1 <= x0
  StatistikKlassen::VerteilungFuellen(Reihe({1}), d, nullptr, true);
  EXPECT_EQ(d[1], 5.0f);
}
