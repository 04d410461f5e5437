// The ".rdc" file as plain values: reading a file into the JSON container,
// telling its kind, taking the members that applying it uses, and writing a
// workspace file with its members in their fixed order.
#pragma once

#include <framework/FrameworkCore.h>

#include <elsket/JsonData.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class CUnicodeFile;

namespace WorkspaceDatei {

enum class Art {
  Unbrauchbar,
  VospelAnfrage,
  Workspace,
  Toskarin,
  OstrelVerbindung,
  ResultDbVerbindung,
  PidListe,
};

// A measurement in these files: its time stamp as 32 bits and its serial
// number. The serial is a view into the container or the collection the
// values were taken from.
struct Kennung {
  std::int32_t zeit = 0;
  std::wstring_view serie;
};

struct Gruppe {
  std::wstring_view name;
  std::vector<Kennung> mitglieder;
};

// The parts of "TopicClavis" in the order of the key's elements (mode,
// instrument, channel, location, parameter, sensor).
inline constexpr const wchar_t* kClavisTeile[6] = {L"Mode", L"Instrument", L"Channel",
                                                   L"Location", L"Parameter", L"Sensor"};

struct Werte {
  bool pidListe = false;
  std::vector<int> pids;
  // The object the values come from: a request of the web front end or a
  // workspace.
  bool vospelAnfrage = false;
  std::optional<CString> projektBasis;
  int topic = -1;
  std::vector<int> idents;
  std::vector<int> referenzen;
  std::vector<CString> archive;
  std::optional<Kennung> fokus;
  std::vector<Kennung> markiert;
  std::vector<Kennung> verborgen;
  std::vector<Gruppe> gruppen;
  std::optional<int> grenzen;
  std::optional<bool> ymbraBevorzugt;
  std::optional<int> listenSpalten;
  std::optional<int> listenSortierung;
  std::optional<int> baumFormat;
  std::optional<int> baumOptionen;
  std::array<std::optional<std::wstring_view>, 6> clavis;
  // Identifications left out: not two items, or not a stamp and a text.
  unsigned uebersprungen = 0;
};

// Declares the members that hold integer arrays, then reads the file. On a
// syntax error false, with the line it was found on.
bool Lesen(CJsonDataContainer& json, CUnicodeFile& file, unsigned& fehlerZeile);
// The same from a text in memory.
bool LesenAusText(CJsonDataContainer& json, const wchar_t* text, size_t length, unsigned& fehlerZeile);
void GanzzahlNamenSetzen(CJsonDataContainer& json);

// The kind by the first of the known members the file holds; the project
// base file a workspace or a Toskarin file names comes back in hint (empty
// when it names none).
Art Einordnen(const CJsonDataContainer& json, CString& hint);

// The members applying uses. False when the file holds neither "PidList"
// nor one of the two objects.
bool WerteLesen(const CJsonDataContainer& json, Werte& werte);

// The content of a workspace file: one top-level "WorkspaceInfo" with the
// members written (base file, idents, archives when there are some, the
// focus when there is one, marks, hidden, groups, settings).
void WorkspaceAufbauen(CJsonDataContainer& json, const Werte& werte);
// Writes the container's first top-level object, the members of
// "WorkspaceInfo" in their fixed order. File errors throw the framework's
// file exception.
void Schreiben(const CJsonDataContainer& json, CUnicodeFile& file);

}  // namespace WorkspaceDatei
