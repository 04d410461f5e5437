#include "elsket/XmlDocument.h"

#include <framework/FrameworkCore.h>

#include <dovrane/Formatting.h>

#include "dovrane/dovrane.h"
#include "dovrane/XmlDeclaration.h"

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "elsket/AtomicFile.h"
#include "resource.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

IMPLEMENT_DYNAMIC(CXmlNode, CObject)

namespace {

// The processing instruction every written document starts with.
const _bstr_t g_xmlTarget(L"xml");
const _bstr_t g_xmlDeclaration(L"version='1.0' encoding='UTF-8'");

CString ElsketText(UINT id) {
  return CLibMgr(reinterpret_cast<HINSTANCE>(&__ImageBase)).LoadStringW(id);
}

// "%d" scanning: leading white space skipped, the leading digits count, 0
// when the text does not start with a number.
int ReadInt(const CString& text) {
  int value = 0;
  _swscanf_l(text.GetString(), L"%d", Formatting::CNumericLocale(), &value);
  return value;
}

// "%g" scanning into a float; 0 when nothing can be read.
float ReadFloat(const CString& text) {
  float value = 0.0f;
  _swscanf_l(text.GetString(), L"%g", Formatting::CNumericLocale(), &value);
  return value;
}

void Check(HRESULT hr) {
  if (FAILED(hr))
    _com_issue_error(hr);
}

// Holds one reference of a DOM interface for the length of a call, so that
// an exception on the way out still releases it.
template <class T>
class ComRef {
public:
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() {
    if (m_p)
      m_p->Release();
  }
  T** Out() {
    if (m_p)
      std::exchange(m_p, nullptr)->Release();
    return &m_p;
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }

private:
  T* m_p = nullptr;
};

// Takes over a string the DOM handed out.
CString Text(BSTR text) {
  _bstr_t owned(text, false);
  const unsigned length = owned.length();
  return length ? CString(static_cast<const wchar_t*>(owned), static_cast<int>(length)) : CString();
}

// The node's value as a string: a string variant unchanged, any other one
// converted (a failed conversion raises the COM error).
_bstr_t NodeValue(IXMLDOMNode* node) {
  _variant_t value;
  Check(node->get_nodeValue(&value.GetVARIANT()));
  return _bstr_t(value);
}

CString NodeName(IXMLDOMNode* node) {
  BSTR name = nullptr;
  Check(node->get_nodeName(&name));
  return Text(name);
}

_variant_t ElementType() { return _variant_t(static_cast<long>(NODE_ELEMENT)); }

const wchar_t* TypeText(int type) {
  switch (type) {
    case XmlNodeEmpty: return L"Leer";
    case XmlNodeElement: return L"Element";
    case XmlNodeAttribute: return L"Atrribut";
    case XmlNodeText: return L"Text";
    case XmlNodeComment: return L"Kommentar";
    case XmlNodeOther: return L"Sonstige";
    default: return L"Unbekannt";
  }
}

}  // namespace

// ------------------------------------------------------------ CXmlNodeList

CXmlNodeList::CXmlNodeList() : CObList(10) {}

CXmlNodeList::~CXmlNodeList() { RemoveAll(); }

// The pool hands out its most recently added node first.
CXmlNode* CXmlNodeList::NewNode() {
  CXmlNode* node;
  if (m_pReservoir && !m_pReservoir->IsEmpty()) {
    node = static_cast<CXmlNode*>(m_pReservoir->RemoveTail());
    node->Reset();
  } else {
    node = new CXmlNode;
  }
  AddTail(node);
  return node;
}

void CXmlNodeList::DeleteAll() {
  for (POSITION pos = GetHeadPosition(); pos;)
    delete static_cast<CXmlNode*>(GetNext(pos));
  RemoveAll();
}

void CXmlNodeList::EmptyList() {
  if (m_pReservoir) {
    for (POSITION pos = GetHeadPosition(); pos;)
      m_pReservoir->AddTail(GetNext(pos));
    RemoveAll();
  } else {
    DeleteAll();
  }
}

CXmlNode* CXmlNodeList::GetFirstNode() const {
  return IsEmpty() ? nullptr : static_cast<CXmlNode*>(GetHead());
}

CXmlNode* CXmlNodeList::GetNextNode(POSITION& pos) const {
  if (!pos)
    AfxThrowInvalidArgException();
  return static_cast<CXmlNode*>(GetNext(pos));
}

CXmlNode* CXmlNodeList::GetPrevNode(POSITION& pos) const {
  if (!pos)
    AfxThrowInvalidArgException();
  return static_cast<CXmlNode*>(GetPrev(pos));
}

// ---------------------------------------------------------------- CXmlNode

CXmlNode::CXmlNode() = default;

// A node that goes is cleared first: its nodes return to the pool, or are
// destroyed with it when it has none.
CXmlNode::~CXmlNode() { ClearLists(); }

// Hands every node below this one to its pool (or destroys it), children
// before their parents' lists are emptied, so that nothing is lost on the
// way. Pooled nodes are reset when they are handed out again.
void CXmlNode::ClearLists() {
  for (POSITION pos = m_Attributes.GetHeadPosition(); pos;)
    m_Attributes.GetNextNode(pos)->ClearLists();
  m_Attributes.EmptyList();
  for (POSITION pos = m_SubNodes.GetHeadPosition(); pos;)
    m_SubNodes.GetNextNode(pos)->ClearLists();
  m_SubNodes.EmptyList();
}

CString CXmlNode::Value() const {
  const wchar_t* text = m_Value;
  return text ? CString(text) : CString();
}

void CXmlNode::SetValue(const CString& value) { m_Value = _bstr_t(value.GetString()); }

void CXmlNode::SetValue(int value) {
  wchar_t text[16];
  _snwprintf_l(text, 16, L"%d", Formatting::CNumericLocale(), value);
  text[15] = L'\0';
  m_Value = _bstr_t(text);
}

void CXmlNode::SetValue(float value) {
  wchar_t text[40];
  _snwprintf_l(text, 40, L"%g", Formatting::CNumericLocale(), static_cast<double>(value));
  text[39] = L'\0';
  m_Value = _bstr_t(text);
}

CXmlNode* CXmlNode::NewSubNode(const CString& name) {
  CXmlNode* node = m_SubNodes.NewNode();
  node->SetType(XmlNodeElement);
  node->SetName(name);
  node->SetReservoir(m_SubNodes.Reservoir());
  return node;
}

CXmlNode* CXmlNode::NewAttribute(const CString& name) {
  CXmlNode* node = m_Attributes.NewNode();
  node->SetType(XmlNodeAttribute);
  node->SetName(name);
  node->SetReservoir(m_Attributes.Reservoir());
  return node;
}

CXmlNode* CXmlNode::GetAttribute(const CString& name) const {
  for (POSITION pos = m_Attributes.GetHeadPosition(); pos;) {
    CXmlNode* node = m_Attributes.GetNextNode(pos);
    if (node->m_Name == name)
      return node;
  }
  return nullptr;
}

CString CXmlNode::GetAttributeValue(const CString& name) const {
  const CXmlNode* node = GetAttribute(name);
  return node ? node->Value() : CString();
}

int CXmlNode::GetAttributeValueInt(const CString& name) const {
  const CXmlNode* node = GetAttribute(name);
  return node ? ReadInt(node->Value()) : 0;
}

float CXmlNode::GetAttributeValueFloat(const CString& name) const {
  const CXmlNode* node = GetAttribute(name);
  return node ? ReadFloat(node->Value()) : 0.0f;
}

int CXmlNode::GetChildrenByName(const CString& name, CXmlNodeList& result) const {
  result.RemoveAll();
  int count = 0;
  GetChildrenByName_rec(name, result, count);
  return count;
}

// Pre-order: a node comes before its descendants, and the search goes on
// below a node whether it matched or not.
void CXmlNode::GetChildrenByName_rec(const CString& name, CXmlNodeList& result, int& count) const {
  for (POSITION pos = m_SubNodes.GetHeadPosition(); pos;) {
    CXmlNode* node = m_SubNodes.GetNextNode(pos);
    if (node->m_Name == name) {
      result.AddTail(node);
      ++count;
    }
    node->GetChildrenByName_rec(name, result, count);
  }
}

// The first descendant of that name in the pre-order of GetChildrenByName.
const CXmlNode* CXmlNode::FindFirst(const CString& name) const {
  for (POSITION pos = m_SubNodes.GetHeadPosition(); pos;) {
    const CXmlNode* node = m_SubNodes.GetNextNode(pos);
    if (node->m_Name == name)
      return node;
    if (const CXmlNode* found = node->FindFirst(name))
      return found;
  }
  return nullptr;
}

CString CXmlNode::GetValue(const CString& name) const {
  const CXmlNode* node = FindFirst(name);
  return node ? node->Value() : CString();
}

int CXmlNode::GetValueInt(const CString& name) const {
  const CXmlNode* node = FindFirst(name);
  return node ? ReadInt(node->Value()) : 0;
}

float CXmlNode::GetValueFloat(const CString& name) const {
  const CXmlNode* node = FindFirst(name);
  return node ? ReadFloat(node->Value()) : 0.0f;
}

void CXmlNode::Reset() {
  ClearLists();
  m_Type = XmlNodeElement;
  m_Name.Empty();
  m_Value = _bstr_t(L"");
}

void CXmlNode::SetReservoir(CXmlNodeList* reservoir) {
  m_Attributes.SetReservoir(reservoir);
  m_SubNodes.SetReservoir(reservoir);
}

CString CXmlNode::ToString() const {
  CString text;
  text.Format(L"<%s> (%s): %s", m_Name, TypeText(m_Type), Value());
  return text;
}

// ------------------------------------------------------------ CXmlDocument

CXmlDocument::CXmlDocument() { m_Root.SetReservoir(&m_Pool); }

CXmlDocument::~CXmlDocument() {
  m_Root.ClearLists();
  m_Pool.DeleteAll();
}

void CXmlDocument::StartNewDocument() { m_Root.Reset(); }

// Loading is synchronous: read and parse calls return with the whole tree.
void CXmlDocument::CreateDocument(IXMLDOMDocument*& document) {
  document = nullptr;
  Check(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         __uuidof(IXMLDOMDocument), reinterpret_cast<void**>(&document)));
  HRESULT hr = document->put_async(VARIANT_FALSE);
  if (FAILED(hr)) {
    ReleaseDocument(document);
    _com_issue_error(hr);
  }
}

void CXmlDocument::ReleaseDocument(IXMLDOMDocument*& document) {
  if (document)
    std::exchange(document, nullptr)->Release();
}

int CXmlDocument::LoadDocument(const CString& path, IXMLDOMDocument* document) {
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    const LPCWSTR names[] = {path.GetString()};
    AfxFormatStrings(m_Message, ElsketText(IDS_XML_FILE_NOT_FOUND), names, 1);
    return 0;
  }
  try {
    VARIANT_BOOL loaded = VARIANT_FALSE;
    Check(document->load(_variant_t(path.GetString()), &loaded));
    if (!loaded) {
      m_Message = RetrieveParseInfo(document);
      return 0;
    }
  } catch (const _com_error& error) {
    m_Message = error.ErrorMessage();
    return 0;
  }
  return 1;
}

int CXmlDocument::_ParseXML(const CString& xml, IXMLDOMDocument* document) {
  try {
    VARIANT_BOOL loaded = VARIANT_FALSE;
    Check(document->loadXML(_bstr_t(xml.GetString()), &loaded));
    if (!loaded) {
      m_Message = RetrieveParseInfo(document);
      return 0;
    }
  } catch (const _com_error& error) {
    m_Message = error.ErrorMessage();
    return 0;
  }
  return 1;
}

// The parser renders the document into memory; the bytes reach the file
// through an atomic file, so that a failed save leaves the old document.
int CXmlDocument::SaveDocument(const CString& path, IXMLDOMDocument* document) {
  FileIO::CAtomicFile file;
  try {
    ComRef<IStream> stream;
    Check(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()));
    Check(document->save(_variant_t(static_cast<IUnknown*>(stream.Get()))));
    STATSTG stat{};
    Check(stream->Stat(&stat, STATFLAG_NONAME));
    HGLOBAL memory = nullptr;
    Check(GetHGlobalFromStream(stream.Get(), &memory));
    if (!file.Open(path))
      _com_issue_error(HRESULT_FROM_WIN32(file.Error()));
    const void* bytes = GlobalLock(memory);
    try {
      file.Write(bytes, static_cast<UINT>(stat.cbSize.QuadPart));
    } catch (CFileException* error) {
      error->Delete();
      GlobalUnlock(memory);
      _com_issue_error(HRESULT_FROM_WIN32(file.Error()));
    }
    GlobalUnlock(memory);
    if (!file.Commit())
      _com_issue_error(HRESULT_FROM_WIN32(file.Error()));
  } catch (const _com_error& error) {
    m_Message = error.ErrorMessage();
    return 0;
  }
  return 1;
}

// The parser's reason usually ends with a line end of its own; it is left
// out so that the message reads as one sentence.
CString CXmlDocument::RetrieveParseInfo(IXMLDOMDocument* document) {
  ComRef<IXMLDOMParseError> error;
  Check(document->get_parseError(error.Out()));
  long line = 0;
  long position = 0;
  BSTR reasonText = nullptr;
  if (error.Get()) {
    Check(error->get_line(&line));
    Check(error->get_linepos(&position));
    Check(error->get_reason(&reasonText));
  }
  CString reason = Text(reasonText);
  reason.TrimRight(L"\r\n");
  BSTR urlText = nullptr;
  Check(document->get_url(&urlText));
  const CString url = Text(urlText);
  CString message;
  message.Format(ElsketText(IDS_XML_PARSE_ERROR), url, reason, static_cast<int>(line),
                 static_cast<int>(position));
  return message;
}

int CXmlDocument::ReadDocument(const CString& path) { return ReadInto(path, path, true); }

int CXmlDocument::ParseXMLFromString(const CString& xml) { return ReadInto(xml, L"<string>", false); }

// The DOM document lives for this call only; the tree is cleared first, so
// it stays empty when the text cannot be read.
int CXmlDocument::ReadInto(const CString& source, const CString& shownName, bool fromFile) {
  // A declared version MSXML cannot read safely is refused before it
  // parses, and the tree stays as it was.
  const std::size_t length = static_cast<std::size_t>(source.GetLength());
  const bool readable = fromFile ? XmlDeclaration::FileHasReadableVersion(source)
                                 : XmlDeclaration::HasReadableVersion(source, length);
  if (!readable) {
    m_Message.Format(ElsketText(IDS_XML_PARSE_ERROR), shownName.GetString(), L"unsupported XML version", 1, 1);
    return 0;
  }
  m_Root.Reset();
  IXMLDOMDocument* created = nullptr;
  CreateDocument(created);
  ComRef<IXMLDOMDocument> document;
  *document.Out() = created;
  const int loaded = fromFile ? LoadDocument(source, document.Get()) : _ParseXML(source, document.Get());
  if (!loaded)
    return 0;
  ComRef<IXMLDOMElement> element;
  Check(document->get_documentElement(element.Out()));
  const int count = element.Get() ? AnalyzeDocumentNode(element.Get(), &m_Root) : 0;
  m_Message.Format(ElsketText(IDS_XML_NODES_READ), shownName, count);
  return count;
}

// Every DOM node below the element counts, of whatever kind; attributes do
// not. An element's value is the concatenation of its direct text children.
int CXmlDocument::AnalyzeDocumentNode(IXMLDOMNode* domNode, CXmlNode* node) {
  BSTR typeText = nullptr;
  Check(domNode->get_nodeTypeString(&typeText));
  const CString type = Text(typeText);
  if (type != L"element")
    node->SetValueB(NodeValue(domNode));
  node->SetName(NodeName(domNode));
  if (type == L"element")
    node->SetType(XmlNodeElement);
  else if (type == L"text")
    node->SetType(XmlNodeText);
  else if (type == L"attribute")
    node->SetType(XmlNodeAttribute);
  else if (type == L"comment")
    node->SetType(XmlNodeComment);
  else
    node->SetType(XmlNodeOther);

  ComRef<IXMLDOMNamedNodeMap> attributes;
  Check(domNode->get_attributes(attributes.Out()));
  if (attributes.Get()) {
    long length = 0;
    Check(attributes->get_length(&length));
    for (long i = 0; i < length; ++i) {
      ComRef<IXMLDOMNode> attribute;
      Check(attributes->get_item(i, attribute.Out()));
      CXmlNode* added = node->NewAttribute(NodeName(attribute.Get()));
      added->SetValueB(NodeValue(attribute.Get()));
    }
  }

  int count = 1;
  VARIANT_BOOL hasChildren = VARIANT_FALSE;
  Check(domNode->hasChildNodes(&hasChildren));
  if (hasChildren) {
    ComRef<IXMLDOMNodeList> children;
    Check(domNode->get_childNodes(children.Out()));
    long length = 0;
    Check(children->get_length(&length));
    for (long i = 0; i < length; ++i) {
      ComRef<IXMLDOMNode> child;
      Check(children->get_item(i, child.Out()));
      CXmlNode* sub = node->NewSubNode(CString());
      count += AnalyzeDocumentNode(child.Get(), sub);
      if (sub->Type() == XmlNodeText)
        node->SetValueB(node->BstrValue() + sub->BstrValue());
    }
  }
  return count;
}

// The tree's own type is not looked at: every sub node is written as an
// element, its text before its child elements. The root's value is not
// written, and no white space is added.
int CXmlDocument::WriteDocument(const CString& path, const CString& namespaceUri) {
  if (m_Root.SubNodes().IsEmpty()) {
    m_Message = ElsketText(IDS_XML_NO_NODES);
    return 0;
  }
  IXMLDOMDocument* created = nullptr;
  CreateDocument(created);
  ComRef<IXMLDOMDocument> document;
  *document.Out() = created;

  ComRef<IXMLDOMProcessingInstruction> declaration;
  Check(document->createProcessingInstruction(g_xmlTarget, g_xmlDeclaration, declaration.Out()));
  ComRef<IXMLDOMNode> inserted;
  Check(document->insertBefore(declaration.Get(), _variant_t(), inserted.Out()));

  const _bstr_t uri(namespaceUri.GetString());
  ComRef<IXMLDOMNode> element;
  Check(document->createNode(ElementType(), _bstr_t(m_Root.Name().GetString()), uri, element.Out()));
  ComRef<IXMLDOMNode> appended;
  Check(document->appendChild(element.Get(), appended.Out()));

  const int count = CreateDocumentNode(element.Get(), &m_Root, document.Get(), namespaceUri);
  const int saved = SaveDocument(path, document.Get());
  if (saved)
    m_Message.Format(ElsketText(IDS_XML_NODES_WRITTEN), path, count);
  return saved;
}

// Of two attribute nodes with one name the later one is written: the DOM's
// attribute map replaces an attribute of the same name.
int CXmlDocument::CreateDocumentNode(IXMLDOMNode* domParent, CXmlNode* node, IXMLDOMDocument* document,
                                     const CString& namespaceUri) {
  ComRef<IXMLDOMNamedNodeMap> attributes;
  for (POSITION pos = node->Attributes().GetHeadPosition(); pos;) {
    CXmlNode* attribute = node->Attributes().GetNextNode(pos);
    ComRef<IXMLDOMAttribute> domAttribute;
    Check(document->createAttribute(_bstr_t(attribute->Name().GetString()), domAttribute.Out()));
    Check(domAttribute->put_nodeValue(_variant_t(attribute->Value().GetString())));
    if (!attributes.Get())
      Check(domParent->get_attributes(attributes.Out()));
    ComRef<IXMLDOMNode> replaced;
    Check(attributes->setNamedItem(domAttribute.Get(), replaced.Out()));
  }

  const _bstr_t uri(namespaceUri.GetString());
  int count = 1;
  for (POSITION pos = node->SubNodes().GetHeadPosition(); pos;) {
    CXmlNode* sub = node->SubNodes().GetNextNode(pos);
    ComRef<IXMLDOMNode> element;
    Check(document->createNode(ElementType(), _bstr_t(sub->Name().GetString()), uri, element.Out()));
    if (!sub->Value().IsEmpty())
      Check(element->put_text(sub->BstrValue()));
    ComRef<IXMLDOMNode> appended;
    Check(domParent->appendChild(element.Get(), appended.Out()));
    count += CreateDocumentNode(element.Get(), sub, document, namespaceUri);
  }
  return count;
}

// --------------------------------------------------------- CXmlConventions

CXmlConventions::~CXmlConventions() = default;

void CXmlConventions::FormatTimeTag(CXmlNode* node, CTime time) {
  struct tm local;
  if (!time.GetLocalTm(&local))
    AfxThrowOleException(E_INVALIDARG);
  const struct {
    const wchar_t* name;
    const wchar_t* format;
    int value;
  } fields[] = {
      {L"jahr", L"%04d", local.tm_year + 1900}, {L"monat", L"%02d", local.tm_mon + 1},
      {L"tag", L"%02d", local.tm_mday},         {L"stunde", L"%02d", local.tm_hour},
      {L"minute", L"%02d", local.tm_min},       {L"sekunde", L"%02d", local.tm_sec},
  };
  for (const auto& field : fields) {
    CString text;
    text.Format(field.format, field.value);
    node->NewAttribute(field.name)->SetValue(text);
  }
}

// The fields are checked by the time's own constructor: E_FAIL for a field
// out of range, E_INVALIDARG when the C runtime cannot make a time of them.
CTime CXmlConventions::ScanTimeTag(CXmlNode* node) {
  return CTime(node->GetAttributeValueInt(L"jahr"), node->GetAttributeValueInt(L"monat"),
               node->GetAttributeValueInt(L"tag"), node->GetAttributeValueInt(L"stunde"),
               node->GetAttributeValueInt(L"minute"), node->GetAttributeValueInt(L"sekunde"));
}

// ----------------------------------------------------------- CXmlException

CXmlException::CXmlException(const CString& text) : m_Text(L"XML " + text) {}

CXmlException::~CXmlException() = default;

BOOL CXmlException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext)
    *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0)
    return FALSE;
  lstrcpynW(lpszError, m_Text, static_cast<int>(nMaxError));
  return TRUE;
}
