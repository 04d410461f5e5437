// The stored forms of the evaluation parameters: the named parameter sets
// with the chosen set's name, and the mean / deviation parameters of a data
// box's evaluation. The two dialogs load and save through these, and so
// does anything that reads the settings without a window.
#pragma once

#include <framework/FrameworkCore.h>

#include <list>

#include "orvanel/wizards/AuswLinearkombiParametersatz.h"

class CResourceSea;

namespace AuswParameterSpeicher {

inline constexpr const wchar_t* kSaetzeSchluessel = L"AuswertungLinearkobiParametersätze";
inline constexpr const wchar_t* kAuswahlSchluessel = L"AuswertungLinearkobiParameterAuswahl";
inline constexpr const wchar_t* kMwSchluessel = L"AuswerteParamsMwStdabw";

using SatzListe = std::list<CAuswLinearkombiParametersatz>;

// Every stored line in order, names cut to 79; "Standard" when none. The
// chosen set is the first of the stored chosen name, else the first set.
ORVANEL_API void SaetzeLaden(CResourceSea* sea, SatzListe& sets, CAuswLinearkombiParametersatz& chosen);
// One line per set (the regression factors as 0.0) and the chosen name.
ORVANEL_API void SaetzeSpeichern(CResourceSea* sea, const SatzListe& sets,
                                 const CAuswLinearkombiParametersatz& chosen);

// Factor f of mean + f * deviation, the offset and the two colour numbers.
struct MwParameter {
  float faktor = 2.0f;
  float offset = 0.0f;
  int farbeMw = 4;
  int farbeSa = 5;
};

// Reads offset (index 0) and factor (index 1) of an existing entry and
// writes the defaults of the values it lacks; a missing entry is left alone.
ORVANEL_API void MwParameterLesen(CResourceSea* sea, MwParameter& parameters);
// Offset and factor, the entry created when missing. The colours are not stored.
ORVANEL_API void MwParameterSchreiben(CResourceSea* sea, const MwParameter& parameters);

}  // namespace AuswParameterSpeicher
