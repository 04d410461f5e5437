// The groups page's stored settings from a sea: the input is read as a sea
// file and looked up as the root module reads it at creation
// ("<instance>-Gruppen-Optionen", "<instance>-Gruppen", "CurveColors") over
// a small collection whose measurements lie in the first groups. Then every
// group's row texts are built and its three colours asked as HTML colours.
// At most 100 colours are taken, and every colour has the form "#RRGGBB"
// in quotes.
#include <framework/FrameworkCore.h>

#include <string>

#include "cadrimo/CommandDispatcher.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "support/ScratchStream.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace FuzzGruppenEinstellungen {

// The module is made once, its seas in memory and its Rapport store in a
// folder of the temporary files.
CGtrArchivLumetra& Modul() {
  static CGtrArchivLumetra* modul = [] {
    CSeaBase::InitMemoryOnly();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"lumetra-fuzz-gruppen\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea* application = CSeaBase::ApplicationSea();
    application->SetLine(CRapportSpeicher::kPfadSchluessel, (L"\"" + folder + L"Rapports.sea\"").c_str());
    application->LookupSetString(L"GraphAssociateSeaFile", CString(std::wstring(300, L'a').c_str()));
    static CCommandDispatcher dispatcher;
    auto* made = new CGtrArchivLumetra;
    made->ConnectCommandDispatcher(&dispatcher);
    made->Create(L"ArchivLumetra", nullptr);
    return made;
  }();
  return *modul;
}

bool IstHtmlFarbe(const CString& text) {
  if (text.GetLength() != 9 || text[0] != L'"' || text[1] != L'#' || text[8] != L'"')
    return false;
  for (int i = 2; i < 8; ++i)
    if (!((text[i] >= L'0' && text[i] <= L'9') || (text[i] >= L'A' && text[i] <= L'F')))
      return false;
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  static FuzzSupport::CScratchStream input(L".gruppen.sea");
  CGtrArchivLumetra& modul = Modul();
  CGtrArLuGruppen& page = *modul.GruppenSeite();
  CMessungReferenzSammlung& sammlung = modul.Messungen();

  // A fresh small collection: five measurements, in the groups 0, 1 and 2
  // and in none.
  while (sammlung.GruppenAnzahl() > 0)
    sammlung.GruppeLoeschen(sammlung.GruppeNr(0)->Id());
  while (sammlung.Anzahl() > 0)
    sammlung.MessungEntfernen(sammlung.Messung(0));
  for (int i = 0; i < 5; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    m->EigenschaftenSetzen(1700000000 + i, L"S", L"T", L"B", L"P", L"L");
    m->GruppeSetzen(i < 3 ? i : -1);
  }

  CResourceSea sea;
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));
  page.OptionenLookup(1, L"F", &sea);
  Fuzz::Check(page.FarbAnzahl() <= CGtrArLuGruppen::kMaxFarben, "more than 100 colours");
  Fuzz::Check(!page.Modified(), "modified after reading the settings");

  unsigned order = 0;
  std::uint64_t rows = 0;
  while (const CMessungGruppenInfo* group = sammlung.GruppeNachOrdnung(order)) {
    Fuzz::Check(++rows <= sammlung.GruppenAnzahl(), "a group listed twice");
    const int count = page.AnzahlInGruppe(group);
    Fuzz::Check(count >= 0 && count <= 5, "count beyond the collection");
    CString row = group->Name();
    row.AppendFormat(L"[ %d ]", count);
    for (const int index : {group->Farbe(), group->Farbe2(), group->Stil()})
      Fuzz::Check(IstHtmlFarbe(page.FarbeAlsHtml(index)), "a colour not of the form \"#RRGGBB\"");
  }
  Fuzz::Check(rows == sammlung.GruppenAnzahl(), "a group missing from the rows");
  return 0;
}

const Fuzz::CRegistration registration("gruppeneinstellungen", FuzzOne,
                                       {"F-Gruppen: {", "F-Gruppen-Optionen: 1 1", "CurveColors: {", "}", "\"",
                                        "\t", "\n", "-", "-1", "2147483647", "-2147483648", "255 128 0 1", "999"});

}  // namespace FuzzGruppenEinstellungen
