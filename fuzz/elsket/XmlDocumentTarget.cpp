// XML documents parsed from a text into the node model (MSXML 6 reads the
// text, the document takes over its nodes): the count read is the number of
// nodes in the tree, a refused text leaves a message, the searches and
// conversions answer, a time tag scans or throws its COM error, and parsing
// the same text again, with the nodes from the pool, gives the same tree.
#include <framework/FrameworkCore.h>

#include <objbase.h>

#include "elsket/XmlDocument.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzXmlDocument {

int Count(const CXmlNode* node, unsigned depth) {
  Fuzz::Check(node != nullptr, "a null node in the tree");
  Fuzz::Check(depth < 10000, "the tree nests deeper than a text can");
  node->Value();
  int count = 1;
  for (POSITION pos = node->Attributes().GetHeadPosition(); pos;) {
    const CXmlNode* attribute = node->Attributes().GetNextNode(pos);
    Fuzz::Check(attribute != nullptr && attribute->SubNodes().IsEmpty(), "an attribute holds nodes");
    node->GetAttributeValueInt(attribute->Name());
    node->GetAttributeValueFloat(attribute->Name());
  }
  for (POSITION pos = node->SubNodes().GetHeadPosition(); pos;)
    count += Count(node->SubNodes().GetNextNode(pos), depth + 1);
  return count;
}

void Search(CXmlNode* root) {
  CXmlNodeList found;
  for (const wchar_t* name : {L"m", L"v", L"a"}) {
    const int n = root->GetChildrenByName(name, found);
    Fuzz::Check(n == found.GetCount(), "a search counts other nodes than it finds");
    root->GetValueInt(name);
    root->GetValueFloat(name);
  }
  try {
    CXmlConventions::ScanTimeTag(root);
  } catch (COleException* e) {
    e->Delete();
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  Fuzz::Check(com, "COM does not start");
  const CString text = FuzzSupport::Latin1Text(data, size);
  CXmlDocument document;
  const int count = document.ParseXMLFromString(text);
  Fuzz::Check(count >= 0, "a negative count");
  if (count == 0) {
    Fuzz::Check(!document.ErrorMessage().IsEmpty(), "a refused text without a message");
    return 0;
  }
  Fuzz::Check(Count(document.RootNode(), 0) == count, "the count read is not the nodes of the tree");
  Search(document.RootNode());
  document.RootNode()->ToString();
  Fuzz::Check(document.ParseXMLFromString(text) == count, "the same text parsed again gives another count");
  return 0;
}

const Fuzz::CRegistration registration("xmldocument", FuzzOne,
                                       {"<", ">", "</", "/>", "='", "\"", "<!--", "-->", "<![CDATA[", "]]>",
                                        "<?xml version=\"1.0\"?>", "&#167;", "&amp;", "jahr=\"2026\"",
                                        "xmlns:a=\"u\"", "encoding=\"UTF-8\""},
                                       2048);

}  // namespace FuzzXmlDocument
