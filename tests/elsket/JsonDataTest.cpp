/*
 * Tests writing, reading and converting JSON documents held in CJsonDataContainer as trees of
 * CJsonDataItem. A test typically builds a tree in code or puts UTF-8 text into a file of the
 * fixture's folder, reads it through CUnicodeFile, and then checks the tree, the exact bytes
 * written back, or the error text. SameItem compares whole trees, while Written gives the file's
 * bytes without the mark, so spacing and line ends count as much as values. Names whose arrays are
 * to read as integer or float arrays are registered on the container before the read, since the
 * JSON text itself does not tell these kinds apart.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "elsket/JsonData.h"
#include "support/TempFolder.h"

#include <clocale>
#include <climits>
#include <string>

using testsupport::TempFolder;

namespace {

using testsupport::W;

// Converts in two calls: the first, without a buffer, gives the byte count and the second fills
// the string. The length is passed explicitly, so a zero character inside the text is converted
// too and no terminator is counted.
std::string Utf8(const std::wstring& text) {
  // WideCharToMultiByte fails for a length of zero, so empty text is answered before the call.
  if (text.empty())
    return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                      nullptr);
  return bytes;
}

using testsupport::ReadAll;

// Puts the bytes on disk as they are, with no mark added and no line end changed, so a test
// controls the encoding exactly. An existing file is replaced. The function returns void because
// the ASSERT macros need that; a failed one leaves this helper but not the test that called it.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // The file is opened without sharing, so it has to be closed before a reader can open the path.
  // Closing comes ahead of the size check because a failed ASSERT returns at once and would leave
  // the handle open.
  CloseHandle(file);
  ASSERT_EQ(bytes.size(), written);
}

// Whether two items hold the same values. The text a number was read from
// is not compared: a document built in code has none.
::testing::AssertionResult SameItem(const CJsonDataItem* a, const CJsonDataItem* b, const std::wstring& where) {
  auto differ = [&](const char* what) {
    return ::testing::AssertionFailure() << what << " differs at " << ::testing::PrintToString(where);
  };
  // Two absent items are equal, one absent item is a difference. A key that b lacks arrives here
  // as a null b, because GetValueFromMap returns null for it.
  if (!a || !b)
    return a == b ? ::testing::AssertionSuccess() : differ("presence");
  if (a->DataType() != b->DataType())
    return differ("type");
  switch (a->DataType()) {
    case CJsonDataItem::TypeBool:
      return a->ValueBool() == b->ValueBool() ? ::testing::AssertionSuccess() : differ("bool");
    case CJsonDataItem::TypeNumber:
      // The flag is compared first because it decides which of the two values counts: 2 held as an
      // integer and 2 held as a float are different items here.
      if (a->IsInteger() != b->IsInteger())
        return differ("integer flag");
      // Floats are compared exactly, so a round trip has to give back the same float and not a
      // near one.
      return (a->IsInteger() ? a->ValueInteger() == b->ValueInteger() : a->ValueFloat() == b->ValueFloat())
                 ? ::testing::AssertionSuccess()
                 : differ("number");
    case CJsonDataItem::TypeString:
      return a->ValueString() == b->ValueString() ? ::testing::AssertionSuccess() : differ("text");
    case CJsonDataItem::TypeKeyValue:
      return a->ValueName() == b->ValueName() && a->ValueString() == b->ValueString()
                 ? ::testing::AssertionSuccess()
                 : differ("key-value");
    case CJsonDataItem::TypeArray:
      // An array is of one of three kinds, integer, float or element, and each has its own size
      // and access methods. The kinds have to agree before the values can be compared through the
      // right ones.
      if (a->IsInteger() != b->IsInteger() || a->IsFloatArray() != b->IsFloatArray())
        return differ("array kind");
      if (a->IsInteger()) {
        if (a->IntegerArraySize() != b->IntegerArraySize())
          return differ("integer count");
        for (unsigned i = 0; i < a->IntegerArraySize(); ++i)
          if (a->ValueIntegerArray()[i] != b->ValueIntegerArray()[i])
            return differ("integer value");
      } else if (a->IsFloatArray()) {
        if (a->FloatArraySize() != b->FloatArraySize())
          return differ("float count");
        for (unsigned i = 0; i < a->FloatArraySize(); ++i)
          if (a->ValueFloatArray()[i] != b->ValueFloatArray()[i])
            return differ("float value");
      } else {
        if (a->ElementArraySize() != b->ElementArraySize())
          return differ("element count");
        for (unsigned i = 0; i < a->ElementArraySize(); ++i) {
          auto same = SameItem(a->GetArrayElement(i), b->GetArrayElement(i), where + L"[" + std::to_wstring(i) + L"]");
          if (!same)
            return same;
        }
      }
      return ::testing::AssertionSuccess();
    case CJsonDataItem::TypeMap: {
      // With equal sizes it is enough to look up the keys of a in b: if all are found, b has no
      // room for a further key.
      if (a->ValueElementMap().size() != b->ValueElementMap().size())
        return differ("map size");
      for (const auto& [key, child] : a->ValueElementMap()) {
        auto same = SameItem(child, b->GetValueFromMap(key), where + L"." + W(key));
        if (!same)
          return same;
      }
      return ::testing::AssertionSuccess();
    }
    // A null item carries no value, so equal types already make two of them equal.
    default:
      return ::testing::AssertionSuccess();
  }
}

// Converts in one call, since UTF-8 text never yields more UTF-16 units than it has bytes. The
// buffer starts at the byte count and is then cut: the two bytes C3 9F become one unit. Empty
// input or a failed conversion gives an empty string.
std::wstring JsonWide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                         static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(length > 0 ? length : 0));
  return wide;
}

// Googletest builds a new fixture object for every test, so m_folder is made anew and the fixed
// file names below can repeat from test to test.
class JsonDataTest : public testing::Test {
protected:
  std::wstring Path(const wchar_t* name) { return m_folder / name; }

  // Stops if the file cannot be created, but checks the writing itself with EXPECT so that Close
  // still runs. The file has to be closed before a test reads it back.
  void Write(CJsonDataContainer& document, const std::wstring& path) {
    CUnicodeFile file;
    ASSERT_TRUE(file.CreateForWrite(path.c_str()));
    EXPECT_TRUE(document.WriteToFile(file));
    file.Close();
  }
  // Hands the reader's result to the caller instead of checking it, because many tests expect a
  // refusal. A function with a return value cannot use ASSERT, hence the EXPECT on opening.
  bool Read(CJsonDataContainer& document, const std::wstring& path) {
    CUnicodeFile file;
    EXPECT_TRUE(file.OpenForRead(path.c_str()));
    const bool ok = document.ReadFromFile(file);
    file.Close();
    return ok;
  }
  // Reads a text given as UTF-8 from a file with mark.
  bool ReadText(CJsonDataContainer& document, const std::string& text) {
    // Repeated calls share this one file; WriteBytes replaces the earlier text, so a test can read
    // several texts in turn.
    const std::wstring path = Path(L"input.json");
    WriteBytes(path, "\xEF\xBB\xBF" + text);
    return Read(document, path);
  }
  // The text written, as UTF-8 without the mark.
  std::string Written(CJsonDataContainer& document) {
    const std::wstring path = Path(L"output.json");
    Write(document, path);
    const std::string bytes = ReadAll(path);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the mark. That holds for an empty document as well.
    EXPECT_EQ(0u, bytes.rfind("\xEF\xBB\xBF", 0));
    // The size is tested because substr throws when its start lies beyond the end. A file that is
    // too short has already failed the check above and is returned as it is.
    return bytes.size() >= 3 ? bytes.substr(3) : bytes;
  }

  // Holds the input and output files of the running test.
  TempFolder m_folder;
};

// Has static storage, so the pointer given to SetExternalIntArray stays valid after BuildEveryKind
// has returned.
const int kExternal[] = {7, 8};

// A document with every kind of value, and the layout it is written in.
void BuildEveryKind(CJsonDataContainer& document) {
  // A top-level item is a map from the start, so members can be added at once. Items made by
  // AddMapItem or AddArrayElement start as null and take their type from the setter called on
  // them.
  CJsonDataItem* top = document.CreateTopLevelItem();
  top->AddMapItem(L"a")->SetValueNull();
  top->AddMapItem(L"b")->SetValueBool(true);
  top->AddMapItem(L"c")->SetValueBool(false);
  top->AddMapItem(L"d")->SetValueInteger(42);
  top->AddMapItem(L"e")->SetValueInteger(-7);
  top->AddMapItem(L"f")->SetValueFloat(2.5f);
  // Quote, slash, backslash, tab and line feed are written with a backslash. The last character is
  // outside ASCII and is written as itself in UTF-8.
  top->AddMapItem(L"g")->SetValueString(L"q\"/\\\t\n \x00FC");
  CJsonDataItem* h = top->AddMapItem(L"h");
  h->SetValueAsMap();
  h->AddMapItem(L"x")->SetValueInteger(1);
  top->AddMapItem(L"i")->SetValueAsMap();
  CJsonDataItem* j = top->AddMapItem(L"j");
  j->SetValueAsArray();
  j->AddArrayElement()->SetValueInteger(1);
  j->AddArrayElement(CString(L"s"));
  j->AddArrayElement()->SetValueFloat(0.5f);
  // Left without a value on purpose: the element stays null and is written as null between 0.5 and
  // true.
  j->AddArrayElement();
  j->AddArrayElement()->SetValueBool(true);
  // No SetValueAsArray is needed here, as the first AddIntArrayElement makes the item an integer
  // array. The six values go one to a line, while the two of q share a line.
  CJsonDataItem* k = top->AddMapItem(L"k");
  for (int value = 1; value <= 6; ++value)
    k->AddIntArrayElement(value);
  CJsonDataItem* l = top->AddMapItem(L"l");
  l->AddFloatArrayElement(0.25f);
  l->AddFloatArrayElement(1e7f);
  CJsonDataItem* m = top->AddMapItem(L"m");
  // A key-value item is written as an object with the two members "Key" and "Value", in contrast
  // to the ordinary map under h.
  m->SetValueAsKey(L"kn");
  m->SetValueForKey(L"kv");
  CJsonDataItem* n = top->AddMapItem(L"n");
  n->SetValueAsArray();
  CJsonDataItem* pair = n->AddArrayElement();
  pair->SetValueAsKey(L"k2");
  pair->SetValueForKey(L"v2");
  CJsonDataItem* map = n->AddArrayElement();
  map->SetValueAsMap();
  map->AddMapItem(L"y")->SetValueInteger(2);
  top->AddMapItem(L"o")->SetValueAsArray();
  CJsonDataItem* p = top->AddMapItem(L"p");
  p->SetValueAsArray();
  // An array inside an array, followed by a plain number, fixes where the layout puts the space
  // and the line break around the inner brackets.
  CJsonDataItem* inner = p->AddArrayElement();
  inner->SetValueAsArray();
  inner->AddArrayElement()->SetValueInteger(1);
  inner->AddArrayElement()->SetValueInteger(2);
  p->AddArrayElement()->SetValueInteger(3);
  top->AddMapItem(L"q")->SetExternalIntArray(kExternal, 2);
}

// The expected text is compared byte for byte, so its irregular spacing is part of the rule: four
// spaces between the colon and the brace of a nested map, a blank line inside an empty map, and a
// space after the last integer of an array with one value to a line. The single-letter keys keep
// the members in the order in which BuildEveryKind adds them.
const wchar_t kEveryKindText[] =
    L"{\r\n"
    L"    \"a\": null,\r\n"
    L"    \"b\": true,\r\n"
    L"    \"c\": false,\r\n"
    L"    \"d\": 42,\r\n"
    L"    \"e\": -7,\r\n"
    L"    \"f\": 2.5,\r\n"
    L"    \"g\": \"q\\\"\\/\\\\\\t\\n \x00FC\",\r\n"
    L"    \"h\":     {\r\n"
    L"        \"x\": 1\r\n"
    L"    },\r\n"
    L"    \"i\":     {\r\n"
    L"\r\n"
    L"    },\r\n"
    L"    \"j\": [1, \"s\", 0.5, null, true],\r\n"
    L"    \"k\": [\r\n"
    L"        1,\r\n"
    L"        2,\r\n"
    L"        3,\r\n"
    L"        4,\r\n"
    L"        5,\r\n"
    L"        6 \r\n"
    L"    ],\r\n"
    L"    \"l\": [0.25, 1e+07],\r\n"
    L"    \"m\": {\r\n"
    L"        \"Key\": \"kn\",\r\n"
    L"        \"Value\": \"kv\"\r\n"
    L"    },\r\n"
    L"    \"n\": [{\r\n"
    L"            \"Key\": \"k2\",\r\n"
    L"            \"Value\": \"v2\"\r\n"
    L"        },         {\r\n"
    L"            \"y\": 2\r\n"
    L"        }],\r\n"
    L"    \"o\": [],\r\n"
    L"    \"p\": [ [1, 2],\r\n"
    L"3],\r\n"
    L"    \"q\": [7, 8]\r\n"
    L"}";

TEST_F(JsonDataTest, EveryKindOfValueIsWrittenInTheFixedLayout) {
  CJsonDataContainer document;
  BuildEveryKind(document);
  EXPECT_EQ(Utf8(kEveryKindText), Written(document));
}

TEST_F(JsonDataTest, EveryKindOfValueReadsBackAsWritten) {
  CJsonDataContainer document;
  BuildEveryKind(document);
  const std::wstring path = Path(L"every.json");
  Write(document, path);

  CJsonDataContainer read;
  // Without these names k, q and l would read as element arrays and SameItem would report a
  // different array kind. The array j mixes types and stays unregistered.
  read.AddFileIntegerItemName(L"k");
  read.AddFileIntegerItemName(L"q");
  read.AddFileFloatArrayItemName(L"l");
  ASSERT_TRUE(Read(read, path)) << W(read.ReadError());
  EXPECT_TRUE(read.ReadError().IsEmpty());
  ASSERT_EQ(1u, read.NumTopLevelItems());
  EXPECT_TRUE(SameItem(document.FirstTopLevelItem(), read.FirstTopLevelItem(), L"top"));
  // Writing the tree that was read has to give the same bytes again, so a load and save without
  // changes leaves the file as it was.
  EXPECT_EQ(Utf8(kEveryKindText), Written(read));
}

// Both examples of the layout: a map with a nested map and a short array,
// and a key-value pair.
TEST_F(JsonDataTest, LayoutExamplesReadAndWriteBack) {
  const std::string mapText =
      "{\r\n    \"a\": 1,\r\n    \"b\":     {\r\n        \"c\": \"x\"\r\n    },\r\n    \"d\": [1, 2]\r\n}";
  CJsonDataContainer document;
  ASSERT_TRUE(ReadText(document, mapText)) << W(document.ReadError());
  const CJsonDataItem* top = document.FirstTopLevelItem();
  ASSERT_NE(nullptr, top);
  EXPECT_EQ(CJsonDataItem::TypeMap, top->DataType());
  ASSERT_NE(nullptr, top->GetValueFromMap(L"a"));
  EXPECT_TRUE(top->GetValueFromMap(L"a")->IsInteger());
  EXPECT_EQ(1, top->GetValueFromMap(L"a")->ValueInteger());
  const CJsonDataItem* b = top->GetValueFromMap(L"b");
  ASSERT_NE(nullptr, b);
  EXPECT_EQ(CJsonDataItem::TypeMap, b->DataType());
  EXPECT_EQ(L"x", W(b->GetValueFromMap(L"c")->ValueString()));
  const CJsonDataItem* d = top->GetValueFromMap(L"d");
  ASSERT_TRUE(d->IsArray());
  // The name d is not registered, so [1, 2] becomes an array of two number items. IsInteger on an
  // array tells whether it is an integer array, not whether its elements are integers.
  EXPECT_FALSE(d->IsInteger());
  ASSERT_EQ(2u, d->ElementArraySize());
  EXPECT_EQ(2, d->GetArrayElement(1)->ValueInteger());
  EXPECT_TRUE(d->GetArrayElement(1)->IsInteger());
  // The valid indexes are 0 and 1; an index past the end gives null.
  EXPECT_EQ(nullptr, d->GetArrayElement(2));
  EXPECT_EQ(mapText, Written(document));

  const std::string pairText = "{\r\n    \"Key\": \"k\",\r\n    \"Value\": \"v\"\r\n}";
  // Reading into the same container replaces its content. The first item has to be fetched again
  // afterwards, since top still refers to the earlier read.
  ASSERT_TRUE(ReadText(document, pairText)) << W(document.ReadError());
  top = document.FirstTopLevelItem();
  // The member names "Key" and "Value" are what turn the object into a key-value item instead of a
  // map with two entries.
  EXPECT_EQ(CJsonDataItem::TypeKeyValue, top->DataType());
  EXPECT_EQ(L"k", W(top->ValueName()));
  EXPECT_EQ(L"v", W(top->ValueString()));
  EXPECT_EQ(L"k: v", W(top->ValueAsString()));
  EXPECT_EQ(pairText, Written(document));
}

TEST_F(JsonDataTest, ScalarTokensTakeTheirTypeFromTheText) {
  // Lists a token with the type, flag and conversions it has to give. A fraction is cut for the
  // integer, so 3.5 gives 3, and a number too large is held at the limit, so 3000000000 gives
  // INT_MAX. 2.0 counts as an integer, 1e3 does not. An unknown word reads as null instead of
  // failing the document.
  const struct {
    const char* token;
    int type;
    bool integer;
    int intValue;
    float floatValue;
  } cases[] = {
      {"3", CJsonDataItem::TypeNumber, true, 3, 3.0f},
      {"-12", CJsonDataItem::TypeNumber, true, -12, -12.0f},
      {"1e3", CJsonDataItem::TypeNumber, false, 1000, 1000.0f},
      {"3.5", CJsonDataItem::TypeNumber, false, 3, 3.5f},
      {"2.0", CJsonDataItem::TypeNumber, true, 2, 2.0f},
      {"1000001.5", CJsonDataItem::TypeNumber, true, 1000001, 1000001.0f},
      // Beyond the 32-bit integers: a float, not a wrapped integer.
      {"3000000000", CJsonDataItem::TypeNumber, false, INT_MAX, 3e9f},
      {"true", CJsonDataItem::TypeBool, false, 1, 1.0f},
      {"false", CJsonDataItem::TypeBool, false, 0, 0.0f},
      {"null", CJsonDataItem::TypeNull, false, 0, 0.0f},
      {"nonsense", CJsonDataItem::TypeNull, false, 0, 0.0f},
  };
  for (const auto& c : cases) {
    CJsonDataContainer document;
    // Puts the token both after a key and inside an array, so that both places have to treat it
    // alike. For the token 3 the text is {"v": 3, "w": [3]}.
    const std::string text = std::string("{\"v\": ") + c.token + ", \"w\": [" + c.token + "]}";
    ASSERT_TRUE(ReadText(document, text)) << c.token << ": " << W(document.ReadError());
    const CJsonDataItem* top = document.FirstTopLevelItem();
    const CJsonDataItem* items[] = {top->GetValueFromMap(L"v"), top->GetValueFromMap(L"w")->GetArrayElement(0)};
    for (const CJsonDataItem* item : items) {
      ASSERT_NE(nullptr, item) << c.token;
      EXPECT_EQ(c.type, item->DataType()) << c.token;
      EXPECT_EQ(c.integer, item->IsInteger()) << c.token;
      EXPECT_EQ(c.intValue, item->ValueAsInt()) << c.token;
      EXPECT_FLOAT_EQ(c.floatValue, item->ValueAsFloat()) << c.token;
      if (c.type == CJsonDataItem::TypeNumber) {
        // A number read from text keeps that text: 1e3 gives back 1e3 and not 1000.
        EXPECT_EQ(c.token, std::string(CStringA(item->ValueString()).GetString()));
      }
    }
  }
}

TEST_F(JsonDataTest, StringsAreReadWholeWhateverTheyHold) {
  CJsonDataContainer document;
  // The values hold commas, braces, brackets and escaped quotes, which would break a reader that
  // looks for separators without following the quotes. The last escape, a backslash before x, has
  // no meaning in JSON.
  ASSERT_TRUE(ReadText(document,
                       "{\"a\": \"x, y} [z]\", \"path\": \"C:\\\\temp\\\\\", \"q\": \"say \\\"hi\\\"\",\r\n"
                       " \"u\": \"\\u00e9\\/\\b\\f\\r\\n\\t\\x\", \"after\": 5}"))
      << W(document.ReadError());
  const CJsonDataItem* top = document.FirstTopLevelItem();
  EXPECT_EQ(L"x, y} [z]", W(top->GetValueFromMap(L"a")->ValueString()));
  // A string ending in a backslash ends at its quote; the next member follows.
  EXPECT_EQ(L"C:\\temp\\", W(top->GetValueFromMap(L"path")->ValueString()));
  EXPECT_EQ(L"say \"hi\"", W(top->GetValueFromMap(L"q")->ValueString()));
  // The unknown escape gives the character after the backslash, here x. The four hexadecimal
  // digits after u give one character.
  EXPECT_EQ(L"\x00E9/\b\f\r\n\tx", W(top->GetValueFromMap(L"u")->ValueString()));
  ASSERT_NE(nullptr, top->GetValueFromMap(L"after"));
  EXPECT_EQ(5, top->GetValueFromMap(L"after")->ValueInteger());
}

// Strings are written whole: a long one comes back character for character.
TEST_F(JsonDataTest, LongStringRoundTrips) {
  std::wstring text;
  // Mixes characters that need escaping into the letters: i = 0 gives a backslash, 11 a quote, 12
  // the letter m, and 77, divisible by both, a backslash. The escapes make the written text longer
  // than the string in memory.
  for (int i = 0; i < 100000; ++i)
    text += static_cast<wchar_t>(i % 7 == 0 ? L'\\' : (i % 11 == 0 ? L'"' : L'a' + i % 26));
  // Ends with characters of two and three bytes in UTF-8, so a string cut short or split inside a
  // character shows up at its end.
  text += L"\x00E4\x4E2D";
  CJsonDataContainer document;
  CJsonDataItem* top = document.CreateTopLevelItem();
  top->AddMapItem(L"long")->SetValueString(text.c_str());
  CJsonDataItem* pair = top->AddMapItem(L"pair");
  pair->SetValueAsKey(text.c_str());
  pair->SetValueForKey(text.c_str());
  // Sorts after long and pair, so it is read back only if the reader finds the true end of the
  // long strings before it.
  top->AddMapItem(L"z")->SetValueInteger(1);
  const std::wstring path = Path(L"long.json");
  Write(document, path);

  CJsonDataContainer read;
  ASSERT_TRUE(Read(read, path)) << W(read.ReadError());
  EXPECT_TRUE(SameItem(document.FirstTopLevelItem(), read.FirstTopLevelItem(), L"top"));
  EXPECT_EQ(text.size(), static_cast<size_t>(read.FirstTopLevelItem()->GetValueFromMap(L"long")->ValueString().GetLength()));
}

TEST_F(JsonDataTest, IntegerArraysOfRegisteredNamesSkipUnreadablePieces) {
  CJsonDataContainer document;
  document.AddFileIntegerItemName(L"ids");
  // An empty name is registered as well; the arrays of unregistered names still have to read as
  // element arrays, as the one under more shows.
  document.AddFileIntegerItemName(L"");
  ASSERT_TRUE(ReadText(document,
                       "{\"ids\": [1, 2, x, 4],\r\n \"more\": [\r\n    5,\r\n    6 \r\n],\r\n"
                       " \"split\": [1, 2,\r\n 3]}"))
      << W(document.ReadError());
  const CJsonDataItem* ids = document.FirstTopLevelItem()->GetValueFromMap(L"ids");
  ASSERT_TRUE(ids->IsInteger());
  // The piece x is left out and not stored as zero, so the values close up and 4 moves to index 2.
  ASSERT_EQ(3u, ids->IntegerArraySize());
  EXPECT_EQ(1, ids->ValueIntegerArray()[0]);
  EXPECT_EQ(2, ids->ValueIntegerArray()[1]);
  EXPECT_EQ(4, ids->ValueIntegerArray()[2]);
  EXPECT_EQ(L"[Int.Array]", W(ids->ValueAsString()));
  // Names not registered give element arrays.
  const CJsonDataItem* more = document.FirstTopLevelItem()->GetValueFromMap(L"more");
  EXPECT_FALSE(more->IsInteger());
  EXPECT_EQ(2u, more->ElementArraySize());
  EXPECT_EQ(L"[Array]", W(more->ValueAsString()));

  // Names can be added between reads and count from the next read on. This array runs over a line
  // end, and the member after it shows that reading goes on behind the closing bracket.
  document.AddFileIntegerItemName(L"split");
  ASSERT_TRUE(ReadText(document, "{\"split\": [1, 2,\r\n 3],\r\n \"after\": 9}")) << W(document.ReadError());
  const CJsonDataItem* split = document.FirstTopLevelItem()->GetValueFromMap(L"split");
  ASSERT_EQ(3u, split->IntegerArraySize());
  EXPECT_EQ(3, split->ValueIntegerArray()[2]);
  EXPECT_EQ(9, document.FirstTopLevelItem()->GetValueFromMap(L"after")->ValueInteger());
}

TEST_F(JsonDataTest, SixIntegersGoOneToALine) {
  CJsonDataContainer document;
  CJsonDataItem* values = document.CreateTopLevelItem()->AddMapItem(L"v");
  for (int i = 10; i < 16; ++i)
    values->AddIntArrayElement(i);
  // The values stand four spaces deeper than their key, and the last one is followed by a space
  // where the others have a comma.
  EXPECT_EQ("{\r\n    \"v\": [\r\n        10,\r\n        11,\r\n        12,\r\n        13,\r\n"
            "        14,\r\n        15 \r\n    ]\r\n}",
            Written(document));
}

TEST_F(JsonDataTest, EmptyDocumentAndTextWithoutObject) {
  CJsonDataContainer document;
  EXPECT_TRUE(document.IsEmpty());
  EXPECT_EQ(nullptr, document.FirstTopLevelItem());
  EXPECT_EQ("", Written(document));
  // Reading starts at the first opening brace, so text that has only an array at the top is
  // refused. The same goes for a file holding nothing but the mark.
  EXPECT_FALSE(ReadText(document, "[1, 2]\r\nnothing here"));
  EXPECT_NE(std::wstring::npos, W(document.ReadError()).find(L"no '{'")) << W(document.ReadError());
  EXPECT_FALSE(ReadText(document, ""));
}

TEST_F(JsonDataTest, TopLevelItemsFollowEachOtherWithoutSeparator) {
  CJsonDataContainer document;
  document.CreateTopLevelItem()->AddMapItem(L"a")->SetValueInteger(1);
  document.CreateTopLevelItem();
  EXPECT_EQ(2u, document.NumTopLevelItems());
  // The second object starts right after the closing brace of the first, and being empty it holds
  // just a blank line.
  EXPECT_EQ("{\r\n    \"a\": 1\r\n}{\r\n\r\n}", Written(document));
  // Only the first object of a file is read.
  const std::wstring path = Path(L"two.json");
  Write(document, path);
  CJsonDataContainer read;
  ASSERT_TRUE(Read(read, path));
  EXPECT_EQ(1u, read.NumTopLevelItems());
}

TEST_F(JsonDataTest, MapsAreCaseSensitiveAndOrderedByCodeUnits) {
  CJsonDataContainer document;
  CJsonDataItem* top = document.CreateTopLevelItem();
  top->AddMapItem(L"name")->SetValueString(L"lower");
  top->AddMapItem(L"b")->SetValueInteger(2);
  top->AddMapItem(L"Name")->SetValueString(L"upper");
  top->AddMapItem(L"\x00E4")->SetValueInteger(3);
  EXPECT_EQ(L"upper", W(top->GetValueFromMap(L"Name")->ValueString()));
  EXPECT_EQ(L"lower", W(top->GetValueFromMap(L"name")->ValueString()));
  EXPECT_EQ(nullptr, top->GetValueFromMap(L"NAME"));
  EXPECT_FALSE(top->HasMapKey(L"nAme"));
  // Adding a key that exists returns the item already there, so the map gets no second entry.
  EXPECT_EQ(top->GetValueFromMap(L"b"), top->AddMapItem(L"b"));
  std::wstring order;
  for (const auto& entry : top->ValueElementMap())
    order += W(entry.first) + L" ";
  // The order follows the character values: N is 0x4E, b 0x62, n 0x6E and the last one 0xE4.
  // Capitals therefore come before small letters, whatever the order of adding.
  EXPECT_EQ(L"Name b name \x00E4 ", order);
}

// A repeated key overwrites; commas may be missing between lines or trail.
TEST_F(JsonDataTest, ReaderIsTolerant) {
  CJsonDataContainer document;
  // Text before the first brace is skipped, and the line end stands in for the comma missing after
  // 1. The second "a" replaces the first, which leaves the three keys a, b and c, and the comma
  // after 2 adds no third element.
  ASSERT_TRUE(ReadText(document, "junk before {\"a\": 1\r\n \"b\": 2, \"a\": \"again\", \"c\": [1, 2,], }"))
      << W(document.ReadError());
  const CJsonDataItem* top = document.FirstTopLevelItem();
  EXPECT_EQ(3u, top->ValueElementMap().size());
  EXPECT_EQ(L"again", W(top->GetValueFromMap(L"a")->ValueString()));
  EXPECT_EQ(2, top->GetValueFromMap(L"b")->ValueInteger());
  EXPECT_EQ(2u, top->GetValueFromMap(L"c")->ElementArraySize());
}

TEST_F(JsonDataTest, MalformedTextIsRefusedWithItsPlace) {
  const struct {
    const char* text;
    const wchar_t* error;
  } cases[] = {
      {"{\r\n  \"a\": 1,\r\n  x\r\n}", L"line 3, column 3: a key in quotes or '}' expected"},
      {"{\"a\" 1}", L"':' expected"},
      {"{\"\": 1}", L"empty key"},
      // Keys are kept up to a zero character; these would be written as "".
      {"{\"\\u0000\": 1}", L"empty key"},
      {"{\"Key\": \"\\u0000k\",\r\n \"Value\": \"v\"}", L"empty key name"},
      {"{\"a\r\nb\": 1}", L"line 1, column 4: the key does not end on its line"},
      {"{\"a\": \"open", L"the text ends inside a string"},
      {"{\"a\": [1, 2", L"the text ends inside an array"},
      {"{\"a\": 1,", L"the text ends inside an object"},
      {"{\"Key\": \"k\",\r\n \"Other\": \"v\"}", L"\"Value\" expected after \"Key\""},
      {"{\"Key\":\r\n \"k\"}", L"the key name of \"Key\" is missing on its line"},
      {"{\"Key\": \"k\",\r\n \"Value\": \"v\"", L"the text ends inside a \"Key\"/\"Value\" object"},
  };
  for (const auto& c : cases) {
    CJsonDataContainer document;
    EXPECT_FALSE(ReadText(document, c.text)) << c.text;
    EXPECT_NE(std::wstring::npos, W(document.ReadError()).find(c.error))
        << c.text << " gave " << ::testing::PrintToString(W(document.ReadError()));
    // A result of 0 means that the message starts with its place, whatever the fault is.
    EXPECT_EQ(0u, W(document.ReadError()).find(L"line ")) << c.text;
    // The same text in memory fails at the same place.
    CJsonDataContainer inMemory;
    const std::wstring wide = JsonWide(c.text);
    EXPECT_FALSE(inMemory.ReadFromText(wide.data(), wide.size())) << c.text;
    // The whole messages have to be equal, place included. As the file starts with a mark and the
    // text in memory does not, the mark must not count as a column.
    EXPECT_EQ(W(document.ReadError()), W(inMemory.ReadError())) << c.text;
  }
  // What was read before the fault stays.
  CJsonDataContainer document;
  // The fault is the d inside the nested object. A failed read can thus leave a partly filled
  // document, so callers have to go by the result and not by whether items exist.
  EXPECT_FALSE(ReadText(document, "{\"a\": 1, \"b\": {\"c\": 2, d}}"));
  ASSERT_NE(nullptr, document.FirstTopLevelItem());
  EXPECT_EQ(1, document.FirstTopLevelItem()->GetValueFromMap(L"a")->ValueInteger());
  EXPECT_EQ(2, document.FirstTopLevelItem()->GetValueFromMap(L"b")->GetValueFromMap(L"c")->ValueInteger());
  // A later successful read clears the error.
  EXPECT_TRUE(ReadText(document, "{}"));
  EXPECT_TRUE(document.ReadError().IsEmpty());
}

// A text in memory reads as the same text in a file: line ends LF or CR LF,
// the last line with or without one.
TEST_F(JsonDataTest, ATextInMemoryReadsAsItsFile) {
  // The first text has CR LF and no final line end, the second has LF and ends with one. Both are
  // read from a file and from memory and have to write the same bytes.
  for (const char* text : {"{\"a\": \"Typ \xC3\x9F\",\r\n \"b\": [1, 2],\r\n \"c\": {\"d\": null}}",
                           "{\n\"a\": \"Typ \xC3\x9F\", \"b\": [1, 2], \"c\": {\"d\": null}\n}\n"}) {
    CJsonDataContainer fromFile;
    ASSERT_TRUE(ReadText(fromFile, text)) << W(fromFile.ReadError());
    CJsonDataContainer fromMemory;
    const std::wstring wide = JsonWide(text);
    ASSERT_TRUE(fromMemory.ReadFromText(wide.data(), wide.size())) << W(fromMemory.ReadError());
    EXPECT_EQ(Written(fromFile), Written(fromMemory)) << text;
    EXPECT_EQ(L"Typ \u00DF", W(fromMemory.FirstTopLevelItem()->GetValueFromMap(L"a")->ValueString()));
  }
  CJsonDataContainer empty;
  // A null pointer with length 0 is taken as an empty text: it is refused with a message like any
  // text without an object.
  EXPECT_FALSE(empty.ReadFromText(nullptr, 0));
  EXPECT_FALSE(empty.ReadError().IsEmpty());
}

TEST_F(JsonDataTest, DeepNestingIsRefusedNotFollowed) {
  // Repeats an opening bracket or an opening object 100000 times and closes none. A reader that
  // called itself for each level without a limit could exhaust the stack. The message has to name
  // the depth and not the end of the text, so the limit must apply before the end is reached.
  for (const char* open : {"[", "{\"a\": "}) {
    std::string text = "{\"a\": ";
    for (int i = 0; i < 100000; ++i)
      text += open;
    CJsonDataContainer document;
    EXPECT_FALSE(ReadText(document, text)) << open;
    EXPECT_NE(std::wstring::npos, W(document.ReadError()).find(L"nested too deep")) << W(document.ReadError());
  }
  // Moderate nesting is read.
  std::string text = "{\"a\": ";
  // One hundred levels have to stay below the limit, which gives a lower bound for anyone changing
  // it.
  for (int i = 0; i < 100; ++i)
    text += "[";
  text += "1";
  for (int i = 0; i < 100; ++i)
    text += "]";
  text += "}";
  CJsonDataContainer document;
  ASSERT_TRUE(ReadText(document, text)) << W(document.ReadError());
  const CJsonDataItem* item = document.FirstTopLevelItem()->GetValueFromMap(L"a");
  // The item starts at the outermost array, so 99 steps lead to the innermost of the 100, whose
  // first element is the number.
  for (int i = 1; i < 100; ++i)
    item = item->GetArrayElement(0);
  EXPECT_EQ(1, item->GetArrayElement(0)->ValueInteger());
}

TEST_F(JsonDataTest, KeyValueElementsAreFoundByKeyName) {
  CJsonDataContainer document;
  ASSERT_TRUE(ReadText(document,
                       "{\"list\": [{\r\n \"Key\": \"server\",\r\n \"Value\": \"db1\"\r\n},\r\n"
                       "{\r\n \"Key\": \"port\",\r\n \"Value\": 1433\r\n}, {\"Name\": \"x\"}]}"))
      << W(document.ReadError());
  const CJsonDataItem* list = document.FirstTopLevelItem()->GetValueFromMap(L"list");
  // The search compares the key names of the key-value elements. The third element is an ordinary
  // map, so its member Name is not found this way, though the element still counts in the array's
  // size.
  ASSERT_NE(nullptr, list->GetValueFromElmArray(L"server"));
  EXPECT_EQ(L"db1", W(list->GetValueFromElmArray(L"server")->ValueString()));
  // A value that is no text on the label's line reads as empty.
  ASSERT_NE(nullptr, list->GetValueFromElmArray(L"port"));
  EXPECT_EQ(L"", W(list->GetValueFromElmArray(L"port")->ValueString()));
  EXPECT_EQ(nullptr, list->GetValueFromElmArray(L"Name"));
  EXPECT_EQ(3u, list->ElementArraySize());
}

TEST_F(JsonDataTest, ValueConversionsByType) {
  // One item goes through all the rows, so a setter also has to clear what the row before left
  // behind.
  CJsonDataItem item;
  // Fractions are cut towards zero, so -2.75 gives -2, and 1e20 is held at INT_MAX. Text converts
  // by its leading number: " 12.5kg" gives 12.5, and "kg" gives 0. A key-value item converts by
  // its value, here 7. Arrays and maps give 0 and a fixed label.
  const struct {
    void (*set)(CJsonDataItem&);
    int asInt;
    float asFloat;
    const wchar_t* asString;
  } cases[] = {
      {[](CJsonDataItem& i) { i.SetValueNull(); }, 0, 0.0f, L""},
      {[](CJsonDataItem& i) { i.SetValueBool(true); }, 1, 1.0f, L"true"},
      {[](CJsonDataItem& i) { i.SetValueBool(false, L"no"); }, 0, 0.0f, L"false"},
      {[](CJsonDataItem& i) { i.SetValueInteger(-3); }, -3, -3.0f, L"-3"},
      {[](CJsonDataItem& i) { i.SetValueFloat(2.75f); }, 2, 2.75f, L"2.75"},
      {[](CJsonDataItem& i) { i.SetValueFloat(-2.75f); }, -2, -2.75f, L"-2.75"},
      {[](CJsonDataItem& i) { i.SetValueFloat(1e20f); }, INT_MAX, 1e20f, L"1e+20"},
      {[](CJsonDataItem& i) { i.SetValueString(L" 12.5kg"); }, 12, 12.5f, L" 12.5kg"},
      {[](CJsonDataItem& i) { i.SetValueString(L"kg"); }, 0, 0.0f, L"kg"},
      {[](CJsonDataItem& i) { i.SetValueAsArray(); }, 0, 0.0f, L"[Array]"},
      {[](CJsonDataItem& i) { i.SetValueAsFloatArray(); }, 0, 0.0f, L"[Float.Array]"},
      {[](CJsonDataItem& i) { i.SetValueAsMap(); }, 0, 0.0f, L"{Map}"},
      {[](CJsonDataItem& i) { i.SetValueAsKey(L"k"); i.SetValueForKey(L"7"); }, 7, 7.0f, L"k: 7"},
  };
  for (size_t n = 0; n < sizeof cases / sizeof cases[0]; ++n) {
    cases[n].set(item);
    EXPECT_EQ(cases[n].asInt, item.ValueAsInt()) << n;
    EXPECT_FLOAT_EQ(cases[n].asFloat, item.ValueAsFloat()) << n;
    EXPECT_EQ(cases[n].asString, W(item.ValueAsString())) << n;
  }
  item.SetValueNull();
  // The argument decides how null is shown: the word null with true, an empty text without it as
  // in the table.
  EXPECT_EQ(L"null", W(item.ValueAsString(true)));
  EXPECT_TRUE(item.ValueBool());  // true after a reset
  item.SetValueBool(false, L"no");
  // The optional second argument is a text kept beside the flag. ValueString returns it, while
  // ValueAsString still gives false, as the table shows.
  EXPECT_EQ(L"no", W(item.ValueString()));
  item.SetValueInteger(5);
  // Setting an integer also sets the float value and drops the text left by the call before.
  EXPECT_FLOAT_EQ(5.0f, item.ValueFloat());
  EXPECT_TRUE(item.ValueString().IsEmpty());
}

TEST_F(JsonDataTest, DateTimesAreLocalIsoTexts) {
  CJsonDataItem item;
  const CTime time(2024, 3, 7, 5, 4, 9);
  item.SetValueDatetime(time);
  EXPECT_EQ(CJsonDataItem::TypeString, item.DataType());
  EXPECT_EQ(L"2024-03-07T05:04:09", W(item.ValueString()));
  EXPECT_EQ(time, item.ValueAsDateTime());
  item.SetValueInteger(1);
  // An item that is no text converts to time zero instead of failing.
  EXPECT_EQ(CTime(0), item.ValueAsDateTime());
  try {
    // This time is too far before the range of CTime to be turned into a date, so the setter has
    // to throw.
    item.SetValueDatetime(CTime(-1000000000000LL));
    FAIL() << "no exception";
  } catch (CInvalidArgException* e) {
    // MFC throws this exception as a pointer, so the handler has to free it with Delete.
    e->Delete();
  }
}

TEST_F(JsonDataTest, NumbersIgnoreTheUserLocale) {
  // The name is copied because a later setlocale call may overwrite the string that the returned
  // pointer refers to.
  const std::string saved = setlocale(LC_NUMERIC, nullptr);
  // German writes a decimal comma, so number code that followed the locale would give 2,5 and
  // break the JSON text.
  ASSERT_NE(nullptr, setlocale(LC_NUMERIC, "German_Germany.1252"));
  CJsonDataContainer document;
  CJsonDataItem* top = document.CreateTopLevelItem();
  top->AddMapItem(L"f")->SetValueFloat(2.5f);
  top->AddMapItem(L"l")->AddFloatArrayElement(0.125f);
  const std::string text = Written(document);
  CJsonDataContainer read;
  read.AddFileFloatArrayItemName(L"l");
  const bool ok = ReadText(read, text);
  // The locale belongs to the whole process. It is restored before the first ASSERT that follows
  // the change, because a failure there leaves the test and would pass the comma on to later
  // tests. That is why the result is held in ok.
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ("{\r\n    \"f\": 2.5,\r\n    \"l\": [0.125]\r\n}", text);
  ASSERT_TRUE(ok) << W(read.ReadError());
  EXPECT_FLOAT_EQ(2.5f, read.FirstTopLevelItem()->GetValueFromMap(L"f")->ValueFloat());
  EXPECT_FLOAT_EQ(0.125f, read.FirstTopLevelItem()->GetValueFromMap(L"l")->ValueFloatArray()[0]);
}

TEST_F(JsonDataTest, ArraysKeepTheirKindAndExternalValues) {
  CJsonDataItem item;
  item.AddIntArrayElement(1);
  item.SetValueAsIntArray();  // already one: kept
  EXPECT_EQ(1u, item.IntegerArraySize());
  item.SetValueAsFloatArray();  // another kind: reset
  EXPECT_EQ(0u, item.IntegerArraySize());
  EXPECT_TRUE(item.IsFloatArray());
  float outside[] = {1.5f, 2.5f};
  // The item keeps the pointer and not the values, so the array has to live as long as the item
  // uses it.
  item.SetExternalFloatArray(outside, 2);
  EXPECT_EQ(outside, item.ValueFloatArray());
  outside[1] = 3.5f;  // not copied
  EXPECT_EQ(3.5f, item.ValueFloatArray()[1]);
  // Appending takes the external values into the item's own array.
  item.AddFloatArrayElement(4.5f);
  ASSERT_EQ(3u, item.FloatArraySize());
  EXPECT_NE(outside, item.ValueFloatArray());
  EXPECT_EQ(1.5f, item.ValueFloatArray()[0]);
  EXPECT_EQ(4.5f, item.ValueFloatArray()[2]);
  // Forty further values after the three present make 43, the last at index 42. They check that
  // the array keeps its content as it grows.
  for (int i = 0; i < 40; ++i)
    item.AddFloatArrayElement(static_cast<float>(i));
  EXPECT_EQ(43u, item.FloatArraySize());
  EXPECT_EQ(39.0f, item.ValueFloatArray()[42]);
}

// Items of a document come from its reservoir and are recycled by
// ResetContent; stand-alone items own their children; copies are deep.
TEST_F(JsonDataTest, ItemsRecycleAndCopiesAreDeep) {
  CJsonDataContainer document;
  CJsonDataItem* first = document.CreateTopLevelItem();
  CJsonDataItem* child = first->AddMapItem(L"a");
  child->SetValueString(L"x");
  // After this call earlier item pointers must be treated as stale: the item stays in memory but
  // is handed out again for another purpose.
  document.ResetContent();
  EXPECT_TRUE(document.IsEmpty());
  CJsonDataItem* again = document.CreateTopLevelItem();
  // Items are given out again in their first order, so the new top-level item and its child have
  // the same addresses as before. The checks below show that no children, text or type are left
  // over from the earlier use.
  EXPECT_EQ(first, again);
  EXPECT_EQ(CJsonDataItem::TypeMap, again->DataType());
  EXPECT_TRUE(again->ValueElementMap().empty());
  CJsonDataItem* reused = again->AddMapItem(L"b");
  EXPECT_EQ(child, reused);
  EXPECT_EQ(CJsonDataItem::TypeNull, reused->DataType());

  document.AddFileIntegerItemName(L"n");
  // Unlike a read, this also forgets the registered names, so the array n comes back as an element
  // array.
  document.TotalReset();
  ASSERT_TRUE(ReadText(document, "{\"n\": [1, 2]}"));
  EXPECT_FALSE(document.FirstTopLevelItem()->GetValueFromMap(L"n")->IsInteger());

  CJsonDataItem alone;
  alone.SetValueAsMap();
  CJsonDataItem* m = alone.AddMapItem(L"m");
  m->SetValueAsMap();
  m->AddMapItem(L"deep")->SetValueString(L"v");
  CJsonDataItem* list = alone.AddMapItem(L"list");
  list->SetValueAsArray();
  list->AddArrayElement(CString(L"e"));
  CJsonDataItem copy(alone);
  EXPECT_TRUE(SameItem(&alone, &copy, L"copy"));
  EXPECT_NE(alone.GetValueFromMap(L"m"), copy.GetValueFromMap(L"m"));
  // Changing the innermost text of the copy must leave the source alone, which a copy sharing its
  // children would not do.
  copy.GetValueFromMap(L"m")->GetValueFromMap(L"deep")->SetValueString(L"changed");
  EXPECT_EQ(L"v", W(alone.GetValueFromMap(L"m")->GetValueFromMap(L"deep")->ValueString()));
  CJsonDataItem assigned;
  assigned = alone;
  EXPECT_TRUE(SameItem(&alone, &assigned, L"assigned"));
  // Self-assignment has to keep the content; an assignment that first dropped its own children
  // would have nothing left to copy.
  assigned = assigned;
  EXPECT_TRUE(SameItem(&alone, &assigned, L"self"));
}

// A key is kept up to a zero character, and its value reads as the value of
// the key kept: "k" is an integer array here, as it reads again once written.
// The second text is a fuzzer's find (windows-1252, junk before the object):
// its "k\0..." read as an element array and wrote "[null, null]", which
// read again as an empty integer array.
TEST_F(JsonDataTest, KeysWithAZeroReadAsTheKeyKept) {
  // The length is given because the bytes include zeros, at the first of which a string made from
  // the pointer alone would end.
  const std::string found(
      "\xb2\x9b\xda\x7b\x0d\x22\x6b\x00\xea\x20\x5b\x7a\x20\x20\x20\x20\xff\x00\x38\x80\x6c\x22\x3a\x20"
      "\x5b\x20\x20\x20\x20\x20\x0f\x20\x20\x7d\x5d\x2c\x0d\x0a\x20\x20\x20\x20\x22\x6f\x22\x3a\x20\x5b"
      "\x5d\x7d\x2c\x0d\x0a\x1f\x20\x20\xc2\xc2\xc2\xf7\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2\xc2"
      "\xc2\xc2\x5c\x22\xc2\xc2\xc2\xc2\x3d\xa1\xa1\xa1\xa1\xa1\xa1\xa1\xc2\xcb\xcb\xcb\xcb\xcb\xcb\xcb"
      "\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xc2\xc2\xc2\xc2\x20\x4b\x65\x79"
      "\x22\x20\x20\x22\x56\x61\x6c\x75\x20\x20\x20\x20\x7b\x0d\x0a\x20\x20\x20",
      138);
  // The first text carries the mark and spells its zero as an escape; the second has no mark and
  // holds a raw zero byte.
  const std::string texts[] = {"\xEF\xBB\xBF{\"k\\u0000x\": [1, 2],\r\n \"o\": 3}", found};
  for (const std::string& text : texts) {
    const std::wstring path = Path(L"zero.json");
    WriteBytes(path, text);
    CJsonDataContainer document;
    // The registered name is the shortened key, so the lookup has to use the key as kept and not
    // as it stands in the text.
    document.AddFileIntegerItemName(L"k");
    document.AddFileFloatArrayItemName(L"l");
    ASSERT_TRUE(Read(document, path)) << W(document.ReadError());
    const CJsonDataItem* k = document.FirstTopLevelItem()->GetValueFromMap(L"k");
    ASSERT_NE(nullptr, k);
    EXPECT_TRUE(k->IsInteger());
    const std::string first = Written(document);
    // Written removes the mark, so it is put back before the second read.
    WriteBytes(path, "\xEF\xBB\xBF" + first);
    CJsonDataContainer again;
    again.AddFileIntegerItemName(L"k");
    again.AddFileFloatArrayItemName(L"l");
    ASSERT_TRUE(Read(again, path)) << W(again.ReadError());
    // One pass of reading and writing has to reach a stable text: reading it again under the same
    // names and writing it must change nothing.
    EXPECT_EQ(first, Written(again));
  }
}

}  // namespace
