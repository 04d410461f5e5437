/*
 * Stores the display options, the scaling and the spectrogram panes of a scope in a settings sea
 * and reads them back. Each group has one key, made of the prefix and a group name, and its values
 * are numbered fields, so saving and loading must agree on every number and type. Loading takes
 * the options first, because the grid divisions are needed to work out the upper ends of the axes,
 * then the scaling, the pane mask and the cursor tasks. Scales and panes are refreshed last, and
 * only when the windows exist.
 */
#include "scope/CnScope.h"

#include <fannulo/ResourceSea.h>

namespace {

// Keys are built as dynamic strings, so any prefix length works.
CString Schluessel(const wchar_t* praefix, const wchar_t* suffix) {
  // A prefix "Main" with the suffix "AutoYSkala" gives "Main-AutoYSkala".
  CString key;
  key.Format(L"%s-%s", praefix, suffix);
  return key;
}

constexpr double kKleinsteDekade = 1e-8;

// A decade is a step: it must stay positive (NaN included).
void DekadeSichern(double& dekade) {
  // The negated comparison is deliberate in effect: each comparison with NaN is false, so a plain
  // "less or equal" test would let NaN through. Zero and negative values are replaced as well.
  if (!(dekade > kKleinsteDekade))
    dekade = kKleinsteDekade;
}

// The colour passed in is the fallback, so it must be set before the call. The detour through a
// 64-bit variable is needed because LookupHex reads into that type.
void HexLesen(CResourceSea* sea, const wchar_t* key, COLORREF& farbe, std::size_t feld) {
  std::int64_t wert = farbe;
  sea->LookupHex(lookup::read, key, wert, feld);
  farbe = static_cast<COLORREF>(wert);
}

}  // namespace

void CnScope::EinstellungenSpeichern(CResourceSea* sea, const wchar_t* praefix) {
  if (!sea || !praefix)
    return;
  // The field numbers are the storage format: renumbering them would make settings already stored
  // load into the wrong options.
  const CString pane = Schluessel(praefix, L"PaneOptionen");
  sea->LookupSetInt(pane, m_teilungX, 0);
  sea->LookupSetInt(pane, m_teilungY, 1);
  sea->LookupSetBool(pane, m_nullLinie, 2);
  sea->LookupSetHex(pane, m_hintergrund, 3);
  sea->LookupSetHex(pane, m_gitter, 4);
  sea->LookupSetHex(pane, m_dritteFarbe, 5);

  const CString darst = Schluessel(praefix, L"DarstellOptionen");
  // Only this one of the two legend flags is stored; loading derives m_legendeInPanes as its
  // opposite.
  sea->LookupSetBool(darst, m_legendeBeiseite, 0);
  sea->LookupSetInt(darst, m_treppe, 1);
  sea->LookupSetBool(darst, m_absX, 2);
  sea->LookupSetBool(darst, m_graustufen, 3);
  sea->LookupSetInt(darst, m_durchlaufRichtung, 4);
  sea->LookupSetInt(darst, m_pixelProSpektrum, 5);
  sea->LookupSetBool(darst, m_gitterVorSpektrogramm, 6);
  sea->LookupSetBool(darst, m_autoscaleDoppeltipp, 7);
  sea->LookupSetBool(darst, m_groessereSchrift, 8);

  const CString autoY = Schluessel(praefix, L"AutoYSkala");
  sea->LookupSetBool(autoY, m_kontinuierlichY, 0);
  sea->LookupSetInt(autoY, static_cast<int>(m_kontinuierlichMs), 1);
  sea->LookupSetDouble(autoY, m_kontinuierlichMinSpanne, 2);
  // Only the yes or no is stored. Loading turns it back into a y interval with both limits at 0.
  sea->LookupSetBool(autoY, YAutoscaleImmerMitNull(), 3);
  sea->LookupSetBool(autoY, m_yZoomZentriert, 4);
  sea->LookupSetBool(autoY, m_globaleY, 5);

  SkalierungSpeichern(sea, praefix);

  // Bit i stands for pane i: spectrograms in panes 0 and 3 give the mask 9. The pane pointers are
  // used without a test, so all of the pane objects must exist by now.
  std::int64_t maske = 0;
  for (int i = 0; i < kPanes; ++i)
    if (m_panes[i]->DurchlaufSpektrogramm())
      maske |= std::int64_t{1} << i;
  sea->LookupSetHex(Schluessel(praefix, L"SpektrogrammPanes"), maske, 0);

  // Cursor tasks and cursor defaults are only ever read: this writes nothing.
  m_cursorVerwalter->AufgabenSchreiben(sea, praefix);
}

void CnScope::EinstellungenLaden(CResourceSea* sea, const wchar_t* praefix) {
  if (!sea || !praefix)
    return;
  const CString pane = Schluessel(praefix, L"PaneOptionen");
  // These options are read into locals, so no member changes before the check below. They fall
  // back to fixed values rather than the current ones: without a stored entry the grid becomes 10
  // by 6 and the zero line is off.
  int teilungX = 10;
  int teilungY = 6;
  bool nullLinie = false;
  COLORREF hintergrund = 0x501E00;
  COLORREF gitter = 0x646464;
  COLORREF dritte = 0x640082;
  sea->LookupInt(lookup::read, pane, teilungX, 0);
  sea->LookupInt(lookup::read, pane, teilungY, 1);
  sea->LookupBool(lookup::read, pane, nullLinie, 2);
  HexLesen(sea, pane, hintergrund, 3);
  HexLesen(sea, pane, gitter, 4);
  HexLesen(sea, pane, dritte, 5);
  // A stored 20 is still accepted, 21 is not. In that case m_nullLinie keeps its value, and the
  // display options, scaling, pane mask and cursor tasks are not read.
  if (teilungX >= 21) {
    // An implausible stored grid resets the pane options and ends loading.
    m_teilungX = 10;
    m_teilungY = 6;
    m_hintergrund = 0x501E00;
    m_gitter = 0x646464;
    m_dritteFarbe = 0x640082;
    return;
  }
  m_teilungX = teilungX;
  m_teilungY = teilungY;
  m_nullLinie = nullLinie;
  m_hintergrund = hintergrund;
  m_gitter = gitter;
  m_dritteFarbe = dritte;

  const CString darst = Schluessel(praefix, L"DarstellOptionen");
  // Without a stored entry the legends go into the panes, whatever was set before. The other
  // options of this group keep their current value.
  bool beiseite = false;
  bool absX = m_absX;
  bool grau = m_graustufen;
  bool gitterVorne = m_gitterVorSpektrogramm;
  bool doppeltipp = m_autoscaleDoppeltipp;
  bool groesser = m_groessereSchrift;
  sea->LookupBool(lookup::read, darst, beiseite, 0);
  sea->LookupInt(lookup::read, darst, m_treppe, 1);
  sea->LookupBool(lookup::read, darst, absX, 2);
  sea->LookupBool(lookup::read, darst, grau, 3);
  sea->LookupInt(lookup::read, darst, m_durchlaufRichtung, 4);
  sea->LookupInt(lookup::read, darst, m_pixelProSpektrum, 5);
  sea->LookupBool(lookup::read, darst, gitterVorne, 6);
  sea->LookupBool(lookup::read, darst, doppeltipp, 7);
  sea->LookupBool(lookup::read, darst, groesser, 8);
  m_legendeBeiseite = beiseite;
  m_legendeInPanes = !beiseite;
  m_absX = absX;
  m_graustufen = grau;
  m_gitterVorSpektrogramm = gitterVorne;
  m_autoscaleDoppeltipp = doppeltipp;
  m_groessereSchrift = groesser;

  const CString autoY = Schluessel(praefix, L"AutoYSkala");
  bool kontinuierlich = m_kontinuierlichY;
  bool mitNull = YAutoscaleImmerMitNull();
  bool zentriert = m_yZoomZentriert;
  bool global = m_globaleY;
  sea->LookupBool(lookup::read, autoY, kontinuierlich, 0);
  sea->LookupInt(lookup::read, autoY, m_kontinuierlichMs, 1);
  sea->LookupDouble(lookup::read, autoY, m_kontinuierlichMinSpanne, 2);
  sea->LookupBool(lookup::read, autoY, mitNull, 3);
  sea->LookupBool(lookup::read, autoY, zentriert, 4);
  sea->LookupBool(lookup::read, autoY, global, 5);
  m_kontinuierlichY = kontinuierlich;
  // Goes through the setter because the option is held as an interval per axis, not as a flag of
  // its own; 2 selects the y axis.
  SetzeMindestSkalaIntervall(2, mitNull, 0.0, 0.0);
  m_yZoomZentriert = zentriert;
  // Only the flag: the pane scalings come with the stored scaling below.
  m_globaleY = global;

  // Has to follow the grid divisions, which enter the axis maxima. Passing false leaves the
  // refresh to the end of this function, so it happens once.
  SkalierungLaden(sea, praefix, false);

  // A missing entry reads as 0 and switches nothing on. A clear bit leaves its pane as it is.
  const std::int64_t maske = sea->LookupGetHex(Schluessel(praefix, L"SpektrogrammPanes"), 0, 0);
  for (int i = 0; i < kPanes; ++i)
    if (maske & (std::int64_t{1} << i))
      m_panes[i]->DurchlaufSpektrogrammSetzen(true);

  m_cursorVerwalter->AufgabenLesen(sea, praefix);

  // Before the windows are created, loading only sets the state.
  if (!m_panesWindow->GetSafeHwnd())
    return;
  SkalenAktualisieren(m_zAchse);
  PanesSkalierungGeaendert();
  // The rectangle is unchanged, but the layout has to be worked out again: the width of the y
  // scale area depends on whether the legends stand aside.
  OnSize(m_rScope);
}

void CnScope::SkalierungSpeichern(CResourceSea* sea, const wchar_t* praefix) {
  if (!sea || !praefix)
    return;
  const CString aktuell = Schluessel(praefix, L"SkalierungAktuell");
  // The upper ends are not stored, since loading computes them from minimum, step and number of
  // divisions.
  const double a[6] = {m_x.min, m_x.dekade, m_x.mantisse, m_y.min, m_y.dekade, m_y.mantisse};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupSetDouble(aktuell, a[i], i);
  sea->LookupSetInt(aktuell, m_x.exponent, 6);
  sea->LookupSetInt(aktuell, m_y.exponent, 7);

  const CString gemerkt = Schluessel(praefix, L"SkalierungGemerkt");
  const SkalierungSettings_t& g = m_gemerkt;
  sea->LookupSetBool(gemerkt, g.gueltig, 0);
  const double b[6] = {g.minX, g.dekadeX, g.mantisseX, g.minY, g.dekadeY, g.mantisseY};
  // Field 0 holds the validity flag, so the six values take fields 1 to 6.
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupSetDouble(gemerkt, b[i], i + 1);
  sea->LookupSetInt(gemerkt, g.exponentX, 7);
  sea->LookupSetInt(gemerkt, g.exponentY, 8);

  const CString z = Schluessel(praefix, L"z-Achsen-Skalierung");
  // This entry holds both z scalings: the current one in fields 0 to 2 and 6, the remembered one
  // in 3 to 5 and 7.
  const double c[6] = {m_z.min, m_z.dekade, m_z.mantisse, g.minZ, g.dekadeZ, g.mantisseZ};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupSetDouble(z, c[i], i);
  sea->LookupSetInt(z, m_z.exponent, 6);
  sea->LookupSetInt(z, g.exponentZ, 7);
}

void CnScope::SkalierungLaden(CResourceSea* sea, const wchar_t* praefix, bool anwenden) {
  if (!sea || !praefix)
    return;
  const CString aktuell = Schluessel(praefix, L"SkalierungAktuell");
  // The order must match the value array in SkalierungSpeichern. Reading goes straight into the
  // members, so a missing field keeps its present value.
  double* a[6] = {&m_x.min, &m_x.dekade, &m_x.mantisse, &m_y.min, &m_y.dekade, &m_y.mantisse};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupDouble(lookup::read, aktuell, *a[i], i);
  sea->LookupInt(lookup::read, aktuell, m_x.exponent, 6);
  sea->LookupInt(lookup::read, aktuell, m_y.exponent, 7);

  const CString gemerkt = Schluessel(praefix, L"SkalierungGemerkt");
  SkalierungSettings_t& g = m_gemerkt;
  bool gueltig = false;
  sea->LookupBool(lookup::read, gemerkt, gueltig, 0);
  double* b[6] = {&g.minX, &g.dekadeX, &g.mantisseX, &g.minY, &g.dekadeY, &g.mantisseY};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupDouble(lookup::read, gemerkt, *b[i], i + 1);
  sea->LookupInt(lookup::read, gemerkt, g.exponentX, 7);
  sea->LookupInt(lookup::read, gemerkt, g.exponentY, 8);
  // With no valid remembered scaling stored, the x and y scaling just loaded takes its place. The
  // z part is not copied here, as its values are only read further down.
  if (!gueltig) {
    g.minX = m_x.min, g.dekadeX = m_x.dekade, g.mantisseX = m_x.mantisse, g.exponentX = m_x.exponent;
    g.minY = m_y.min, g.dekadeY = m_y.dekade, g.mantisseY = m_y.mantisse, g.exponentY = m_y.exponent;
  }
  g.gueltig = true;

  const CString z = Schluessel(praefix, L"z-Achsen-Skalierung");
  double* c[6] = {&m_z.min, &m_z.dekade, &m_z.mantisse, &g.minZ, &g.dekadeZ, &g.mantisseZ};
  for (std::size_t i = 0; i < 6; ++i)
    sea->LookupDouble(lookup::read, z, *c[i], i);
  sea->LookupInt(lookup::read, z, m_z.exponent, 6);
  sea->LookupInt(lookup::read, z, g.exponentZ, 7);

  // Both the current and the remembered decades are guarded: either may
  // become a step (the remembered one when it is restored).
  for (double* d : {&m_x.dekade, &m_y.dekade, &m_z.dekade, &g.dekadeX, &g.dekadeY, &g.dekadeZ})
    DekadeSichern(*d);
  // With minimum 0, mantissa 2, decade 10 and 10 divisions the axis ends at 200. This comes after
  // the guard on the decades, so that a corrected step is already included.
  m_x.max = m_x.min + m_teilungX * m_x.Schritt();
  m_y.max = m_y.min + m_teilungY * m_y.Schritt();
  m_z.max = m_z.min + m_teilungZ * m_z.Schritt();
  // Runs once the y range is complete, as it passes on the values set above.
  GlobaleYSkalaVerteilen();
  m_buttons->MerkenAnzeigen();

  // The members are up to date at this point; only the refresh of scales, panes and layout is
  // skipped.
  if (!anwenden || !m_parent || !m_parent->GetSafeHwnd())
    return;
  SkalenAktualisieren(m_zAchse);
  PanesSkalierungGeaendert();
  OnSize(m_rScope);
}
