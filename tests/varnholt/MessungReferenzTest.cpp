// A measurement reference in its collection: the texts of a new record, the
// setters' texts, copies, comparisons, the info columns and the time text in
// the three zone modes.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "dovrane/DateTimeFormat.h"
#include "undrava/TamrelStrings.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace mreftest {
namespace {

// 2024-05-17 08:15:00 UTC.
constexpr std::int64_t kTime = 1715933700;

// Each test gets its own collection through SetUp. Records come from that collection as plain
// pointers and no test deletes them; they are used only while m_collection is alive. The zone
// source is set by static calls, so it is shared beyond one fixture and has to be put back in
// TearDown.
class MessungReferenzTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fixed bias keeps the zone arithmetic independent of the machine. Minutes count west of
    // UTC, so -60 stands for a PC at UTC+1.
    CMessungReferenzSammlung::SetzeZeitzonenQuelle([] { return -60; });
    m_collection = std::make_unique<CMessungReferenzSammlung>();
  }
  void TearDown() override { CMessungReferenzSammlung::SetzeZeitzonenQuelle(nullptr); }

  // With the default type and bench, two records of the same time and serial compare equal. The
  // empty last argument leaves the line unset, which the name test relies on when it expects id
  // -1.
  CMessungReferenz* Record(std::int64_t time, const wchar_t* serial, const wchar_t* type = L"T1",
                           const wchar_t* bench = L"B1") {
    CMessungReferenz* m = m_collection->NeueMessung();
    m->EigenschaftenSetzen(time, serial, type, L"Base", bench, L"");
    return m;
  }

  std::unique_ptr<CMessungReferenzSammlung> m_collection;
};

TEST_F(MessungReferenzTest, NewRecordShowsItsInitialTexts) {
  const CMessungReferenz* m = m_collection->NeueMessung();
  // Columns 18 and -1 have no value of their own and both give the same placeholder instead of
  // failing. The three blanks of column 10 are three places for marks, one character each.
  struct Case {
    int column;
    const wchar_t* text;
  } cases[] = {
      {2, L"(not set)"}, {3, L"(not set)"}, {4, L"(not set)"},      {5, L"(not set)"}, {6, L"n.eval."},
      {7, L"(not set)"}, {9, L"\u2014"},    {10, L"   "},           {12, L"-"},        {13, L"\u00d7"},
      {18, L"\u2014?\u2014"}, {-1, L"\u2014?\u2014"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m->InfoWert(c.column), CString(c.text)) << "column " << c.column;
  // Code 2 is what column 6 shows as "n.eval.", so a new record already counts as not evaluated.
  EXPECT_EQ(m->BewertungCode(), 2);
  EXPECT_EQ(m->MRefId(), 0);
  EXPECT_TRUE(m->ThisLast());
  EXPECT_EQ(m->ExtraInfo(3), CMessungReferenz::m_unknownString);
  EXPECT_EQ(m->InfoTitel(0), CString(L"Time"));
  EXPECT_EQ(m->InfoTitel(12), CString(L"Ordinal"));
  // The table titles may differ from the plain ones for the same column: 12 is "Ordinal" above and
  // a number sign here.
  EXPECT_EQ(m_collection->InfoTitel4Tabelle(6), CString(L"\u2705/\u274c"));
  EXPECT_EQ(m_collection->InfoTitel4Tabelle(7), CString(L"\U0001F6E0\U0001F3A4\U0001F39A\uFE0F"));
  EXPECT_EQ(m_collection->InfoTitel4Tabelle(12), CString(L"\u2116"));
  EXPECT_EQ(m_collection->InfoTitel4Tabelle(14), CString(L"Top defect code"));
}

TEST_F(MessungReferenzTest, SettersAndTheirTexts) {
  CMessungReferenz* m = m_collection->NeueMessung();
  // -1 means "leave as it is" for each argument. Here the kind alone becomes 5, while the verdict
  // stays at 2 and the flags at 0.
  m->ErgebnisSetzen(-1, 5, -1);
  EXPECT_EQ(m->BewertungCode(), 2);
  EXPECT_EQ(m->MessArtCode(), 5);
  EXPECT_EQ(m->TestPropsFlags(), 0u);
  EXPECT_EQ(m->MessArtText(), CString(L"Average of measurements"));
  m->ErgebnisSetzen(1, -1, 0x5);
  EXPECT_EQ(m->InfoWert(6), CString(L"OK"));
  CString props;
  // 0x5 has bits 0 and 2 set, so the text consists of the characters of these two bits, lowest
  // first. Taking them from TestPropBitChar keeps the test independent of the characters chosen.
  props += TamrelStrings::TestPropBitChar(0);
  props += TamrelStrings::TestPropBitChar(2);
  EXPECT_EQ(m->InfoWert(8), props);
  // The mark is the top bit of the same flags word: 5 becomes 0x80000005 and returns to 5. Code
  // that compares the whole word has to allow for that bit.
  m->SetzeVostrelMessung(true);
  EXPECT_TRUE(m->IstVostrelMessung());
  EXPECT_EQ(m->TestPropsFlags(), 0x80000005u);
  m->SetzeVostrelMessung(false);
  EXPECT_EQ(m->TestPropsFlags(), 5u);

  // Zero and negative codes have texts of their own; a positive code is shown as its number.
  struct TopCase {
    int code;
    const wchar_t* text;
  } tops[] = {{0, L"\u2013"}, {-3, L"?"}, {17, L"17"}};
  for (const TopCase& c : tops) {
    m->TopErrorSetzen(c.code);
    EXPECT_EQ(m->InfoWert(14), CString(c.text)) << c.code;
  }

  // Ordinal 0 means that there is none: column 12 shows "-" and column 13 shows the cross even
  // though last is true. From 1 on, the flag chooses between the dot and "-".
  struct OrdinalCase {
    std::uint32_t n;
    bool last;
    const wchar_t *ordinal, *thisLast;
  } ordinals[] = {{3, true, L"3", L"\u25cf"}, {3, false, L"3", L"-"}, {0, true, L"-", L"\u00d7"}};
  for (const OrdinalCase& c : ordinals) {
    m->OrdinalSetzen(c.n, c.last);
    EXPECT_EQ(m->InfoWert(12), CString(c.ordinal));
    EXPECT_EQ(m->InfoWert(13), CString(c.thisLast));
  }

  // The name is entered under id 7 before a record refers to that id, so the origin text can be
  // formed from it.
  m_collection->ArchivEintragen(L"archive7.rdt", 7);
  // A first argument that is not negative wins over the archive: the text is the number 1234
  // although archive 7 is given too. With -1 in its place the archive name appears.
  m->HerkunftSetzen(1234, 0, 7, 0);
  EXPECT_EQ(m->InfoWert(11), CString(L"\u2116 1234"));
  m->HerkunftSetzen(-1, -1, 7, 99);
  EXPECT_EQ(m->InfoWert(11), CString(L"archive7.rdt"));
  CString name;
  EXPECT_TRUE(m->ArchivNamenNennen(name));
  EXPECT_EQ(name, CString(L"archive7.rdt"));
  m->HerkunftSetzen(-1, -1, -1, 0);
  EXPECT_FALSE(m->ArchivNamenNennen(name));

  // Column 10 has fixed places for marked, focus and hidden. Without the focus the middle place
  // stays blank, so the marks keep their positions.
  m->Markieren(true);
  m->Verbergen(true);
  EXPECT_EQ(m->InfoWert(10), CString(L"\u00bb \u00d7"));
  m->FokusSetzen(true);
  EXPECT_EQ(m->InfoWert(10), CString(L"\u00bb\u25cf\u00d7"));

  // Extra text 1 is also what column 16 shows.
  m->ExtraInfoSetzen(1, L"extra");
  EXPECT_EQ(m->InfoWert(16), CString(L"extra"));
  CDatenReferenz reference;
  reference.TextWertSetzen(L"from data");
  m->ExtraInfoSetzen(2, &reference);
  EXPECT_EQ(m->ExtraInfo(2), CString(L"from data"));
  m->ExtraInfoLeeren(1);
  EXPECT_EQ(m->ExtraInfo(1), CString());
}

TEST_F(MessungReferenzTest, NamesGoIntoTheCollectionsTables) {
  CMessungReferenz* m = Record(kTime, L"S1", L"Gear A", L"Bench 1");
  EXPECT_EQ(m->TypName(), CString(L"Gear A"));
  EXPECT_EQ(m->BasTypName(), CString(L"Base"));
  EXPECT_EQ(m->PrfstdName(), CString(L"Bench 1"));
  EXPECT_EQ(m->LinienId(), -1);  // an empty line leaves the id
  EXPECT_EQ(m->InfoWert(5), CString(L"(not set)"));
  // A name already in its table is not entered twice: both records share the id of "Bench 1".
  // "Gear B" is the second type name and gets id 1, so ids count from 0.
  CMessungReferenz* n = Record(kTime + 1, L"S2", L"Gear B", L"Bench 1");
  EXPECT_EQ(n->PrfstdId(), m->PrfstdId());
  EXPECT_EQ(n->TypId(), 1);
  n->EigenschaftenSetzen(kTime, L"S2", L"Gear B", L"Base", L"Bench 1", L"Line 4");
  EXPECT_EQ(n->LinienName(), CString(L"Line 4"));
  n->EigenschaftenSetzen(kTime, L"S2", L"Gear B", L"Base", L"Bench 1", L"");
  EXPECT_EQ(n->LinienName(), CString(L"Line 4"));
}

TEST_F(MessungReferenzTest, EqualityLooksAtTimeKindSerialTypeAndBench) {
  CMessungReferenz* a = Record(kTime, L"S1");
  CMessungReferenz* b = Record(kTime, L"S1");
  // The second record now differs in base type, line, verdict and flags, and is still equal,
  // because none of these takes part in the comparison.
  b->EigenschaftenSetzen(kTime, L"S1", L"T1", L"other base", L"B1", L"other line");
  b->ErgebnisSetzen(0, -1, 3);
  EXPECT_TRUE(*a == *b);
  // Each change touches one compared field. The empty base and line texts do no harm, since
  // equality ignores both fields.
  struct Case {
    const char* what;
    void (*change)(CMessungReferenz*);
  } cases[] = {
      {"time", [](CMessungReferenz* m) { m->EigenschaftenSetzen(kTime + 1, L"S1", L"T1", L"", L"B1", L""); }},
      {"serial case", [](CMessungReferenz* m) { m->EigenschaftenSetzen(kTime, L"s1", L"T1", L"", L"B1", L""); }},
      {"type", [](CMessungReferenz* m) { m->EigenschaftenSetzen(kTime, L"S1", L"T2", L"", L"B1", L""); }},
      {"bench", [](CMessungReferenz* m) { m->EigenschaftenSetzen(kTime, L"S1", L"T1", L"", L"B2", L""); }},
      {"kind", [](CMessungReferenz* m) { m->ErgebnisSetzen(-1, 3, -1); }},
  };
  for (const Case& c : cases) {
    // A new record for each case keeps the changes from adding up; otherwise the first difference
    // would hide a later field that is not compared.
    CMessungReferenz* other = Record(kTime, L"S1");
    c.change(other);
    EXPECT_TRUE(*a != *other) << c.what;
  }
  // Empty type and bench texts and a -1 leave that part out of the test; a value that is given has
  // to match.
  EXPECT_TRUE(a->HatEigenschaften(kTime, L"S1", L"", L"", -1));
  EXPECT_TRUE(a->HatEigenschaften(kTime, L"S1", L"T1", L"B1", 0));
  EXPECT_FALSE(a->HatEigenschaften(kTime, L"S1", L"T2", L"", -1));
  EXPECT_FALSE(a->HatEigenschaften(kTime, L"S1", L"", L"", 1));
}

TEST_F(MessungReferenzTest, CopiesLeaveOutIdOriginAndTopErrorTexts) {
  m_collection->ArchivEintragen(L"a.rdt", 0);
  CMessungReferenz* m = Record(kTime, L"S1");
  m->HerkunftSetzen(-1, -1, 0, 64);
  m->TopErrorSetzen(5);
  m->OrdinalSetzen(2, false);
  // The copy belongs to no place in the collection and gets id -1. Codes and texts can part here:
  // the error code 5 is copied while its text is empty, but the ordinal text does come along.
  const CMessungReferenz copy(*m);
  EXPECT_EQ(copy.MRefId(), -1);
  EXPECT_EQ(copy.HerkunftText(), CString());
  EXPECT_EQ(copy.TopErrorText(), CString());
  EXPECT_EQ(copy.TopErrorCode(), 5);
  EXPECT_EQ(copy.StartImFile(), 64u);
  EXPECT_EQ(copy.OrdinalText(), CString(L"2"));
  EXPECT_EQ(copy.Seriennummer(), CString(L"S1"));

  // Time, serial and origin differ from those of m, so the checks can tell replaced fields from
  // kept ones.
  CMessungReferenz* target = Record(kTime + 5, L"S9");
  target->HerkunftSetzen(77, 1, -1, 0);
  const int ownId = target->MRefId();
  *target = *m;
  EXPECT_EQ(target->MRefId(), ownId);
  EXPECT_EQ(target->HerkunftText(), CString(L"\u2116 77"));  // the target's own text
  EXPECT_EQ(target->Seriennummer(), CString(L"S1"));
  // The collection's finders follow the assigned fields.
  EXPECT_EQ(m_collection->FindeMessung(kTime + 5, L"S9"), nullptr);
  // Here the search goes by archive id 0 and file position 64, the values given to m, and must
  // return m and not the target.
  EXPECT_EQ(m_collection->FindeMessung(0, 64), m);
}

TEST_F(MessungReferenzTest, ResetKeepsOriginTopErrorAndPropertyTexts) {
  CMessungReferenz* m = m_collection->NeueMessung();
  m->HerkunftSetzen(5, 0, -1, 0);
  m->TopErrorSetzen(9);
  m->ErgebnisSetzen(1, 1, 1);
  const CString props = m->TestPropsText();
  // Reset clears the codes but leaves texts formed earlier. Afterwards the error code is -1 while
  // its text still reads "9", so a text alone does not prove that a value is set.
  m->Reset(m_collection.get());
  EXPECT_EQ(m->PkIdent(), -1);
  EXPECT_EQ(m->TopErrorCode(), -1);
  EXPECT_EQ(m->HerkunftText(), CString(L"\u2116 5"));
  EXPECT_EQ(m->TopErrorText(), CString(L"9"));
  EXPECT_EQ(m->TestPropsFlags(), 0u);
  EXPECT_EQ(m->OrdinalText(), CString(L"-"));
  EXPECT_FALSE(props.IsEmpty());
}

TEST_F(MessungReferenzTest, TimeTextInTheThreeZoneModes) {
  CMessungReferenz* m = Record(kTime, L"S1");
  m->ZeitzonenKorrekturSetzen(-120);
  // Expected texts come from the same formatter, because the user's settings decide the format.
  // The site's -120 has no effect in the mode a new collection starts with.
  const CString local = DateTimeFormat_Imp::UserDefaultFormat(CTime(kTime), DateTimeFormat_Imp::dtf_DateTime);
  EXPECT_EQ(m->ZeitText(), local);
  EXPECT_EQ(m_collection->PcZeitzonenBias(), -60);

  // The shift is PC bias minus site bias: -60 - (-120) = 60 minutes, or 3600 seconds on top of
  // kTime.
  m_collection->ZeitFormatSetzen(CMessungReferenzSammlung::zfStandard, CMessungReferenzSammlung::zzMessort);
  // PC at UTC+1, site at UTC+2: one hour later than the PC's own display.
  EXPECT_EQ(m->ZeitText(),
            DateTimeFormat_Imp::UserDefaultFormat(CTime(kTime + 3600), DateTimeFormat_Imp::dtf_DateTime));
  EXPECT_NE(m->ZeitText(), local);

  m_collection->ZeitFormatSetzen(CMessungReferenzSammlung::zfOhneSekunden, CMessungReferenzSammlung::zzPC);
  EXPECT_EQ(m->ZeitText(),
            DateTimeFormat_Imp::UserDefaultFormat(CTime(kTime), DateTimeFormat_Imp::dtf_DateTimeNoSeconds));
  m_collection->ZeitFormatSetzen(CMessungReferenzSammlung::zfIso, CMessungReferenzSammlung::zzPC);
  EXPECT_EQ(m->ZeitText(), DateTimeFormat::FormatDateTime(CTime(kTime), 3));
  // UTC is the one mode whose text does not depend on the machine, so it can be written out here.
  m_collection->ZeitFormatSetzen(CMessungReferenzSammlung::zfIso, CMessungReferenzSammlung::zzUTC);
  EXPECT_EQ(m->ZeitText(), CString(L"2024-05-17   08:15:00"));
}

TEST_F(MessungReferenzTest, DiagnosticLinesFitTheBuffer) {
  CMessungReferenz* m = Record(kTime, L"S1");
  CString longSerial(L'x', 400);
  m->EigenschaftenSetzen(kTime, longSerial, L"T", L"B", L"P", L"L");
  // The eight extra elements are a guard zone. The 400-character serial overfills the line, which
  // has to end with its terminator at index 255 and leave index 256 untouched.
  wchar_t buffer[CMessungReferenz::kDumpBuffer + 8];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  m->ToString(buffer);
  EXPECT_EQ(wcslen(buffer), 255u);
  EXPECT_EQ(buffer[256], L'#');
  m->EigenschaftenSetzen(kTime, L"S1", L"T", L"B", L"P", L"L");
  const std::wstring line = m->ToString(buffer);
  // The "(-1)" after the verdict is the top defect code, in the place the header calls "(Top
  // defect code)".
  EXPECT_NE(line.find(L"                  S1 T B P L | n.eval. (-1) (not set)"), std::wstring::npos) << line;
  const std::wstring header = m->ToStringHeader(buffer);
  EXPECT_NE(header.find(L"Serial number Type Base type Test bench Line | Test result (Top defect code)"), std::wstring::npos) << header;
  EXPECT_NE(header.find(L"Ident / Archiv File Position"), std::wstring::npos) << header;
}

}  // namespace
}  // namespace mreftest
