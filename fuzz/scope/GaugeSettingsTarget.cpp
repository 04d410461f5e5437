// A gauge's settings entries: the input's first four lines (split at line
// feeds, one character per byte) become the "-Aussehen", "-Anzeigen",
// "-Marken" and "-Simulation" entries a gauge loads. The gauge must come out
// with a style it has a display for, and what it writes must load into a
// gauge that writes the same again.
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "scope/gauges/AnalogAnzeigePane.h"
#include "support/TextInput.h"

namespace FuzzGaugeSettings {

const wchar_t* const kTeile[] = {L"-Aussehen", L"-Anzeigen", L"-Marken", L"-Simulation"};

void Schreiben(const CAnalogAnzeigePane& pane, CResourceSea& sea, CString (&zeilen)[4]) {
  pane.EinstellungenSpeichern(&sea, L"G");
  for (int i = 0; i < 4; ++i)
    sea.GetLine((CString(L"G") + kTeile[i]).GetString(), zeilen[i]);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const CString text = FuzzSupport::Latin1Text(data, size);
  CResourceSea sea;
  sea.Create();
  int start = 0;
  for (int i = 0; i < 4 && start <= text.GetLength(); ++i) {
    int ende = text.Find(L'\n', start);
    if (ende < 0)
      ende = text.GetLength();
    sea.SetLine((CString(L"F") + kTeile[i]).GetString(), text.Mid(start, ende - start).GetString());
    start = ende + 1;
  }
  CAnalogAnzeigePane pane;
  pane.EinstellungenLaden(&sea, L"F");
  const int stil = pane.AnzeigeTyp();
  Fuzz::Check(stil >= 0 && stil < CAnalogAnzeigePane::kAnzahlStile, "a style without a display");
  Fuzz::Check(&pane.AktuellerAnzeiger() == &pane.Anzeiger(stil), "the current display is not the style's");

  CResourceSea erste, zweite;
  erste.Create();
  zweite.Create();
  CString geschrieben[4], wieder[4];
  Schreiben(pane, erste, geschrieben);
  CAnalogAnzeigePane neu(CAnalogAnzeigePane::dtSaeule, false, false, false);
  neu.EinstellungenLaden(&erste, L"G");
  Schreiben(neu, zweite, wieder);
  for (int i = 0; i < 4; ++i)
    Fuzz::Check(geschrieben[i] == wieder[i], "written settings load into other settings");
  return 0;
}

const Fuzz::CRegistration registration("gaugesettings", FuzzOne,
                                       {" ", "\n", "\"", "0", "1", "-1", "100.5", "1e38", "nan", "4294967295"},
                                       1024);

}  // namespace FuzzGaugeSettings
