// The evaluation parameter set: its constructors, copies and equality, the
// built-in "Standard", and its description in the short and long form.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/orvanel.h>

#include <string>

namespace {

// Rows are filled by position, so a value moved by one place lands in another field: regression,
// regressionFest, steigung and glaettung follow each other as floats before the int aufweitung.
// kurz and lang hold the texts expected from Beschreibung with false and with true.
struct BeschreibungFall {
  const char* name;
  float konstante, mittelwert, abweichung, minimum, maximum, regression, regressionFest, steigung, glaettung;
  int aufweitung;
  const wchar_t* kurz;
  const wchar_t* lang;
};

// A zero factor drops its term and a factor of 1 is left unwritten, so mittelwert 1 gives "Mean"
// but 1.5 gives "1.5 Mean". A negative factor keeps the plus sign, as in "+ -1 minimum". The
// smoothing and widening tags each bring two leading spaces, even when no term stands before them.
const BeschreibungFall kBeschreibungen[] = {
    {"standard", 5, 1, 3, 0, 0, 0, 0, 0, 0, 0, L"5 + Mean + 3 Std.dev.", L"5 + Mean value + 3 Std. deviation"},
    {"all zero", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"", L""},
    {"constant only", 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"5", L"5"},
    {"mean only", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, L"Mean", L"Mean value"},
    {"negative minimum", 0, 1.5f, 0, -1, 1, 0, 0, 0, 0, 0, L"1.5 Mean + -1 minimum + maximum",
     L"1.5 Mean value + -1 minimum + maximum"},
    {"regressions", 0, 0, 0, 0, 0, 2, 1, 0.5f, 0, 0, L"2 linear regression + lin. regression with fixed slope [0.5]",
     L"2 linear regression + lin. regression with fixed slope [0.5]"},
    {"fixed slope factor", 0, 0, 0, 0, 0, 0, 3, -2, 0, 0, L"3 lin. regression with fixed slope [-2]",
     L"3 lin. regression with fixed slope [-2]"},
    {"smoothing and widening", 0.25f, 0, 0, 0, 0, 0, 0, 0, 4, 2, L"0.25  <smoothing 4>  <widening 2>",
     L"0.25  <smoothing 4>  <widening 2>"},
    {"widening alone", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, L"  <widening 1>", L"  <widening 1>"},
};

TEST(AuswLinearkombiParametersatz, DescribesEachTermInItsOrderInBothForms) {
  for (const BeschreibungFall& c : kBeschreibungen) {
    // Names the row in a failure message, since the rows share the same two checks.
    SCOPED_TRACE(c.name);
    CAuswLinearkombiParametersatz set;
    set.m_konstante = c.konstante;
    set.m_mittelwert = c.mittelwert;
    set.m_standardabweichung = c.abweichung;
    set.m_minimum = c.minimum;
    set.m_maximum = c.maximum;
    set.m_regression = c.regression;
    set.m_regressionFest = c.regressionFest;
    set.m_steigung = c.steigung;
    set.m_glaettung = c.glaettung;
    set.m_aufweitung = c.aufweitung;
    // Starting from a filled string shows that Beschreibung replaces the text instead of appending
    // to it; the "all zero" row would otherwise still read "old". The second call in turn has to
    // replace the short text.
    CString text = L"old";
    set.Beschreibung(text, false);
    EXPECT_EQ(std::wstring(text), c.kurz);
    set.Beschreibung(text, true);
    EXPECT_EQ(std::wstring(text), c.lang);
  }
}

TEST(AuswLinearkombiParametersatz, StandardIsFivePlusMeanPlusThreeDeviations) {
  // The object is const, so the getters and Beschreibung used here must stay callable on a const
  // set.
  const CAuswLinearkombiParametersatz standard = CAuswLinearkombiParametersatz::Standard();
  EXPECT_STREQ(standard.Name(), L"Standard");
  EXPECT_EQ(standard.Konstante(), 5);
  EXPECT_EQ(standard.GewichtMittelwert(), 1);
  EXPECT_EQ(standard.GewichtStandardabweichung(), 3);
  EXPECT_EQ(standard.GewichtMinimum(), 0);
  EXPECT_EQ(standard.GewichtMaximum(), 0);
  EXPECT_EQ(standard.Glaettung(), 0);
  EXPECT_EQ(standard.Aufweitung(), 0);
  CString text;
  standard.Beschreibung(text, false);
  EXPECT_EQ(text, L"5 + Mean + 3 Std.dev.");
}

TEST(AuswLinearkombiParametersatz, ANameKeeps79CharactersAndWidensBy1) {
  // With 100 characters the name is longer than the 79 that are kept, so the cut itself is tested.
  // Constructing with a name also sets the widening to 1, while the default constructor leaves it
  // at 0.
  const std::wstring longName(100, L'n');
  const CAuswLinearkombiParametersatz named(longName.c_str());
  EXPECT_EQ(std::wstring(named.Name()), longName.substr(0, 79));
  EXPECT_EQ(named.Aufweitung(), 1);
  EXPECT_EQ(named.Konstante(), 0);
  EXPECT_EQ(named.m_steigung, 0);
  const CAuswLinearkombiParametersatz empty;
  EXPECT_STREQ(empty.Name(), L"");
  EXPECT_EQ(empty.Aufweitung(), 0);
  // The cast gives the null the type of a name pointer; the constructor must accept it and end
  // with an empty name.
  const CAuswLinearkombiParametersatz nullName(static_cast<const wchar_t*>(nullptr));
  EXPECT_STREQ(nullName.Name(), L"");
}

TEST(AuswLinearkombiParametersatz, CopiesAreEqualAndEveryNumberAndTheNameCount) {
  CAuswLinearkombiParametersatz a(L"A");
  a.m_konstante = 1;
  a.m_steigung = 2;
  CAuswLinearkombiParametersatz b = a;
  EXPECT_TRUE(a == b);
  CAuswLinearkombiParametersatz c;
  c = a;
  EXPECT_TRUE(c == a);
  // Pointers to members let one loop change each float in turn. A float added to the comparison
  // needs an entry here to be covered; m_aufweitung is an int and is therefore checked on its own
  // below.
  float CAuswLinearkombiParametersatz::*floats[] = {
      &CAuswLinearkombiParametersatz::m_konstante,      &CAuswLinearkombiParametersatz::m_mittelwert,
      &CAuswLinearkombiParametersatz::m_standardabweichung, &CAuswLinearkombiParametersatz::m_minimum,
      &CAuswLinearkombiParametersatz::m_maximum,        &CAuswLinearkombiParametersatz::m_regression,
      &CAuswLinearkombiParametersatz::m_regressionFest, &CAuswLinearkombiParametersatz::m_steigung,
      &CAuswLinearkombiParametersatz::m_glaettung};
  for (auto member : floats) {
    // A fresh copy in each round keeps the difference to a single field, so a field left out of
    // the comparison cannot hide behind another one.
    CAuswLinearkombiParametersatz changed = a;
    changed.*member += 0.5f;
    EXPECT_TRUE(changed != a);
  }
  CAuswLinearkombiParametersatz widened = a;
  widened.m_aufweitung = 3;
  EXPECT_FALSE(widened == a);
  CAuswLinearkombiParametersatz renamed = a;
  // The name differs from "A" in case alone, and the numbers stay equal.
  renamed.SetName(L"a");
  EXPECT_FALSE(renamed == a) << "names compare with case";
}

}  // namespace
