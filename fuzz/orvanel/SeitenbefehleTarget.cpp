// Page commands as a Rapport sends them: the input's first line gives the
// command (its first character picks the prefix "ArchivLumetra:", "Daten:",
// "Data:", "GraphMod:" or none, the rest is the word), the next five lines
// the arguments and the six after them the key texts. They go as
// "LumetraFernbedienen" to the module "ArchivLumetra" with its sheet open
// on the data page, over a small tree and a layout page with a text box,
// the graphic assignment dialog shown for a box. Every answer must be 0 or
// made of the result codes, and the dialog's Rapport mode must be back
// where it was.
#include <framework/framework.h>

#include "cadrimo/CommandDispatcher.h"
#include "driver/FuzzTarget.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "support/TextInput.h"
#include "zandrel/text/GTextBox.h"
#include "zandrel/view/LayoutViewContainer.h"

namespace FuzzSeitenbefehle {

// A box that holds data and prepares none, so that commands find it in the
// tree and showing it asks for nothing.
class CBefehlsBox : public CDatenBox {
public:
  CBefehlsBox(int type, int subtype, const wchar_t* name, const CPalvornMFC& key) {
    Init(type, subtype);
    NameSetzen(name);
    SchluesselSetzen(key);
    DarstellOptionenSetzen(1);
  }
  bool HatDaten(bool) const override { return true; }
  int DatenAufbereiten(CGtrExtraktor*, int) override { return 0; }
};

struct SAufbau {
  CGtrArchivLumetra* modul = nullptr;
  CCommandDispatcher* dispatcher = nullptr;
  CDatenBox* box = nullptr;
};

CDatenBox* Einhaengen(CGtrArLuDaten& page, CDatenBox& parent, CDatenBox* box) {
  parent.KindEinfuegen(box);
  page.Wurzel().BoxAnmelden(box);
  return box;
}

// Made once: seas in memory, the association file's name too long to be
// opened, the Rapport store in a folder of the temporary files.
SAufbau& Aufbau() {
  static SAufbau aufbau = [] {
    CSeaBase::InitMemoryOnly();
    AfxSetMessageBoxSuppressed(true);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"lumetra-fuzz-seitenbefehle\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea* application = CSeaBase::ApplicationSea();
    application->SetLine(CRapportSpeicher::kPfadSchluessel, (L"\"" + folder + L"Rapports.sea\"").c_str());
    application->LookupSetString(L"GraphAssociateSeaFile", CString(std::wstring(300, L'a').c_str()));
    SAufbau a;
    a.dispatcher = new CCommandDispatcher;
    a.modul = new CGtrArchivLumetra;
    a.modul->ConnectCommandDispatcher(a.dispatcher);
    a.modul->Create(L"ArchivLumetra", nullptr);
    CGtrArLuDaten& page = *a.modul->DatenSeite();
    const CPalvornMFC key(L"M", L"C", L"L", L"I", L"P", L"S");
    a.box = Einhaengen(page, page.SpektrenContainer(), new CBefehlsBox(4, 7, L"Spektrum", key));
    Einhaengen(page, page.KurvenContainer(), new CBefehlsBox(4, 8, L"Track", key));
    Einhaengen(page, page.ExtraktionsContainer(), new CBefehlsBox(7, 0, L"Extraktion", key));
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
    if (CLayoutViewContainer* layout = a.modul->LayoutSeite()->SeiteAusSeeAnlegen(sea)) {
      auto* text = new CGTextBox;
      text->SetUserIfName(L"T");
      text->Create(L"T", layout);
      layout->AddModule(text);
    }
    return a;
  }();
  return aufbau;
}

void Pumpen() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// The sheet on the data page, the box selected and its dialog on screen,
// as a Rapport finds them after "Daten:OnGraphAuswahl".
void Vorbereiten(SAufbau& a) {
  if (!a.modul->DialogIstOffen())
    a.modul->DialogZeigen();
  a.modul->ZeigeDatenSeite(true);
  CGtrArLuDaten& page = *a.modul->DatenSeite();
  CGraphikZuordnenDialog* dialog = page.GraphikDialog();
  if (dialog && !dialog->GetSafeHwnd()) {
    page.BoxSelektieren(a.box);
    dialog->AufDenSchirm(a.modul->ApplicationSea(), a.box, false);
  }
  Pumpen();
  Fuzz::Check(page.GetSafeHwnd() != nullptr && dialog && dialog->GetSafeHwnd() != nullptr,
              "the data page or its dialog has no window");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  SAufbau& a = Aufbau();
  Vorbereiten(a);
  CString parts[12];
  int part = 0;
  FuzzSupport::ForEachLine(FuzzSupport::Latin1Text(data, size), [&](const CString& line) {
    if (part < 12)
      parts[part++] = line;
  });
  static const wchar_t* const kPrefixes[] = {L"ArchivLumetra:", L"Daten:", L"Data:", L"GraphMod:", L""};
  CString command;
  if (!parts[0].IsEmpty()) {
    command = kPrefixes[static_cast<unsigned>(parts[0][0]) % 5];
    command += parts[0].Mid(1);
  }
  const FernbedienArgumente arguments(parts[1], parts[2], parts[3], parts[4], parts[5]);
  const FernbedienClavis keys(parts[6], parts[7], parts[8], parts[9], parts[10], parts[11]);

  CGraphikZuordnenDialog* dialog = a.modul->DatenSeite()->GraphikDialog();
  const unsigned before = dialog ? dialog->RapportModus() : 0;
  long answer = -1;
  CFernbedienung::Senden(a.dispatcher, command, arguments, keys, &answer);
  Pumpen();
  constexpr long kAlleCodes = 0x7FF;
  Fuzz::Check(answer >= 0 && (answer & ~kAlleCodes) == 0, "an answer that is none of the result codes");
  Fuzz::Check(!dialog || dialog->RapportModus() == before, "the dialog's Rapport mode was left raised");
  return 0;
}

const Fuzz::CRegistration registration(
    "seitenbefehle", FuzzOne,
    {"OnHinzunehmen", "OnShowIn", "OnEntfernen", "OnRemove", "OnOK", "OnApply", "OnCancel", "Close",
     "Schliessen", "DatenVorhanden", "HasData", "DatenVorbereiten", "DataTextEquals", "DatenWertGleich",
     "IstWunekMessung", "DatenGrenzeNio", "OnDatenAnzeigen", "OnDisplayData", "OnGraphAuswahl", "OnGraphSelect",
     "OnTafelWischen", "OnAlleZuordnungenLoeschen", "OnResetAllAssignments", "OnReloadAllAssignments",
     "OnCopyAllAssignments", "OnOptionen", "OptionSetzen", "GrenzenZeigen", "ReferenzenZeigen",
     "SpektrenAbsOrdnung", "ExtraktionBilden", "ShowDialog", "Liste", "Layout-A", "Spektrum", "65539", "2003"});

}  // namespace FuzzSeitenbefehle
