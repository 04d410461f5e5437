// The wire form of the data server's protocol (see QevraClient.h): the
// request targets relative to the base address, and the answers read into
// the client's types. A reader throws QevraClient::Exception whose text
// starts with the given place ("<operation> at <address>").
#pragma once
// Internal: only this library's own files include it.

#include <string>

#include "irvesko/QevraClient.h"

namespace QevraProtocol {

// UTF-8, every byte outside the unreserved characters as %XX.
std::wstring Encode(const std::wstring& text);
std::string Utf8(const std::wstring& text);
std::wstring Utf16(const char* utf8);

std::wstring ApiVersionTarget(const std::wstring& secondText);
std::wstring SimpleTopologyTarget(const std::wstring& secondText);
std::wstring IdNameTablesTarget(const std::wstring& factory, const std::wstring& line,
                                const std::wstring& secondText);
std::wstring GeneralInformationTarget(const QevraClient::GeneralInformationQuery& query,
                                      const std::wstring& secondText);

QevraClient::OstrelVersion ReadApiVersion(const std::wstring& body, const std::wstring& where);
QevraClient::SimpleTopology ReadSimpleTopology(const std::wstring& body, const std::wstring& where);
QevraClient::IdNameTableStore ReadIdNameTables(const std::wstring& body, const std::wstring& where);
QevraClient::GeneralInformationContainer ReadGeneralInformation(const std::wstring& body,
                                                                const std::wstring& where);

}  // namespace QevraProtocol
