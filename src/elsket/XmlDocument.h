// A small XML document model: a tree of plain nodes under one root, read from
// a file or a text and written to a file through an MSXML 6 DOM document that
// lives only for the duration of that call. Nodes recycle through a pool of
// the document. The calling thread must have COM initialised.
#pragma once

#include <framework/FrameworkCore.h>

class CXmlNode;

// An ordered list of nodes. With a reservoir it recycles: cleared nodes go to
// the reservoir and new nodes come from it. A list used only for search
// results owns nothing.
class ELSKET_API CXmlNodeList : public CObList {
public:
  CXmlNodeList();
  ~CXmlNodeList() override;

  // A node appended to the list: the reservoir's last one (cleared) when
  // there is one, else a new node.
  CXmlNode* NewNode();
  // Destroys every node of the list, reservoir or not.
  void DeleteAll();
  // Hands every node to the reservoir, or destroys it when there is none.
  void EmptyList();
  // Null for an empty list.
  CXmlNode* GetFirstNode() const;
  // The node at pos; pos moves on (null after the last, before the first).
  // A null position throws the framework's invalid-argument exception.
  CXmlNode* GetNextNode(POSITION& pos) const;
  CXmlNode* GetPrevNode(POSITION& pos) const;

  CXmlNodeList* Reservoir() const { return m_pReservoir; }
  void SetReservoir(CXmlNodeList* reservoir) { m_pReservoir = reservoir; }

private:
  CXmlNodeList* m_pReservoir = nullptr;
};

// Node types.
enum XmlNodeType : int {
  XmlNodeEmpty = 0,
  XmlNodeElement = 1,
  XmlNodeAttribute = 2,
  XmlNodeText = 3,
  XmlNodeComment = 4,
  XmlNodeOther = 5,
};

// One node: its name, its value (element text, attribute value, text or
// comment content), its type, and the attribute and sub nodes it owns.
class ELSKET_API CXmlNode : public CObject {
  DECLARE_DYNAMIC(CXmlNode)
public:
  CXmlNode();
  ~CXmlNode() override;

  CString Name() const { return m_Name; }
  void SetName(const CString& name) { m_Name = name; }

  CString Value() const;
  _bstr_t BstrValue() const { return m_Value; }
  void SetValue(const CString& value);
  void SetValueB(const _bstr_t& value) { m_Value = value; }
  void SetValue(int value);
  void SetValue(float value);

  int Type() const { return m_Type; }
  void SetType(int type) { m_Type = type; }
  void SetElement() { m_Type = XmlNodeElement; }
  void SetAttribute() { m_Type = XmlNodeAttribute; }

  CXmlNodeList& Attributes() { return m_Attributes; }
  const CXmlNodeList& Attributes() const { return m_Attributes; }
  CXmlNodeList& SubNodes() { return m_SubNodes; }
  const CXmlNodeList& SubNodes() const { return m_SubNodes; }

  CXmlNode* NewSubNode(const CString& name);
  CXmlNode* NewAttribute(const CString& name);

  CXmlNode* GetAttribute(const CString& name) const;
  CString GetAttributeValue(const CString& name) const;
  int GetAttributeValueInt(const CString& name) const;
  float GetAttributeValueFloat(const CString& name) const;

  // Descendants of that name (not the node itself, no attributes), in
  // pre-order. The result list is emptied first; it owns nothing.
  int GetChildrenByName(const CString& name, CXmlNodeList& result) const;
  CString GetValue(const CString& name) const;
  int GetValueInt(const CString& name) const;
  float GetValueFloat(const CString& name) const;

  // Clears the node: its nodes go to their pool (or are destroyed), then it
  // is an element without name and with the empty value.
  void Reset();
  void SetReservoir(CXmlNodeList* reservoir);

  CString ToString() const;

protected:
  friend class CXmlDocument;
  void ClearLists();
  void GetChildrenByName_rec(const CString& name, CXmlNodeList& result, int& count) const;
  const CXmlNode* FindFirst(const CString& name) const;

  CString m_Name;
  _bstr_t m_Value;
  int m_Type = XmlNodeEmpty;
  CXmlNodeList m_Attributes;
  CXmlNodeList m_SubNodes;
};

// A document: the root node (the document element after reading), the pool
// of spare nodes and the message of the last read, parse or write.
class ELSKET_API CXmlDocument : public CObject {
public:
  CXmlDocument();
  ~CXmlDocument() override;

  // Number of nodes read (the document element and every node below it,
  // attributes not counted); 0 on failure, with the reason in ErrorMessage.
  int ReadDocument(const CString& path);
  int ParseXMLFromString(const CString& xml);
  // 1 written, 0 not.
  int WriteDocument(const CString& path, const CString& namespaceUri);
  void StartNewDocument();

  CXmlNode* RootNode() { return &m_Root; }
  CString ErrorMessage() const { return m_Message; }

protected:
  void CreateDocument(IXMLDOMDocument*& document);
  void ReleaseDocument(IXMLDOMDocument*& document);
  int LoadDocument(const CString& path, IXMLDOMDocument* document);
  int _ParseXML(const CString& xml, IXMLDOMDocument* document);
  int SaveDocument(const CString& path, IXMLDOMDocument* document);
  CString RetrieveParseInfo(IXMLDOMDocument* document);
  int AnalyzeDocumentNode(IXMLDOMNode* domNode, CXmlNode* node);
  int CreateDocumentNode(IXMLDOMNode* domParent, CXmlNode* node, IXMLDOMDocument* document,
                         const CString& namespaceUri);

private:
  int ReadInto(const CString& source, const CString& shownName, bool fromFile);

  CXmlNode m_Root;
  CXmlNodeList m_Pool;
  CString m_Message;
};

// The convention for time stamps: six attributes "jahr", "monat", "tag",
// "stunde", "minute" and "sekunde" with the fields of the local time.
class ELSKET_API CXmlConventions {
public:
  CXmlConventions() = default;
  CXmlConventions(const CXmlConventions&) = default;
  CXmlConventions& operator=(const CXmlConventions&) = default;
  virtual ~CXmlConventions();

  // Throws COleException (E_INVALIDARG) when the time has no local time.
  static void FormatTimeTag(CXmlNode* node, CTime time);
  // Throws COleException: E_FAIL for fields out of range (a missing one
  // reads 0), E_INVALIDARG when they make no time.
  static CTime ScanTimeTag(CXmlNode* node);
};

// For callers that throw XML errors: the text "XML " and the given one.
class ELSKET_API CXmlException : public CException {
public:
  explicit CXmlException(const CString& text);
  ~CXmlException() override;

  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;
  const CString& Text() const { return m_Text; }

private:
  CString m_Text;
};
