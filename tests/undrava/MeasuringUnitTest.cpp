// Measuring units: texts with prefixes, powers, dB and log forms both ways,
// the messages of the reader, and the conversions between units.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

struct TextCase {
  const wchar_t* text;
  SMeasuringUnitPOD unit;
};

// Makes wide text printable in failure messages: characters from 0x80 up become '?', so "mm²"
// prints as "mm?". The loop runs to the terminating zero, so the text must not be null.
std::string Narrow(const wchar_t* text) {
  std::string s;
  for (; *text; ++text)
    s += *text < 0x80 ? static_cast<char>(*text) : '?';
  return s;
}

}  // namespace

TEST(MeasuringUnitText, ReadsTexts) {
  // The stored exponent covers the whole unit, power included: "mm²" is milli squared, -3 * 2 =
  // -6, and "ms^(-2)" gives -3 * -2 = 6. A "²" that belongs to a listed name, as in "m/s²", is no
  // power; braces are needed to square such a unit.
  const TextCase cases[] = {
      {L"kV", Record(cuVolt, 3, 1, 1.0f, ufNone)},
      {L"mm\u00B2", Record(cuMetre, -6, 2, 1.0f, ufNone)},
      {L"km\u00B3", Record(cuMetre, 9, 3, 1.0f, ufNone)},
      {L"m/s\u00B2", Record(cuMetrePerSecond2, 0, 1, 1.0f, ufNone)},
      {L"(m/s\u00B2)\u00B2", Record(cuMetrePerSecond2, 0, 2, 1.0f, ufNone)},
      {L"rad/s\u00B2", Record(cuRadianPerSecond2, 0, 1, 1.0f, ufNone)},
      {L"s^(-1)", Record(cuSecond, 0, -1, 1.0f, ufNone)},
      {L"s^4", Record(cuSecond, 0, 4, 1.0f, ufNone)},
      {L"ms^(-2)", Record(cuSecond, 6, -2, 1.0f, ufNone)},
      {L"dB(Pa)", Record(cuPascal, 0, 1, 1.0f, ufDb)},
      {L"dB(mV)", Record(cuVolt, -3, 1, 1.0f, ufDb)},
      {L"10^ Hz", Record(cuHertz, 0, 1, 1.0f, ufLog)},
      {L"10^ kHz", Record(cuHertz, 3, 1, 1.0f, ufLog)},
      {L"Upm", Record(cuRpm, 0, 1, 1.0f, ufNone)},
      {L"RPM", Record(cuRpm, 0, 1, 1.0f, ufNone)},
      {L"rev", Record(cuRevolution, 0, 1, 1.0f, ufNone)},
      {L"ord", Record(cuOrder, 0, 1, 1.0f, ufNone)},
      {L"Umd", Record(cuRevolution, 0, 1, 1.0f, ufNone)},
      {L"km/h", Record(cuKilometrePerHour, 0, 1, 1.0f, ufNone)},
      {L"mph", Record(cuMilesPerHour, 0, 1, 1.0f, ufNone)},
      {L"%", Record(cuPercent, 0, 1, 1.0f, ufNone)},
      {L"n", Record(cuNumber, 0, 1, 1.0f, ufNone)},
      {L"\u00B0C", Record(cuCelsius, 0, 1, 1.0f, ufNone)},
      {L"Nm", Record(cuNewtonMetre, 0, 1, 1.0f, ufNone)},
      {L"mbar", Record(cuBar, -3, 1, 1.0f, ufNone)},
      {L"ms", Record(cuSecond, -3, 1, 1.0f, ufNone)},
      {L"\u00B5m", Record(cuMetre, -6, 1, 1.0f, ufNone)},
      {L"um", Record(cuMetre, -6, 1, 1.0f, ufNone)},
      {L"ns", Record(cuSecond, -9, 1, 1.0f, ufNone)},
      {L"pA", Record(cuAmpere, -12, 1, 1.0f, ufNone)},
      {L"fs", Record(cuSecond, -15, 1, 1.0f, ufNone)},
      {L"MPa", Record(cuPascal, 6, 1, 1.0f, ufNone)},
      {L"GW", Record(cuWatt, 9, 1, 1.0f, ufNone)},
      {L"TW", Record(cuWatt, 12, 1, 1.0f, ufNone)},
      // A name of the list is never split into a prefix and a rest.
      {L"pu", Record(cuPerUnit, 0, 1, 1.0f, ufNone)},
      {L"Pa", Record(cuPascal, 0, 1, 1.0f, ufNone)},
  };
  MessageRecorder recorder;
  for (const TextCase& c : cases) {
    // Starts with non-default values in all fields, so a field that set fails to reset shows up in
    // the comparison.
    CMeasuringUnit unit(cuWatt, 5, 3, 7.0f, ufLog);
    EXPECT_TRUE(unit.set(c.text)) << Narrow(c.text);
    EXPECT_TRUE(SameUnit(unit, c.unit)) << Narrow(c.text);
  }
  EXPECT_TRUE(recorder.messages.empty());
}

TEST(MeasuringUnitText, WritesTexts) {
  struct Case {
    SMeasuringUnitPOD unit;
    const wchar_t* text;      // prefixunit(true)
    const wchar_t* logText;   // prefixunit(false), when it differs
  };
  // The exponent is split into a step of three for the letter and a rest of 0, 1 or 2, rounding
  // down: 4 is 3 + 1 and gives "10kV", -1 is -3 + 2 and gives "100mV". -16 is -18 + 2, where no
  // letter exists and the 100 stays. The power does not enter here, so -3 with power 2 shows as
  // "mm²".
  const Case cases[] = {
      {Record(cuMetre, -3, 2, 1.0f, ufNone), L"mm\u00B2", nullptr},
      {Record(cuVolt, -1, 1, 1.0f, ufNone), L"100mV", nullptr},
      {Record(cuVolt, 3, 1, 1.0f, ufNone), L"kV", nullptr},
      {Record(cuVolt, 4, 1, 1.0f, ufNone), L"10kV", nullptr},
      {Record(cuMetrePerSecond2, 0, 2, 1.0f, ufNone), L"(m/s\u00B2)\u00B2", nullptr},
      {Record(cuSecond, 0, -1, 1.0f, ufNone), L"s^(-1)", nullptr},
      {Record(cuSecond, 0, 4, 1.0f, ufNone), L"s^4", nullptr},
      {Record(cuSecond, 0, 3, 1.0f, ufNone), L"s\u00B3", nullptr},
      {Record(cuSecond, -15, 1, 1.0f, ufNone), L"fs", nullptr},
      {Record(cuWatt, 14, 1, 1.0f, ufNone), L"100TW", nullptr},
      // Beyond femto and tera there is no letter; only 10 or 100 is written.
      {Record(cuWatt, 16, 1, 1.0f, ufNone), L"10W", nullptr},
      {Record(cuWatt, -16, 1, 1.0f, ufNone), L"100W", nullptr},
      {Record(cuWatt, 15, 1, 1.0f, ufNone), L"W", nullptr},
      // Unit 0 never carries a power; power 0 shows nothing.
      {Record(cuNone, 0, 2, 1.0f, ufNone), L"-", nullptr},
      {Record(cuVolt, 3, 0, 1.0f, ufDb), L"", nullptr},
      {Record(cuPascal, 0, 1, 2e-5f, ufDb), L"dB(Pa)", nullptr},
      {Record(cuHertz, 0, 1, 1.0f, ufLog), L"10^ Hz", L"log(Hz)"},
      {Record(cuRpm, 0, 1, 1.0f, ufNone), L"rpm", nullptr},
  };
  for (const Case& c : cases) {
    const CMeasuringUnit unit(c.unit);
    EXPECT_EQ(unit.prefixunit(true), c.text);
    EXPECT_EQ(unit.prefixunit(false), c.logText ? c.logText : c.text);
  }

  // The switch is static and shared by all units, hence set back below; otherwise later tests
  // would get "dB" without the unit. EXPECT_EQ does not leave the function on failure, so the
  // reset is reached.
  CMeasuringUnit::m_showUnitWithDb = false;
  EXPECT_EQ(CMeasuringUnit(Record(cuPascal, 0, 1, 2e-5f, ufDb)).prefixunit(true), L"dB");
  CMeasuringUnit::m_showUnitWithDb = true;

  EXPECT_EQ(CMeasuringUnit(cuVolt, 3) == CString(L"kV"), true);
  EXPECT_EQ(CMeasuringUnit(cuVolt, 3) != CString(L"V"), true);
  // Comparison with a text goes by the "log(Hz)" form that prefixunit(false) writes, not by "10^
  // Hz".
  EXPECT_EQ(CMeasuringUnit(Record(cuHertz, 0, 1, 1.0f, ufLog)) == CString(L"log(Hz)"), true);
}

// Texts of units with an exponent and a power other than 1 do not read back:
// "mm²" is shown for exponent -3 and read as exponent -6.
TEST(MeasuringUnitText, DisplayTextsReadBack) {
  // Each entry has exponent 0 or power 1, where writing and reading agree on the exponent, and
  // factor 1, since the text does not carry the factor.
  const SMeasuringUnitPOD units[] = {
      Record(cuMetre, 0, 2, 1.0f, ufNone),      Record(cuMetrePerSecond2, 0, 2, 1.0f, ufNone),
      Record(cuSecond, 0, -1, 1.0f, ufNone),    Record(cuSecond, 0, 4, 1.0f, ufNone),
      Record(cuPascal, 0, 1, 1.0f, ufDb),       Record(cuHertz, 3, 1, 1.0f, ufLog),
      Record(cuAmpere, -6, 1, 1.0f, ufNone),    Record(cuRadianPerSecond, 0, 1, 1.0f, ufNone),
      Record(cuCelsius, 0, 1, 1.0f, ufNone),    Record(cuPerUnit, 0, 1, 1.0f, ufNone),
  };
  for (const SMeasuringUnitPOD& pod : units) {
    const CString text = CMeasuringUnit(pod).prefixunit(true);
    EXPECT_TRUE(SameUnit(CMeasuringUnit(text), pod)) << testing::PrintToString(text);
  }
}

TEST(MeasuringUnitText, ShortAndLogFormsDoNotReadAsLevels) {
  MessageRecorder recorder;
  CMeasuringUnit unit;
  // The result is true although the name is unknown: it says that a name was left to look up, not
  // that it was found. The unit becomes cuNone and the message reports the rejection.
  EXPECT_TRUE(unit.set(L"dB"));
  EXPECT_TRUE(SameUnit(unit, Record(cuNone, 0, 1, 1.0f, ufNone)));
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text, L"CMeasuringUnit::UnitStrings: Unknown measuring unit \u2018dB\u2019 rejected!\n");
  EXPECT_EQ(recorder.messages[0].category, PrWin::Configuration);
  EXPECT_EQ(recorder.messages[0].style, PrWin::Warning);

  recorder.messages.clear();
  // The messages come in this order because the expression reader fails first, and then the whole
  // text is looked up as a name and rejected. The form that reads as a log unit is "10^ Hz".
  EXPECT_TRUE(unit.set(L"log(Hz)"));
  EXPECT_TRUE(SameUnit(unit, Record(cuNone, 0, 1, 1.0f, ufNone)));
  ASSERT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(recorder.messages[0].text, L"CMeasuringUnit::set(): Invalid argument: log(Hz) caused: Expression Syntax\n");
  EXPECT_EQ(recorder.messages[0].category, PrWin::Detail);
  EXPECT_EQ(recorder.messages[0].style, PrWin::Warning);
  EXPECT_EQ(recorder.messages[1].text,
            L"CMeasuringUnit::UnitStrings: Unknown measuring unit \u2018log(Hz)\u2019 rejected!\n");

  EXPECT_TRUE(unit.set(L"dB(P\na)"));
  EXPECT_FALSE(unit.is_db()) << "the level form holds no line end";
}

TEST(MeasuringUnitText, RejectedTextsGoOnAsTheyStand) {
  MessageRecorder recorder;
  CMeasuringUnit unit;
  // The reader rejects the brace; the text goes on whole, its "^2" as "²".
  EXPECT_TRUE(unit.set(L"dB((m/s\u00B2)"));
  // The dB flag comes from the outer form and stays set even though the text inside is no known
  // unit.
  EXPECT_TRUE(unit.is_db());
  EXPECT_EQ(unit.unit(), cuNone);
  EXPECT_EQ(recorder.With(L"caused: Closing brace missing").size(), 1u);
  EXPECT_EQ(recorder.With(L"\u2018(m/s\u00B2\u2019 rejected").size(), 1u);

  // An operator without operands while the base is written back.
  recorder.messages.clear();
  EXPECT_TRUE(unit.set(L"*V"));
  EXPECT_EQ(recorder.With(L"Invalid argument: *V caused: Expression Syntax").size(), 1u);

  // Nothing left for a name.
  EXPECT_FALSE(unit.set(L""));
  EXPECT_FALSE(unit.set(nullptr));
  EXPECT_FALSE(unit.set(L"()"));
  EXPECT_FALSE(unit.set(L"10^ "));
  // A false result leaves a cleared unit behind; not even "10^ " leaves its log flag.
  EXPECT_TRUE(SameUnit(unit, Record(cuNone, 0, 1, 1.0f, ufNone)));
}

TEST(MeasuringUnitText, ExponentPartsOtherThanANumberKeepTheTextWhole) {
  MessageRecorder recorder;
  CMeasuringUnit unit;
  // The exponent part is not calculated, so 1+1 does not become 2. The whole text is looked up as
  // a name, which fails, and the power stays 1.
  EXPECT_TRUE(unit.set(L"m^(1+1)"));
  EXPECT_EQ(unit.power(), 1);
  EXPECT_EQ(recorder.With(L"\u2018m^(1+1)\u2019 rejected").size(), 1u);
  // "^1" is no power either.
  EXPECT_TRUE(unit.set(L"s^1"));
  EXPECT_EQ(unit.power(), 1);
  EXPECT_EQ(recorder.With(L"\u2018s^1\u2019 rejected").size(), 1u);
}

// Texts from files may be long: reading them ends, and ends well.
TEST(MeasuringUnitText, LongTexts) {
  MessageRecorder recorder;
  // Long enough that a reader recursing once per character could exhaust the stack.
  const std::wstring body(200000, L'a');
  CMeasuringUnit unit;
  EXPECT_TRUE(unit.set((L"dB(" + body + L")").c_str()));
  EXPECT_TRUE(unit.is_db());
  EXPECT_EQ(unit.unit(), cuNone);
  EXPECT_TRUE(unit.set((L"10^ " + body + L"^3").c_str()));
  EXPECT_TRUE(unit.is_log());
  EXPECT_EQ(unit.power(), 3);
  EXPECT_EQ(recorder.messages.size(), 2u);
}

TEST(MeasuringUnitText, NarrowForms) {
  CMeasuringUnit unit;
  EXPECT_TRUE(unit.setA("\xB5m\xB2"));  // µm² in code page 1252
  EXPECT_TRUE(SameUnit(unit, Record(cuMetre, -12, 2, 1.0f, ufNone)));
  EXPECT_STREQ(CMeasuringUnit(cuMetre, -3, 2).prefixunitA(true), "mm\xB2");
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the \xB0 escape.
  EXPECT_STREQ(CMeasuringUnit(cuCelsius).prefixunitA(true), "\xB0"
                                                            "C");
}

TEST(MeasuringUnitText, PrefixLettersAndParts) {
  // The argument counts steps of three: -5 stands for 10^-15 and 4 for 10^12. Step 0 gives '-',
  // and a step outside -5 to 4 gives a zero character.
  EXPECT_EQ(CMeasuringUnit::prefix(-5), L'f');
  EXPECT_EQ(CMeasuringUnit::prefix(-2), L'\u00B5');
  EXPECT_EQ(CMeasuringUnit::prefix(0), L'-');
  EXPECT_EQ(CMeasuringUnit::prefix(4), L'T');
  EXPECT_EQ(CMeasuringUnit::prefix(5), L'\0');
  EXPECT_EQ(CMeasuringUnit::prefix(-6), L'\0');
  // The pair is the prefix step and the rest, rounded down: -1 is 3 * -1 + 2. Plain integer
  // division truncates toward zero and would give 0 and -1.
  EXPECT_EQ(CMeasuringUnit(cuVolt, -1).prefixidx(), std::make_pair(-1, 2));
  EXPECT_EQ(CMeasuringUnit(cuVolt, -3).prefixidx(), std::make_pair(-1, 0));
  EXPECT_EQ(CMeasuringUnit(cuVolt, 4).prefixidx(), std::make_pair(1, 1));
  // An id beyond the list shows as unit 0.
  EXPECT_EQ(CMeasuringUnit::UnitString(60000), L"-");
}

TEST(UnitStrings, RegistersEachNameOnceAcrossThreads) {
  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();
  const std::size_t before = list.Count();
  constexpr int kNames = 40;
  // Sized in full before the threads start. Each thread writes to its own row, so the ids need no
  // lock and no row moves meanwhile.
  std::vector<std::vector<int>> ids(8, std::vector<int>(kNames));
  std::vector<std::thread> threads;
  for (size_t t = 0; t < ids.size(); ++t) {
    // t is captured by value because the loop goes on changing it. list and ids are captured by
    // reference and stay valid, since the threads are joined before the test ends.
    threads.emplace_back([&list, &ids, t] {
      for (int i = 0; i < kNames; ++i) {
        // Each thread starts seven names further on: thread 1 at 7, thread 7 at 49 % 40 = 9. Each
        // still passes through all 40 names, but in shifted order, so that registering and finding
        // the same name can overlap.
        const int n = (i + static_cast<int>(t) * 7) % kNames;
        ids[t][n] = list.Lookup(CString(L"thread unit ") + CString(std::to_wstring(n).c_str()), true, false);
      }
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  // Eight threads make 320 lookups, yet the list may grow by no more than the 40 names.
  EXPECT_EQ(list.Count(), before + kNames);
  std::set<int> distinct;
  for (int i = 0; i < kNames; ++i) {
    for (size_t t = 1; t < ids.size(); ++t)
      EXPECT_EQ(ids[t][i], ids[0][i]) << i;
    distinct.insert(ids[0][i]);
    EXPECT_EQ(list.Text(static_cast<std::uint32_t>(ids[0][i])),
              CString(L"thread unit ") + CString(std::to_wstring(i).c_str()));
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kNames));
}

// Files may register many names (a fuzz run registered hundreds of
// thousands): each still finds its own id, every listed text the first id
// that holds it, and a name with a zero inside only itself.
TEST(UnitStrings, ManyRegisteredNamesKeepTheirIds) {
  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();
  const std::size_t before = list.Count();
  for (std::uint32_t id = 0; id < before; ++id) {
    const int found = list.Find(list.Text(id));
    // Stops the test before a -1 is cast to unsigned and used as an id.
    ASSERT_GE(found, 0) << id;
    EXPECT_LE(static_cast<std::uint32_t>(found), id);
    EXPECT_EQ(list.Text(static_cast<std::uint32_t>(found)), list.Text(id));
  }
  constexpr int kNames = 5000;
  std::vector<int> ids;
  // The count check below needs names that are not listed yet, so the "many unit" prefix must not
  // be used by another test.
  for (int i = 0; i < kNames; ++i)
    ids.push_back(list.Lookup(CString(L"many unit ") + CString(std::to_wstring(i).c_str()), true, false));
  EXPECT_EQ(list.Count(), before + kNames);
  for (int i = 0; i < kNames; ++i) {
    const CString name = CString(L"many unit ") + CString(std::to_wstring(i).c_str());
    EXPECT_EQ(list.Find(name), ids[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(list.Lookup(name, true, false), ids[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(list.Count(), before + kNames) << "a registered name is not registered again";
  EXPECT_EQ(list.Find(L"V"), static_cast<int>(cuVolt));
  // The array has no terminator, so its length is passed to CString. A lookup that stopped at the
  // zero would see "V" and return volt.
  const wchar_t zeroInside[] = {L'V', L'\0', L'x'};
  EXPECT_EQ(list.Find(CString(zeroInside, 3)), -1);
  // "many unit 1" has 11 characters, so length 12 takes in the zero. The name without it is
  // registered above; one trailing zero must make it a different text.
  EXPECT_EQ(list.Find(CString(L"many unit 1\0", 12)), -1);
}

TEST(MeasuringUnit, Comparisons) {
  const CMeasuringUnit volt(cuVolt);
  const CMeasuringUnit millivolt(cuVolt, -3);
  EXPECT_TRUE(volt == cuVolt);
  EXPECT_FALSE(volt == cuPascal);
  EXPECT_TRUE(volt != millivolt);
  EXPECT_TRUE(volt.matches(millivolt));
  // Pascal and bar have different ids but the same standard unit, and the exponent is ignored, so
  // they match. Flags, power and factor must agree, as the next three checks show.
  EXPECT_TRUE(CMeasuringUnit(cuPascal).matches(CMeasuringUnit(cuBar, 3)));
  EXPECT_FALSE(volt.matches(CMeasuringUnit(cuVolt, 0, 1, 1.0f, ufDb)));
  EXPECT_FALSE(volt.matches(CMeasuringUnit(cuVolt, 0, 2)));
  EXPECT_FALSE(volt.matches(CMeasuringUnit(cuVolt, 0, 1, 2.0f)));
  EXPECT_TRUE(CMeasuringUnit().empty());
  EXPECT_TRUE(!CMeasuringUnit());
  EXPECT_FALSE(!volt);
}

TEST(MeasuringUnit, ScaleTo) {
  struct Case {
    const wchar_t* from;
    const wchar_t* to;
    float factor;
  };
  // The factor turns a value in the first unit into one in the second: kV to mV is 3 - (-3) = 6
  // places, so 1e6, and mbar to Pa is 1e-3 * 1e5 = 100. 0 means that there is no conversion,
  // because the quantity differs (V to Pa) or the power does (mm² to m). "g" is gravity here, not
  // gram.
  const Case cases[] = {
      {L"km/h", L"m/s", 1.0f / 3.6f},
      {L"g", L"m/s\u00B2", 9.80665f},
      {L"V", L"Pa", 0.0f},
      {L"mV", L"V", 0.001f},
      {L"kV", L"mV", 1e6f},
      {L"mm\u00B2", L"m\u00B2", 1e-6f},
      {L"mm\u00B2", L"m", 0.0f},
      {L"rpm", L"Hz", 1.0f / 60.0f},
      {L"mbar", L"Pa", 100.0f},
      {L"%", L"pu", 0.01f},
      {L"\u00B0", L"rev", 1.0f / 360.0f},
      {L"mph", L"km/h", 0.44704f / (1.0f / 3.6f)},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CMeasuringUnit(CString(c.from)).scale_to(CMeasuringUnit(CString(c.to))), c.factor)
        << Narrow(c.from) << " -> " << Narrow(c.to);

  // Same id and exponent: 1 whatever the power; without standard factors: 0.
  EXPECT_EQ(CMeasuringUnit(cuVolt, 0, 2).scale_to(CMeasuringUnit(cuVolt, 0, 1)), 1.0f);
  EXPECT_EQ(CMeasuringUnit(cuNone, 3).scale_to(CMeasuringUnit(cuNone, 0)), 0.0f);
  SMeasuringUnitPOD registered = Record(45, 3, 1, 1.0f, ufNone);
  SMeasuringUnitPOD other = Record(46, 0, 1, 1.0f, ufNone);
  EXPECT_EQ(CMeasuringUnit(registered).scale_to(CMeasuringUnit(other)), 0.0f);
}

TEST(MeasuringUnit, Invert) {
  struct Case {
    SMeasuringUnitPOD unit;
    SMeasuringUnitPOD inverted;
    float factor;
  };
  // The factor goes with the reciprocal of the value: 120 rpm gives 1 / 120 * 60 = 0.5 s. With
  // power 2 it is squared, 60 * 60 = 3600. Volt has no inverse unit, so its exponent and power are
  // negated instead, and the log unit is left as it is.
  const Case cases[] = {
      {Record(cuSecond, -3, 1, 1.0f, ufNone), Record(cuHertz, 3, 1, 1.0f, ufNone), 1.0f},
      {Record(cuRpm, 0, 1, 1.0f, ufNone), Record(cuSecond, 0, 1, 1.0f, ufNone), 60.0f},
      {Record(cuDegree, 0, 1, 1.0f, ufNone), Record(cuOrder, 0, 1, 1.0f, ufNone), 360.0f},
      {Record(cuRpm, 0, 2, 1.0f, ufNone), Record(cuSecond, 0, 2, 1.0f, ufNone), 3600.0f},
      {Record(cuVolt, 3, 1, 1.0f, ufNone), Record(cuVolt, -3, -1, 1.0f, ufNone), 1.0f},
      {Record(cuNumber, 0, 1, 1.0f, ufNone), Record(cuNumber, 0, -1, 1.0f, ufNone), 1.0f},
      {Record(cuHertz, 3, 1, 1.0f, ufLog), Record(cuHertz, 3, 1, 1.0f, ufLog), 1.0f},
  };
  for (const Case& c : cases) {
    CMeasuringUnit unit(c.unit);
    EXPECT_FLOAT_EQ(unit.invert(), c.factor);
    EXPECT_TRUE(SameUnit(unit, c.inverted));
  }
  EXPECT_EQ(CMeasuringUnit(CString(L"ms")).invert(), 1.0f);
}

TEST(MeasuringUnit, Root) {
  CMeasuringUnit cubic(cuMetre, -3, 3);
  // The power 3 is not divisible by 2, so root refuses, and a refusal must leave the unit
  // untouched. Degree 0 is refused too, since nothing can be divided by it.
  EXPECT_FALSE(cubic.root(2));
  EXPECT_TRUE(SameUnit(cubic, Record(cuMetre, -3, 3, 1.0f, ufNone)));
  EXPECT_FALSE(cubic.root(0));
  EXPECT_TRUE(SameUnit(cubic, Record(cuMetre, -3, 3, 1.0f, ufNone)));
  EXPECT_TRUE(cubic.root(1));
  EXPECT_TRUE(SameUnit(cubic, Record(cuMetre, -3, 3, 1.0f, ufNone)));
  EXPECT_FALSE(CMeasuringUnit(cuMetre, 0, 1).root(2)) << "1 is not divisible by 2";

  CMeasuringUnit squared(cuVolt, -5, 2);
  // The power has to divide evenly, the exponent does not: 2 / 2 is 1, while -5 / 2 is rounded
  // toward zero to -2.
  EXPECT_TRUE(squared.root(2));
  EXPECT_TRUE(SameUnit(squared, Record(cuVolt, -2, 1, 1.0f, ufNone))) << "the exponent is truncated";
  CMeasuringUnit inverse(cuSecond, 6, 2);
  EXPECT_TRUE(inverse.root(-2));
  EXPECT_TRUE(SameUnit(inverse, Record(cuSecond, -3, -1, 1.0f, ufNone)));
}

TEST(MeasuringUnit, Normalize) {
  CMeasuringUnit kmh(cuKilometrePerHour);
  EXPECT_FLOAT_EQ(kmh.normalize(), 1.0f / 3.6f);
  EXPECT_TRUE(SameUnit(kmh, Record(cuMetrePerSecond, 0, 1, 1.0f, ufNone)));

  // 1e-3 for milli times 1e5 from bar to pascal gives 100. The dB flag stays set.
  CMeasuringUnit mbar(cuBar, -3, 1, 1.0f, ufDb);
  EXPECT_FLOAT_EQ(mbar.normalize(), 100.0f);
  EXPECT_TRUE(SameUnit(mbar, Record(cuPascal, 0, 1, 1.0f, ufDb)));

  // The exponent already includes the power, so the factor is 1e-6 and is not squared again.
  CMeasuringUnit squareMillimetre(cuMetre, -6, 2);
  EXPECT_FLOAT_EQ(squareMillimetre.normalize(), 1e-6f);
  EXPECT_TRUE(SameUnit(squareMillimetre, Record(cuMetre, 0, 2, 1.0f, ufNone)));

  // A unit without a standard factor keeps its id; only the prefix goes.
  CMeasuringUnit registered(Record(44, 3, 1, 1.0f, ufNone));
  EXPECT_FLOAT_EQ(registered.normalize(), 1000.0f);
  EXPECT_TRUE(SameUnit(registered, Record(44, 0, 1, 1.0f, ufNone)));
}

TEST(MeasuringUnit, Engineering) {
  struct Case {
    std::int16_t exponent;
    float x;
    std::int16_t newExponent;
    std::int16_t result;
  };
  // The result is the power of ten to apply to the value, and it balances the change in the unit:
  // 12345 V becomes 12.345 kV, so the exponent rises to 3 and the result is -3. Zero, NaN and
  // infinity leave the exponent alone, even at 2, which is no multiple of three.
  const Case cases[] = {
      {0, 12345.0f, 3, -3}, {0, -12345.0f, 3, -3}, {0, 0.002f, -3, 3},
      {3, 250.0f, 3, 0},    {-3, 5.0f, -3, 0},      {0, 0.0f, 0, 0},
      {2, std::numeric_limits<float>::quiet_NaN(), 2, 0},
      {2, std::numeric_limits<float>::infinity(), 2, 0},
  };
  for (const Case& c : cases) {
    CMeasuringUnit unit(cuVolt, c.exponent);
    EXPECT_EQ(unit.engineering(c.x), c.result) << c.x;
    EXPECT_EQ(unit.exponent(), c.newExponent) << c.x;
  }
}

TEST(MeasuringUnit, PowerAndFlags) {
  CMeasuringUnit unit(cuMetre, -3);
  // Changing the power from 1 to 2 scales the exponent with it, from -3 to -6, so that milli stays
  // milli.
  unit.power(2);
  EXPECT_TRUE(SameUnit(unit, Record(cuMetre, -6, 2, 1.0f, ufNone)));
  unit.set_db(true);
  unit.set_log(true);
  EXPECT_EQ(unit.pod().flags, 3u);
  unit.set_db(false);
  EXPECT_EQ(unit.pod().flags, 2u);
  unit.clearExponent();
  unit.clearPower();
  EXPECT_EQ(unit.exponent(), 0);
  EXPECT_EQ(unit.power(), 0);
  EXPECT_EQ(unit.prefixunit(true), L"");
}

TEST(MeasuringUnit, TableColumns) {
  EXPECT_EQ(CMeasuringUnit::standard(cuGravity), cuMetrePerSecond2);
  EXPECT_FLOAT_EQ(CMeasuringUnit::std_fac(cuRpm), 0.016666668f);
  EXPECT_EQ(CMeasuringUnit::inverse(cuRadian), cuOrder);
  EXPECT_FLOAT_EQ(CMeasuringUnit::inv_fac(cuRadian), 6.2831855f);
  // Ids 31 and 200 have no conversion: the unit columns give 0 and the factor columns 0.0, so a
  // caller must test for 0 before dividing by a factor.
  EXPECT_EQ(CMeasuringUnit::standard(31), 0u);
  EXPECT_EQ(CMeasuringUnit::std_fac(31), 0.0f);
  EXPECT_EQ(CMeasuringUnit::inverse(200), 0u);
  EXPECT_EQ(CMeasuringUnit::inv_fac(200), 0.0f);
}

}  // namespace undravatest
