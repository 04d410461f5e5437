// XML documents read from a text (MSXML 6 parses it), then walked as the
// settings code walks them: nodes by path and predicate, lists of children
// and of found nodes, attributes, and every conversion of a node's value.
// A value that does not convert raises the COM error the conversions name.
#include <framework/FrameworkCore.h>

#include <objbase.h>

#include "dovrane/XmlDoc.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzXmlDoc {

template <class T>
void Convert(const xmlnode& node) {
  try {
    static_cast<void>(static_cast<T>(node));
  } catch (const _com_error&) {
  }
}

void Values(const xmlnode& node) {
  if (!node)
    return;
  Convert<_variant_t>(node);
  Convert<short>(node);
  Convert<unsigned short>(node);
  Convert<int>(node);
  Convert<unsigned int>(node);
  Convert<long>(node);
  Convert<unsigned long>(node);
  Convert<long long>(node);
  Convert<unsigned long long>(node);
  Convert<bool>(node);
  Convert<float>(node);
  Convert<double>(node);
  static_cast<void>(node == L"5");
  static_cast<void>(node == 5L);
  static_cast<void>(node == 5.0f);
  node.Name();
}

// The children (or the nodes a path finds), each with its values; a list
// walks no further than its length.
void Walk(const xmlnode& list, unsigned depth) {
  const long length = list.ListLength();
  Fuzz::Check(length >= 0, "a negative list length");
  long walked = 0;
  for (xmlnode next = list++; !!next; next = list++) {
    Fuzz::Check(++walked <= length, "a list walks past its length");
    const xmlnode& child = next;
    Values(child);
    Values(child.Attribute(L"id"));
    if (depth < 4) {
      child.List();
      Walk(child, depth + 1);
    }
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  Fuzz::Check(com, "COM does not start");
  xmldoc document;
  if (!document.read_string(_bstr_t(FuzzSupport::Latin1Text(data, size).GetString())))
    return 0;
  const xmldoc& constant = document;
  for (const wchar_t* path : {L"n", L"Value", L"Group/Item", L"Group[@name='b']/Item", L"//Item[@id='2']",
                              L"Group/Item/@id", L"*", L"count(Group)", L"Group[["}) {
    Values(constant[path]);
  }
  xmlnode root = document.document_element();
  Values(root);
  root.List();
  Walk(root, 0);
  xmlnode found = constant[L"Group"];
  if (!!found) {
    found.Find(L"Item");
    Walk(found, 0);
    found.ResetListIterator();
    Values(found[0]);
  }
  return 0;
}

const Fuzz::CRegistration registration("xmldoc", FuzzOne,
                                       {"<", ">", "</", "/>", "='", "\"", "<!--", "-->", "<![CDATA[", "]]>",
                                        "<?xml version=\"1.0\"?>", "<Group name='b'>", "<Item id='2'>", "</Item>",
                                        "5000000000", "-7", "2.5", "&amp;"},
                                       2048);

}  // namespace FuzzXmlDoc
