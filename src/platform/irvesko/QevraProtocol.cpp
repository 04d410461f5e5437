/*
 * Turns queries into relative request targets and JSON answers into the client's structures. On
 * the way out CTarget joins the parameters, and Encode percent-encodes texts from their UTF-8
 * bytes. On the way in ReadObject parses the body, and Member, Integer, Text and Objects pick out
 * the values while checking their types; the first mismatch throws through Fail, so a caller gets
 * a whole answer or none. Nothing is kept between calls.
 */
#include "irvesko/QevraProtocol.h"

#include <framework/FrameworkCore.h>

#include <elsket/JsonData.h>

#include <windows.h>

namespace QevraProtocol {
namespace {

bool Unreserved(unsigned char c) {
  // The characters a URL may carry as they are. The comma is not among them, which lets Names use
  // a bare comma as its separator.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Builds "operation?name=value&..." in the order the parameters are added.
class CTarget {
public:
  explicit CTarget(const wchar_t* operation) : m_text(operation) {}
  // An empty value is still sent, as "line=", unlike an empty list in Ids or Names.
  CTarget& Text(const wchar_t* name, const std::wstring& value) {
    Separator();
    m_text += name;
    m_text += L'=';
    m_text += Encode(value);
    return *this;
  }
  // Unsigned, so that the open time, all bits set, goes out as 18446744073709551615 and not as -1.
  CTarget& Number(const wchar_t* name, unsigned long long value) {
    Separator();
    m_text += name;
    m_text += L'=';
    m_text += std::to_wstring(value);
    return *this;
  }
  // For int values, which may be negative: through Number, -1 would become 18446744073709551615.
  CTarget& Signed(const wchar_t* name, long long value) {
    Separator();
    m_text += name;
    m_text += L'=';
    m_text += std::to_wstring(value);
    return *this;
  }
  CTarget& Ids(const wchar_t* name, const std::vector<int>& ids) {
    // Leaves before Separator, so a parameter left out neither uses up the question mark nor
    // leaves a stray ampersand.
    if (ids.empty())
      return *this;
    Separator();
    m_text += name;
    m_text += L'=';
    for (size_t i = 0; i < ids.size(); ++i) {
      if (i)
        m_text += L',';
      m_text += std::to_wstring(ids[i]);
    }
    return *this;
  }
  CTarget& Names(const wchar_t* name, const std::vector<std::wstring>& names) {
    if (names.empty())
      return *this;
    Separator();
    m_text += name;
    m_text += L'=';
    for (size_t i = 0; i < names.size(); ++i) {
      if (i)
        m_text += L',';
      // Encoded one by one, before joining: the names "a,b" and "c" give a%2Cb,c, where the bare
      // comma can only be the separator.
      m_text += Encode(names[i]);
    }
    return *this;
  }
  // Ends the chain. It returns a copy, since the targets below call it on a temporary CTarget that
  // dies with the full expression.
  std::wstring Finish(const std::wstring& secondText) {
    if (!secondText.empty())
      Text(L"client", secondText);
    return m_text;
  }

private:
  void Separator() { m_text += m_first ? L'?' : L'&'; m_first = false; }

  std::wstring m_text;
  bool m_first = true;
};

[[noreturn]] void Fail(const std::wstring& where, const std::wstring& cause) {
  throw QevraClient::Exception(where + L": " + cause);
}

// The answer's object; anything else is refused with the reader's reason.
const CJsonDataItem& ReadObject(CJsonDataContainer& document, const std::wstring& body, const std::wstring& where) {
  // The reader's reason covers text that does not parse or holds nothing; well-formed JSON with
  // another top value, such as an array, is refused below.
  if (!document.ReadFromText(body.data(), body.size()) || document.IsEmpty())
    Fail(where, L"the answer is no JSON object (" + std::wstring(document.ReadError().GetString()) + L")");
  const CJsonDataItem* top = document.FirstTopLevelItem();
  if (!top || top->DataType() != CJsonDataItem::TypeMap)
    Fail(where, L"the answer is no JSON object");
  // The reference points into document, so the caller must keep the container alive while it
  // reads.
  return *top;
}

const CJsonDataItem& Member(const CJsonDataItem& object, const wchar_t* name, int type, const std::wstring& where) {
  const CJsonDataItem* member = object.GetValueFromMap(name);
  if (!member)
    Fail(where, std::wstring(L"the member \"") + name + L"\" is missing");
  // -1 is the kInteger declared below: it asks for TypeNumber plus a whole value, so 2 passes
  // while 2.5 and the text "2" are refused.
  const bool integerWanted = type == -1;
  const int wanted = integerWanted ? CJsonDataItem::TypeNumber : type;
  if (member->DataType() != wanted || (integerWanted && !member->IsInteger()))
    Fail(where, std::wstring(L"the member \"") + name + L"\" is not " +
                    (integerWanted ? L"an integer"
                     : type == CJsonDataItem::TypeString ? L"a text"
                     : type == CJsonDataItem::TypeArray  ? L"an array"
                                                         : L"an object"));
  return *member;
}

constexpr int kInteger = -1;

int Integer(const CJsonDataItem& object, const wchar_t* name, const std::wstring& where) {
  return Member(object, name, kInteger, where).ValueInteger();
}

std::wstring Text(const CJsonDataItem& object, const wchar_t* name, const std::wstring& where) {
  const CString& text = Member(object, name, CJsonDataItem::TypeString, where).ValueString();
  // The explicit length keeps a null character inside the text; the copy outlives the document.
  return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The objects of an array member, each handed to read.
template <class Read>
void Objects(const CJsonDataItem& object, const wchar_t* name, const std::wstring& where, Read read) {
  const CJsonDataItem& array = Member(object, name, CJsonDataItem::TypeArray, where);
  for (unsigned i = 0; i < array.ElementArraySize(); ++i) {
    const CJsonDataItem* element = array.GetArrayElement(i);
    if (!element || element->DataType() != CJsonDataItem::TypeMap)
      Fail(where, std::wstring(L"an element of \"") + name + L"\" is not an object");
    read(*element);
  }
}

}  // namespace

std::string Utf8(const std::wstring& text) {
  if (text.empty())
    return {};
  // The first call only measures. With the length passed explicitly, no terminator is counted, so
  // bytes holds exactly the text; a failed measurement gives an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
  return bytes;
}

std::wstring Utf16(const char* utf8) {
  if (!utf8 || !*utf8)
    return {};
  // With length -1 the terminator is counted: "abc" gives 4 and a string of 3, and the second call
  // puts the terminator on the string's own.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 1 ? size - 1 : 0), L'\0');
  if (size > 1)
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), size);
  return wide;
}

std::wstring Encode(const std::wstring& text) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring encoded;
  // The unsigned type matters, as the byte indexes kHex: ü is the bytes C3 BC and becomes %C3%BC,
  // with C3 split into 12 and 3.
  for (unsigned char c : Utf8(text)) {
    if (Unreserved(c)) {
      encoded += static_cast<wchar_t>(c);
    } else {
      encoded += L'%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

std::wstring ApiVersionTarget(const std::wstring& secondText) { return CTarget(L"ApiVersion").Finish(secondText); }

std::wstring SimpleTopologyTarget(const std::wstring& secondText) {
  return CTarget(L"SimpleTopology").Finish(secondText);
}

std::wstring IdNameTablesTarget(const std::wstring& factory, const std::wstring& line,
                                const std::wstring& secondText) {
  // For example ResultDbIdNameTables?factory=F1&line=L1, followed by &client= and the second text
  // if there is one.
  return CTarget(L"ResultDbIdNameTables").Text(L"factory", factory).Text(L"line", line).Finish(secondText);
}

std::wstring GeneralInformationTarget(const QevraClient::GeneralInformationQuery& query,
                                      const std::wstring& secondText) {
  // Open times and a zero count are sent, not left out; only empty lists vanish. With every filter
  // at its default the target has from, to, count, repetition and referenceUnit after factory and
  // line.
  return CTarget(L"GeneralInformation")
      .Text(L"factory", query.factory)
      .Text(L"line", query.line)
      .Number(L"from", query.time.from)
      .Number(L"to", query.time.to)
      .Number(L"count", query.time.count)
      .Signed(L"repetition", query.repetition.value)
      .Ids(L"baseTypes", query.baseTypes.ids)
      .Ids(L"types", query.types.ids)
      .Ids(L"benches", query.benches.ids)
      .Names(L"names", query.names.names)
      .Ids(L"testKinds", query.testKinds.ids)
      .Names(L"moreNames", query.moreNames.names)
      .Signed(L"referenceUnit", query.referenceUnit.value)
      .Ids(L"infoKeys", query.additionalInfo.keys)
      .Ids(L"infoValues", query.additionalInfo.values)
      .Finish(secondText);
}

QevraClient::OstrelVersion ReadApiVersion(const std::wstring& body, const std::wstring& where) {
  CJsonDataContainer document;
  const CJsonDataItem& top = ReadObject(document, body, where);
  QevraClient::OstrelVersion version;
  // All three members are required, though CheckVersion compares only the major one.
  version.major = Integer(top, L"major", where);
  version.minor = Integer(top, L"minor", where);
  version.patch = Integer(top, L"patch", where);
  return version;
}

QevraClient::SimpleTopology ReadSimpleTopology(const std::wstring& body, const std::wstring& where) {
  CJsonDataContainer document;
  const CJsonDataItem& top = ReadObject(document, body, where);
  QevraClient::SimpleTopology topology;
  Objects(top, L"factories", where, [&](const CJsonDataItem& factoryItem) {
    QevraClient::Factory factory;
    factory.name = Text(factoryItem, L"name", where);
    // The lines member is required; an empty array gives a factory without lines.
    Objects(factoryItem, L"lines", where,
            [&](const CJsonDataItem& lineItem) { factory.lines.push_back({Text(lineItem, L"name", where)}); });
    topology.factories.push_back(std::move(factory));
  });
  return topology;
}

QevraClient::IdNameTableStore ReadIdNameTables(const std::wstring& body, const std::wstring& where) {
  CJsonDataContainer document;
  const CJsonDataItem& top = ReadObject(document, body, where);
  QevraClient::IdNameTableStore store;
  Objects(top, L"tables", where, [&](const CJsonDataItem& tableItem) {
    QevraClient::IdNameTable table;
    table.name = Text(tableItem, L"name", where);
    Objects(tableItem, L"rows", where, [&](const CJsonDataItem& rowItem) {
      // Rows keep the server's order, and repeated ids are kept.
      table.rows.push_back({Integer(rowItem, L"id", where), Text(rowItem, L"name", where)});
    });
    store.tables.push_back(std::move(table));
  });
  return store;
}

QevraClient::GeneralInformationContainer ReadGeneralInformation(const std::wstring& body,
                                                                const std::wstring& where) {
  CJsonDataContainer document;
  const CJsonDataItem& top = ReadObject(document, body, where);
  QevraClient::GeneralInformationContainer container;
  Objects(top, L"measurements", where, [&](const CJsonDataItem& item) {
    QevraClient::GeneralInformation measurement;
    measurement.ident = Integer(item, L"ident", where);
    measurement.serial = Text(item, L"serial", where);
    measurement.type = Text(item, L"type", where);
    measurement.baseType = Text(item, L"baseType", where);
    measurement.bench = Text(item, L"bench", where);
    // Added only when all five members were read; one that is missing or of the wrong type ends
    // the whole call, and the measurements read so far are dropped with the container.
    container.measurements.push_back(std::move(measurement));
  });
  return container;
}

}  // namespace QevraProtocol
