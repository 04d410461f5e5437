// Rapport command lines: classification by keyword, the stored line layout
// read and written field by field, the keys by name, and the copies that
// substitution and the editor change.
#include <gtest/gtest.h>

#include <string>

#include "DialogRunner.h"
#include "RapportTestHelpers.h"

namespace rapportbefehltest {

using rapporttest::AddLine;
using rapporttest::Fields;
using rapporttest::Lines;

namespace {

CRapportBefehl Read(const Fields& fields) {
  rapporttest::CRapportSee sea;
  AddLine(*sea, L"S", fields);
  CResourceList cursor(&*sea, L"S");
  EXPECT_TRUE(cursor.GotoHead());
  CRapportBefehl command;
  command.Lesen(cursor);
  return command;
}

Fields Written(const CRapportBefehl& command) {
  rapporttest::CRapportSee sea;
  CResourceList list(&*sea, L"S");
  command.Schreiben(list);
  const auto lines = Lines(*sea, L"S");
  EXPECT_EQ(lines.size(), 1u);
  return lines.empty() ? Fields() : lines.front();
}

const wchar_t* kMiddleDot = L"\u00B7";

}  // namespace

TEST(RapportBefehl, ClassifiesByKeyword) {
  struct Case {
    const wchar_t* command;
    int kind;
    const wchar_t* target;
    int condition;
  };
  const Case cases[] = {
      {L"//x", CRapportBefehl::Kommentar, L"", 0},
      {L"Stdout:", CRapportBefehl::Ausgabe, L"", 0},
      {L"stdout:", CRapportBefehl::Seitenbefehl, L"", 0},
      {L"Show:Speed", CRapportBefehl::Zeigen, L"Speed", 0},
      {L"ShowIfData:A", CRapportBefehl::Zeigen, L"A", 0},
      {L"showifdata:A", CRapportBefehl::Seitenbefehl, L"A", 0},
      {L"Call:Sub", CRapportBefehl::Aufruf, L"Sub", 0},
      {L"call:Sub", CRapportBefehl::Seitenbefehl, L"Sub", 0},
      {L"IF:Def", CRapportBefehl::Bedingung, L"Def", 1},
      {L"wenn:Definiert", CRapportBefehl::Bedingung, L"Definiert", 1},
      {L"Wenn:!Daten", CRapportBefehl::Bedingung, L"!Daten", 258},
      {L"If:is>=", CRapportBefehl::Bedingung, L"is>=", 4},
      {L"If:=", CRapportBefehl::Bedingung, L"=", 3},
      {L"If:DataLimitNok", CRapportBefehl::Bedingung, L"DataLimitNok", 9},
      {L"If:Unbekannt", CRapportBefehl::Bedingung, L"Unbekannt", 0},
      {L"If:!Unbekannt", CRapportBefehl::Bedingung, L"!Unbekannt", 256},
      {L"ELSE:", CRapportBefehl::Sonst, L"", 0},
      {L"Def:Const", CRapportBefehl::Definition, L"Const", 0},
      {L"def:Const", CRapportBefehl::Seitenbefehl, L"Const", 0},
      {L"return", CRapportBefehl::Rueckkehr, L"", 0},
      {L"ReturnXyz", CRapportBefehl::Rueckkehr, L"", 0},
      {L"Return:", CRapportBefehl::Rueckkehr, L"", 0},
      {L"GOTO:L", CRapportBefehl::Sprung, L"L", 0},
      {L"label:L", CRapportBefehl::Marke, L"L", 0},
      {L"CALC:Add", CRapportBefehl::Berechnung, L"Add", 0},
      {L":x", CRapportBefehl::Seitenbefehl, L"", 0},
      {L"Layouts:Drucken", CRapportBefehl::Seitenbefehl, L"Drucken", 0},
      {L"Layouts:a:b", CRapportBefehl::Seitenbefehl, L"a:b", 0},
      {L"", CRapportBefehl::Seitenbefehl, L"", 0},
  };
  for (const Case& c : cases) {
    CRapportBefehl command;
    command.Setzen(c.command, L"");
    EXPECT_EQ(command.m_Art, c.kind) << c.command;
    EXPECT_EQ(std::wstring(command.m_Ziel.GetString()), c.target) << c.command;
    EXPECT_EQ(command.m_Bedingung, c.condition) << c.command;
  }
}

TEST(RapportBefehl, OnlyTheExactOtherwiseWordsGainAColon) {
  struct Case {
    const wchar_t* stored;
    const wchar_t* command;
    int kind;
  };
  const Case cases[] = {{L"Else", L"Else:", CRapportBefehl::Sonst},
                        {L"Sonst", L"Sonst:", CRapportBefehl::Sonst},
                        {L"else", L"else", CRapportBefehl::Seitenbefehl},
                        {L"SONST", L"SONST", CRapportBefehl::Seitenbefehl},
                        {L"sonst:", L"sonst:", CRapportBefehl::Sonst}};
  for (const Case& c : cases) {
    const CRapportBefehl command = Read({c.stored});
    EXPECT_EQ(std::wstring(command.m_Befehl.GetString()), c.command) << c.stored;
    EXPECT_EQ(command.m_Art, c.kind) << c.stored;
  }
}

TEST(RapportBefehl, ReadsStoredFieldsWithTheirEmptyMarks) {
  const CRapportBefehl command =
      Read({L"Daten:OnGraphAuswahl", L",", L" ", L"x", L"0", L"0", L"M", L"K", L"L", L"I", L"P"});
  EXPECT_EQ(command.m_Argumente.m_Arg1, L"");
  EXPECT_EQ(command.m_Argumente.m_Arg2, L"");
  EXPECT_EQ(command.m_Argumente.m_Arg3, L"x");
  EXPECT_EQ(command.m_Argumente.m_Arg4, L"");
  EXPECT_EQ(command.m_Argumente.m_Arg5, L"");
  EXPECT_EQ(command.m_EffArgumente.m_Arg3, L"x");

  // "0" is empty only in #4 and #5; a missing field is empty.
  const CRapportBefehl zeros = Read({L"X:Y", L"0", L"0", L"0"});
  EXPECT_EQ(zeros.m_Argumente.m_Arg1, L"0");
  EXPECT_EQ(zeros.m_Argumente.m_Arg3, L"0");
  EXPECT_EQ(zeros.m_Argumente.m_Arg4, L"");
  EXPECT_EQ(zeros.m_EffClavis.m_Parameter, L"");
}

// Fields 6 to 10 and the key parts, by name in both directions.
TEST(RapportBefehl, KeysGoToTheirFieldsByName) {
  CRapportBefehl command;
  command.Setzen(L"Daten:X", L"", L"", L"", L"", L"", L"Mode", L"Channel", L"Location", L"Instrument",
                 L"Parameter", L"Sensor");
  const Fields written = Written(command);
  ASSERT_EQ(written.size(), 11u);
  const std::wstring channelSensor = std::wstring(L"Channel") + kMiddleDot + L"Sensor";
  struct Case {
    std::size_t field;
    std::wstring text;
  };
  const Case fields[] = {{6, L"Mode"},       {7, channelSensor}, {8, L"Location"},
                         {9, L"Instrument"}, {10, L"Parameter"}};
  for (const Case& c : fields)
    EXPECT_EQ(written[c.field], c.text) << c.field;

  const CRapportBefehl back = Read(written);
  const FernbedienClavis* copies[] = {&back.m_Clavis, &back.m_EffClavis};
  for (const FernbedienClavis* keys : copies) {
    EXPECT_EQ(keys->m_Mode, L"Mode");
    EXPECT_EQ(keys->m_Channel, L"Channel");
    EXPECT_EQ(keys->m_Location, L"Location");
    EXPECT_EQ(keys->m_Instrument, L"Instrument");
    EXPECT_EQ(keys->m_Parameter, L"Parameter");
    EXPECT_EQ(keys->m_Sensor, L"Sensor");
  }
}

TEST(RapportBefehl, WritesOnlyUpToTheLastFilledField) {
  struct Case {
    Fields arguments;  // #1 to #5
    Fields expected;
  };
  const Case cases[] = {
      {{L"P1", L"", L"", L"", L""}, {L"Layouts:OnPrint", L"P1"}},
      {{L"a", L"", L"", L"", L"e"}, {L"Layouts:OnPrint", L"a", L",", L",", L"0", L"e"}},
      {{L"", L"", L"", L"", L""}, {L"Layouts:OnPrint"}},
      {{L"", L"", L"", L"d", L""}, {L"Layouts:OnPrint", L",", L",", L",", L"d"}},
  };
  for (const Case& c : cases) {
    CRapportBefehl command;
    const auto& a = c.arguments;
    command.Setzen(L"Layouts:OnPrint", a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str());
    EXPECT_EQ(Written(command), c.expected) << a[0] << "|" << a[4];
  }
  // A key behind empty arguments: #4 and #5 as "0", the others as ",".
  CRapportBefehl keyed;
  keyed.Setzen(L"Daten:X", L"", L"", L"", L"", L"", L"M", L"", L"", L"", L"", L"");
  EXPECT_EQ(Written(keyed), (Fields{L"Daten:X", L",", L",", L",", L"0", L"0", L"M"}));
  CRapportBefehl sensorOnly;
  sensorOnly.Setzen(L"Daten:X", L"", L"", L"", L"", L"", L"", L"K", L"", L"", L"", L"S");
  EXPECT_EQ(Written(sensorOnly)[7], std::wstring(L"K") + kMiddleDot + L"S");
}

TEST(RapportBefehl, SplitsChannelAndSensorOnlyBehindTheFirstCharacter) {
  const std::wstring dotFirst = std::wstring(kMiddleDot) + L"S";
  const CRapportBefehl leading = Read({L"X:Y", L",", L",", L",", L"0", L"0", L"M", dotFirst});
  EXPECT_EQ(std::wstring(leading.m_Clavis.m_Channel.GetString()), dotFirst);
  EXPECT_EQ(leading.m_Clavis.m_Sensor, L"");
  const CRapportBefehl split = Read({L"X:Y", L",", L",", L",", L"0", L"0", L"M", std::wstring(L"K") + kMiddleDot + L"S"});
  EXPECT_EQ(split.m_EffClavis.m_Channel, L"K");
  EXPECT_EQ(split.m_EffClavis.m_Sensor, L"S");
}

// Written and read again equal, where the layout allows it.
TEST(RapportBefehl, RoundTripsThroughTheLine) {
  CRapportBefehl command;
  command.Setzen(L"GraphMod:OnHinzunehmen", L"Seite 1", L"Plot \"A\"", L"", L"", L"5", L"M", L"K", L"Ort",
                 L"", L"", L"S");
  const CRapportBefehl back = Read(Written(command));
  EXPECT_EQ(back.m_Befehl, command.m_Befehl);
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(back.m_Argumente.Text(n), command.m_Argumente.Text(n)) << n;
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(back.m_Clavis.Text(i), command.m_Clavis.Text(i)) << i;
}

TEST(RapportBefehl, SetzenFillsTheCopiesAsItsOverloadSays) {
  CRapportBefehl withBlock;
  const FernbedienClavis keys(L"M", L"K", L"L", L"I", L"P", L"S");
  withBlock.Setzen(L"Call:Sub", L"[a]=1", L"2", L"3", L"4", L"5", keys);
  EXPECT_EQ(withBlock.m_Art, CRapportBefehl::Aufruf);
  EXPECT_EQ(withBlock.m_EffClavis.m_Sensor, L"S");
  EXPECT_EQ(withBlock.m_Clavis.m_Mode, L"");
  EXPECT_EQ(withBlock.m_Argumente.m_Arg5, L"5");
  EXPECT_EQ(withBlock.m_EffArgumente.m_Arg5, L"5");
  ASSERT_EQ(withBlock.m_AufrufParameter.size(), 1u);
  EXPECT_EQ(withBlock.m_AufrufParameter[0].m_Name, L"a");

  CRapportBefehl three;
  three.Setzen(L"X:Y", L"1", L"2", L"3");
  EXPECT_EQ(three.m_EffArgumente.m_Arg3, L"3");
  EXPECT_EQ(three.m_EffArgumente.m_Arg4, L"");

  CRapportBefehl copy;
  copy = withBlock;
  EXPECT_EQ(copy.m_AufrufParameter.size(), 1u);
  EXPECT_EQ(copy.m_Ziel, L"Sub");
  copy.Zuruecksetzen();
  EXPECT_EQ(copy.m_Art, 0);
  EXPECT_EQ(copy.m_Befehl, L"");
  EXPECT_TRUE(copy.m_AufrufParameter.empty());
  EXPECT_EQ(copy.m_EffClavis.m_Sensor, L"");
  EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(CRapportBefehl)));
}

TEST(RapportBefehl, ACallLineWithABadDefinitionShowsTheSyntaxBox) {
  const orvaneltest::SuppressedBoxes boxes;
  CRapportBefehl call;
  call.Setzen(L"Call:Sub", L"[a]=1,[b]=");
  EXPECT_EQ(call.m_AufrufParameter.size(), 1u);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Syntax-Fehler in Rapport-Parameter-Definition:\n[a]=1,[b]=");
}

TEST(RapportBefehl, SeaNameReplacesTheCharactersASeaNameCannotHold) {
  EXPECT_EQ(CRapport::SeeNameBilden(L"My Rapport: A=B|C;D"), L"My_Rapport-_A-B~C,D");
  EXPECT_EQ(CRapport::SeeNameBilden(L""), L"");
}

}  // namespace rapportbefehltest
