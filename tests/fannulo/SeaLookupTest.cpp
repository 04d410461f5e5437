// Lookups of a sea in each mode on present and missing entries, the
// read-only and write-only families, collections, file names relative to a
// base folder, and one code path that loads settings and stores them again.
#include "support/SeaTestSupport.h"

namespace {

using namespace seatest;

std::wstring LineOf(CResourceSea& sea, const wchar_t* identifier) {
  CString text;
  sea.GetLine(identifier, text);
  return text.GetString();
}

struct ModeCase {
  lookup::mode mode;
  bool present;
  lookup::result result;
  int valueAfter;        // the caller's variable afterwards (it starts as 5)
  const wchar_t* entry;  // the entry's values afterwards, null when there is none
};

TEST(SeaLookup, IntInEachModeOnPresentAndMissingEntries) {
  const ModeCase cases[] = {
      {lookup::read, false, lookup::created, 5, L"5"},
      {lookup::read, true, lookup::found, 9, L"9"},
      {lookup::write, false, lookup::created, 5, L"5"},
      {lookup::write, true, lookup::found, 5, L"5"},
      {lookup::read_only, false, lookup::missing, 5, nullptr},
      {lookup::read_only, true, lookup::found, 9, L"9"},
      {lookup::erase, false, lookup::missing, 5, nullptr},
      {lookup::erase, true, lookup::found, 5, nullptr},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.present ? " present" : " missing"));
    CResourceSea sea;
    sea.Create();
    if (c.present)
      sea.SetLine(L"Key", L"9");
    int value = 5;
    EXPECT_EQ(sea.LookupInt(c.mode, L"Key", value), c.result);
    EXPECT_EQ(value, c.valueAfter);
    if (c.entry) {
      ASSERT_TRUE(sea.HasEntry(L"Key"));
      EXPECT_EQ(LineOf(sea, L"Key"), c.entry);
    } else {
      EXPECT_FALSE(sea.HasEntry(L"Key"));
    }
  }
}

TEST(SeaLookup, ReadCreatesTheDefaultOnceAndThenFindsIt) {
  CResourceSea sea;
  sea.Create();
  int value = 5;
  EXPECT_EQ(sea.LookupInt(lookup::read, L"Missing", value), lookup::created);
  EXPECT_EQ(LineOf(sea, L"Missing"), L"5");
  value = 0;
  EXPECT_EQ(sea.LookupInt(lookup::read, L"Missing", value), lookup::found);
  EXPECT_EQ(value, 5);

  bool flag = true;
  EXPECT_EQ(sea.LookupBool(lookup::erase, L"Missing", flag), lookup::found);
  EXPECT_FALSE(sea.HasEntry(L"Missing"));
  EXPECT_EQ(sea.LookupBool(lookup::erase, L"Missing", flag), lookup::missing);

  // A missing value exactly at the end of an entry is appended, also when
  // only reading; one further out is not.
  sea.SetLine(L"Pair", L"1");
  int second = 7, fourth = 8;
  EXPECT_EQ(sea.LookupInt(lookup::read_only, L"Pair", second, 1), lookup::found);
  EXPECT_EQ(sea.LookupInt(lookup::read, L"Pair", fourth, 3), lookup::found);
  EXPECT_EQ(LineOf(sea, L"Pair"), L"1 7");
  EXPECT_EQ(fourth, 8);
  int beyond = 3;
  EXPECT_THROW(sea.LookupInt(lookup::write, L"Pair", beyond, 5), CResourceSeaException);
}

TEST(SeaLookup, EveryValueType) {
  CResourceSea sea;
  sea.Create();
  bool b = true;
  unsigned int u = 4000000000u;
  char c = -3;
  unsigned char uc = 250;
  long l = -70000;
  unsigned long ul = 4000000001ul;
  std::int64_t big = -9000000000123LL;
  std::uint64_t ubig = 18000000000000000000ull;
  float f = 1.25f;
  double d = 0.1;
  std::int64_t hex = 0x7FFF;
  COLORREF color = RGB(1, 2, 3);
  CString text = L"zwei W\x00F6rter";
  EXPECT_EQ(sea.LookupBool(lookup::write, L"b", b), lookup::created);
  sea.LookupInt(lookup::write, L"u", u);
  sea.LookupInt(lookup::write, L"c", c);
  sea.LookupInt(lookup::write, L"uc", uc);
  sea.LookupInt(lookup::write, L"l", l);
  sea.LookupInt(lookup::write, L"ul", ul);
  sea.LookupInt(lookup::write, L"big", big);
  sea.LookupInt(lookup::write, L"ubig", ubig);
  sea.LookupFloat(lookup::write, L"f", f);
  sea.LookupDouble(lookup::write, L"d", d);
  sea.LookupHex(lookup::write, L"hex", hex);
  sea.LookupRgbColor(lookup::write, L"color", color);
  sea.LookupString(lookup::write, L"text", text);
  EXPECT_EQ(LineOf(sea, L"b"), L"1");
  EXPECT_EQ(LineOf(sea, L"c"), L"-3");
  EXPECT_EQ(LineOf(sea, L"big"), L"-9000000000123");
  EXPECT_EQ(LineOf(sea, L"f"), L"1.250000");
  EXPECT_EQ(LineOf(sea, L"d"), L"0.100000000");
  EXPECT_EQ(LineOf(sea, L"hex"), L"7fff");
  EXPECT_EQ(LineOf(sea, L"color"), L"1 2 3");
  EXPECT_EQ(LineOf(sea, L"text"), L"\"zwei W\x00F6rter\"");

  bool b2 = false;
  unsigned int u2 = 0;
  char c2 = 0;
  unsigned char uc2 = 0;
  long l2 = 0;
  unsigned long ul2 = 0;
  std::int64_t big2 = 0;
  std::uint64_t ubig2 = 0;
  float f2 = 0;
  double d2 = 0;
  std::int64_t hex2 = 0;
  COLORREF color2 = 0;
  CString text2;
  EXPECT_EQ(sea.LookupBool(lookup::read, L"b", b2), lookup::found);
  sea.LookupInt(lookup::read, L"u", u2);
  sea.LookupInt(lookup::read, L"c", c2);
  sea.LookupInt(lookup::read, L"uc", uc2);
  sea.LookupInt(lookup::read, L"l", l2);
  sea.LookupInt(lookup::read, L"ul", ul2);
  sea.LookupInt(lookup::read, L"big", big2);
  sea.LookupInt(lookup::read, L"ubig", ubig2);
  sea.LookupFloat(lookup::read, L"f", f2);
  sea.LookupDouble(lookup::read, L"d", d2);
  sea.LookupHex(lookup::read, L"hex", hex2);
  sea.LookupRgbColor(lookup::read, L"color", color2);
  sea.LookupString(lookup::read, L"text", text2);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(u2, u);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(uc2, uc);
  EXPECT_EQ(l2, l);
  EXPECT_EQ(ul2, ul);
  EXPECT_EQ(big2, big);
  EXPECT_EQ(ubig2, ubig);
  EXPECT_EQ(f2, f);
  EXPECT_DOUBLE_EQ(d2, d);
  EXPECT_EQ(hex2, hex);
  EXPECT_EQ(color2, color);
  EXPECT_STREQ(text2, text);

  // The 64-bit form reads only in the reading modes.
  std::int64_t untouched = 1;
  EXPECT_EQ(sea.LookupInt(static_cast<lookup::mode>(5), L"big", untouched), lookup::found);
  EXPECT_EQ(untouched, 1);
}

TEST(SeaLookup, TextBuffersAreCutToFit) {
  CResourceSea sea;
  sea.Create();
  wchar_t buffer[6] = L"abc";
  EXPECT_EQ(sea.LookupText(lookup::read, L"T", buffer, 6), lookup::created);
  EXPECT_EQ(LineOf(sea, L"T"), L"abc");
  sea.SetLine(L"T", L"\"much longer\"");
  EXPECT_EQ(sea.LookupText(lookup::read, L"T", buffer, 6), lookup::found);
  EXPECT_STREQ(buffer, L"much ");
  wcscpy(buffer, L"new");
  EXPECT_EQ(sea.LookupText(lookup::write, L"T", buffer, 6), lookup::found);
  EXPECT_EQ(LineOf(sea, L"T"), L"new");
}

TEST(SeaLookup, Collections) {
  CResourceSea sea;
  sea.Create();
  int values[4] = {3, 1, 4, 1};
  std::size_t count = 4;
  EXPECT_EQ(sea.LookupIntVector(lookup::read, L"V", values, count), lookup::created);
  EXPECT_EQ(LineOf(sea, L"V"), L"3 1 4 1");
  int read[2] = {};
  count = 2;
  EXPECT_EQ(sea.LookupIntVector(lookup::read, L"V", read, count), lookup::found);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(read[1], 1);
  count = 9;
  int all[9] = {};
  sea.LookupIntVector(lookup::read_only, L"V", all, count);
  EXPECT_EQ(count, 4u);

  std::set<int> set = {5, 2};
  EXPECT_EQ(sea.LookupIntSet(lookup::read, L"S", set), lookup::created);
  EXPECT_EQ(LineOf(sea, L"S"), L"2 5");
  std::set<int> none;
  EXPECT_EQ(sea.LookupIntSet(lookup::read_only, L"Nothing", none), lookup::missing);
  EXPECT_FALSE(sea.HasEntry(L"Nothing"));

  std::map<int, int> map = {{1, 10}};
  EXPECT_EQ(sea.LookupIntMap(lookup::write, L"M", map), lookup::created);
  map.clear();
  sea.SetLine(L"M", L"1 10 2 20 1 30");
  EXPECT_EQ(sea.LookupIntMap(lookup::read, L"M", map), lookup::found);
  EXPECT_EQ(map, (std::map<int, int>{{1, 10}, {2, 20}}));
  std::map<int, unsigned> umap;
  EXPECT_EQ(sea.LookupIntMap(lookup::erase, L"M", umap), lookup::found);
  EXPECT_FALSE(sea.HasEntry(L"M"));
}

TEST(SeaLookup, GetAndSetFamilies) {
  CResourceSea sea;
  sea.Create();
  sea.SetLine(L"One", L"4");
  EXPECT_EQ(sea.LookupGetInt(L"One", 1, 9), 9);
  EXPECT_EQ(LineOf(sea, L"One"), L"4 9");
  EXPECT_STREQ(sea.LookupGetString(L"One", 2, L"d"), L"d");
  EXPECT_EQ(LineOf(sea, L"One"), L"4 9");
  EXPECT_EQ(sea.LookupGetInt(L"Missing", 0, 3), 3);
  EXPECT_FALSE(sea.HasEntry(L"Missing"));
  EXPECT_TRUE(sea.LookupGetBool(L"Missing", 0, true));
  EXPECT_DOUBLE_EQ(sea.LookupGetDouble(L"One", 0, 0), 4.0);
  EXPECT_FLOAT_EQ(sea.LookupGetFloat(L"One", 0, 0), 4.0f);
  EXPECT_EQ(sea.LookupGetHex(L"One", 0, 0), 4);
  EXPECT_EQ(sea.LookupGetRgbColor(L"Missing", 0, RGB(1, 1, 1)), RGB(1, 1, 1));

  EXPECT_EQ(sea.LookupSetInt(L"New", 7), lookup::created);
  EXPECT_EQ(sea.LookupSetInt(L"New", 8, 1), lookup::found);
  EXPECT_EQ(sea.LookupSetBool(L"New", false, 2), lookup::found);
  EXPECT_EQ(sea.LookupSetFloat(L"New", 0.5f, 3), lookup::found);
  EXPECT_EQ(sea.LookupSetDouble(L"New", 0.25, 4), lookup::found);
  EXPECT_EQ(sea.LookupSetHex(L"New", 255, 5), lookup::found);
  EXPECT_EQ(sea.LookupSetString(L"New", L"a b", 6), lookup::found);
  EXPECT_EQ(sea.LookupSetRgbColor(L"Colour", RGB(9, 8, 7)), lookup::created);
  EXPECT_EQ(LineOf(sea, L"New"), L"7 8 0 0.500000 0.250000000 ff \"a b\"");
  EXPECT_EQ(LineOf(sea, L"Colour"), L"9 8 7");
}

TEST(SeaLookup, FileNamesAreStoredRelativeToTheBase) {
  CResourceSea sea;
  sea.Create();
  const wchar_t* base = L"C:\\Projekt\\";
  CString path = L"C:\\Projekt\\Layouts\\Seite 1.sea";
  EXPECT_EQ(sea.LookupFilename(lookup::read, L"Layout", path, base), lookup::created);
  EXPECT_EQ(LineOf(sea, L"Layout"), L"\"Layouts\\Seite 1.sea\"");
  EXPECT_STREQ(path, L"C:\\Projekt\\Layouts\\Seite 1.sea");
  CString readBack;
  EXPECT_EQ(sea.LookupFilename(lookup::read, L"Layout", readBack, base), lookup::found);
  EXPECT_STREQ(readBack, L"C:\\Projekt\\Layouts\\Seite 1.sea");
  EXPECT_STREQ(sea.LookupGetFilename(L"Layout", base, 0, L""), L"C:\\Projekt\\Layouts\\Seite 1.sea");
  EXPECT_EQ(sea.LookupSetFilename(L"Other", L"C:\\Projekt\\a.txt", base), lookup::created);
  EXPECT_EQ(LineOf(sea, L"Other"), L"a.txt");
  CString missing = L"C:\\x.sea";
  EXPECT_EQ(sea.LookupFilename(lookup::read_only, L"Missing", missing, base), lookup::missing);
  EXPECT_STREQ(missing, L"C:\\x.sea");
}

// A module's settings, loaded at creation and stored at saving through the
// very same function.
struct WindowSettings {
  bool open = true;
  int x = 10, y = 20;
  double zoom = 1.5;
  CString title = L"Kurven";
  COLORREF color = RGB(0, 0, 255);

  void Exchange(CResourceSea& sea, lookup::mode mode) {
    sea.LookupBool(mode, L"Fenster-IstOffen", open);
    sea.LookupInt(mode, L"Fenster-Fensterpos", x, 0);
    sea.LookupInt(mode, L"Fenster-Fensterpos", y, 1);
    sea.LookupDouble(mode, L"Fenster-Zoom", zoom);
    sea.LookupString(mode, L"Fenster-Titel", title);
    sea.LookupRgbColor(mode, L"Fenster-Farbe", color);
  }
};

class SeaLookupFileTest : public SeaTest {};

TEST_F(SeaLookupFileTest, OneCodePathLoadsAndStoresSettings) {
  const std::wstring path = Path(L"settings.sea");
  {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    WindowSettings settings;
    settings.Exchange(sea, lookup::read);  // creation: the defaults go in
    settings.open = false;
    settings.x = 300;
    settings.title = L"Spektrum A";
    settings.color = RGB(12, 34, 56);
    settings.Exchange(sea, lookup::write);  // saving
    ASSERT_TRUE(sea.UpdateFile());
  }
  EXPECT_EQ(ReadBytes(path), Utf8(L"Fenster-IstOffen:\t0 \r\n"
                                  L"Fenster-Fensterpos:\t300 20 \r\n"
                                  L"Fenster-Zoom:\t1.500000000 \r\n"
                                  L"Fenster-Titel:\t\"Spektrum A\" \r\n"
                                  L"Fenster-Farbe:\t12 34 56 \r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  WindowSettings loaded;
  loaded.Exchange(sea, lookup::read);
  EXPECT_FALSE(loaded.open);
  EXPECT_EQ(loaded.x, 300);
  EXPECT_EQ(loaded.y, 20);
  EXPECT_DOUBLE_EQ(loaded.zoom, 1.5);
  EXPECT_STREQ(loaded.title, L"Spektrum A");
  EXPECT_EQ(loaded.color, RGB(12, 34, 56));
  EXPECT_FALSE(sea.Modified());
}

}  // namespace
