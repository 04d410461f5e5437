/*
 * Checks the compiler's COM support classes and the MSXML 6 classes against the behaviour callers
 * depend on: text conversion, errors raised as _com_error, and objects created by class id. The
 * string, variant and error tests run without an apartment, while the MSXML tests use a fixture
 * that starts COM before the body and ends it afterwards. Interface pointers stay local to a test
 * body, so they are released before TearDown closes COM.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstring>

namespace {

// Defines IXMLDOMDocumentPtr, a smart pointer that releases its document when it goes out of
// scope.
_COM_SMARTPTR_TYPEDEF(IXMLDOMDocument, __uuidof(IXMLDOMDocument));

// COM on the test thread for one test.
class ComTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
};

// The object supports the interface id: the id is the one MSXML knows.
bool Supports(IUnknown* object, REFIID iid) {
  // A successful QueryInterface adds a reference, which is released at once, so the caller's count
  // is unchanged.
  IUnknown* p = nullptr;
  HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(&p));
  if (SUCCEEDED(hr) && p)
    p->Release();
  return SUCCEEDED(hr);
}

}  // namespace

TEST(ComSupport, BstrConvertsNarrowTextBothWays) {
  // The literal is split because b and e are hex digits and would otherwise be read as part of the
  // \xFC escape.
  _bstr_t text("Getriebe \xFC" "ber");  // ANSI code page text
  wchar_t expected[32] = {};
  MultiByteToWideChar(CP_ACP, 0, "Getriebe \xFC" "ber", -1, expected, 32);
  EXPECT_STREQ(static_cast<const wchar_t*>(text), expected);
  EXPECT_STREQ(static_cast<const char*>(text), "Getriebe \xFC" "ber");
  EXPECT_EQ(text.length(), 13u);

  _bstr_t empty("");
  EXPECT_EQ(empty.length(), 0u);
  EXPECT_STREQ(static_cast<const char*>(empty), "");
  // A null pointer stays null and is not turned into the empty string tested above.
  _bstr_t none(static_cast<const char*>(nullptr));
  EXPECT_EQ(static_cast<const char*>(none), nullptr);

  // The whole length, also past an embedded zero.
  BSTR raw = SysAllocStringLen(L"a\0b", 3);
  char* narrow = _com_util::ConvertBSTRToString(raw);
  ASSERT_NE(narrow, nullptr);
  // Four bytes cover a, the embedded zero, b and the terminator. A string comparison would stop
  // after the a.
  EXPECT_EQ(std::memcmp(narrow, "a\0b", 4), 0);
  delete[] narrow;
  SysFreeString(raw);
  EXPECT_EQ(_com_util::ConvertBSTRToString(nullptr), nullptr);
}

TEST(ComSupport, VariantConversionFailuresRaiseComError) {
  _variant_t number(42L);
  _bstr_t asText(number);
  EXPECT_STREQ(static_cast<const wchar_t*>(asText), L"42");
  _variant_t word(L"no number");
  try {
    // The conversion itself throws, so FAIL is reached only if the text was accepted as a number.
    long value = word;
    FAIL() << value;
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
    EXPECT_NE(e.ErrorMessage(), nullptr);
  }
}

TEST(ComSupport, IssueErrorExRaisesTheCode) {
  try {
    _com_issue_errorex(E_ACCESSDENIED, nullptr, IID_IUnknown);
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_ACCESSDENIED);
    // No interface was passed that could supply error details, so there are none.
    EXPECT_EQ(e.ErrorInfo(), nullptr);
  }
}

TEST_F(ComTest, MsxmlSixDocumentsThroughTheClassIds) {
  IXMLDOMDocumentPtr document;
  ASSERT_TRUE(SUCCEEDED(document.CreateInstance(CLSID_DOMDocument60, nullptr,
                                                CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)));
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_TRUE(SUCCEEDED(document->loadXML(_bstr_t(L"<root><a>1</a></root>"), &ok)));
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_TRUE(Supports(document, IID_IXMLDOMDocument2));
  EXPECT_TRUE(Supports(document, __uuidof(IXMLDOMNode)));
  EXPECT_TRUE(IsEqualGUID(__uuidof(IXMLDOMDocument), IID_IXMLDOMDocument));

  IXMLDOMNode* node = nullptr;
  // Compared with S_OK because a search without a match returns S_FALSE, which SUCCEEDED would
  // accept while node stays null.
  ASSERT_EQ(document->selectSingleNode(_bstr_t(L"/root/a"), &node), S_OK);
  BSTR text = nullptr;
  node->get_text(&text);
  EXPECT_STREQ(text, L"1");
  SysFreeString(text);
  node->Release();

  // The version-independent document as the fallback.
  IXMLDOMDocumentPtr fallback;
  EXPECT_TRUE(SUCCEEDED(fallback.CreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER)));
}

TEST_F(ComTest, SaxReaderAndWriterOfMsxmlSix) {
  IUnknown* reader = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_IUnknown,
                                         reinterpret_cast<void**>(&reader))));
  EXPECT_TRUE(Supports(reader, IID_ISAXXMLReader));
  EXPECT_TRUE(Supports(reader, __uuidof(ISAXXMLReader)));
  reader->Release();

  IUnknown* writer = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_MXXMLWriter60, nullptr, CLSCTX_ALL, IID_IUnknown,
                                         reinterpret_cast<void**>(&writer))));
  EXPECT_TRUE(Supports(writer, IID_IMXWriter));
  EXPECT_TRUE(Supports(writer, IID_ISAXContentHandler));
  EXPECT_TRUE(Supports(writer, IID_ISAXDTDHandler));
  EXPECT_TRUE(Supports(writer, IID_ISAXErrorHandler));
  EXPECT_TRUE(Supports(writer, IID_ISAXLexicalHandler));
  EXPECT_TRUE(Supports(writer, IID_ISAXDeclHandler));
  // One interface the writer lacks, to show that Supports can also answer no.
  EXPECT_FALSE(Supports(writer, IID_ISAXXMLReader));
  writer->Release();
}
