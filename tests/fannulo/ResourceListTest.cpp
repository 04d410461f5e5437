// List cursors: stepping over comment lines both ways, finding lines by
// first value and by index, and growing and shrinking lists line by line,
// with read-only cursors that never change the list.
#include "support/SeaTestSupport.h"

namespace {

using namespace seatest;

// A null line and a null text both come back as an empty string, so a cursor that stands on
// nothing fails the comparison instead of crashing the test.
std::wstring FirstValue(CResourceEntry* line) {
  const wchar_t* text = line ? line->EintragText(0) : nullptr;
  return text ? text : L"";
}

// A sea holding one list, read from its text.
class ListTest : public SeaTest {
protected:
  void Load(const std::wstring& text) {
    const std::wstring path = Path(L"list.sea");
    WriteBytes(path, Utf8(text));
    ASSERT_TRUE(m_sea.Create(path.c_str()));
  }
  // Moves the caller's own cursor, which has run off the list when the walk ends, so it must be
  // placed again before its current line is used.
  std::wstring Walk(CResourceList& list, bool backwards = false) {
    std::wstring seen;
    for (bool on = backwards ? list.GotoTail() : list.GotoHead(); on; on = backwards ? list.GotoPrev() : list.GotoNext())
      seen += FirstValue(list.GetCurrentLine()) + L"|";
    return seen;
  }
  CResourceSea m_sea;
};

TEST_F(ListTest, CursorStepsOverComments) {
  Load(L"L: {\r\n\ta 1\r\n; note\r\n\r\n\tb 2\r\n\tc 3\r\n; end note\r\n}\r\n");
  CResourceList list(&m_sea, L"L");
  EXPECT_EQ(list.Status(), 1);
  EXPECT_FALSE(list.IsValid());
  EXPECT_EQ(list.NrElements(), 3u);
  EXPECT_FALSE(list.IsEmpty());
  ASSERT_TRUE(list.GotoHead());
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"a");
  ASSERT_TRUE(list.GotoNext());
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"b");
  ASSERT_TRUE(list.GotoNext());
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"c");
  EXPECT_FALSE(list.GotoNext());
  EXPECT_FALSE(list.IsValid());
  // Stepping on from past the end stays false and does not wrap round to the head.
  EXPECT_FALSE(list.GotoNext());
  EXPECT_EQ(Walk(list, true), L"c|b|a|");
}

TEST_F(ListTest, OnlyComments) {
  Load(L"L: {\r\n; one\r\n\r\n}\r\n");
  CResourceList list(&m_sea, L"L");
  EXPECT_FALSE(list.GotoHead());
  EXPECT_FALSE(list.GotoTail());
  EXPECT_EQ(list.NrElements(), 0u);
  // The two questions differ: NrElements counts value lines and gives 0 here, while IsEmpty is
  // false as long as comment lines are held.
  EXPECT_FALSE(list.IsEmpty());
}

TEST_F(ListTest, MissingListIsCreatedOnlyByAWritableCursor) {
  Load(L"Other:\t1\r\n");
  const CResourceSea& constant = m_sea;
  // Passing a pointer to a const sea makes the cursor read-only. It must come before the writer
  // below, whose constructor alone already adds the list New to the same sea.
  CResourceList reader(&constant, L"New");
  EXPECT_EQ(reader.Status(), -1);
  EXPECT_FALSE(reader.GotoHead());
  EXPECT_EQ(reader.NrElements(), 0u);
  EXPECT_EQ(reader.AddLineTail(), nullptr);
  EXPECT_FALSE(m_sea.HasEntry(L"New"));

  CResourceList writer(&m_sea, L"New");
  EXPECT_EQ(writer.Status(), 1);
  EXPECT_TRUE(writer.IsEmpty());
  EXPECT_TRUE(m_sea.IsListEntry(L"New"));
  ASSERT_TRUE(m_sea.UpdateFile());
  EXPECT_EQ(ReadBytes(Path(L"list.sea")), Utf8(L"Other:\t1\r\nNew: {\r\n} \t;-- New\r\n"));
}

TEST_F(ListTest, FindingLinesByKeyAndIndex) {
  Load(L"L: {\r\n\t012 zero\r\n; 12 comment\r\n\t12 twelve\r\n\t\"1 2\" spaced\r\n}\r\n");
  CResourceList list(&m_sea, L"L");
  // Keys are compared as text: 12 passes over the earlier 012 and the comment that contains 12. A
  // quoted first value is one key without its quotes, so "1 2" is found and its part "2" is not.
  ASSERT_TRUE(list.GotoLine(L"12"));
  EXPECT_STREQ(list.GetCurrentLine()->EintragText(1), L"twelve");
  EXPECT_STREQ(list.GetLineByKey(12)->EintragText(1), L"twelve");
  EXPECT_STREQ(list.GetLineByKey(L"1 2")->EintragText(1), L"spaced");
  EXPECT_EQ(list.GetLineByKey(L"2"), nullptr);
  EXPECT_FALSE(list.IsValid());
  // Indexes start at 0 and leave out comments: 012 is 0, twelve is 1, spaced is 2, and 3 is past
  // the end.
  EXPECT_STREQ(list.GetLineByIndex(1)->EintragText(1), L"twelve");
  EXPECT_EQ(list.GetLineByIndex(3), nullptr);
  ASSERT_TRUE(list.GotoLine(std::size_t(0)));
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"012");
}

TEST_F(ListTest, RemovingAndInsertingLines) {
  Load(L"L: {\r\n\ta\r\n\tb\r\n\tc\r\n}\r\n");
  CResourceList list(&m_sea, L"L");
  ASSERT_TRUE(list.GotoLine(std::size_t(1)));
  // Removing b steps the cursor back to a, so GotoNext reaches c without skipping a line. Removing
  // the head has no line to step back to and leaves the cursor invalid.
  list.RemoveCurrent();
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"a");
  ASSERT_TRUE(list.GotoNext());
  EXPECT_EQ(FirstValue(list.GetCurrentLine()), L"c");
  list.GotoHead();
  list.RemoveCurrent();
  EXPECT_FALSE(list.IsValid());
  EXPECT_EQ(Walk(list), L"c|");

  CResourceList fresh(&m_sea, L"L");
  // With no current line the new line goes to the front; with one, as after GotoTail below, it
  // goes just before it. The cursor stays on c through all the later additions.
  CResourceEntry* first = fresh.InsertLine();
  ASSERT_NE(first, nullptr);
  first->SetText(L"head", 0);
  fresh.GotoTail();
  fresh.InsertLine()->SetText(L"before c", 0);
  fresh.AddLineTail()->SetText(L"tail", 0);
  fresh.AddLineHead()->SetText(L"top", 0);
  EXPECT_EQ(FirstValue(fresh.GetCurrentLine()), L"c");
  EXPECT_EQ(Walk(fresh), L"top|head|before c|c|tail|");
  EXPECT_TRUE(m_sea.FindEntry(L"L")->Modified());
}

TEST_F(ListTest, ReadOnlyCursorNeverChangesTheList) {
  Load(L"L: {\r\n\ta\r\n}\r\n");
  const CResourceSea& constant = m_sea;
  CResourceList reader(&constant, L"L");
  EXPECT_EQ(reader.Status(), 1);
  EXPECT_EQ(reader.AddLineTail(), nullptr);
  EXPECT_EQ(reader.AddLineHead(), nullptr);
  EXPECT_EQ(reader.InsertLine(), nullptr);
  reader.GotoHead();
  reader.RemoveCurrent();
  reader.RemoveAll();
  EXPECT_EQ(Walk(reader), L"a|");
  EXPECT_FALSE(m_sea.FindEntry(L"L")->Modified());
  EXPECT_TRUE(m_sea.FindEntry(L"L")->Accessed());

  // A cursor on an entry that is no list offers no lines to add.
  m_sea.SetLine(L"Single", L"1");
  CResourceList single(&m_sea, L"Single");
  EXPECT_EQ(single.AddLineTail(), nullptr);
}

// The writer's pattern: empty the list, then one line per record.
TEST_F(ListTest, WriterRebuildsTheList) {
  Load(L"Kopf:\t1\r\nModule: {\r\n\tAlt 1\r\n; Kommentar\r\n}  ;-- Module\r\nFuss:\t2\r\n");
  {
    CResourceList list(&m_sea, L"Module");
    list.RemoveAll();
    // RemoveAll by itself does not mark the entry as modified, although the list is already empty.
    EXPECT_FALSE(m_sea.FindEntry(L"Module")->Modified());
    EXPECT_TRUE(list.IsEmpty());
    const wchar_t* names[] = {L"Wert1", L"Wert 2"};
    for (int i = 0; i < 2; ++i) {
      CResourceEntry* line = list.AddLineTail();
      line->SetText(L"CWertModul", 0);
      line->SetText(names[i], 1);
      line->SetInt(i + 3, 2);
    }
    CResourceList other = list;
    other = list;
    EXPECT_FALSE(other.IsValid());
    EXPECT_EQ(other.NrElements(), 2u);
  }
  ASSERT_TRUE(m_sea.UpdateFile());
  // The old comment went with RemoveAll, and "Wert 2" is quoted because of its space. The closing
  // line keeps the two spaces it was read with, and the entries around the list are untouched.
  EXPECT_EQ(ReadBytes(Path(L"list.sea")),
            Utf8(L"Kopf:\t1\r\nModule: {\r\n\tCWertModul Wert1 3 \r\n\tCWertModul \"Wert 2\" 4 \r\n}  ;-- Module\r\n"
                 L"Fuss:\t2\r\n"));
}

}  // namespace
