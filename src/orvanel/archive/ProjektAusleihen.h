// Borrowing the Rapports (and layouts) of other projects: the name under
// which a borrowed Rapport is listed and found, and the messages of
// borrowing. The operations are the root module's (GtrArchivLumetra.h).
#pragma once

#include <framework/FrameworkCore.h>

#include <list>
#include <utility>

class CResourceSea;

namespace Ausleihen {

// The borrowed store's form of a Rapport name: blanks become "_", colons ">".
ORVANEL_API CString RapportName(const CString& name);

// Appends every Rapport of the borrowed store that may be borrowed, in the
// store's order, with its project; the number appended.
ORVANEL_API int RapportsAuflisten(CResourceSea& store, const CString& project,
                                  std::list<std::pair<CString, CString>>& list);

// The fixed texts of borrowing, formatted with one "%s".
constexpr const wchar_t* kKeinApplicationFile =
    L"Fehler beim 'Ausleihen' von %s:\nEintrag 'ApplicationFile' nicht gefunden!";
constexpr const wchar_t* kLocalsFehlt = L"Cannot open borrowed 'locals' file\n%s.";
constexpr const wchar_t* kRapportUnbekannt =
    L"Projekt zum Rapport %s ist nicht bekannt.\nBitte im Applikationssee nachtragen.";

}  // namespace Ausleihen
