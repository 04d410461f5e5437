/*
 * Builds XML trees by hand or parses them from strings and files, then checks them through the raw
 * bytes written, through a second read, or through the node accessors. The path runs from
 * CXmlDocument and its root node down through sub nodes and attributes to WriteDocument, and back
 * through ReadDocument or ParseXMLFromString. Failures show up in two ways: as a 0 result with a
 * text in ErrorMessage, or as an exception for a refused name, a bad time tag or a null list
 * position. COM and the resource language must be set up before a document is used, which the
 * fixture does around each case.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "support/FailingStep.h"
#include "support/TempFolder.h"
#include "elsket/XmlDocument.h"

#include <clocale>
#include <string>
#include <vector>

using testsupport::ReadAll;
using testsupport::TempFolder;

namespace {

using testsupport::W;

// Every thread that uses the documents has COM; the texts are the English ones.
class XmlDocumentTest : public testing::Test {
protected:
  void SetUp() override {
    // S_FALSE, given when the thread already has COM, passes as well, and it too needs its
    // matching CoUninitialize.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    // Message texts are compared word for word below, so the language must not depend on the
    // machine.
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  void TearDown() override {
    // Also undoes the switch to German in MissingFileGivesZeroAndItsName, which would otherwise
    // leak into later cases.
    AfxSetResourceLanguage(0);
    CoUninitialize();
  }

  // Puts exact bytes on disk without going through the code under test. CREATE_ALWAYS truncates a
  // file already there, so a path can be reused within one case.
  bool WriteFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return false;
    DWORD written = 0;
    // The leading :: is needed because this member hides the Win32 function of the same name. A
    // short write counts as failure too.
    const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // Closed on success and failure alike. The handle was opened with share mode 0, so the
    // document could not open the file while it stayed open.
    CloseHandle(file);
    return ok;
  }

  // GetNextNode moves pos on by reference and leaves it null after the last node, which ends the
  // loop. The pointers are borrowed from the tree, so callers must not delete them.
  std::vector<CXmlNode*> SubNodes(CXmlNode* node) {
    std::vector<CXmlNode*> nodes;
    for (POSITION pos = node->SubNodes().GetHeadPosition(); pos;)
      nodes.push_back(node->SubNodes().GetNextNode(pos));
    return nodes;
  }

  // GoogleTest makes a new fixture object per case, so the cases do not see each other's files.
  TempFolder m_folder;
};

// The measurement list as the production database writes and reads it: a
// count attribute and identifiers each followed by a section sign.
TEST_F(XmlDocumentTest, MeasurementListRoundTripsThroughAFile) {
  const std::wstring path = m_folder / L"list.ml";
  {
    // The inner scope destroys the writing document before the file is read, so the second half
    // knows nothing but what reached the disk.
    CXmlDocument document;
    document.StartNewDocument();
    CXmlNode* root = document.RootNode();
    root->SetName(L"MessungenListe");
    CXmlNode* idents = root->NewSubNode(L"PkIdents");
    idents->NewAttribute(L"Anzahl")->SetValue(3);
    // The literals are split because a hex escape swallows every hex digit after it: \x00A718
    // would be one number instead of a section sign followed by 18.
    idents->SetValue(CString(L"17\x00A7" L"18\x00A7" L"4711\x00A7"));
    CXmlNode* limits = root->NewSubNode(L"Grenzen");
    limits->NewAttribute(L"oben")->SetValue(2.5f);
    limits->NewAttribute(L"unten")->SetValue(-5);
    // WriteDocument gives 1 for success, not a count. The count is in the message: the root,
    // PkIdents and Grenzen make 3, while attributes and the value text are left out.
    ASSERT_EQ(1, document.WriteDocument(path.c_str(), L""));
    EXPECT_EQ(path + L": 3 nodes written to file.", W(document.ErrorMessage()));
  }
  const std::string bytes = ReadAll(path);
  EXPECT_NE(std::string::npos, bytes.find("<?xml version")) << bytes;
  EXPECT_NE(std::string::npos, bytes.find("UTF-8")) << bytes;
  // The section sign in UTF-8, no white space added between the elements.
  EXPECT_NE(std::string::npos, bytes.find("17\xC2\xA7" "18\xC2\xA7" "4711\xC2\xA7</PkIdents><Grenzen"))
      << bytes;

  CXmlDocument document;
  // Reading gives the node count itself, one more than was written: the identifier text comes back
  // as a node of its own beside the three elements.
  ASSERT_EQ(4, document.ReadDocument(path.c_str()));  // two elements with one text node each
  EXPECT_EQ(path + L": 4 nodes read in.", W(document.ErrorMessage()));
  CXmlNode* root = document.RootNode();
  EXPECT_EQ(L"MessungenListe", W(root->Name()));
  EXPECT_EQ(XmlNodeElement, root->Type());
  EXPECT_EQ(L"17\x00A7" L"18\x00A7" L"4711\x00A7", W(root->GetValue(L"PkIdents")));
  CXmlNodeList found;
  ASSERT_EQ(1, root->GetChildrenByName(L"PkIdents", found));
  EXPECT_EQ(3, found.GetFirstNode()->GetAttributeValueInt(L"Anzahl"));
  // The list still holds PkIdents from the search before. A result of 1 with Grenzen in first
  // place shows that a search replaces the old content instead of adding to it.
  ASSERT_EQ(1, root->GetChildrenByName(L"Grenzen", found));
  EXPECT_FLOAT_EQ(2.5f, found.GetFirstNode()->GetAttributeValueFloat(L"oben"));
  EXPECT_EQ(-5, found.GetFirstNode()->GetAttributeValueInt(L"unten"));
}

// The document reaches its file through the atomic file: a save that fails
// at any step gives 0 and a message, and leaves the old file as it was.
TEST_F(XmlDocumentTest, AFailedSaveKeepsTheOldFile) {
  using Step = FileIO::CAtomicFile::Step;
  const std::wstring path = m_folder / L"list.xml";
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"r");
  document.RootNode()->NewSubNode(L"a")->SetValue(CString(L"x"));
  // The same document is saved in each round, so a failure at one step must not spoil the tree for
  // the next.
  for (Step step : {Step::Write, Step::Flush, Step::Replace}) {
    ASSERT_TRUE(WriteFile(path, "<old/>"));
    // The failure is bound to this object's lifetime. It ends with the loop body, which is why the
    // save after the loop goes through.
    testsupport::CFailingStep failing(step);
    EXPECT_EQ(0, document.WriteDocument(path.c_str(), L"")) << static_cast<int>(step);
    EXPECT_FALSE(document.ErrorMessage().IsEmpty()) << static_cast<int>(step);
    EXPECT_EQ(ReadAll(path), "<old/>") << static_cast<int>(step);
    // With the target as the sole name in the folder, no temporary file has been left behind
    // either.
    EXPECT_EQ(testsupport::FileNames(m_folder), std::vector<std::wstring>{L"list.xml"}) << static_cast<int>(step);
  }
  ASSERT_EQ(1, document.WriteDocument(path.c_str(), L""));
  EXPECT_NE(std::string::npos, ReadAll(path).find("<r><a>x</a></r>")) << ReadAll(path);
}

TEST_F(XmlDocumentTest, NamespaceGoesToEveryElement) {
  const std::wstring path = m_folder / L"ns.xml";
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"a");
  document.RootNode()->NewSubNode(L"b")->NewSubNode(L"c")->SetValue(CString(L"x"));
  // The second argument is the namespace for the elements; the other cases pass an empty string
  // and get plain names.
  ASSERT_EQ(1, document.WriteDocument(path.c_str(), L"urn:lumetra-test"));
  // Whether the DOM repeats the declaration on the inner elements is its own
  // choice (Wine's does); every element is in the namespace either way.
  const std::string bytes = ReadAll(path);
  EXPECT_NE(std::string::npos, bytes.find("<a xmlns=\"urn:lumetra-test\">")) << bytes;
  // Both inner elements must carry the declaration, or neither. A mixture such as b with it and c
  // without would match neither search.
  const bool repeated = bytes.find("<b xmlns=\"urn:lumetra-test\"><c xmlns=\"urn:lumetra-test\">x</c></b>") !=
                        std::string::npos;
  EXPECT_TRUE(repeated || bytes.find("<b><c>x</c></b>") != std::string::npos) << bytes;
}

TEST_F(XmlDocumentTest, TreeWithoutSubNodesIsNotWritten) {
  const std::wstring path = m_folder / L"empty.xml";
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"root");
  document.RootNode()->NewAttribute(L"a")->SetValue(1);
  // A named root with an attribute still counts as an empty tree, since sub nodes decide. The
  // refusal comes without a file being created.
  EXPECT_EQ(0, document.WriteDocument(path.c_str(), L""));
  EXPECT_EQ(L"XML tree has no nodes.", W(document.ErrorMessage()));
  EXPECT_FALSE(testsupport::Exists(path));
}

TEST_F(XmlDocumentTest, MissingFileGivesZeroAndItsName) {
  const std::wstring path = m_folder / L"missing.xml";
  CXmlDocument document;
  // Fills the tree first, so the checks for an empty root below prove that the failed read cleared
  // it.
  ASSERT_EQ(1, document.ParseXMLFromString(L"<a/>"));
  EXPECT_EQ(0, document.ReadDocument(path.c_str()));
  EXPECT_EQ(path + L": File not found", W(document.ErrorMessage()));
  EXPECT_TRUE(document.RootNode()->Name().IsEmpty());
  EXPECT_TRUE(document.RootNode()->SubNodes().IsEmpty());

  // The next failing read must use the new language, so the text is looked up anew for each
  // message. TearDown resets the language.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  EXPECT_EQ(0, document.ReadDocument(path.c_str()));
  EXPECT_EQ(path + L": Datei nicht gefunden.", W(document.ErrorMessage()));
}

// The parser's own reason, line and position are reported (Wine's parser
// says "error" at line 0, position 0; Windows names the fault and its place).
TEST_F(XmlDocumentTest, MalformedFileIsReportedWithTheParsersReason) {
  const std::wstring path = m_folder / L"bad.xml";
  // The b element is never closed, so the end tag of a does not match.
  ASSERT_TRUE(WriteFile(path, "<a><b></a>"));
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"old");
  document.RootNode()->NewSubNode(L"x");
  EXPECT_EQ(0, document.ReadDocument(path.c_str()));
  const std::wstring message = W(document.ErrorMessage());
  // Position 0 means that the message starts with this text; the reason, the row and the position
  // follow in that order.
  EXPECT_EQ(0u, message.find(L"Error in parsing ")) << message;
  EXPECT_NE(std::wstring::npos, message.find(L":\n'")) << message;
  EXPECT_NE(std::wstring::npos, message.find(L"' in row ")) << message;
  EXPECT_NE(std::wstring::npos, message.find(L", position ")) << message;
  // The 3 skips the colon, the line break and the opening quote, so open stands on the first
  // character of the reason and close on the quote after it. For the reason "error" they lie 5
  // apart; for an empty one they are equal and the check fails.
  const size_t open = message.find(L":\n'") + 3;
  const size_t close = message.find(L"' in row ");
  EXPECT_LT(open, close) << "the reason is empty: " << message;
  EXPECT_TRUE(document.RootNode()->Name().IsEmpty());
  EXPECT_TRUE(document.RootNode()->SubNodes().IsEmpty());

  EXPECT_EQ(0, document.ParseXMLFromString(L"<a>"));
  EXPECT_EQ(0u, W(document.ErrorMessage()).find(L"Error in parsing ")) << W(document.ErrorMessage());
}

TEST_F(XmlDocumentTest, MixedContentKeepsTextNodesAndJoinsTheirText) {
  CXmlDocument document;
  // The root counts as well: a, then x, the comment, y, b and z give 6.
  ASSERT_EQ(6, document.ParseXMLFromString(L"<a>x<!--c-->y<b/>z</a>"));
  EXPECT_EQ(L"<string>: 6 nodes read in.", W(document.ErrorMessage()));
  CXmlNode* root = document.RootNode();
  EXPECT_EQ(L"a", W(root->Name()));
  // The value of an element joins its text nodes in document order; the comment's c is left out.
  EXPECT_EQ(L"xyz", W(root->Value()));
  const std::vector<CXmlNode*> nodes = SubNodes(root);
  // Must be fatal, because the loop below indexes expected by the position in nodes and the table
  // has five rows.
  ASSERT_EQ(5u, nodes.size());
  const struct {
    const wchar_t* name;
    int type;
    const wchar_t* value;
  } expected[] = {
      {L"#text", XmlNodeText, L"x"}, {L"#comment", XmlNodeComment, L"c"}, {L"#text", XmlNodeText, L"y"},
      {L"b", XmlNodeElement, L""},   {L"#text", XmlNodeText, L"z"},
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(expected[i].name, W(nodes[i]->Name())) << i;
    EXPECT_EQ(expected[i].type, nodes[i]->Type()) << i;
    EXPECT_EQ(expected[i].value, W(nodes[i]->Value())) << i;
  }
  // The type label is German even though the fixture has selected English texts.
  EXPECT_EQ(L"<#comment> (Kommentar): c", W(nodes[1]->ToString()));
}

TEST_F(XmlDocumentTest, AttributesCountNeitherReadNorWritten) {
  CXmlDocument document;
  // Two nodes, r and s; the three attributes do not add to the count.
  ASSERT_EQ(2, document.ParseXMLFromString(L"<r a='1' b='2'><s c='3'/></r>"));
  CXmlNode* root = document.RootNode();
  EXPECT_EQ(2, root->Attributes().GetCount());
  EXPECT_EQ(L"2", W(root->GetAttributeValue(L"b")));
  EXPECT_EQ(XmlNodeAttribute, root->GetAttribute(L"a")->Type());
  // Attribute names are matched with their case, and a missing one gives a null pointer that
  // callers must check.
  EXPECT_EQ(nullptr, root->GetAttribute(L"A"));

  const std::wstring path = m_folder / L"attributes.xml";
  ASSERT_EQ(1, document.WriteDocument(path.c_str(), L""));
  EXPECT_EQ(path + L": 2 nodes written to file.", W(document.ErrorMessage()));
  const std::string bytes = ReadAll(path);
  // The parsed text had single quotes and the output has double ones. The search stops before the
  // end of the tag, so either style of closing an empty element passes.
  EXPECT_NE(std::string::npos, bytes.find("<s c=\"3\"")) << bytes;
}

TEST_F(XmlDocumentTest, LaterOfTwoAttributesWithOneNameIsWritten) {
  const std::wstring path = m_folder / L"twice.xml";
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"r");
  CXmlNode* node = document.RootNode()->NewSubNode(L"n");
  node->NewAttribute(L"k")->SetValue(CString(L"first"));
  // NewAttribute takes a second k without complaint. The names meet first on writing, where the
  // later value replaces the earlier, so one attribute is read back.
  node->NewAttribute(L"k")->SetValue(CString(L"second"));
  ASSERT_EQ(1, document.WriteDocument(path.c_str(), L""));
  ASSERT_EQ(2, document.ReadDocument(path.c_str()));
  CXmlNodeList found;
  ASSERT_EQ(1, document.RootNode()->GetChildrenByName(L"n", found));
  EXPECT_EQ(1, found.GetFirstNode()->Attributes().GetCount());
  EXPECT_EQ(L"second", W(found.GetFirstNode()->GetAttributeValue(L"k")));
}

// Text and comment nodes of the tree are written as elements of their name.
TEST_F(XmlDocumentTest, WritingLooksOnlyAtNamesAndValues) {
  const std::wstring path = m_folder / L"types.xml";
  CXmlDocument document;
  document.StartNewDocument();
  document.RootNode()->SetName(L"r");
  // Text set on the root is dropped, whereas the values of note and p below are written.
  document.RootNode()->SetValue(CString(L"not written"));
  CXmlNode* comment = document.RootNode()->NewSubNode(L"note");
  comment->SetType(XmlNodeComment);
  comment->SetValue(CString(L"c"));
  CXmlNode* parent = document.RootNode()->NewSubNode(L"p");
  parent->SetValue(CString(L"t"));
  // The value of p goes out ahead of its sub node, giving t and then q.
  parent->NewSubNode(L"q");
  ASSERT_EQ(1, document.WriteDocument(path.c_str(), L""));
  const std::string bytes = ReadAll(path);
  EXPECT_NE(std::string::npos, bytes.find("<r><note>c</note><p>t<q/></p></r>")) << bytes;
}

TEST_F(XmlDocumentTest, NameTheDomRefusesRaisesTheComError) {
  const std::wstring path = m_folder / L"refused.xml";
  CXmlDocument document;
  ASSERT_EQ(0, document.ParseXMLFromString(L"<broken"));
  document.StartNewDocument();
  document.RootNode()->SetName(L"r");
  // An empty string is no valid element name, yet the tree accepts it; the refusal comes when the
  // DOM element is made.
  document.RootNode()->NewSubNode(L"");
  // Taken after the tree is complete, so the comparison covers WriteDocument alone.
  const CString before = document.ErrorMessage();
  // A failing DOM call leaves WriteDocument as an exception, not as a 0 result, so a caller has to
  // be ready for both.
  EXPECT_THROW(document.WriteDocument(path.c_str(), L""), _com_error);
  EXPECT_EQ(W(before), W(document.ErrorMessage()));
}

// MSXML under Wine wrote past a buffer on a long declared version: such a
// text or file is refused with a parse message, and the tree stays.
TEST_F(XmlDocumentTest, ALongDeclaredVersionIsRefusedAndTheTreeStays) {
  // Gives a version of 35 characters: "1.0" and 32 times the digit 2.
  const std::string declaration = "<?xml version=\"1.0" + std::string(32, '2') + "\"?>";
  CXmlDocument document;
  ASSERT_EQ(3, document.ParseXMLFromString(L"<x><y/><z/></x>"));
  EXPECT_EQ(0, document.ParseXMLFromString(CString((declaration + "<R><n>x</n></R>").c_str())));
  // Text parsed from memory has no path, so messages name it <string> in place of a file.
  EXPECT_NE(-1, document.ErrorMessage().Find(L"<string>"));
  EXPECT_EQ(L"x", W(document.RootNode()->Name()));
  EXPECT_EQ(2, document.RootNode()->SubNodes().GetCount());

  const std::wstring path = m_folder / L"version.xml";
  ASSERT_TRUE(WriteFile(path, declaration + "<R/>"));
  EXPECT_EQ(0, document.ReadDocument(path.c_str()));
  // Unlike a missing or malformed file, this one is refused before the tree is cleared: x from the
  // first parse is still there.
  EXPECT_EQ(L"x", W(document.RootNode()->Name()));
  // A usual version passes, and the declaration is not counted as a node: R alone gives 1.
  EXPECT_EQ(1, document.ParseXMLFromString(L"<?xml version=\"1.0\"?><R/>"));
}

TEST_F(XmlDocumentTest, SearchesArePreOrderAndExact) {
  CXmlDocument document;
  ASSERT_GT(document.ParseXMLFromString(
                L"<v><w>1<v>inner</v></w><x><v>second</v></x><V>upper</V><e></e></v>"),
            0);
  CXmlNode* root = document.RootNode();
  EXPECT_EQ(L"inner", W(root->GetValue(L"v")));  // the root's own name is not searched
  EXPECT_EQ(L"", W(root->GetValue(L"nothing")));
  EXPECT_EQ(L"upper", W(root->GetValue(L"V")));
  CXmlNodeList found;
  // Despite its name the search goes below the direct children: one v lies in w and the other in
  // x. The upper-case V is not a match.
  ASSERT_EQ(2, root->GetChildrenByName(L"v", found));
  POSITION pos = found.GetHeadPosition();
  EXPECT_EQ(L"inner", W(found.GetNextNode(pos)->Value()));
  EXPECT_EQ(L"second", W(found.GetNextNode(pos)->Value()));
  EXPECT_EQ(nullptr, pos);
  EXPECT_EQ(1, root->GetValueInt(L"w"));
  // An empty element and a missing one both read as zero, so a caller cannot tell them apart by
  // the number.
  EXPECT_EQ(0.0f, root->GetValueFloat(L"e"));
  EXPECT_EQ(0, root->GetValueInt(L"nothing"));
  // The result list owns nothing: emptying it leaves the tree alone.
  found.RemoveAll();
  EXPECT_EQ(4, root->SubNodes().GetCount());
  EXPECT_EQ(L"inner", W(root->GetValue(L"v")));
  EXPECT_EQ(L"", W(root->GetValue(L"x")));  // x holds no text of its own
}

TEST_F(XmlDocumentTest, TypedValuesAreWrittenAndScannedInTheCLocale) {
  CXmlNode node;
  // Leading space is skipped and scanning stops at the first character that does not fit. "1e3" is
  // therefore 1 as an integer, which ends at the e, but 1000 as a float.
  const struct {
    const wchar_t* text;
    int asInt;
    float asFloat;
  } scans[] = {
      {L" 42abc", 42, 42.0f}, {L"abc", 0, 0.0f}, {L"", 0, 0.0f}, {L"-7.25", -7, -7.25f}, {L"1e3", 1, 1000.0f},
  };
  for (const auto& scan : scans) {
    // Clears the attribute of the round before; otherwise several named a would pile up on the
    // node.
    node.Reset();
    node.NewAttribute(L"a")->SetValue(CString(scan.text));
    EXPECT_EQ(scan.asInt, node.GetAttributeValueInt(L"a")) << W(scan.text);
    EXPECT_FLOAT_EQ(scan.asFloat, node.GetAttributeValueFloat(L"a")) << W(scan.text);
  }
  EXPECT_EQ(0, node.GetAttributeValueInt(L"missing"));
  EXPECT_EQ(L"", W(node.GetAttributeValue(L"missing")));

  // A user locale with a decimal comma changes nothing.
  const std::string saved = setlocale(LC_NUMERIC, nullptr);
  // The old name was copied into a string because a later setlocale call may overwrite the buffer
  // it points to. No fatal check follows the switch, so the restoring call at the end is reached.
  ASSERT_NE(nullptr, setlocale(LC_NUMERIC, "German_Germany.1252"));
  node.SetValue(-5);
  EXPECT_EQ(L"-5", W(node.Value()));
  node.SetValue(0.1f);
  EXPECT_EQ(L"0.1", W(node.Value()));
  // Floats have the shape of %g with its six digits: an exponent of 7 is too large for plain
  // notation, so ten million becomes 1e+07.
  node.SetValue(10000000.0f);
  EXPECT_EQ(L"1e+07", W(node.Value()));
  node.NewAttribute(L"f")->SetValue(CString(L"2.5"));
  EXPECT_FLOAT_EQ(2.5f, node.GetAttributeValueFloat(L"f"));
  setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(XmlDocumentTest, TimeTagRoundTripsThroughSixAttributes) {
  CXmlNode node;
  const CTime time(2024, 3, 7, 5, 4, 9);
  CXmlConventions::FormatTimeTag(&node, time);
  const wchar_t* names[] = {L"jahr", L"monat", L"tag", L"stunde", L"minute", L"sekunde"};
  // Month, day, hour, minute and second are padded to two digits, and the attributes keep the
  // order year to second.
  const wchar_t* values[] = {L"2024", L"03", L"07", L"05", L"04", L"09"};
  POSITION pos = node.Attributes().GetHeadPosition();
  for (int i = 0; i < 6; ++i) {
    // Must be fatal, since GetNextNode throws on a null position.
    ASSERT_NE(nullptr, pos);
    CXmlNode* attribute = node.Attributes().GetNextNode(pos);
    EXPECT_EQ(names[i], W(attribute->Name()));
    EXPECT_EQ(values[i], W(attribute->Value()));
  }
  EXPECT_EQ(nullptr, pos);
  EXPECT_EQ(time, CXmlConventions::ScanTimeTag(&node));

  // Summer time is decided by the system.
  CXmlNode summer;
  // Where summer time is in force in July, scanning with it fixed to off would give a time one
  // hour away from this one.
  const CTime july(2024, 7, 1, 12, 0, 0);
  CXmlConventions::FormatTimeTag(&summer, july);
  EXPECT_EQ(L"12", W(summer.GetAttributeValue(L"stunde")));
  EXPECT_EQ(july, CXmlConventions::ScanTimeTag(&summer));
}

TEST_F(XmlDocumentTest, TimeTagFaultsThrowOleExceptions) {
  CXmlNode none;
  try {
    CXmlConventions::ScanTimeTag(&none);
    FAIL() << "no exception";
  } catch (COleException* e) {
    // MFC exceptions are caught by pointer, and the handler has to release them with Delete.
    EXPECT_EQ(E_FAIL, e->m_sc);
    e->Delete();
  }
  CXmlNode month;
  CXmlConventions::FormatTimeTag(&month, CTime(2024, 3, 7, 5, 4, 9));
  // The other five attributes stay valid, so the month outside 1 to 12 is what makes the scan
  // fail.
  month.GetAttribute(L"monat")->SetValue(13);
  try {
    CXmlConventions::ScanTimeTag(&month);
    FAIL() << "no exception";
  } catch (COleException* e) {
    EXPECT_EQ(E_FAIL, e->m_sc);
    e->Delete();
  }
  CXmlNode invalid;
  try {
    // So many seconds before 1970 cannot be split into calendar parts. Formatting reports
    // E_INVALIDARG, while the scan faults above give E_FAIL.
    CXmlConventions::FormatTimeTag(&invalid, CTime(-1000000000000LL));
    FAIL() << "no exception";
  } catch (COleException* e) {
    EXPECT_EQ(E_INVALIDARG, e->m_sc);
    e->Delete();
  }
}

// Nodes of a cleared tree come back from the pool, the latest first.
TEST_F(XmlDocumentTest, NewTreeReusesPooledNodes) {
  CXmlDocument document;
  document.StartNewDocument();
  CXmlNode* root = document.RootNode();
  EXPECT_EQ(XmlNodeElement, root->Type());
  root->SetName(L"r");
  CXmlNode* first = root->NewSubNode(L"a");
  CXmlNode* attribute = first->NewAttribute(L"k");
  attribute->SetValue(CString(L"v"));
  CXmlNode* second = root->NewSubNode(L"b");

  document.StartNewDocument();
  // The root object outlives the clearing: the pointer taken earlier still holds and shows a
  // nameless, empty element.
  EXPECT_EQ(XmlNodeElement, root->Type());
  EXPECT_TRUE(root->Name().IsEmpty());
  EXPECT_TRUE(root->SubNodes().IsEmpty());
  EXPECT_TRUE(root->Attributes().IsEmpty());

  // Cleared in the order attributes of a, a, b: b was pooled last.
  CXmlNode* again = root->NewSubNode(L"c");
  EXPECT_EQ(second, again);
  EXPECT_EQ(L"c", W(again->Name()));
  EXPECT_EQ(XmlNodeElement, again->Type());
  EXPECT_TRUE(again->Value().IsEmpty());
  // The node that was element a is handed out as an attribute, so a pooled node is not tied to its
  // former type. Its old attribute k must be gone.
  CXmlNode* next = again->NewAttribute(L"d");
  EXPECT_EQ(first, next);
  EXPECT_EQ(XmlNodeAttribute, next->Type());
  EXPECT_TRUE(next->Attributes().IsEmpty());
  EXPECT_EQ(attribute, root->NewSubNode(L"e"));

  // Re-reading recycles as well: three nodes are in the tree, none new.
  ASSERT_EQ(3, document.ParseXMLFromString(L"<x><y/><z/></x>"));
  const std::vector<CXmlNode*> nodes = SubNodes(root);
  ASSERT_EQ(2u, nodes.size());
  // The two new sub nodes may be any two of the three earlier ones, so their order is left open.
  for (CXmlNode* node : nodes)
    EXPECT_TRUE(node == first || node == second || node == attribute);
}

TEST_F(XmlDocumentTest, ListWalkingAndEmptyConstruction) {
  CXmlNode node;
  EXPECT_EQ(XmlNodeEmpty, node.Type());
  EXPECT_EQ(L"<> (Leer): ", W(node.ToString()));
  EXPECT_STREQ("CXmlNode", node.GetRuntimeClass()->m_lpszClassName);
  EXPECT_EQ(nullptr, node.SubNodes().GetFirstNode());
  // The list moves the position by reference, so a variable is needed even to pass null.
  // GetFirstNode on an empty list gives null instead, without throwing.
  POSITION none = nullptr;
  try {
    node.SubNodes().GetNextNode(none);
    FAIL() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  try {
    node.SubNodes().GetPrevNode(none);
    FAIL() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  // A node without pool owns its nodes and destroys them itself.
  node.NewSubNode(L"a")->NewSubNode(L"b");
  node.NewSubNode(L"c");
  // Walking back from the tail gives c and then a; b does not appear because it hangs below a.
  POSITION pos = node.SubNodes().GetTailPosition();
  EXPECT_EQ(L"c", W(node.SubNodes().GetPrevNode(pos)->Name()));
  EXPECT_EQ(L"a", W(node.SubNodes().GetPrevNode(pos)->Name()));
  EXPECT_EQ(nullptr, pos);
  EXPECT_EQ(L"a", W(node.SubNodes().GetFirstNode()->Name()));
}

TEST_F(XmlDocumentTest, ExceptionCarriesItsText) {
  CXmlException* error = new CXmlException(L"broken list");
  wchar_t text[64];
  EXPECT_TRUE(error->GetErrorMessage(text, 64));
  EXPECT_STREQ(L"XML broken list", text);
  // The exception was made with new and never thrown, so it must be released here.
  error->Delete();
}

}  // namespace
