// The query dialog's stored state without windows: its seven behaviour
// settings, the configuration of its measurement-list columns, and the
// id/name selections of its filters with their button texts.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <orvanel/db/IdNamePairSelection.h>
#include <orvanel/db/TirrelColumnConfig.h>
#include <orvanel/db/TirrelQuerySettings.h>

#include <string>
#include <vector>

#include "MemorySeas.h"

namespace querystatetest {

using orvaneltest::CMemorySeas;

std::wstring EntryLine(CResourceSea& sea, const wchar_t* key) {
  CString line;
  if (sea.GetLine(key, line) <= 0)
    return L"<none>";
  return std::wstring(line);
}

// The lines of a list entry, each value joined by one blank.
std::vector<std::wstring> ListLines(CResourceSea& sea, const wchar_t* key) {
  std::vector<std::wstring> lines;
  // The kind of entry is checked before a CResourceList is opened on the key. A missing key and a
  // plain entry both come back as no lines, so a test that expects lines also proves that a list
  // was stored.
  if (!sea.IsListEntry(key))
    return lines;
  CResourceList list(&sea, key);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    std::wstring text;
    // A null current line still adds one blank text, which keeps the number of results equal to
    // the number of list positions. Values 12368, 1 and 1 become "12368 1 1".
    for (std::size_t i = 0; line && i < line->NValues(); ++i)
      text += (i ? L" " : L"") + std::wstring(line->GetString(i));
    lines.push_back(text);
  }
  return lines;
}

// Counterpart of ListLines: each text becomes one list line, split at every blank. "12369 7 1"
// gives value 0 = 12369, value 1 = 7 and value 2 = 1. A name that contains a blank can't be preset
// this way, because it would be spread over two values.
void PresetList(CResourceSea& sea, const wchar_t* key, const std::vector<std::wstring>& lines) {
  CResourceList list(&sea, key);
  // Without this, lines already stored under the key would stay in front of the new ones, since
  // AddLineTail only appends.
  list.RemoveAll();
  for (const std::wstring& text : lines) {
    CResourceEntry* line = list.AddLineTail();
    std::size_t index = 0, start = 0;
    // The comparison is <= so that a text of length 0 still sets one value, and a text ending in a
    // blank gets a last value of length 0. With < both would be lost.
    while (start <= text.size()) {
      const std::size_t blank = text.find(L' ', start);
      const std::size_t end = blank == std::wstring::npos ? text.size() : blank;
      line->SetText(CString(text.substr(start, end - start).c_str()), index++);
      // When no further blank is found, end is the text's length, so start becomes one more than
      // the length and the loop ends.
      start = end + 1;
    }
  }
}

// ------------------------------------------------------------- settings

struct SettingsValues {
  bool autoQuery;
  unsigned timeout, displayMax;
  bool quick, baseTypes, autoClose;
  unsigned loadMax;
};

// The braces fill SettingsValues by position, so this order must follow the order of its members.
// Swapping two neighbours of the same type, such as the timeout and the display maximum, would
// still compile and show up only as wrong values in the tests.
SettingsValues ValuesOf(const CTirrelQuerySettings& s) {
  return {s.AutoQuery.Value(),
          s.AutoQueryTimeout.Value(),
          s.AutoDisplayMax.Value(),
          s.QuickAndDirtyQueries.Value(),
          s.QueryForBaseTypes.Value(),
          s.AutoCloseQueryDialog.Value(),
          s.ProtokollwerteLadenMax.Value()};
}

// The settings object is never handed a sea, yet its values arrive in seas.Application(). The seas
// therefore have to be created before Load and still exist during Save.
TEST(QuerySettings, AnEmptySeaLoadsTheDefaultsAndSaveWritesThemUnderTheDialogsKeys) {
  CMemorySeas seas;
  CTirrelQuerySettings settings;
  settings.Load();
  const SettingsValues v = ValuesOf(settings);
  EXPECT_TRUE(v.autoQuery);
  EXPECT_EQ(v.timeout, 1500u);
  EXPECT_EQ(v.displayMax, 300u);
  EXPECT_FALSE(v.quick);
  EXPECT_FALSE(v.baseTypes);
  EXPECT_TRUE(v.autoClose);
  EXPECT_EQ(v.loadMax, 50u);

  settings.Save();
  // Save writes all seven values even though none was changed or stored before. Switches are
  // stored as 1 or 0 and numbers as decimal text.
  const std::pair<const wchar_t*, const wchar_t*> stored[] = {
      {L"Standard_TirrDlg-AutoQuery", L"1"},           {L"Standard_TirrDlg-AutoQueryTimeout", L"1500"},
      {L"Standard_TirrDlg-AutoDisplayMax", L"300"},    {L"Standard_TirrDlg-QuickAndDirtyQueries", L"0"},
      {L"Standard_TirrDlg-QueryForBaseTypes", L"0"},   {L"Standard_TirrDlg-AutoCloseQueryDialog", L"1"},
      {L"Standard_TirrDlg-ProtokollwerteLadenMax", L"50"},
  };
  for (const auto& [key, value] : stored)
    EXPECT_EQ(EntryLine(seas.Application(), key), value) << key;
}

TEST(QuerySettings, AStoredZeroSwitchesTheAutomaticQueryOffAndKeepsItsTimeout) {
  CMemorySeas seas;
  // Just two of the seven keys are preset. Load takes those and leaves the rest at their defaults,
  // which is why the timeout still reads 1500 beside a switched-off query.
  seas.Preset(seas.Application(), L"Standard_TirrDlg-AutoQuery", L"0");
  seas.Preset(seas.Application(), L"Standard_TirrDlg-AutoDisplayMax", L"20");
  CTirrelQuerySettings settings;
  settings.Load();
  EXPECT_FALSE(settings.AutoQuery.Value());
  EXPECT_EQ(settings.AutoQueryTimeout.Value(), 1500u);
  EXPECT_EQ(settings.AutoDisplayMax.Value(), 20u);
  settings.Save();
  EXPECT_EQ(EntryLine(seas.Application(), L"Standard_TirrDlg-AutoQuery"), L"0");
  // The timeout had no entry before, so this line can only come from Save writing the default out.
  EXPECT_EQ(EntryLine(seas.Application(), L"Standard_TirrDlg-AutoQueryTimeout"), L"1500");
}

// ---------------------------------------------------------------- columns

TEST(TirrelColumnConfig, ANewConfigurationOfEightColumnsWritesTheDefaultLines) {
  CMemorySeas seas;
  const CTirrelColumnConfig config(8);
  CResourceList list(&seas.Application(), L"Standard_TirrDlg_Columns");
  config.WriteToList(list);
  // A line holds kind, value and active flag in that order. The first six columns are active with
  // the values 1, 0, 2, 3, 4 and 5; the last two are inactive with value 1. The lines are read
  // through a second list object while the first still exists, so WriteToList has already put them
  // into the sea.
  EXPECT_EQ(ListLines(seas.Application(), L"Standard_TirrDlg_Columns"),
            (std::vector<std::wstring>{L"12368 1 1", L"12368 0 1", L"12368 2 1", L"12368 3 1", L"12368 4 1",
                                       L"12368 5 1", L"12368 1 0", L"12368 1 0"}));
  EXPECT_EQ(config.CountAdditional(), 0u);
  // Fewer than six columns take the first of the shown values.
  const CTirrelColumnConfig two(2);
  EXPECT_EQ(two.Count(), 2u);
  EXPECT_EQ(two.GetValue(0), 1);
  EXPECT_EQ(two.GetValue(1), 0);
  EXPECT_TRUE(two.IsActive(1));
}

TEST(TirrelColumnConfig, ReadingChangesOnlyTheColumnsWithALine) {
  CMemorySeas seas;
  // Three lines meet eight columns: columns 0 to 2 are replaced and 3 to 7 must stay as
  // constructed, which the loop below checks against a fresh configuration.
  PresetList(seas.Application(), L"Three", {L"12369 7 1", L"12370 3 0", L"12368 9 1"});
  // Ten lines meet eight columns: the surplus lines are ignored and the configuration doesn't
  // grow. Value c + 1 in column c shows that lines are matched by position, so column 7 holds 8
  // while 9 and 10 are dropped.
  PresetList(seas.Application(), L"Ten", {L"12369 1 1", L"12369 2 0", L"12369 3 1", L"12369 4 1", L"12369 5 1",
                                          L"12369 6 1", L"12369 7 1", L"12369 8 1", L"12369 9 1", L"12369 10 1"});
  PresetList(seas.Application(), L"Short", {L"12369 7", L"", L"99999 4 1"});

  CTirrelColumnConfig three(8);
  CResourceList threeList(&seas.Application(), L"Three");
  three.ReadFromList(threeList);
  EXPECT_EQ(three.GetType(0), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(three.GetValue(0), 7);
  EXPECT_EQ(three.GetType(1), CTirrelColumnConfig::MODES);
  EXPECT_FALSE(three.IsActive(1));
  EXPECT_EQ(three.GetValue(2), 9);
  const CTirrelColumnConfig fresh(8);
  for (unsigned c = 3; c < 8; ++c) {
    EXPECT_EQ(three.GetType(c), fresh.GetType(c)) << c;
    EXPECT_EQ(three.GetValue(c), fresh.GetValue(c)) << c;
    EXPECT_EQ(three.IsActive(c), fresh.IsActive(c)) << c;
  }

  CTirrelColumnConfig ten(8);
  CResourceList tenList(&seas.Application(), L"Ten");
  ten.ReadFromList(tenList);
  EXPECT_EQ(ten.Count(), 8u);
  for (unsigned c = 0; c < 8; ++c)
    EXPECT_EQ(ten.GetValue(c), static_cast<int>(c) + 1) << c;
  EXPECT_FALSE(ten.IsActive(1));
  // Column 1 was read as inactive, yet the count is 8: CountAdditional goes by the kind of a
  // column and not by its active flag.
  EXPECT_EQ(ten.CountAdditional(), 8u);

  // Missing values read as 0 or false; an unknown kind is kept as it stands.
  CTirrelColumnConfig shortLines(8);
  CResourceList shortList(&seas.Application(), L"Short");
  shortLines.ReadFromList(shortList);
  EXPECT_EQ(shortLines.GetType(0), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(shortLines.GetValue(0), 7);
  EXPECT_FALSE(shortLines.IsActive(0));
  // Column 0 alone has the kind ADDITIONAL here. The unknown kind 99999 isn't counted, and columns
  // 3 to 7 keep their default kind.
  EXPECT_EQ(shortLines.CountAdditional(), 1u);
  EXPECT_EQ(shortLines.GetType(2), 99999);

  // Written and read again, a configuration is the same.
  CResourceList again(&seas.Application(), L"Again");
  three.WriteToList(again);
  CTirrelColumnConfig reread(8);
  // A new list object reads what was stored, so the comparison covers the way through the sea. The
  // configuration mixes read and default columns as well as active and inactive ones.
  CResourceList againRead(&seas.Application(), L"Again");
  reread.ReadFromList(againRead);
  EXPECT_TRUE(reread == three);
}

// ------------------------------------------------------------- selections

CIdNamePairList Pairs(std::initializer_list<std::pair<int, const wchar_t*>> pairs) {
  // Each pair gets the same member, so pairs made by separate calls differ at most in id and name.
  CIdNamePairList list;
  for (const auto& [id, name] : pairs)
    list.emplace_back(id, name, CMember::Bench());
  return list;
}

// Turns pairs into "id name" texts and keeps their order, so comparing two results checks the
// sequence as well as the content. The member isn't part of the text.
std::vector<std::wstring> Names(const CIdNamePairList& pairs) {
  std::vector<std::wstring> names;
  for (const CIdNamePair& pair : pairs)
    names.push_back(std::to_wstring(pair.ID()) + L" " + std::wstring(pair.Name()));
  return names;
}

// Built once on the first call and then shared by the tests, hence const: a change here would
// reach every later user.
const CIdNamePairList& Abc() {
  static const CIdNamePairList abc = Pairs({{1, L"A"}, {2, L"B"}, {3, L"C"}});
  return abc;
}

TEST(IdNamePairSelection, AllSelectedDeletesTheEntryAndAPartWritesOneLinePerPair) {
  CMemorySeas seas;
  seas.Preset(seas.Application(), L"K", L"stale");
  {
    // The constructor already reads the key. The preset text is a plain entry and no list, so all
    // three pairs start out selected.
    CIdNamePairSelection selection(Abc(), L"K");
    EXPECT_EQ(Names(selection.Selected()), Names(Abc()));
    selection.WriteToSea(&seas.Application());
    EXPECT_FALSE(seas.Application().HasEntry(L"K"));

    // The choice is made just before the block ends, so the line checked below can only have been
    // stored by the destructor.
    selection.SetSelected(Pairs({{2, L"B"}}));
  }
  // The destructor wrote the choice.
  EXPECT_EQ(ListLines(seas.Application(), L"K"), std::vector<std::wstring>{L"2 B"});
  {
    CIdNamePairSelection selection(Abc(), L"K");
    EXPECT_EQ(Names(selection.Selected()), std::vector<std::wstring>{L"2 B"});
    // Chosen in the order 3, 1 although the available order is 1, 3; the stored lines follow the
    // order of the choice.
    selection.SetSelected(Pairs({{3, L"C"}, {1, L"A"}}));
    selection.WriteToSea(&seas.Application());
    EXPECT_EQ(ListLines(seas.Application(), L"K"), (std::vector<std::wstring>{L"3 C", L"1 A"}));
  }
}

TEST(IdNamePairSelection, ReadingKeepsOnlyStoredPairsThatAreStillAvailable) {
  CMemorySeas seas;
  // "3 X" shares its id with the available pair 3 C but not its name, so both must match. Pair 7
  // isn't available at all. The two remaining pairs keep their stored order, 2 before 1.
  PresetList(seas.Application(), L"K", {L"2 B", L"3 X", L"7 G", L"1 A"});
  // Declared after seas, so it is destroyed first and its destructor still finds the sea it writes
  // to.
  CIdNamePairSelection selection(Abc(), L"K");
  EXPECT_EQ(Names(selection.Selected()), (std::vector<std::wstring>{L"2 B", L"1 A"}));
  EXPECT_EQ(selection.Available().size(), 3u);
}

TEST(IdNamePairSelection, NoEntrySelectsAllAlsoPairsAddedSince) {
  CMemorySeas seas;
  {
    CIdNamePairSelection selection(Abc(), L"K");
    selection.SetSelected(Abc());
  }
  EXPECT_FALSE(seas.Application().HasEntry(L"K"));
  // A full selection leaves no entry behind, which is what lets the new pair 4 be selected as
  // well. Had the three pairs been stored one by one, pair 4 would come up unselected.
  const CIdNamePairList four = Pairs({{1, L"A"}, {2, L"B"}, {3, L"C"}, {4, L"D"}});
  CIdNamePairSelection later(four, L"K");
  EXPECT_EQ(Names(later.Selected()), Names(four));
  // SetAvailable keeps the chosen pairs.
  later.SetSelected(Pairs({{4, L"D"}}));
  later.SetAvailable(Abc());
  EXPECT_EQ(Names(later.Selected()), std::vector<std::wstring>{L"4 D"});
  later.SetSelected(four);
}

TEST(IdNamePairSelection, AnEmptyKeyIsNeverReadOrWritten) {
  CMemorySeas seas;
  // Removes whatever creating the seas may have logged, so the log compared at the end holds only
  // what the selection itself caused.
  seas.ClearLog();
  {
    CIdNamePairSelection selection(Abc(), L"");
    EXPECT_EQ(selection.Selected().size(), 3u);
    selection.SetSelected(Pairs({{1, L"A"}}));
    selection.ReadFromSea(&seas.Application());
    // Reading leaves the single chosen pair alone and doesn't fall back to all three, as
    // construction does.
    EXPECT_EQ(selection.Selected().size(), 1u);
  }
  EXPECT_EQ(seas.LogLines(), std::vector<std::wstring>{});
  EXPECT_EQ(seas.Application().NrEntries(), 0u);
}

// A plain entry under the key would swallow the lines of the list.
TEST(IdNamePairSelection, APlainEntryUnderTheKeyGivesWayToTheList) {
  CMemorySeas seas;
  seas.Preset(seas.Application(), L"K", L"2 B");
  {
    CIdNamePairSelection selection(Abc(), L"K");
    // The text "2 B" looks like a stored pair but is no list line, so it doesn't narrow the
    // selection to B.
    EXPECT_EQ(selection.Selected().size(), 3u);
    selection.SetSelected(Pairs({{3, L"C"}}));
  }
  EXPECT_EQ(ListLines(seas.Application(), L"K"), std::vector<std::wstring>{L"3 C"});
}

TEST(IdNamePairSelection, NamesWithBlanksAndQuotesComeBackFromTheSea) {
  CMemorySeas seas;
  const CIdNamePairList odd = Pairs({{5, L"two words"}, {6, L"say \"hi\""}, {7, L""}, {-1, L"*"}});
  {
    CIdNamePairSelection selection(odd, L"K");
    // Pair -1 is left out on purpose: with all four chosen the entry would be deleted, and nothing
    // would come back from the sea to compare.
    selection.SetSelected(Pairs({{6, L"say \"hi\""}, {5, L"two words"}, {7, L""}}));
  }
  CIdNamePairSelection again(odd, L"K");
  EXPECT_EQ(Names(again.Selected()), (std::vector<std::wstring>{L"6 say \"hi\"", L"5 two words", L"7 "}));
  again.SetSelected(odd);
}

TEST(IdNamePairSelection, SummaryTexts) {
  CMemorySeas seas;
  CIdNamePairSelection selection(Abc(), L"");
  // Nothing was chosen yet, so all three available pairs are selected and the text is the one for
  // "all".
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"any (*)");
  // Equal counts are "all", whatever the pairs.
  selection.SetSelected(Pairs({{9, L"Z"}, {8, L"Y"}, {7, L"X"}}));
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"any (*)");
  selection.SetSelected({});
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"");
  selection.SetSelected(Pairs({{3, L"C"}, {1, L"A"}}));
  // Names appear in the order of the choice, not in that of the available list.
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"C, A");

  const CIdNamePairList eight = Pairs({{1, L"N1"}, {2, L"N2"}, {3, L"N3"}, {4, L"N4"}, {5, L"N5"}, {6, L"N6"},
                                       {7, L"N7"}, {8, L"N8"}});
  CIdNamePairSelection many(eight, L"");
  CIdNamePairList seven = eight;
  seven.pop_back();
  // Seven of eight: six names are written out and the rest becomes ", ...". All eight would give
  // "any (*)" instead.
  many.SetSelected(seven);
  EXPECT_EQ(std::wstring(many.GetSummaryText()), L"N1, N2, N3, N4, N5, N6, ...");
  CIdNamePairList six = seven;
  six.pop_back();
  // Exactly six names fit without the closing dots, so the limit lies between six and seven.
  many.SetSelected(six);
  EXPECT_EQ(std::wstring(many.GetSummaryText()), L"N1, N2, N3, N4, N5, N6");

  // Long names end at 2,047 characters, in the middle of a name or of the
  // closing ", ...".
  const std::wstring longName(1000, L'x');
  // The fourth pair is never chosen; it only keeps the three long ones from counting as all.
  // Joined they would take 3 * 1000 + 2 * 2 = 3004 characters, so the cut falls 43 characters into
  // the third name: 1000 + 2 + 1000 + 2 = 2004, and 2047 - 2004 = 43.
  const CIdNamePairList longs = Pairs({{1, longName.c_str()}, {2, longName.c_str()}, {3, longName.c_str()},
                                       {4, L"d"}});
  CIdNamePairSelection longSelection(longs, L"");
  CIdNamePairList three = longs;
  three.pop_back();
  longSelection.SetSelected(three);
  const std::wstring text(longSelection.GetSummaryText());
  EXPECT_EQ(text.size(), 2047u);
  EXPECT_EQ(text.substr(0, 1002), longName + L", ");
  const std::wstring name2043(2043, L'y');
  const CIdNamePairList nearly = Pairs({{1, name2043.c_str()}, {2, L"b"}, {3, L"c"}, {4, L"d"}, {5, L"e"},
                                        {6, L"f"}, {7, L"g"}, {8, L"h"}, {9, L"i"}});
  CIdNamePairSelection nearlySelection(nearly, L"");
  CIdNamePairList withoutLast = nearly;
  withoutLast.pop_back();
  nearlySelection.SetSelected(withoutLast);
  const std::wstring cut(nearlySelection.GetSummaryText());
  // 2043 characters and ", b" make 2046, which leaves room for one more: the comma of the next
  // separator, without its blank.
  EXPECT_EQ(cut, name2043 + L", b,");
}

TEST(IdNamePairSelection, SummaryOfTheEmptyAvailableListIsAny) {
  CMemorySeas seas;
  CIdNamePairSelection selection({}, L"");
  // Zero selected of zero available are equal counts, so this is "all". The equal count goes
  // before the text for an empty choice, which applied above with none of three selected.
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"any (*)");
}

}  // namespace querystatetest
