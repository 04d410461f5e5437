// The XML handles over MSXML 6: XPath lookups, values read and written,
// elements created on write, copy on write between documents, lists,
// attributes, processing instructions, reading, saving and XSLT.
#include <gtest/gtest.h>

#include "dovrane/dovrane.h"
#include "dovrane/XmlDoc.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A document whose new instances start with the root element "Settings".
class SettingsDoc : public xmldoc {
protected:
  const _bstr_t& rootname() const override {
    static const _bstr_t name(L"Settings");
    return name;
  }
};

class XmlDocTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }

  // A file of this test in the temporary folder, removed afterwards.
  std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path = std::wstring(folder) + L"LumetraXmlDocTest." + name;
    m_files.push_back(path);
    return path;
  }
  ~XmlDocTest() override {
    for (const std::wstring& path : m_files)
      DeleteFileW(path.c_str());
  }

  std::vector<std::wstring> m_files;
};

// The node's text, or "<none>" when the handle holds no node.
std::wstring Text(const xmlnode& node) {
  if (!node)
    return L"<none>";
  _variant_t value = node;
  _bstr_t text(value);
  return text.length() ? static_cast<const wchar_t*>(text) : L"";
}

std::string FileText(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const wchar_t kGroups[] =
    L"<Root><Group name='a'><Item id='1'>one</Item><Item id='2'>two</Item></Group>"
    L"<Group name='b'><Item id='3'>three</Item></Group><Value>5</Value></Root>";

TEST_F(XmlDocTest, WritingToANewDocumentCreatesRootAndChild) {
  SettingsDoc doc;
  doc[L"Port"] = 8080LL;
  EXPECT_EQ(static_cast<int>(doc[L"Port"]), 8080);
  xmlnode root = doc.document_element();
  ASSERT_FALSE(!root);
  EXPECT_STREQ(root.Name(), L"Settings");
  EXPECT_EQ(Text(doc[L"/Settings/Port"]), L"8080");
  root.List();
  EXPECT_EQ(root.ListLength(), 1);
  EXPECT_EQ(doc.RefCount(), 1);
}

TEST_F(XmlDocTest, PlainDocumentHasNoRootUntilOneIsRead) {
  xmldoc doc;
  EXPECT_EQ(doc.RefCount(), 0);
  xmlnode port = doc[L"Port"];
  EXPECT_TRUE(!port);
  port = 8080LL;
  EXPECT_TRUE(!port);
  EXPECT_TRUE(!doc.document_element());
  EXPECT_EQ(doc.RefCount(), 1);

  ASSERT_TRUE(doc.read_string(L"<Config/>"));
  doc[L"Port"] = 8080LL;
  EXPECT_EQ(Text(doc[L"Port"]), L"8080");
}

TEST_F(XmlDocTest, XPathFindsNodesByPathAndPredicate) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(kGroups));
  EXPECT_EQ(Text(doc[L"Group/Item"]), L"one");
  EXPECT_EQ(Text(doc[L"Group[@name='b']/Item"]), L"three");
  EXPECT_EQ(Text(doc[L"//Item[@id='2']"]), L"two");
  EXPECT_EQ(Text(doc[L"Group"][L"Item[2]"]), L"two");
  EXPECT_EQ(Text(doc[L"Group/Item/@id"]), L"1");
  EXPECT_EQ(Text(doc[L"count(Group)"]), L"<none>");
  EXPECT_EQ(Text(doc[L"Group[@name='c']/Item"]), L"<none>");
  EXPECT_EQ(Text(doc[L"Group[["]), L"<none>");

  const xmldoc& constant = doc;
  EXPECT_EQ(Text(constant[L"Group[@name='b']/Item"]), L"three");
}

// A long declared version made MSXML under Wine write past a buffer: every
// version but the two XML defines is refused before MSXML reads the text,
// and the document keeps what it held.
TEST_F(XmlDocTest, DeclaredVersionsOtherThanXmlsOwnAreRefused) {
  const std::wstring longVersion = L"1.0" + std::wstring(32, L'2');
  struct Case {
    std::wstring text;
    bool read;
  };
  const std::vector<Case> cases = {
      {L"<?xml version=\"1.0\"?><R><v>1</v></R>", true},
      {L"<?xml version='1.1' encoding='UTF-8'?><R><v>1</v></R>", true},
      {L"<R><v>1</v></R>", true},
      {L"<?xml version=\"" + longVersion + L"\"?><R><n>x</n></R>", false},
      {L"<?xml version = '2.0'?><R/>", false},
  };
  for (const Case& c : cases) {
    xmldoc doc;
    ASSERT_TRUE(doc.read_string(L"<Old><k>7</k></Old>"));
    EXPECT_EQ(doc.read_string(c.text.c_str()), c.read) << c.text;
    if (!c.read)
      EXPECT_EQ(Text(doc[L"k"]), L"7") << c.text;
  }
  const std::wstring path = TempFile(L"version.xml");
  {
    std::ofstream file(path.c_str(), std::ios::binary);
    file << "\xEF\xBB\xBF<?xml version=\"1.0" << std::string(32, '2') << "\"?><R><n>x</n></R>";
  }
  xmldoc fromFile;
  EXPECT_FALSE(fromFile.read(path.c_str()));
}

TEST_F(XmlDocTest, WritingCreatesMissingElementsButNoXPath) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<Root/>"));
  doc[L"A"][L"B"][L"C"] = L"deep";
  EXPECT_EQ(Text(doc[L"A/B/C"]), L"deep");

  // Not an element name: nothing is created.
  xmlnode path = doc[L"X/Y"];
  path = L"lost";
  EXPECT_TRUE(!path);
  EXPECT_TRUE(!doc[L"X"]);

  // Through a constant lookup there is no parent to create the node under.
  const xmldoc& constant = doc;
  xmlnode missing = constant[L"Z"];
  missing = L"lost";
  EXPECT_TRUE(!doc[L"Z"]);
}

TEST_F(XmlDocTest, AssignedValuesAreWrittenAsText) {
  struct Case {
    const char* what;
    void (*assign)(xmlnode& node);
    const wchar_t* text;
  };
  const Case cases[] = {
      {"true", [](xmlnode& n) { n = true; }, L"1"},
      {"false", [](xmlnode& n) { n = false; }, L"0"},
      {"negative long long", [](xmlnode& n) { n = -12LL; }, L"-12"},
      {"unsigned long long", [](xmlnode& n) { n = 18446744073709551615ULL; }, L"18446744073709551615"},
      {"double", [](xmlnode& n) { n = 0.25; }, L"0.25"},
      {"double with exponent", [](xmlnode& n) { n = 1.5e20; }, L"1.5e+20"},
      {"float", [](xmlnode& n) { n = 0.1f; }, L"0.1"},
      {"narrow text", [](xmlnode& n) { n = "abc"; }, L"abc"},
      {"wide text", [](xmlnode& n) { n = L"\x00E4\x00F6\x00FC"; }, L"\x00E4\x00F6\x00FC"},
      {"CString", [](xmlnode& n) { n = CString(L"text"); }, L"text"},
      {"_bstr_t", [](xmlnode& n) { n = _bstr_t(L"bstr"); }, L"bstr"},
      {"variant", [](xmlnode& n) { n = _variant_t(42L); }, L"42"},
  };
  SettingsDoc doc;
  for (const Case& c : cases) {
    xmlnode node = doc[L"Value"];
    c.assign(node);
    EXPECT_EQ(Text(doc[L"Value"]), c.text) << c.what;
  }
  // A value without text raises the COM error and writes nothing.
  xmlnode node = doc[L"Other"];
  EXPECT_THROW(node = _variant_t(static_cast<IUnknown*>(nullptr)), _com_error);
  EXPECT_TRUE(!doc[L"Other"]);
}

TEST_F(XmlDocTest, ValuesAreReadThroughTheVariantConversion) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<R><n>-7</n><big>5000000000</big><word>abc</word>"
                              L"<real>2.5</real><t>1</t><f>0</f></R>"));
  EXPECT_EQ(static_cast<short>(doc[L"n"]), -7);
  EXPECT_EQ(static_cast<int>(doc[L"n"]), -7);
  EXPECT_EQ(static_cast<long>(doc[L"n"]), -7);
  EXPECT_EQ(static_cast<long long>(doc[L"big"]), 5000000000LL);
  EXPECT_EQ(static_cast<unsigned long long>(doc[L"big"]), 5000000000ULL);
  EXPECT_EQ(static_cast<unsigned short>(doc[L"real"]), 2u);
  EXPECT_EQ(static_cast<unsigned int>(doc[L"t"]), 1u);
  EXPECT_EQ(static_cast<unsigned long>(doc[L"t"]), 1ul);
  EXPECT_DOUBLE_EQ(static_cast<double>(doc[L"real"]), 2.5);
  EXPECT_FLOAT_EQ(static_cast<float>(doc[L"real"]), 2.5f);
  EXPECT_TRUE(static_cast<bool>(doc[L"t"]));
  EXPECT_FALSE(static_cast<bool>(doc[L"f"]));

  // Out of range and no number raise the COM error; the scanned kinds give 0.
  EXPECT_THROW(static_cast<void>(static_cast<long>(doc[L"big"])), _com_error);
  EXPECT_THROW(static_cast<void>(static_cast<long>(doc[L"word"])), _com_error);
  EXPECT_THROW(static_cast<void>(static_cast<bool>(doc[L"word"])), _com_error);
  EXPECT_EQ(static_cast<double>(doc[L"word"]), 0.0);
  EXPECT_EQ(static_cast<float>(doc[L"word"]), 0.0f);

  // A missing node reads as an empty variant: 0 and false.
  EXPECT_EQ(static_cast<long>(doc[L"missing"]), 0);
  EXPECT_EQ(static_cast<double>(doc[L"missing"]), 0.0);
  EXPECT_FALSE(static_cast<bool>(doc[L"missing"]));
  _variant_t empty = doc[L"missing"];
  EXPECT_EQ(empty.vt, VT_EMPTY);
}

TEST_F(XmlDocTest, ComparesTheNodeTextWithEveryOperandKind) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<R><v>5</v><w>Abc</w></R>"));
  xmlnode five = doc[L"v"];
  EXPECT_TRUE(five == "5");
  EXPECT_TRUE(five == L"5");
  EXPECT_TRUE(five == 5L);
  EXPECT_TRUE(five == _bstr_t(L"5"));
  EXPECT_TRUE(five == 5.0f);
  EXPECT_TRUE(five != 6L);
  EXPECT_TRUE(five != "5.0");
  EXPECT_TRUE(doc[L"w"] != L"abc");
  EXPECT_TRUE(doc[L"w"] == L"Abc");
  EXPECT_TRUE(doc[L"missing"] == L"");
}

TEST_F(XmlDocTest, CopiesShareTheDocumentUntilOneChangesIt) {
  SettingsDoc first;
  first[L"Port"] = 8080LL;
  SettingsDoc second(first);
  EXPECT_EQ(first.RefCount(), 2);
  EXPECT_EQ(second.RefCount(), 2);

  second[L"Port"] = 9090LL;
  EXPECT_EQ(first.RefCount(), 1);
  EXPECT_EQ(second.RefCount(), 1);
  EXPECT_EQ(Text(first[L"Port"]), L"8080");
  EXPECT_EQ(Text(second[L"Port"]), L"9090");

  xmldoc assigned;
  assigned = first;
  EXPECT_EQ(first.RefCount(), 2);
  assigned[L"Host"] = L"bench";
  EXPECT_TRUE(!first[L"Host"]);
  EXPECT_EQ(Text(assigned[L"Host"]), L"bench");
  EXPECT_EQ(Text(assigned[L"Port"]), L"8080");
}

// Handles taken before the copy still write into their own document, also
// those that did not make the copy, attributes and items of a list.
TEST_F(XmlDocTest, HandlesFromBeforeACopyChangeOnlyTheirDocument) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(kGroups));
  xmlnode value = doc[L"Value"];
  xmlnode item = doc[L"Group/Item"];
  xmlnode id = doc[L"Group[@name='b']/Item"].Attribute(L"id");
  xmlnode group = doc[L"Group"];
  group.Find(L"Item");
  xmlnode secondItem = group[1];
  xmlnode moreItems = doc[L"Group[@name='b']"];
  xmldoc copy(doc);

  value = 6LL;
  item = L"first";
  id = L"33";
  secondItem = L"second";
  moreItems.Append(L"Item") = L"four";
  doc[L"Group/Item"].Delete();

  EXPECT_EQ(Text(doc[L"Value"]), L"6");
  EXPECT_EQ(Text(doc[L"Group/Item"]), L"second");
  EXPECT_EQ(Text(doc[L"Group[@name='b']/Item/@id"]), L"33");
  EXPECT_TRUE(!doc[L"Group[@name='b']/Item/id"]);
  EXPECT_EQ(Text(doc[L"Group[@name='b']/Item[2]"]), L"four");

  EXPECT_EQ(Text(copy[L"Value"]), L"5");
  EXPECT_EQ(Text(copy[L"Group/Item"]), L"one");
  EXPECT_EQ(Text(copy[L"Group/Item[2]"]), L"two");
  EXPECT_EQ(Text(copy[L"Group[@name='b']/Item/@id"]), L"3");
  EXPECT_TRUE(!copy[L"Group[@name='b']/Item[2]"]);
}

TEST_F(XmlDocTest, ReadingIntoACopyLeavesTheOriginal) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<A>1</A>"));
  xmldoc copy(doc);
  ASSERT_TRUE(copy.read_string(L"<B>2</B>"));
  EXPECT_STREQ(doc.document_element().Name(), L"A");
  EXPECT_STREQ(copy.document_element().Name(), L"B");
  EXPECT_EQ(doc.RefCount(), 1);
}

TEST_F(XmlDocTest, MalformedTextDropsTheDocument) {
  SettingsDoc doc;
  doc[L"Port"] = 1LL;
  xmldoc copy(doc);
  EXPECT_FALSE(doc.read_string(L"<a><b></a>"));
  EXPECT_EQ(doc.RefCount(), 0);
  EXPECT_EQ(copy.RefCount(), 1);
  EXPECT_EQ(Text(copy[L"Port"]), L"1");
  EXPECT_FALSE(doc.write(TempFile(L"dropped.xml").c_str()));

  // The next write starts a new document.
  doc[L"Port"] = 2LL;
  EXPECT_EQ(doc.RefCount(), 1);
  EXPECT_EQ(Text(doc[L"Port"]), L"2");
  EXPECT_EQ(Text(copy[L"Port"]), L"1");

  EXPECT_FALSE(doc.read_string(L""));
  EXPECT_FALSE(doc.read(TempFile(L"missing.xml").c_str()));
  EXPECT_EQ(doc.RefCount(), 0);
}

TEST_F(XmlDocTest, DeleteRemovesNodesAndByName) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<R><x>1</x><y>2</y><x>3</x><G><z>4</z></G></R>"));
  xmlnode root = doc.document_element();
  EXPECT_TRUE(root.Delete(L"x"));
  EXPECT_TRUE(!doc[L"x"]);
  EXPECT_FALSE(root.Delete(L"x"));
  EXPECT_FALSE(root.Delete(L"X"));

  xmlnode y = doc[L"y"];
  y.Delete();
  EXPECT_TRUE(!y);
  EXPECT_TRUE(!doc[L"y"]);
  // Written again, it comes back under its parent.
  y = L"again";
  EXPECT_EQ(Text(doc[L"y"]), L"again");

  // Reached by a path further down: removed from its own parent.
  doc[L"G/z"].Delete();
  EXPECT_TRUE(!doc[L"G/z"]);
  EXPECT_FALSE(!doc[L"G"]);

  // The document element only lets go.
  root.Delete();
  EXPECT_TRUE(!root);
  EXPECT_FALSE(!doc.document_element());

  xmlnode missing;
  EXPECT_FALSE(missing.Delete(L"x"));
}

TEST_F(XmlDocTest, ListsWalkChildrenAndFoundNodes) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(kGroups));
  xmlnode root = doc.document_element();
  EXPECT_EQ(root.ListLength(), 0);
  root.List();
  EXPECT_EQ(root.ListLength(), 3);
  EXPECT_STREQ(root[2].Name(), L"Value");
  EXPECT_EQ(Text(root[2]), L"5");

  root.Find(L"Group/Item");
  ASSERT_EQ(root.ListLength(), 3);
  EXPECT_EQ(Text(root++), L"one");
  EXPECT_EQ(Text(root++), L"two");
  root.ResetListIterator();
  EXPECT_EQ(Text(root++), L"one");
  EXPECT_EQ(Text(root++), L"two");
  EXPECT_EQ(Text(root++), L"three");
  // The end of the list ends the list.
  EXPECT_TRUE(!(root++));
  EXPECT_EQ(root.ListLength(), 0);

  root.Find(L"//Item");
  EXPECT_EQ(Text(root[1]), L"two");
  EXPECT_TRUE(!root[3]);
  EXPECT_EQ(root.ListLength(), 0);
  EXPECT_TRUE(!root[0]);

  root.Find(L"Group[[");
  EXPECT_EQ(root.ListLength(), 0);

  // A found item is a handle below the one that found it.
  root.Find(L"Group/Item");
  xmlnode second = root[1];
  second = L"zwei";
  EXPECT_EQ(Text(doc[L"Group/Item[2]"]), L"zwei");

  const xmlnode& constant = root;
  root.Find(L"Group");
  EXPECT_STREQ(constant++.Name(), L"Group");
}

TEST_F(XmlDocTest, AttributesAreCreatedReadAndDeleted) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<R><E a='1'/></R>"));
  xmlnode element = doc[L"E"];
  EXPECT_EQ(Text(element.Attribute(L"a")), L"1");
  xmlnode b = element.Attribute(L"b");
  ASSERT_FALSE(!b);
  EXPECT_EQ(Text(b), L"");
  b = 2LL;
  EXPECT_EQ(Text(doc[L"E/@b"]), L"2");

  const xmlnode& constant = element;
  EXPECT_EQ(Text(constant.Attribute(L"b")), L"2");
  EXPECT_TRUE(!constant.Attribute(L"c"));
  EXPECT_TRUE(!doc[L"E/@c"]);

  element.DeleteAttribute(L"a");
  EXPECT_TRUE(!doc[L"E/@a"]);
  element.DeleteAttribute(L"never");

  // An attribute of a missing element creates the element.
  doc[L"F"].Attribute(L"x") = L"y";
  EXPECT_EQ(Text(doc[L"F/@x"]), L"y");

  xmlnode attribute = doc[L"E"].Attribute(L"b");
  attribute.Delete();
  EXPECT_TRUE(!doc[L"E/@b"]);
  EXPECT_FALSE(!doc[L"E"]);
}

TEST_F(XmlDocTest, AppendAddsAndMovesChildren) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<R><L><i>1</i></L><M><j>2</j></M></R>"));
  xmlnode list = doc[L"L"];
  list.Append(L"i") = L"2";
  EXPECT_EQ(Text(doc[L"L/i[2]"]), L"2");

  // Below a missing node the new child is created when it is written.
  xmlnode later = doc[L"N"].Append(L"k");
  EXPECT_TRUE(!later);
  later = L"3";
  EXPECT_EQ(Text(doc[L"N/k"]), L"3");

  xmlnode moved = list.Append(doc[L"M/j"]);
  EXPECT_STREQ(moved.Name(), L"M/j");
  EXPECT_EQ(Text(doc[L"L/j"]), L"2");
  EXPECT_TRUE(!doc[L"M/j"]);

  EXPECT_TRUE(!xmlnode().Append(doc[L"L"]));
  EXPECT_TRUE(!list.Append(L"not an element name"));
}

TEST_F(XmlDocTest, ProcessingInstructionIsReplacedOrAdded) {
  std::wstring path = TempFile(L"instructions.xml");
  SettingsDoc doc;
  doc[L"Port"] = 1LL;
  EXPECT_TRUE(doc.add_processing_instruction(L"xml-stylesheet", L"href='a.xsl'"));
  EXPECT_TRUE(doc.add_processing_instruction(L"xml-stylesheet", L"href='b.xsl'"));
  xmlnode root = doc.document_element();
  root.Find(L"/processing-instruction('xml-stylesheet')");
  ASSERT_EQ(root.ListLength(), 1);
  EXPECT_EQ(Text(root[0]), L"href='b.xsl'");

  ASSERT_TRUE(doc.write(path.c_str()));
  std::string text = FileText(path);
  size_t declaration = text.find("<?xml version");
  size_t instruction = text.find("<?xml-stylesheet href='b.xsl'?>");
  size_t element = text.find("<Settings>");
  EXPECT_NE(declaration, std::string::npos) << text;
  EXPECT_NE(instruction, std::string::npos) << text;
  EXPECT_LT(declaration, instruction) << text;
  EXPECT_LT(instruction, element) << text;
  EXPECT_EQ(text.find("a.xsl"), std::string::npos) << text;
}

// Also where indenting fails (the SAX writer cannot render into a document):
// the document is then saved as it is.
TEST_F(XmlDocTest, WrittenFileReadsBack) {
  std::wstring path = TempFile(L"roundtrip.xml");
  SettingsDoc doc;
  doc[L"Port"] = 8080LL;
  doc[L"Name"] = L"Pr\x00FC" L"fstand";
  doc[L"Name"].Attribute(L"lang") = L"de";
  ASSERT_TRUE(doc.write(path.c_str()));

  xmldoc back;
  ASSERT_TRUE(back.read(path.c_str()));
  EXPECT_STREQ(back.document_element().Name(), L"Settings");
  EXPECT_EQ(static_cast<int>(back[L"Port"]), 8080);
  EXPECT_EQ(Text(back[L"Name"]), L"Pr\x00FC" L"fstand");
  EXPECT_EQ(Text(back[L"Name/@lang"]), L"de");

  xmldoc none;
  EXPECT_FALSE(none.write(TempFile(L"none.xml").c_str()));
}

// Indenting needs a SAX writer that renders into a DOM document.
TEST_F(XmlDocTest, WrittenFileIsIndentedWhenTheSaxWriterCan) {
  IMXWriter* writer = nullptr;
  IXMLDOMDocument* target = nullptr;
  bool canIndent = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_MXXMLWriter60, nullptr, CLSCTX_ALL, __uuidof(IMXWriter),
                                 reinterpret_cast<void**>(&writer))) &&
      SUCCEEDED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IXMLDOMDocument),
                                 reinterpret_cast<void**>(&target))))
    canIndent = SUCCEEDED(writer->put_output(_variant_t(static_cast<IUnknown*>(target), true)));
  if (writer)
    writer->Release();
  if (target)
    target->Release();
  if (!canIndent)
    GTEST_SKIP() << "the SAX writer of this MSXML cannot write into a DOM document, so documents are saved unindented";

  std::wstring path = TempFile(L"indented.xml");
  SettingsDoc doc;
  doc[L"Group"][L"Item"] = 1LL;
  ASSERT_TRUE(doc.write(path.c_str()));
  std::string text = FileText(path);
  EXPECT_NE(text.find("encoding=\"UTF-8\""), std::string::npos) << text;
  EXPECT_NE(text.find("\n\t\t<Item>1</Item>"), std::string::npos) << text;
}

TEST_F(XmlDocTest, StyleSheetTransformsTheDocumentInPlace) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(L"<items><item>a</item><item>b</item></items>"));
  xmldoc sheet;
  ASSERT_TRUE(sheet.read_string(
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      L"<xsl:template match='/items'><list count='{count(item)}'>"
      L"<xsl:for-each select='item'><entry><xsl:value-of select='.'/></entry></xsl:for-each>"
      L"</list></xsl:template></xsl:stylesheet>"));
  xmldoc original(doc);

  ASSERT_TRUE(doc.transform(sheet));
  EXPECT_STREQ(doc.document_element().Name(), L"list");
  EXPECT_EQ(static_cast<int>(doc[L"@count"]), 2);
  EXPECT_EQ(Text(doc[L"entry[2]"]), L"b");
  EXPECT_STREQ(original.document_element().Name(), L"items");

  xmldoc empty;
  EXPECT_FALSE(doc.transform(empty));
  EXPECT_FALSE(empty.transform(sheet));
  EXPECT_EQ(empty.RefCount(), 0);
}

TEST_F(XmlDocTest, NamesOfHandles) {
  xmldoc doc;
  ASSERT_TRUE(doc.read_string(kGroups));
  xmlnode item = doc[L"Group/Item"];
  EXPECT_STREQ(item.Name(), L"Group/Item");
  item.Name(L"Other");
  EXPECT_STREQ(item.Name(), L"Other");
  EXPECT_EQ(Text(item), L"one");
  EXPECT_TRUE(xmlnode().Name().IsEmpty());
  EXPECT_STREQ(xmlnode().Name(), L"");
}

}  // namespace
