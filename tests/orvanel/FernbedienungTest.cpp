// The blocks of page commands read as the pages expect, whatever the
// process's locale, and travel through the dispatcher as the sender built
// them; missing blocks arrive as empty texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "FernbedienRecorder.h"
#include "orvanel/orvanel.h"

namespace fernbedienungtest {

namespace {

// These tests build blocks of arguments and keys, read them back as text, integer or floating
// point, and send them through a dispatcher. Clients with fixed answers show how results combine,
// and a recorder shows what arrived; both are attached before anything is sent. Sending takes
// whole blocks and hands back a result, while reporting takes block pointers that may be null and
// gives none. The last test covers the receiving end, where sent data is unpacked into existing
// blocks.
FernbedienArgumente Args(const wchar_t* a1, const wchar_t* a2 = L"", const wchar_t* a3 = L"",
                         const wchar_t* a4 = L"", const wchar_t* a5 = L"") {
  return FernbedienArgumente(a1, a2, a3, a4, a5);
}

// Sets the C runtime's numeric locale for a scope.
class NumericLocale {
public:
  explicit NumericLocale(const char* name) {
    // A null name only queries the locale. The returned string may be overwritten by the next
    // setlocale call, so it is copied before the change.
    m_before = std::setlocale(LC_NUMERIC, nullptr);
    // An unknown name yields null and leaves the locale as it was, so a test must check IsSet
    // before relying on it.
    m_set = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  // A copy would restore the locale a second time, at the end of its own life.
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  ~NumericLocale() { std::setlocale(LC_NUMERIC, m_before.c_str()); }
  bool IsSet() const { return m_set; }

private:
  std::string m_before;
  bool m_set;
};

// Ignores what it receives and returns its fixed answer, so a combined result tells which clients
// were asked.
class Client : public CCommandDispatcherClient {
public:
  explicit Client(long answer) : m_answer(answer) {}
  long On(std::uint32_t, const void*, const wchar_t*, const void*) { return m_answer; }

private:
  long m_answer;
};

}  // namespace

TEST(Fernbedienung, BlocksReadTheirTexts) {
  // Anzahl is the position of the last block with text, not the number of filled ones: two empty
  // blocks before "x" still give 3.
  EXPECT_EQ(Args(L"", L"", L"x").Anzahl(), 3);
  EXPECT_EQ(Args(L"").Anzahl(), 0);
  EXPECT_EQ(Args(L"a").Anzahl(), 1);
  EXPECT_EQ(Args(L"", L"", L"", L"", L"z").Anzahl(), 5);

  struct FloatCase {
    const wchar_t* text;
    double defaultValue;
    double expected;
  };
  // The longest numeric start after leading blanks counts: "1,5" stops at the comma, "0x10" at the
  // x, and "1e+" loses its unfinished exponent. Without a digit, as in "." or "inf", the default
  // is returned.
  const FloatCase floats[] = {
      {L"1,5", 0.0, 1.0},     {L"abc", 2.5, 2.5},   {L"2.5", 0.0, 2.5},   {L"  -3.25e1x", 0.0, -32.5},
      {L".5", 9.0, 0.5},      {L"5.", 9.0, 5.0},    {L".", 9.0, 9.0},     {L"", 9.0, 9.0},
      {L"inf", 9.0, 9.0},     {L"0x10", 9.0, 0.0},  {L"+7", 9.0, 7.0},    {L"-", 9.0, 9.0},
      {L"1e", 9.0, 1.0},      {L"1e+", 9.0, 1.0},   {L"2E2", 9.0, 200.0},
  };
  for (const FloatCase& c : floats)
    EXPECT_EQ(Args(c.text).Float(1, c.defaultValue), c.expected) << c.text;

  struct IntCase {
    const wchar_t* text;
    int defaultValue;
    int expected;
  };
  // Values beyond the int range stop at its limits, and a sign must be followed directly by a
  // digit, so "- 1" gives the default.
  const IntCase ints[] = {
      {L"42", 0, 42},          {L"  -17abc", 0, -17},           {L"+8", 0, 8},
      {L"x1", 5, 5},           {L"", 5, 5},                     {L"- 1", 5, 5},
      {L"3.9", 0, 3},          {L"99999999999", 0, 2147483647}, {L"-99999999999", 0, -2147483647 - 1},
  };
  for (const IntCase& c : ints)
    EXPECT_EQ(Args(c.text).Int(1, c.defaultValue), c.expected) << c.text;

  const FernbedienArgumente five(L"1", L"2", L"3", L"4", L"5");
  EXPECT_EQ(five.Int(6, 9), 9);
  EXPECT_EQ(five.Int(0, 9), 9);
  EXPECT_EQ(five.Float(6, 1.5), 1.5);
  EXPECT_EQ(five.Int(5, 0), 5);
  EXPECT_EQ(five.Int4(), 4);
  EXPECT_EQ(five.Int5(), 5);
  EXPECT_EQ(Args(L"").Int4(), 0);
  // Int4 and Int5 take no default; text that is not a number reads as 0.
  EXPECT_EQ(Args(L"", L"", L"", L"q", L"w").Int5(), 0);

  const FernbedienArgumente texts(L"eins", L"zwei");
  // Text accepts both 0 and 1 for the first block, whereas Int treats position 0 as out of range.
  EXPECT_EQ(texts.Text(0), L"eins");
  EXPECT_EQ(texts.Text(1), L"eins");
  EXPECT_EQ(texts.Text(2), L"zwei");
  EXPECT_EQ(texts.Text(6), L"");
  // Comparing addresses shows that positions out of range share one empty text, even between
  // different objects.
  EXPECT_EQ(&texts.Text(6), &texts.Text(-1));
  EXPECT_EQ(&texts.Text(6), &FernbedienArgumente().Text(7));

  const FernbedienClavis key(L"Mode", L"12", L"Ort", L"Instr", L"1.5", L"Sensor");
  EXPECT_EQ(key.Text(0), L"Mode");
  EXPECT_EQ(key.Text(1), L"12");
  EXPECT_EQ(key.Text(5), L"Sensor");
  EXPECT_EQ(key.Text(6), L"");
  EXPECT_EQ(key.Text(-1), L"");
  // Keys count from 0 in Text but from 1 in Int and Float: Int(2) reads "12", which is Text(1).
  EXPECT_EQ(key.Int(2, 0), 12);
  EXPECT_EQ(key.Int(1, 3), 3);
  EXPECT_EQ(key.Int(7, 3), 3);
  EXPECT_EQ(key.Float(5, 0.0), 1.5);
  EXPECT_EQ(key.Float(0, 2.0), 2.0);

  FernbedienClavis copied;
  copied = key;
  EXPECT_EQ(copied.Text(4), L"1.5");
  FernbedienArgumente copiedArgs(texts);
  EXPECT_EQ(copiedArgs.Text(2), L"zwei");
}

TEST(Fernbedienung, NumbersReadWithAPointUnderAGermanLocale) {
  // The decimal sign is a comma here, so a reader that followed the locale would turn "2.5" into 2
  // and "1,5" into 1.5.
  const NumericLocale german("German_Germany.1252");
  ASSERT_TRUE(german.IsSet());
  EXPECT_EQ(Args(L"2.5").Float(1), 2.5);
  EXPECT_EQ(Args(L"1,5").Float(1), 1.0);
  EXPECT_EQ(FernbedienClavis(L"", L"", L"", L"", L"0.25", L"").Float(5), 0.25);
}

TEST(Fernbedienung, SendingOrsTheAnswersOfAllClients) {
  CCommandDispatcher dispatcher;
  Client one(1);
  Client sixteen(16);
  dispatcher.AddClient(CFernbedienung::kFernbedienen, &one, &Client::On, L"");
  dispatcher.AddClient(CFernbedienung::kFernbedienen, &sixteen, &Client::On, L"");
  long result = 0;
  CFernbedienung::Senden(&dispatcher, L"Archive:LoadArchive", Args(L"a"), FernbedienClavis(), &result);
  // The answers use separate bits: 1 | 16 is 17, while the last client alone would leave 16.
  EXPECT_EQ(result, 17);

  // Without a dispatcher the result is still written: -1 replaces the 17 left from the call
  // before.
  CFernbedienung::Senden(nullptr, L"Archive:LoadArchive", Args(L"a"), FernbedienClavis(), &result);
  EXPECT_EQ(result, -1);
}

TEST(Fernbedienung, TheRecorderSeesWhatWasSent) {
  CCommandDispatcher dispatcher;
  orvaneltest::CFernbedienRecorder recorder(dispatcher, 1);
  long result = 0;
  CFernbedienung::Senden(&dispatcher, L"Daten:OnDatenAnzeigen", Args(L"1", L"", L"3"),
                         FernbedienClavis(L"M", L"K", L"O", L"I", L"P", L"S"), &result);
  EXPECT_EQ(result, 1);
  const FernbedienArgumente path(L"C:\\a.rdt");
  CFernbedienung::TutEtwasMelden(&dispatcher, L"Archive:LoadArchive", &path, nullptr);
  CFernbedienung::TutEtwasMelden(nullptr, L"Archive:LoadArchive", &path, nullptr);  // nothing

  const auto& commands = recorder.Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].name, L"LumetraFernbedienen");
  EXPECT_EQ(commands[0].code, 0u);
  EXPECT_EQ(commands[0].text, L"Daten:OnDatenAnzeigen");
  ASSERT_TRUE(commands[0].keys && commands[0].arguments);
  EXPECT_EQ(commands[0].keys->Text(5), L"S");
  EXPECT_EQ(commands[0].arguments->Anzahl(), 3);

  EXPECT_EQ(commands[1].name, L"LumetraTutEtwas");
  EXPECT_EQ(commands[1].code, 0u);
  EXPECT_EQ(commands[1].text, L"Archive:LoadArchive");
  EXPECT_TRUE(commands[1].hadData);
  // A null block is recorded as absent, not as a block of empty texts, although the command did
  // carry data.
  EXPECT_FALSE(commands[1].keys.has_value());
  ASSERT_TRUE(commands[1].arguments.has_value());
  EXPECT_EQ(commands[1].arguments->Text(1), L"C:\\a.rdt");
}

TEST(Fernbedienung, MissingBlocksUnpackAsEmptyTexts) {
  // Filled beforehand, so the check passes only if unpacking overwrites old texts.
  FernbedienArgumente arguments(L"alt", L"alt", L"alt", L"alt", L"alt");
  FernbedienClavis keys(L"alt", L"alt", L"alt", L"alt", L"alt", L"alt");
  auto allEmpty = [&] {
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(arguments.Text(n), L"") << n;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(keys.Text(i), L"") << i;
  };
  CFernbedienung::ArgumenteHolen(nullptr, arguments, keys);
  allEmpty();

  // The first call emptied both blocks; without new text the second check would prove nothing.
  arguments = FernbedienArgumente(L"alt");
  keys = FernbedienClavis(L"alt", L"", L"", L"", L"", L"");
  const FernbedienDaten empty{nullptr, nullptr};
  CFernbedienung::ArgumenteHolen(&empty, arguments, keys);
  allEmpty();

  const FernbedienArgumente given(L"x");
  const FernbedienClavis key(L"m", L"", L"", L"", L"", L"s");
  // The keys come first here, the reverse of the order in Senden.
  const FernbedienDaten both{&key, &given};
  CFernbedienung::ArgumenteHolen(&both, arguments, keys);
  EXPECT_EQ(arguments.Text(1), L"x");
  EXPECT_EQ(keys.Text(5), L"s");
}

}  // namespace fernbedienungtest
