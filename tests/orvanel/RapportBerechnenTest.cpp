// Calculation lines on the Rapport's own number parameters: results, the
// number texts in 32-bit floats, the refused operands and the trace.
#include <gtest/gtest.h>

#include <string>

#include "RapportTestHelpers.h"

namespace rapportberechnentest {

namespace {

// A Rapport whose own parameter p holds 1, as "Def:Num" with 1 leaves it.
struct Fixture {
  Fixture() {
    CParameter p(L"p", L"");
    p.ZahlAusText(L"1");
    rapport.m_EigeneParameter.push_back(p);
  }
  long Calc(const wchar_t* operation, const wchar_t* x, const wchar_t* y = L"", const wchar_t* name = L"[p]") {
    CRapportBefehl line;
    line.Setzen(CString(L"Calc:") + operation, name, x, y);
    return rapport.Berechnen(line);
  }
  std::wstring P() const { return rapport.m_EigeneParameter[0].m_ZahlText.GetString(); }
  CRapport rapport;
};

}  // namespace

TEST(RapportBerechnen, Operations) {
  struct Case {
    const wchar_t* operation;
    const wchar_t* x;
    const wchar_t* y;
    long result;
    const wchar_t* p;
  };
  const Case cases[] = {
      {L"Div", L"3", L"", 1, L"0.333333"},
      {L"Div", L"0", L"", 1024, L"1"},
      {L"Sum", L"0.1", L"0.2", 1, L"0.3"},
      {L"Diff", L"5", L"7", 1, L"-2"},
      {L"add", L"2", L"", 1, L"3"},
      {L"Add", L"", L"", 1, L"1"},
      {L"Add", L"   ", L"", 1, L"1"},
      {L"Sub", L"0.5", L"", 1, L"0.5"},
      {L"MUL", L"-4", L"", 1, L"-4"},
      {L"Set", L"", L"", 1, L"0"},
      {L"Set", L"1e10", L"", 1, L"1e+10"},
      {L"Pow", L"2", L"", 512, L"1"},
      {L"Add", L"x", L"", 1024, L"1"},
      {L"Pow", L"x", L"", 1024, L"1"},
      {L"Sum", L"1", L"y", 1024, L"1"},
      {L"Sum", L"1", L"", 1, L"1"},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(f.Calc(c.operation, c.x, c.y), c.result) << c.operation << " " << c.x;
    EXPECT_EQ(f.P(), c.p) << c.operation << " " << c.x;
  }
}

TEST(RapportBerechnen, PowersOfTwoByRepeatedMultiplication) {
  Fixture f;
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(f.Calc(L"Mul", L"2"), 1);
  EXPECT_EQ(f.P(), L"512");
}

TEST(RapportBerechnen, OnlyOwnParametersCount) {
  Fixture f;
  // A name of the run list only, and a name without brackets.
  EXPECT_EQ(f.Calc(L"Add", L"1", L"", L"[q]"), 1024);
  EXPECT_EQ(f.Calc(L"Add", L"1", L"", L"p"), 1);
  EXPECT_EQ(f.P(), L"2");
}

TEST(RapportBerechnen, ChangesOfANonNumberShowOnlyAfterSet) {
  CRapport r;
  CParameter v(L"v", L"");
  v.WertHinzufuegen(CParameterWert(L"A", L"A"));
  r.m_EigeneParameter.push_back(v);
  CRapportBefehl add;
  add.Setzen(L"Calc:Add", L"v", L"2", L"");
  EXPECT_EQ(r.Berechnen(add), 1);
  EXPECT_EQ(r.m_EigeneParameter[0].Ersatzwert(), L"A");
  CRapportBefehl sum;
  sum.Setzen(L"Calc:Sum", L"v", L"2", L"3");
  EXPECT_EQ(r.Berechnen(sum), 1);
  EXPECT_EQ(r.m_EigeneParameter[0].Ersatzwert(), L"5");
}

TEST(RapportBerechnen, TracesTheValueBeforeTheChange) {
  std::wstring out;
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t* text) { out += text; });
  Fixture f;
  f.Calc(L"Add", L"2");
  EXPECT_EQ(out, L"");
  f.rapport.m_TraceLevel = 1;
  f.Calc(L"Add", L"2");
  f.Calc(L"Set", L"7");
  f.Calc(L"Diff", L"5", L"7");
  PrWin::UninstallOutputHandler();
  EXPECT_EQ(out, L"Calculation: p (3) += 2\nCalculation: [p] := 7\nCalculation: [p] := Diff(5, 7)\n");
}

}  // namespace rapportberechnentest
