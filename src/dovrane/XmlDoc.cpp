#include "dovrane/XmlDoc.h"

#include "dovrane/dovrane.h"
#include "dovrane/XmlDeclaration.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

// The declaration every new document starts with, and the root name of the
// plain document (none: a new document has no root element).
const _bstr_t kDeclarationTarget(L"xml");
const _bstr_t kDeclarationData(L"version='1.0'");
const _bstr_t kNoRootName;

// Owns one reference of a COM interface.
template <class T>
class ComPtr {
public:
  ComPtr() = default;
  explicit ComPtr(T* p) : m_p(p) {}
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // Address for an out parameter; drops what was held.
  T** Out() {
    Reset();
    return &m_p;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  T* Detach() { return std::exchange(m_p, nullptr); }
  void Reset() {
    if (m_p)
      std::exchange(m_p, nullptr)->Release();
  }

private:
  T* m_p = nullptr;
};

template <class T>
void ReleaseInto(T*& p) {
  if (p)
    std::exchange(p, nullptr)->Release();
}

// A variant that refers to a COM object, as the DOM takes documents and nodes
// for "output", "destination" and "reference child".
_variant_t ObjectVariant(IUnknown* object) {
  return _variant_t(object, true);
}

DOMNodeType NodeType(IXMLDOMNode* node) {
  DOMNodeType type = NODE_INVALID;
  if (node)
    node->get_nodeType(&type);
  return type;
}

_bstr_t NodeName(IXMLDOMNode* node) {
  BSTR name = nullptr;
  if (node && node->get_nodeName(&name) == S_OK)
    return _bstr_t(name, false);
  return _bstr_t();
}

// The typed value as a string variant. Some MSXML builds cannot set it on
// attributes and processing instructions; for nodes without a data type the
// text is the same thing.
HRESULT SetTypedValue(IXMLDOMNode* node, const _bstr_t& text) {
  HRESULT hr = node->put_nodeTypedValue(_variant_t(text));
  if (FAILED(hr))
    hr = node->put_text(text);
  return hr;
}

const wchar_t* TextOf(const _bstr_t& text) {
  const wchar_t* p = text;
  return p ? p : L"";
}

// The automation variant conversion (its declaration takes the source as
// writable, though it only reads it).
HRESULT ChangeType(_variant_t& converted, const _variant_t& value, VARTYPE type) {
  return VariantChangeType(&converted, const_cast<VARIANT*>(static_cast<const VARIANT*>(&value)), 0, type);
}

// The variant as text, or false when it has none (an object, for example).
bool VariantText(const _variant_t& value, _bstr_t& text) {
  if (value.vt == VT_BSTR) {
    text = value.bstrVal;
    return true;
  }
  _variant_t converted;
  if (FAILED(ChangeType(converted, value, VT_BSTR)))
    return false;
  text = converted.bstrVal;
  return true;
}

// The automation conversion an integer or boolean read goes through; a value
// that cannot be converted raises the COM error.
_variant_t ConvertTo(const _variant_t& value, VARTYPE type) {
  if (value.vt == type)
    return value;
  _variant_t converted;
  HRESULT hr = ChangeType(converted, value, type);
  if (FAILED(hr))
    throw _com_error(hr);
  return converted;
}

// Where a node sits below its document: the child index and the name at every
// level. Fails for nodes that hang in no document (detached, attributes).
struct PathStep {
  long index;
  _bstr_t name;
};

bool PathInDocument(IXMLDOMNode* node, std::vector<PathStep>& path) {
  path.clear();
  node->AddRef();
  ComPtr<IXMLDOMNode> current(node);
  while (NodeType(current.Get()) != NODE_DOCUMENT) {
    long index = 0;
    current->AddRef();
    ComPtr<IXMLDOMNode> sibling(current.Get());
    ComPtr<IXMLDOMNode> previous;
    while (sibling->get_previousSibling(previous.Out()) == S_OK && previous) {
      ++index;
      sibling.Reset();
      *sibling.Out() = previous.Detach();
    }
    path.push_back({index, NodeName(current.Get())});
    ComPtr<IXMLDOMNode> parent;
    if (current->get_parentNode(parent.Out()) != S_OK || !parent)
      return false;
    current.Reset();
    *current.Out() = parent.Detach();
  }
  return true;
}

// The node at the same place in another document (a copy of the first), or null.
IXMLDOMNode* NodeAtPath(IXMLDOMDocument* document, const std::vector<PathStep>& path) {
  document->AddRef();
  ComPtr<IXMLDOMNode> current(document);
  for (auto step = path.rbegin(); step != path.rend(); ++step) {
    ComPtr<IXMLDOMNodeList> children;
    ComPtr<IXMLDOMNode> child;
    if (current->get_childNodes(children.Out()) != S_OK || !children ||
        children->get_item(step->index, child.Out()) != S_OK || !child ||
        NodeName(child.Get()) != step->name)
      return nullptr;
    current.Reset();
    *current.Out() = child.Detach();
  }
  return current.Detach();
}

// Whether text is an XML name, as elements and attributes need. MSXML refuses
// other names itself on Windows; some builds (Wine's) accept anything and
// would then save text that no parser reads back.
bool IsNameStart(unsigned c) {
  return c == L':' || c == L'_' || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(unsigned c) {
  return IsNameStart(c) || c == L'-' || c == L'.' || (c >= L'0' && c <= L'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsXmlName(const _bstr_t& name) {
  const wchar_t* p = name;
  unsigned length = name.length();
  if (!p || length == 0)
    return false;
  for (unsigned i = 0; i < length; ++i) {
    unsigned c = p[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
      ++i;
    }
    if (!(i == 0 ? IsNameStart(c) : IsNameChar(c)))
      return false;
  }
  return true;
}

HRESULT LoadFile(IXMLDOMDocument* document, const _bstr_t& path, VARIANT_BOOL* success) {
  return document->load(_variant_t(path), success);
}

HRESULT LoadText(IXMLDOMDocument* document, const _bstr_t& text, VARIANT_BOOL* success) {
  return document->loadXML(text, success);
}

}  // namespace

// ---------------------------------------------------------------------------
// CBString

const wchar_t* CBString::Text() const {
  return TextOf(m_text);
}

// ---------------------------------------------------------------------------
// The document body

class xmldoc::xmldRep {
public:
  explicit xmldRep(const _bstr_t& rootName);
  xmldRep(const xmldRep& other);
  xmldRep& operator=(const xmldRep& other);
  ~xmldRep() { ReleaseInto(m_document); }

  static HRESULT createDoc(IXMLDOMDocument** document);
  static HRESULT createAncientDoc(IXMLDOMDocument** document);
  HRESULT createHead();
  HRESULT createRoot(const _bstr_t& name);
  HRESULT AddProcessingInstruction(const _bstr_t& target, const _bstr_t& data);
  bool Transform(IXMLDOMDocument* styleSheet);

  IXMLDOMDocument* m_document = nullptr;

private:
  void CopyFrom(const xmldRep& other);
};

// A new document: the declaration, and the root element when one is named.
// Whatever fails leaves the body without a document.
xmldoc::xmldRep::xmldRep(const _bstr_t& rootName) {
  if (FAILED(createDoc(&m_document)) && FAILED(createAncientDoc(&m_document)))
    m_document = nullptr;
  if (!m_document)
    return;
  if (FAILED(createHead()) || (rootName.length() && FAILED(createRoot(rootName))))
    ReleaseInto(m_document);
}

xmldoc::xmldRep::xmldRep(const xmldRep& other) {
  CopyFrom(other);
}

xmldoc::xmldRep& xmldoc::xmldRep::operator=(const xmldRep& other) {
  if (this != &other) {
    ReleaseInto(m_document);
    CopyFrom(other);
  }
  return *this;
}

// The deep copy: the shared document saves itself into a new one, through a
// stream in memory (saving straight into the other document reformats the
// text on some MSXML builds, which adds white-space nodes to the copy).
void xmldoc::xmldRep::CopyFrom(const xmldRep& other) {
  m_document = nullptr;
  ComPtr<IStream> stream;
  if (!other.m_document || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out())) ||
      FAILED(other.m_document->save(ObjectVariant(stream.Get()))))
    return;
  LARGE_INTEGER start = {};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) || FAILED(createDoc(&m_document)))
    return;
  VARIANT_BOOL preserve = VARIANT_FALSE;
  other.m_document->get_preserveWhiteSpace(&preserve);
  m_document->put_async(VARIANT_FALSE);
  m_document->put_validateOnParse(VARIANT_FALSE);
  m_document->put_resolveExternals(VARIANT_FALSE);
  m_document->put_preserveWhiteSpace(preserve);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (FAILED(m_document->load(ObjectVariant(stream.Get()), &loaded)) || loaded != VARIANT_TRUE)
    ReleaseInto(m_document);
}

HRESULT xmldoc::xmldRep::createDoc(IXMLDOMDocument** document) {
  *document = nullptr;
  return CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                          __uuidof(IXMLDOMDocument), reinterpret_cast<void**>(document));
}

HRESULT xmldoc::xmldRep::createAncientDoc(IXMLDOMDocument** document) {
  *document = nullptr;
  return CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                          __uuidof(IXMLDOMDocument), reinterpret_cast<void**>(document));
}

HRESULT xmldoc::xmldRep::createHead() {
  return AddProcessingInstruction(kDeclarationTarget, kDeclarationData);
}

HRESULT xmldoc::xmldRep::createRoot(const _bstr_t& name) {
  ComPtr<IXMLDOMElement> root;
  HRESULT hr = m_document->createElement(name, root.Out());
  if (FAILED(hr))
    return hr;
  return m_document->putref_documentElement(root.Get());
}

// The new instruction goes right behind the first one (the declaration), or
// to the end when there is none or nothing follows it.
HRESULT xmldoc::xmldRep::AddProcessingInstruction(const _bstr_t& target, const _bstr_t& data) {
  ComPtr<IXMLDOMProcessingInstruction> instruction;
  HRESULT hr = m_document->createProcessingInstruction(target, data, instruction.Out());
  if (FAILED(hr))
    return hr;
  ComPtr<IXMLDOMNode> following;
  ComPtr<IXMLDOMNodeList> children;
  if (m_document->get_childNodes(children.Out()) == S_OK && children) {
    ComPtr<IXMLDOMNode> child;
    while (children->nextNode(child.Out()) == S_OK && child) {
      if (NodeType(child.Get()) == NODE_PROCESSING_INSTRUCTION) {
        child->get_nextSibling(following.Out());
        break;
      }
    }
  }
  ComPtr<IXMLDOMNode> added;
  if (following)
    return m_document->insertBefore(instruction.Get(), ObjectVariant(following.Get()), added.Out());
  return m_document->appendChild(instruction.Get(), added.Out());
}

bool xmldoc::xmldRep::Transform(IXMLDOMDocument* styleSheet) {
  return SUCCEEDED(m_document->transformNodeToObject(styleSheet, ObjectVariant(m_document)));
}

// ---------------------------------------------------------------------------
// The node body

class xmlnode::xmlnRep {
public:
  xmlnRep(IXMLDOMNode* node, std::shared_ptr<xmlnRep> parent, xmldoc* document, const _bstr_t& name);
  xmlnRep(const xmlnRep&) = delete;
  xmlnRep& operator=(const xmlnRep&) = delete;
  ~xmlnRep() { dismiss(); }

  bool modify(bool create = true);
  bool generate();
  IXMLDOMNode* createNode(const _bstr_t& name);
  IXMLDOMNode* appendNode(IXMLDOMNode* node);
  void erase();
  bool eraseNode(const _bstr_t& name);
  IXMLDOMNamedNodeMap* get_attibutes();
  IXMLDOMNode* list_element(int index);
  IXMLDOMNode* next_node();
  void reset_list();
  void dismiss();
  void releaseSubNodes();
  void reassignSuperNodes();
  bool stale() const;

  IXMLDOMNode* m_node = nullptr;
  IXMLDOMNodeList* m_list = nullptr;
  IXMLDOMNamedNodeMap* m_attributes = nullptr;
  std::shared_ptr<xmlnRep> m_parent;
  xmldoc* m_document = nullptr;
  _bstr_t m_name;
  // The document body the node was found in. When the document has another
  // body by now (a private copy, a new document after a failed read), the
  // node belongs to someone else and the handle finds itself again first.
  std::weak_ptr<xmldoc::xmldRep> m_body;
};

xmlnode::xmlnRep::xmlnRep(IXMLDOMNode* node, std::shared_ptr<xmlnRep> parent, xmldoc* document,
                          const _bstr_t& name)
    : m_node(node), m_parent(std::move(parent)), m_document(document), m_name(name) {
  // A node reached from a parent lives in the parent's body.
  if (m_parent && m_parent->m_document == m_document)
    m_body = m_parent->m_body;
  else if (m_document)
    m_body = m_document->m_rep;
}

bool xmlnode::xmlnRep::stale() const {
  return m_document && m_body.lock() != m_document->m_rep;
}

// Brings the handle up to date before a change: the document is made private
// (copy on write), handles of another body find themselves in the current one,
// and with create a missing node is made, together with missing parents.
bool xmlnode::xmlnRep::modify(bool create) {
  if (m_document) {
    bool copied = m_document->modify();
    if (copied || stale())
      reassignSuperNodes();
  }
  if (create && !m_node)
    generate();
  return m_node != nullptr;
}

// Parents first; elements at the same place of the current body, attributes
// by name on their re-bound element, and handles without a node the way they
// were reached: by their stored name below the parent, or as the document
// element.
void xmlnode::xmlnRep::reassignSuperNodes() {
  if (m_parent && m_parent->stale())
    m_parent->reassignSuperNodes();
  ComPtr<IXMLDOMNode> old(std::exchange(m_node, nullptr));
  releaseSubNodes();
  m_body = m_document->m_rep;
  IXMLDOMDocument* current = m_document->Document();
  if (!current)
    return;
  bool attribute = NodeType(old.Get()) == NODE_ATTRIBUTE;
  if (attribute) {
    if (m_parent && m_parent->m_node) {
      if (IXMLDOMNamedNodeMap* map = m_parent->get_attibutes())
        map->getNamedItem(NodeName(old.Get()), &m_node);
    }
    return;
  }
  std::vector<PathStep> path;
  if (old && PathInDocument(old.Get(), path))
    m_node = NodeAtPath(current, path);
  if (m_node)
    return;
  if (m_parent) {
    if (m_parent->m_node && m_parent->m_node->selectSingleNode(m_name, &m_node) != S_OK)
      ReleaseInto(m_node);
  } else {
    ComPtr<IXMLDOMElement> root;
    if (current->get_documentElement(root.Out()) == S_OK && root)
      m_node = root.Detach();
  }
}

// Creates the missing node as the last child element of its parent, creating
// the parent first when it is missing too. A name the DOM refuses as element
// name (an XPath, for example) creates nothing.
bool xmlnode::xmlnRep::generate() {
  if (m_node)
    return true;
  if (!m_parent || !m_parent->generate())
    return false;
  m_node = m_parent->createNode(m_name);
  return m_node != nullptr;
}

IXMLDOMNode* xmlnode::xmlnRep::createNode(const _bstr_t& name) {
  if (!m_node)
    return nullptr;
  ComPtr<IXMLDOMDocument> owner;
  if (NodeType(m_node) == NODE_DOCUMENT)
    m_node->QueryInterface(__uuidof(IXMLDOMDocument), owner.OutVoid());
  else
    m_node->get_ownerDocument(owner.Out());
  if (!owner || !IsXmlName(name))
    return nullptr;
  ComPtr<IXMLDOMElement> element;
  if (FAILED(owner->createElement(name, element.Out())) || !element)
    return nullptr;
  return appendNode(element.Get());
}

IXMLDOMNode* xmlnode::xmlnRep::appendNode(IXMLDOMNode* node) {
  IXMLDOMNode* appended = nullptr;
  if (!m_node || !node || FAILED(m_node->appendChild(node, &appended)))
    ReleaseInto(appended);
  return appended;
}

// Removes the node from the tree: an element from its own parent node (which
// is not the handle's parent when an XPath reached it further down), an
// attribute from its element. A handle without parent only lets go.
void xmlnode::xmlnRep::erase() {
  if (m_node && m_parent && m_parent->m_node) {
    if (NodeType(m_node) == NODE_ATTRIBUTE) {
      ComPtr<IXMLDOMNode> removed;
      if (IXMLDOMNamedNodeMap* map = m_parent->get_attibutes())
        map->removeNamedItem(NodeName(m_node), removed.Out());
    } else {
      ComPtr<IXMLDOMNode> parent;
      ComPtr<IXMLDOMNode> removed;
      if (m_node->get_parentNode(parent.Out()) == S_OK && parent)
        parent->removeChild(m_node, removed.Out());
    }
  }
  dismiss();
}

// The children are collected first: the DOM's child list changes while
// children are removed.
bool xmlnode::xmlnRep::eraseNode(const _bstr_t& name) {
  if (!m_node)
    return false;
  std::vector<IXMLDOMNode*> matches;
  ComPtr<IXMLDOMNodeList> children;
  if (m_node->get_childNodes(children.Out()) == S_OK && children) {
    IXMLDOMNode* child = nullptr;
    while (children->nextNode(&child) == S_OK && child) {
      if (NodeName(child) == name)
        matches.push_back(child);
      else
        child->Release();
      child = nullptr;
    }
  }
  bool removed = false;
  for (IXMLDOMNode* child : matches) {
    ComPtr<IXMLDOMNode> old;
    removed = SUCCEEDED(m_node->removeChild(child, old.Out()));
    child->Release();
  }
  return removed;
}

IXMLDOMNamedNodeMap* xmlnode::xmlnRep::get_attibutes() {
  if (!m_attributes && m_node && m_node->get_attributes(&m_attributes) != S_OK)
    ReleaseInto(m_attributes);
  return m_attributes;
}

// Anything but plain success (out of range, the end) ends the list.
IXMLDOMNode* xmlnode::xmlnRep::list_element(int index) {
  IXMLDOMNode* node = nullptr;
  if (!m_list || m_list->get_item(index, &node) != S_OK || !node) {
    ReleaseInto(node);
    reset_list();
  }
  return node;
}

IXMLDOMNode* xmlnode::xmlnRep::next_node() {
  IXMLDOMNode* node = nullptr;
  if (!m_list || m_list->nextNode(&node) != S_OK || !node) {
    ReleaseInto(node);
    reset_list();
  }
  return node;
}

void xmlnode::xmlnRep::reset_list() {
  ReleaseInto(m_list);
}

void xmlnode::xmlnRep::dismiss() {
  ReleaseInto(m_node);
  releaseSubNodes();
}

// The objects hanging off the node: its current list and attribute map.
void xmlnode::xmlnRep::releaseSubNodes() {
  ReleaseInto(m_list);
  ReleaseInto(m_attributes);
}

// ---------------------------------------------------------------------------
// xmlnode

xmlnode::xmlnode(IXMLDOMNode* node, xmlnode* parent, xmldoc* document, const _bstr_t& name)
    : m_rep(std::make_shared<xmlnRep>(node, parent ? parent->m_rep : nullptr, document, name)) {}

xmlnode::xmlnode(std::shared_ptr<xmlnRep> rep) : m_rep(std::move(rep)) {}

xmlnode::xmlnode(const xmlnode& other) = default;
xmlnode& xmlnode::operator=(const xmlnode& other) = default;
xmlnode::~xmlnode() = default;

xmlnode& xmlnode::Write(const _bstr_t& text) {
  if (m_rep->modify())
    SetTypedValue(m_rep->m_node, text);
  return *this;
}

xmlnode& xmlnode::operator=(const CString& value) {
  return Write(_bstr_t(value.GetString()));
}

xmlnode& xmlnode::operator=(const _bstr_t& value) {
  return Write(value);
}

xmlnode& xmlnode::operator=(const wchar_t* value) {
  return Write(_bstr_t(value));
}

// Narrow text is in the system code page.
xmlnode& xmlnode::operator=(const char* value) {
  return Write(_bstr_t(value));
}

xmlnode& xmlnode::operator=(float value) {
  return *this = static_cast<double>(value);
}

xmlnode& xmlnode::operator=(double value) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%g", value);
  return Write(_bstr_t(text));
}

xmlnode& xmlnode::operator=(long long value) {
  return Write(_bstr_t(std::to_wstring(value).c_str()));
}

xmlnode& xmlnode::operator=(unsigned long long value) {
  return Write(_bstr_t(std::to_wstring(value).c_str()));
}

xmlnode& xmlnode::operator=(bool value) {
  return Write(_bstr_t(value ? L"1" : L"0"));
}

// The conversion to text comes first, so a value without text changes nothing.
xmlnode& xmlnode::operator=(const _variant_t& value) {
  _bstr_t text;
  if (value.vt == VT_BSTR) {
    text = value.bstrVal;
  } else {
    _variant_t converted;
    HRESULT hr = ChangeType(converted, value, VT_BSTR);
    if (FAILED(hr))
      throw _com_error(hr);
    text = converted.bstrVal;
  }
  return Write(text);
}

bool xmlnode::operator!() const {
  return m_rep->m_node == nullptr;
}

_variant_t xmlnode::TypedValue() const {
  VARIANT value;
  VariantInit(&value);
  if (m_rep->m_node && m_rep->m_node->get_nodeTypedValue(&value) == S_OK)
    return _variant_t(value, false);
  VariantClear(&value);
  return _variant_t();
}

namespace {

bool SameText(const _variant_t& nodeValue, const _variant_t& operand) {
  _bstr_t nodeText, operandText;
  if (!VariantText(nodeValue, nodeText) || !VariantText(operand, operandText))
    return false;
  return std::wcscmp(TextOf(nodeText), TextOf(operandText)) == 0;
}

}  // namespace

bool xmlnode::operator==(long value) const {
  return SameText(TypedValue(), _variant_t(value, VT_I4));
}

bool xmlnode::operator==(float value) const {
  return SameText(TypedValue(), _variant_t(value));
}

// The node's text goes to the system code page for the comparison.
bool xmlnode::operator==(const char* value) const {
  _bstr_t text;
  if (!VariantText(TypedValue(), text))
    return false;
  const char* narrow = text.length() ? static_cast<const char*>(text) : "";
  return std::strcmp(narrow ? narrow : "", value ? value : "") == 0;
}

bool xmlnode::operator==(const wchar_t* value) const {
  _bstr_t text;
  if (!VariantText(TypedValue(), text))
    return false;
  return std::wcscmp(TextOf(text), value ? value : L"") == 0;
}

bool xmlnode::operator==(const _bstr_t& value) const {
  return *this == TextOf(value);
}

xmlnode xmlnode::operator[](const _bstr_t& path) {
  IXMLDOMNode* found = nullptr;
  if (m_rep->m_node && m_rep->m_node->selectSingleNode(path, &found) != S_OK)
    ReleaseInto(found);
  return xmlnode(found, this, m_rep->m_document, path);
}

xmlnode xmlnode::operator[](const wchar_t* path) {
  return (*this)[_bstr_t(path)];
}

xmlnode xmlnode::operator[](const _bstr_t& path) const {
  IXMLDOMNode* found = nullptr;
  if (m_rep->m_node && m_rep->m_node->selectSingleNode(path, &found) != S_OK)
    ReleaseInto(found);
  return xmlnode(found, nullptr, nullptr, path);
}

xmlnode xmlnode::operator[](const wchar_t* path) const {
  return (*this)[_bstr_t(path)];
}

xmlnode xmlnode::operator[](int index) {
  IXMLDOMNode* node = m_rep->list_element(index);
  if (!node)
    return xmlnode();
  return xmlnode(node, this, m_rep->m_document, NodeName(node));
}

xmlnode xmlnode::operator++(int) {
  IXMLDOMNode* node = m_rep->next_node();
  if (!node)
    return xmlnode();
  return xmlnode(node, this, m_rep->m_document, NodeName(node));
}

xmlnode xmlnode::operator++(int) const {
  IXMLDOMNode* node = m_rep->next_node();
  if (!node)
    return xmlnode();
  return xmlnode(node, nullptr, nullptr, NodeName(node));
}

xmlnode::operator _variant_t() const {
  return TypedValue();
}

xmlnode::operator short() const {
  return ConvertTo(TypedValue(), VT_I2).iVal;
}

xmlnode::operator unsigned short() const {
  return ConvertTo(TypedValue(), VT_UI2).uiVal;
}

xmlnode::operator int() const {
  return ConvertTo(TypedValue(), VT_INT).intVal;
}

xmlnode::operator unsigned int() const {
  return ConvertTo(TypedValue(), VT_UINT).uintVal;
}

xmlnode::operator long() const {
  return ConvertTo(TypedValue(), VT_I4).lVal;
}

xmlnode::operator unsigned long() const {
  return ConvertTo(TypedValue(), VT_UI4).ulVal;
}

xmlnode::operator long long() const {
  return ConvertTo(TypedValue(), VT_I8).llVal;
}

xmlnode::operator unsigned long long() const {
  return ConvertTo(TypedValue(), VT_UI8).ullVal;
}

xmlnode::operator bool() const {
  return ConvertTo(TypedValue(), VT_BOOL).boolVal == VARIANT_TRUE;
}

// Decimal numbers are scanned from the text; 0 when there is no number.
xmlnode::operator float() const {
  _bstr_t text;
  float value = 0;
  if (!VariantText(TypedValue(), text) || std::swscanf(TextOf(text), L"%f", &value) != 1)
    return 0;
  return value;
}

xmlnode::operator double() const {
  _bstr_t text;
  double value = 0;
  if (!VariantText(TypedValue(), text) || std::swscanf(TextOf(text), L"%lf", &value) != 1)
    return 0;
  return value;
}

xmlnode xmlnode::Append(const _bstr_t& name) {
  if (!m_rep->modify(false))
    return xmlnode(nullptr, this, m_rep->m_document, name);
  return xmlnode(m_rep->createNode(name), this, m_rep->m_document, name);
}

// The DOM moves the node: its old document changes too, so both are made private.
xmlnode xmlnode::Append(const xmlnode& node) {
  node.m_rep->modify(false);
  if (!m_rep->modify(false))
    return xmlnode();
  IXMLDOMNode* appended = m_rep->appendNode(node.m_rep->m_node);
  if (!appended)
    return xmlnode();
  return xmlnode(appended, this, m_rep->m_document, node.m_rep->m_name);
}

// Creates the element when it is missing, then the attribute when it is missing.
xmlnode xmlnode::Attribute(const _bstr_t& name) {
  if (!m_rep->m_node)
    m_rep->modify();
  IXMLDOMNamedNodeMap* map = m_rep->get_attibutes();
  if (!map)
    return xmlnode();
  IXMLDOMNode* found = nullptr;
  if (map->getNamedItem(name, &found) == S_OK && found)
    return xmlnode(found, this, m_rep->m_document, name);
  ReleaseInto(found);

  // The new attribute goes into the private document.
  m_rep->modify(false);
  map = m_rep->get_attibutes();
  if (!map)
    return xmlnode();
  if (map->getNamedItem(name, &found) == S_OK && found)
    return xmlnode(found, this, m_rep->m_document, name);
  ReleaseInto(found);
  ComPtr<IXMLDOMDocument> owner;
  ComPtr<IXMLDOMNode> attribute;
  if (!IsXmlName(name) || m_rep->m_node->get_ownerDocument(owner.Out()) != S_OK || !owner ||
      FAILED(owner->createNode(_variant_t(static_cast<long>(NODE_ATTRIBUTE), VT_I4), name, _bstr_t(L""),
                               attribute.Out())) ||
      !attribute)
    return xmlnode();
  IXMLDOMNode* added = nullptr;
  if (FAILED(map->setNamedItem(attribute.Get(), &added))) {
    ReleaseInto(added);
    return xmlnode();
  }
  if (!added)
    added = attribute.Detach();
  return xmlnode(added, this, m_rep->m_document, name);
}

xmlnode xmlnode::Attribute(const _bstr_t& name) const {
  IXMLDOMNamedNodeMap* map = m_rep->get_attibutes();
  IXMLDOMNode* found = nullptr;
  if (!map || map->getNamedItem(name, &found) != S_OK || !found) {
    ReleaseInto(found);
    return xmlnode();
  }
  return xmlnode(found, nullptr, m_rep->m_document, _bstr_t());
}

void xmlnode::Delete() {
  m_rep->modify(false);
  m_rep->erase();
}

bool xmlnode::Delete(const _bstr_t& name) {
  if (!m_rep->modify(false))
    return false;
  return m_rep->eraseNode(name);
}

void xmlnode::DeleteAttribute(const _bstr_t& name) {
  if (!m_rep->modify(false))
    return;
  if (IXMLDOMNamedNodeMap* map = m_rep->get_attibutes()) {
    ComPtr<IXMLDOMNode> removed;
    map->removeNamedItem(name, removed.Out());
  }
}

void xmlnode::Find(const _bstr_t& path) const {
  m_rep->reset_list();
  if (m_rep->m_node && m_rep->m_node->selectNodes(path, &m_rep->m_list) != S_OK)
    m_rep->reset_list();
}

void xmlnode::List() const {
  m_rep->reset_list();
  if (m_rep->m_node && m_rep->m_node->get_childNodes(&m_rep->m_list) != S_OK)
    m_rep->reset_list();
}

long xmlnode::ListLength() const {
  long length = 0;
  if (!m_rep->m_list || m_rep->m_list->get_length(&length) != S_OK)
    return 0;
  return length;
}

void xmlnode::ResetListIterator() const {
  if (m_rep->m_list)
    m_rep->m_list->reset();
}

void xmlnode::Name(const _bstr_t& name) {
  m_rep->m_name = name;
}

CBString xmlnode::Name() const {
  return CBString(m_rep->m_name);
}

// ---------------------------------------------------------------------------
// xmldoc

xmldoc::xmldoc() = default;
xmldoc::xmldoc(const xmldoc& other) = default;
xmldoc& xmldoc::operator=(const xmldoc& other) = default;
xmldoc::~xmldoc() = default;

IXMLDOMDocument* xmldoc::Document() const {
  return m_rep ? m_rep->m_document : nullptr;
}

void xmldoc::EnsureDocument() const {
  if (!Document())
    m_rep = std::make_shared<xmldRep>(rootname());
}

// Copy on write: a document shared with another xmldoc is copied before this
// one changes it. True when a copy was made.
bool xmldoc::modify() {
  if (!Document()) {
    EnsureDocument();
    return false;
  }
  if (m_rep.use_count() < 2)
    return false;
  m_rep = std::make_shared<xmldRep>(*m_rep);
  return true;
}

long xmldoc::RefCount() const {
  return m_rep ? static_cast<long>(m_rep.use_count()) : 0;
}

const _bstr_t& xmldoc::rootname() const {
  return kNoRootName;
}

xmlnode xmldoc::document_element() {
  IXMLDOMDocument* document = Document();
  ComPtr<IXMLDOMElement> root;
  if (!document || document->get_documentElement(root.Out()) != S_OK || !root)
    return xmlnode(nullptr, nullptr, this);
  _bstr_t name = NodeName(root.Get());
  return xmlnode(root.Detach(), nullptr, this, name);
}

xmlnode xmldoc::root() {
  EnsureDocument();
  return document_element();
}

xmlnode xmldoc::root() const {
  EnsureDocument();
  IXMLDOMDocument* document = Document();
  ComPtr<IXMLDOMElement> root;
  if (!document || document->get_documentElement(root.Out()) != S_OK || !root)
    return xmlnode();
  _bstr_t name = NodeName(root.Get());
  return xmlnode(root.Detach(), nullptr, nullptr, name);
}

xmlnode xmldoc::operator[](const _bstr_t& path) {
  xmlnode element = root();
  return element[path];
}

xmlnode xmldoc::operator[](const _bstr_t& path) const {
  const xmlnode element = root();
  return element[path];
}

// An instruction of that target gets the new data; otherwise one is added.
bool xmldoc::add_processing_instruction(const _bstr_t& target, const _bstr_t& data) {
  modify();
  IXMLDOMDocument* document = Document();
  if (!document)
    return false;
  ComPtr<IXMLDOMElement> root;
  if (document->get_documentElement(root.Out()) == S_OK && root) {
    ComPtr<IXMLDOMNodeList> found;
    ComPtr<IXMLDOMNode> first;
    _bstr_t query = _bstr_t(L"/processing-instruction('") + target + L"')";
    if (root->selectNodes(query, found.Out()) == S_OK && found && found->get_item(0, first.Out()) == S_OK &&
        first)
      return SUCCEEDED(SetTypedValue(first.Get(), data));
  }
  return m_rep->AddProcessingInstruction(target, data) == S_OK;
}

// A declared version MSXML cannot read safely is refused before it parses;
// the document stays as it was.
bool xmldoc::read(const wchar_t* path) {
  if (path && !XmlDeclaration::FileHasReadableVersion(path))
    return false;
  return _read(LoadFile, _bstr_t(path));
}

bool xmldoc::read_string(const _bstr_t& text) {
  if (!XmlDeclaration::HasReadableVersion(static_cast<const wchar_t*>(text), text.length()))
    return false;
  return _read(LoadText, text);
}

// Synchronous, without validation or external resolution, white space kept.
// A failed parse drops the document: the next use starts a fresh one.
bool xmldoc::_read(Loader loader, const _bstr_t& source) {
  modify();
  IXMLDOMDocument* document = Document();
  if (!document)
    return false;
  document->put_async(VARIANT_FALSE);
  document->put_validateOnParse(VARIANT_FALSE);
  document->put_resolveExternals(VARIANT_FALSE);
  document->put_preserveWhiteSpace(VARIANT_TRUE);
  VARIANT_BOOL success = VARIANT_FALSE;
  HRESULT hr = loader(document, source, &success);
  if (success != VARIANT_TRUE) {
    m_rep.reset();
    return false;
  }
  return hr == S_OK;
}

// Indented when the SAX components can do it, else as the DOM holds it.
bool xmldoc::write(const wchar_t* path) const {
  IXMLDOMDocument* document = Document();
  if (!document)
    return false;
  document->put_async(VARIANT_FALSE);
  FormatDOMDocument();
  return document->save(_variant_t(path)) == S_OK;
}

// The SAX reader walks the document and the writer, set to indent, renders it
// back into the same document.
bool xmldoc::FormatDOMDocument() const {
  IXMLDOMDocument* document = Document();
  if (!document)
    return false;
  ComPtr<IMXWriter> writer;
  ComPtr<ISAXContentHandler> content;
  ComPtr<ISAXErrorHandler> errors;
  ComPtr<ISAXDTDHandler> dtd;
  if (FAILED(CoCreateInstance(CLSID_MXXMLWriter60, nullptr, CLSCTX_ALL, __uuidof(IMXWriter), writer.OutVoid())) ||
      FAILED(writer->QueryInterface(__uuidof(ISAXContentHandler), content.OutVoid())) ||
      FAILED(writer->QueryInterface(__uuidof(ISAXErrorHandler), errors.OutVoid())) ||
      FAILED(writer->QueryInterface(__uuidof(ISAXDTDHandler), dtd.OutVoid())))
    return false;
  if (FAILED(writer->put_omitXMLDeclaration(VARIANT_FALSE)) || FAILED(writer->put_standalone(VARIANT_TRUE)) ||
      FAILED(writer->put_indent(VARIANT_TRUE)) || FAILED(writer->put_encoding(_bstr_t(L"UTF-8"))))
    return false;

  ComPtr<ISAXXMLReader> reader;
  if (FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, __uuidof(ISAXXMLReader),
                              reader.OutVoid())) ||
      FAILED(reader->putContentHandler(content.Get())) || FAILED(reader->putDTDHandler(dtd.Get())) ||
      FAILED(reader->putErrorHandler(errors.Get())) ||
      FAILED(reader->putProperty(L"http://xml.org/sax/properties/lexical-handler", ObjectVariant(writer.Get()))) ||
      FAILED(reader->putProperty(L"http://xml.org/sax/properties/declaration-handler",
                                 ObjectVariant(writer.Get()))))
    return false;

  return SUCCEEDED(writer->put_output(ObjectVariant(document))) &&
         SUCCEEDED(reader->parse(ObjectVariant(document)));
}

// The style sheet's result replaces this document's content.
bool xmldoc::transform(const xmldoc& styleSheet) {
  if (!Document() || !styleSheet.Document())
    return false;
  modify();
  return m_rep->Transform(styleSheet.Document());
}
