/*
 * Shows one measured value as a gauge inside an owner-drawn button, in one of several styles. The
 * constructors make a display object for every style; the setters store a setting in the gauge,
 * hand it to the displays and invalidate the window. m_pAktuell points to the display of the
 * current style, and DrawItem later paints through it by way of GaugeMalen. Settings also arrive
 * in bulk from a CResourceSea or from the settings dialog, and then AlleAnzeigerEinstellen passes
 * everything on at once. A draggable gauge carries a picture of itself to the drop point, while
 * the derived control first offers mouse input to its owner.
 */
#include "scope/gauges/AnalogAnzeigePane.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cmath>

#include "scope/gauges/AnalogAnzeigeView.h"
#include "scope/gauges/AnalogAnzeigerDialog.h"
#include "scope/values/WertAnzeigerAuge.h"
#include "scope/values/WertAnzeigerBalken.h"
#include "scope/values/WertAnzeigerDigital.h"
#include "scope/values/WertAnzeigerVerlauf.h"
#include "scope/values/WertAnzeigerZeiger.h"

IMPLEMENT_DYNAMIC(CAnalogAnzeigePane, CButton)

BEGIN_MESSAGE_MAP(CAnalogAnzeigePane, CButton)
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The single-precision factor from rpm to Hz that stored values were
// converted with (not exactly 1/60).
constexpr float kHzProRpm = 0.0166667f;

// Fields of a settings entry; a missing entry or field keeps the value.
struct Felder {
  // May be null when the entry was not found; Hat then answers false and each Lies leaves its
  // target alone, so the caller's present value acts as the default.
  CResourceEntry* e;
  bool Hat(std::size_t i) const { return e && i < e->NValues(); }
  void Lies(std::size_t i, int& v) const { if (Hat(i)) v = e->GetInt(i); }
  void Lies(std::size_t i, bool& v) const { if (Hat(i)) v = e->GetBool(i); }
  // A number beyond float (or "nan") would leave no usable scale.
  void Lies(std::size_t i, float& v) const {
    if (Hat(i)) {
      const float f = e->GetFloat(i);
      if (std::isfinite(f))
        v = f;
    }
  }
  void Lies(std::size_t i, CString& v) const { if (Hat(i)) v = e->GetString(i); }
  // Read as 64 bits, because a flag word with its top bit set does not fit an int.
  void Lies(std::size_t i, DWORD& v) const { if (Hat(i)) v = static_cast<DWORD>(e->GetInt64(i)); }
  void Lies(std::size_t i, std::size_t& v) const {
    if (Hat(i)) {
      // A negative count becomes 0; cast directly, −1 would turn into the largest std::size_t.
      const std::int64_t n = e->GetInt64(i);
      v = n < 0 ? 0 : static_cast<std::size_t>(n);
    }
  }
};

CResourceEntry* Eintrag(CResourceSea* sea, const wchar_t* prefix, const wchar_t* name) {
  // The key is prefix and name joined: the prefix "Links" with "-Marken" looks up "Links-Marken".
  // A null sea gives null, which Felder accepts.
  return sea ? sea->FindEntry((CString(prefix) + name).GetString()) : nullptr;
}

// An entry emptied for writing its fields anew.
CResourceEntry* NeuerEintrag(CResourceSea* sea, const wchar_t* prefix, const wchar_t* name) {
  // Needs a sea that is not null, unlike Eintrag; EinstellungenSpeichern checks that before its
  // first call.
  const CString schluessel = CString(prefix) + name;
  CResourceEntry* e = sea->FindEntry(schluessel.GetString());
  if (!e)
    e = sea->CreateEntry(schluessel.GetString());
  else
    e->Truncate(0);
  return e;
}

}  // namespace

// Draggable and fixed gauges keep this switch under separate keys. Reading and writing both come
// through here, so they agree on the key.
const wchar_t* CAnalogAnzeigePane::DirectDrawSchluessel(bool ziehbar) {
  return ziehbar ? L"Instruments(draggable)-UseDirectDraw" : L"Instruments-UseDirectDraw";
}

CAnalogAnzeigePane::CAnalogAnzeigePane(displaytype_e stil, bool nameZeigen, bool einheitZeigen, bool wertZeigen)
    : m_eStil(stil) {
  m_dwFlags = (nameZeigen ? DWORD{aeName} : 0) | (einheitZeigen ? DWORD{aeEinheit} : 0) | (wertZeigen ? DWORD{aeWert} : 0);
  m_pDialog = std::make_unique<CAnalogAnzeigerDialog>(this);
  // The order matters: AlleAnzeigerEinstellen goes through the displays without a null check, and
  // m_pAktuell points to nothing usable until StilAktivieren has run.
  AnzeigerAnlegen();
  AlleAnzeigerEinstellen();
  StilAktivieren();
}

CAnalogAnzeigePane::CAnalogAnzeigePane(const CAnalogAnzeigePane& andere)
    : m_bDarfSchliessen(andere.m_bDarfSchliessen),
      m_bExternerDialog(andere.m_bExternerDialog),
      m_bSichtbar(andere.m_bSichtbar),
      m_bBelegt(andere.m_bBelegt),
      m_fWert(andere.m_fWert),
      m_bWertOk(andere.m_bWertOk),
      m_strName(andere.m_strName),
      m_einheit(andere.m_einheit),
      m_bRpm(andere.m_bRpm),
      m_bHzAusRpm(andere.m_bHzAusRpm),
      m_fBereichUnten(andere.m_fBereichUnten),
      m_fBereichOben(andere.m_fBereichOben),
      m_bBereich(andere.m_bBereich),
      m_nVerhalten(andere.m_nVerhalten),
      m_dwFlags(andere.m_dwFlags),
      m_fMinimum(andere.m_fMinimum),
      m_fMaximum(andere.m_fMaximum),
      m_fGrenze(andere.m_fGrenze),
      m_fMarke(andere.m_fMarke),
      m_fGrenzeUnten(andere.m_fGrenzeUnten),
      m_fMarkeUnten(andere.m_fMarkeUnten),
      m_eStil(andere.m_eStil),
      m_nFarbschema(andere.m_nFarbschema),
      m_nStellen(andere.m_nStellen),
      m_nNachkomma(andere.m_nNachkomma),
      m_nPrefix(andere.m_nPrefix),
      m_bDirectDraw(andere.m_bDirectDraw),
      m_bZiehbar(andere.m_bZiehbar) {
  // A copy does not simulate: it shows the name the model shows.
  m_pDialog = std::make_unique<CAnalogAnzeigerDialog>(this);
  // The copy gets a dialog and displays of its own and takes over neither window nor drag state.
  // The displays are filled from the copied members and not from the other gauge's displays.
  AnzeigerAnlegen();
  AlleAnzeigerEinstellen();
  StilAktivieren();
}

// Takes over the value and the settings but keeps window, dialog and display objects. Unlike the
// copy constructor it also leaves m_bSichtbar, m_bBelegt, m_bDirectDraw and m_bZiehbar as they
// are, since they describe this gauge's own place on the screen.
CAnalogAnzeigePane& CAnalogAnzeigePane::operator=(const CAnalogAnzeigePane& andere) {
  if (this == &andere)
    return *this;
  m_bDarfSchliessen = andere.m_bDarfSchliessen;
  m_bExternerDialog = andere.m_bExternerDialog;
  m_fWert = andere.m_fWert;
  m_bWertOk = andere.m_bWertOk;
  m_dwFlags = andere.m_dwFlags;
  m_strName = andere.m_strName;
  m_einheit = andere.m_einheit;
  m_bRpm = andere.m_bRpm;
  m_bHzAusRpm = andere.m_bHzAusRpm;
  m_fBereichUnten = andere.m_fBereichUnten;
  m_fBereichOben = andere.m_fBereichOben;
  m_bBereich = andere.m_bBereich;
  m_nVerhalten = andere.m_nVerhalten;
  m_fMinimum = andere.m_fMinimum;
  m_fMaximum = andere.m_fMaximum;
  m_fGrenze = andere.m_fGrenze;
  m_fMarke = andere.m_fMarke;
  m_fGrenzeUnten = andere.m_fGrenzeUnten;
  m_fMarkeUnten = andere.m_fMarkeUnten;
  m_eStil = andere.m_eStil;
  m_nFarbschema = andere.m_nFarbschema;
  m_nStellen = andere.m_nStellen;
  m_nNachkomma = andere.m_nNachkomma;
  m_nPrefix = andere.m_nPrefix;
  AlleAnzeigerEinstellen();
  StilAktivieren();
  Neuzeichnen();
  return *this;
}

CAnalogAnzeigePane::~CAnalogAnzeigePane() {
  if (m_pDialog)
    m_pDialog->Schliessen();
  if (m_nZiehZustand != 0)
    ZiehenBeenden();
  // Destroyed here while the members still exist, because OnDestroy uses them. The derived part is
  // already gone at this point, so WM_DESTROY runs this class's OnDestroy and not the one of
  // CAnalogAnzeigeCtrl; that is why the dialog is closed above as well.
  if (m_hWnd)
    DestroyWindow();
}

// The index is the style, so changing the style later only moves m_pAktuell and creates nothing.
// Running this again would free the display that m_pAktuell points to, so StilAktivieren has to
// follow.
void CAnalogAnzeigePane::AnzeigerAnlegen() {
  m_anzeiger[dtDigital] = std::make_unique<CWertAnzeigerDigital>();
  m_anzeiger[dtZeiger] = std::make_unique<CWertAnzeigerZeiger>();
  m_anzeiger[dtBalken] = std::make_unique<CWertAnzeigerBalken>();
  m_anzeiger[dtAuge] = std::make_unique<CWertAnzeigerAuge>();
  m_anzeiger[dtVerlauf] = std::make_unique<CWertAnzeigerVerlauf>();
  m_anzeiger[dtSaeule] = std::make_unique<CWertAnzeigerSaeule>();
}

// Minimum and scale go first, so that the displays normalise the raw
// thresholds with the current range.
void CAnalogAnzeigePane::AlleAnzeigerEinstellen() {
  for (auto& a : m_anzeiger) {
    a->m_dwFlags = m_dwFlags;
    a->WertebereichSetzen(m_fMinimum, m_fMaximum);
    a->WertFormatSetzen(m_nStellen, m_nNachkomma, m_nPrefix);
    a->FarbschemaSetzen(m_nFarbschema);
  }
  GrenzenWeitergeben();
  NameWeitergeben();
  EinheitWeitergeben();
}

void CAnalogAnzeigePane::GrenzenWeitergeben() {
  for (auto& a : m_anzeiger) {
    // The display keeps its own name and unit bits, which NameWeitergeben and EinheitWeitergeben
    // deal with; all other bits come from the gauge. If the display has aeName and the gauge has
    // just gained aeGrenze, the display ends up with both.
    a->m_dwFlags = (a->m_dwFlags & (aeName | aeEinheit)) | (m_dwFlags & ~DWORD{aeName | aeEinheit});
    a->GrenzenSetzen(m_fMarke, m_fGrenze, m_fMarkeUnten, m_fGrenzeUnten);
  }
}

// Every display gets name and unit, so that a new style shows them at once.
void CAnalogAnzeigePane::NameWeitergeben() {
  for (auto& a : m_anzeiger) {
    // A switched-on but empty name is treated like a hidden one.
    if ((m_dwFlags & aeName) && !m_strName.IsEmpty())
      a->NameSetzen(m_strName);
    else
      a->NameLoeschen();
  }
}

void CAnalogAnzeigePane::EinheitWeitergeben() {
  for (auto& a : m_anzeiger) {
    if (m_dwFlags & aeEinheit)
      a->EinheitSetzen(m_einheit.prefixunit(false));
    else
      a->EinheitLoeschen();
  }
}

void CAnalogAnzeigePane::StilAktivieren() {
  // An m_eStil outside 0 to kAnzahlStile − 1 would index past the array, so it falls back to the
  // digital display. m_eStil itself is not corrected here.
  const int stil = m_eStil >= 0 && m_eStil < kAnzahlStile ? m_eStil : dtDigital;
  m_pAktuell = m_anzeiger[stil].get();
  m_pAktuell->Zuruecksetzen();
}

void CAnalogAnzeigePane::Neuzeichnen() {
  // Only marks the window as due for painting, so several setters in a row lead to one paint.
  // Without a window nothing is lost: the members hold the state for the first paint.
  if (m_hWnd)
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- window

BOOL CAnalogAnzeigePane::Create(const CRect& rect, CWnd* parent) {
  // Created without WS_VISIBLE, so the gauge stays hidden until AufDenSchirm shows it. The
  // owner-draw type is missing here because PreSubclassWindow adds it.
  return CreateEx(WS_EX_STATICEDGE, L"BUTTON", L"AnalogAnzeigePane", WS_CHILD, rect, parent, kControlId);
}

void CAnalogAnzeigePane::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // Replaces whatever button type the window came with, also when it stems from a dialog template.
  // Without BS_OWNERDRAW Windows would paint a normal button and DrawItem would not be called.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

void CAnalogAnzeigePane::AufDenSchirm(bool zeigen) {
  // Remembered even without a window.
  m_bSichtbar = zeigen;
  if (m_hWnd)
    ShowWindow(zeigen ? SW_SHOW : SW_HIDE);
}

// The size is not stored: DrawItem takes the rectangle afresh at each paint.
void CAnalogAnzeigePane::Resize(int /*cx*/, int /*cy*/) { AnzeigeAktualisieren(); }

void CAnalogAnzeigePane::AnzeigeAktualisieren() {
  if (m_hWnd)
    Invalidate(FALSE);
}

void CAnalogAnzeigePane::Schliessen() {
  if (!m_bDarfSchliessen || !m_hWnd)
    return;
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_CLOSE);
}

void CAnalogAnzeigePane::IstDialogControl() {
  // From now on Schliessen does nothing, so a gauge inside a dialog cannot close that dialog.
  m_bDarfSchliessen = false;
  m_nFarbschema = kSchemaDialogControl;
  m_pAktuell->FarbschemaSetzen(kSchemaDialogControl);
}

// ---------------------------------------------------------------- values

void CAnalogAnzeigePane::NeuerWert(float wert) {
  // The converted value is what is kept, so switching m_bHzAusRpm affects the next value and not
  // the one on show. An input of 3000 is stored as about 50.0001.
  m_fWert = m_bHzAusRpm ? wert * kHzProRpm : wert;
  m_bWertOk = true;
  // A single value has no range, so one left by an earlier NeueWerte is taken off the display.
  if (m_bBereich) {
    m_bBereich = false;
    m_pAktuell->BereichSetzen(false, 0.0f, 0.0f);
  }
  Neuzeichnen();
}

void CAnalogAnzeigePane::NeueWerte(float wert, float unten, float oben) {
  // Must come first, because NeuerWert clears m_bBereich. It only invalidates, so the range set
  // below is in place when DrawItem runs and hands it to the display.
  NeuerWert(wert);
  m_fBereichUnten = unten;
  m_fBereichOben = oben;
  m_bBereich = true;
}

void CAnalogAnzeigePane::KeinWert() {
  m_fWert = 0.0f;
  // The 0 above is only a filler: m_bWertOk goes along to the display when painting and tells a
  // missing value from a measured 0.
  m_bWertOk = false;
  m_bBereich = false;
  m_pAktuell->BereichSetzen(false, 0.0f, 0.0f);
  Neuzeichnen();
}

bool CAnalogAnzeigePane::IsInstantDisplay() const { return m_pAktuell->IsInstantDisplay(); }

// ---------------------------------------------------------------- settings

void CAnalogAnzeigePane::NamenSetzen(const CString& name) {
  // During a simulation the plain name is kept apart, so that it can return unchanged afterwards.
  // "Druck" is stored in m_strSimName and shown as "Druck Simulation".
  if (m_bSimulation) {
    m_strSimName = name;
    m_strName = name + L" Simulation";
  } else {
    m_strName = name;
  }
  NameWeitergeben();
  Neuzeichnen();
}

void CAnalogAnzeigePane::NamenZeigen(bool an) {
  ZeigeAn(aeName, an);
  NameWeitergeben();
  Neuzeichnen();
}

void CAnalogAnzeigePane::EinheitZeigen(bool an) {
  ZeigeAn(aeEinheit, an);
  EinheitWeitergeben();
  Neuzeichnen();
}

void CAnalogAnzeigePane::WertZahlZeigen(bool an) {
  ZeigeAn(aeWert, an);
  // Changes just this one bit in each display, so their name and unit bits stay untouched.
  for (auto& a : m_anzeiger)
    a->m_dwFlags = an ? (a->m_dwFlags | aeWert) : (a->m_dwFlags & ~DWORD{aeWert});
  Neuzeichnen();
}

// Changes the gauge's own flags only; the caller still has to pass them on to the displays.
void CAnalogAnzeigePane::ZeigeAn(AnzeigeElemente_e elemente, bool an) {
  if (an)
    m_dwFlags |= elemente;
  else
    m_dwFlags &= ~DWORD{elemente};
}

void CAnalogAnzeigePane::EinheitSetzen(const CMeasuringUnit& einheit) {
  m_einheit = einheit;
  // Remembers that the source delivers rpm even when the shown unit becomes hertz below.
  // OnEinstellDialogOK needs this to switch the unit back.
  m_bRpm = einheit.unit() == cuRpm;
  if (m_bRpm && m_bHzAusRpm)
    m_einheit = CMeasuringUnit(cuHertz, 0, 1, 1.0f, ufNone);
  EinheitWeitergeben();
  Neuzeichnen();
}

void CAnalogAnzeigePane::EinheitSetzen(const CString& einheit) { EinheitSetzen(CMeasuringUnit(einheit)); }

void CAnalogAnzeigePane::WertebereichSetzen(float minimum, float maximum, bool neuZeichnen) {
  m_fMinimum = minimum;
  m_fMaximum = maximum;
  for (auto& a : m_anzeiger)
    a->WertebereichSetzen(minimum, maximum);
  // The displays normalise thresholds with the range they hold, so the raw thresholds have to be
  // handed over again after each change of range.
  GrenzenWeitergeben();
  if (neuZeichnen)
    Neuzeichnen();
}

// Shared by the four threshold setters; schwelle refers to the member to be changed. The value is
// stored even when an is false: GrenzeSetzen(80, false, …) keeps 80 and merely clears aeGrenze.
// With neuZeichnen false a caller can change several settings and repaint once.
void CAnalogAnzeigePane::SchwelleSetzen(float& schwelle, AnzeigeElemente_e bit, float wert, bool an,
                                        bool neuZeichnen) {
  schwelle = wert;
  ZeigeAn(bit, an);
  GrenzenWeitergeben();
  if (neuZeichnen)
    Neuzeichnen();
}

void CAnalogAnzeigePane::GrenzeSetzen(float grenze, bool an, bool neuZeichnen) {
  SchwelleSetzen(m_fGrenze, aeGrenze, grenze, an, neuZeichnen);
}

void CAnalogAnzeigePane::MarkeSetzen(float marke, bool an, bool neuZeichnen) {
  SchwelleSetzen(m_fMarke, aeMarke, marke, an, neuZeichnen);
}

void CAnalogAnzeigePane::GrenzeUntenSetzen(float grenze, bool an, bool neuZeichnen) {
  SchwelleSetzen(m_fGrenzeUnten, aeGrenzeUnten, grenze, an, neuZeichnen);
}

void CAnalogAnzeigePane::MarkeUntenSetzen(float marke, bool an, bool neuZeichnen) {
  SchwelleSetzen(m_fMarkeUnten, aeMarkeUnten, marke, an, neuZeichnen);
}

// All six displays, so that a later change of style keeps the scheme.
void CAnalogAnzeigePane::FarbschemaSetzen(int schema) {
  m_nFarbschema = schema;
  for (auto& a : m_anzeiger)
    a->FarbschemaSetzen(schema);
  Neuzeichnen();
}

void CAnalogAnzeigePane::WertFormatSetzen(std::size_t stellen, std::size_t nachkomma) {
  m_nStellen = stellen;
  m_nNachkomma = nachkomma;
  for (auto& a : m_anzeiger)
    a->WertFormatSetzen(stellen, nachkomma, m_nPrefix);
  Neuzeichnen();
}

void CAnalogAnzeigePane::SimulationSetzen(bool an) {
  // Switching on twice would otherwise save the simulation's scheme as the normal one and add the
  // suffix to the name a second time.
  if (an == m_bSimulation)
    return;
  if (an) {
    const CString name = m_strName;
    // Saved before FarbschemaSetzen overwrites m_nFarbschema, and m_bSimulation is set before
    // NamenSetzen, which chooses its branch by it.
    m_nSimSchema = m_nFarbschema;
    m_bSimulation = true;
    NamenSetzen(name);
    FarbschemaSetzen(kSchemaSimulation);
  } else {
    // Cleared first, so that NamenSetzen takes the plain name and adds no suffix.
    m_bSimulation = false;
    NamenSetzen(m_strSimName);
    FarbschemaSetzen(m_nSimSchema);
  }
}

// Reads four entries, each named by the prefix and a fixed ending; the field numbers must match
// EinstellungenSpeichern. Missing entries and fields keep the present setting, with the name as
// the exception. Everything goes into the members first and reaches the displays in one go at the
// end. The sea may be null.
void CAnalogAnzeigePane::EinstellungenLaden(CResourceSea* sea, const wchar_t* prefix) {
  if (!prefix)
    prefix = L"";
  // Read into an int, so that a stored number outside the styles is caught before it becomes
  // m_eStil.
  int stil = m_eStil;
  const Felder aussehen{Eintrag(sea, prefix, L"-Aussehen")};
  aussehen.Lies(0, stil);
  aussehen.Lies(1, m_nFarbschema);
  // Older lines end after the scheme: the current digits and decimals are
  // written into them.
  if (aussehen.e && aussehen.e->NValues() == 2)
    aussehen.e->SetInt64(static_cast<std::int64_t>(m_nStellen), 2);
  aussehen.Lies(2, m_nStellen);
  // The count is asked again, because a line that had two values has three after the write above
  // and still needs its decimals.
  if (aussehen.e && aussehen.e->NValues() == 3)
    aussehen.e->SetInt64(static_cast<std::int64_t>(m_nNachkomma), 3);
  aussehen.Lies(3, m_nNachkomma);
  aussehen.Lies(4, m_nPrefix);
  m_eStil = stil >= 0 && stil < kAnzahlStile ? static_cast<displaytype_e>(stil) : dtDigital;

  const Felder anzeigen{Eintrag(sea, prefix, L"-Anzeigen")};
  // Emptied first, so a gauge without a stored name ends up with none and does not keep the
  // previous one.
  m_strName.Empty();
  anzeigen.Lies(0, m_strName);
  // The switches start from the present flags, so a field that is missing leaves its switch as it
  // was.
  bool name = (m_dwFlags & aeName) != 0, einheit = (m_dwFlags & aeEinheit) != 0, wert = (m_dwFlags & aeWert) != 0;
  anzeigen.Lies(1, name);
  anzeigen.Lies(2, einheit);
  anzeigen.Lies(3, wert);
  anzeigen.Lies(4, m_bHzAusRpm);
  anzeigen.Lies(5, m_nVerhalten);
  DWORD flags = m_dwFlags;
  anzeigen.Lies(6, flags);

  const Felder marken{Eintrag(sea, prefix, L"-Marken")};
  bool markeAn = (m_dwFlags & aeMarke) != 0, grenzeAn = (m_dwFlags & aeGrenze) != 0;
  marken.Lies(0, m_fMinimum);
  marken.Lies(1, m_fMaximum);
  marken.Lies(2, markeAn);
  marken.Lies(3, m_fMarke);
  marken.Lies(4, grenzeAn);
  marken.Lies(5, m_fGrenze);
  marken.Lies(6, m_fMarkeUnten);
  marken.Lies(7, m_fGrenzeUnten);

  const Felder simulation{Eintrag(sea, prefix, L"-Simulation")};
  // Set directly and not through SimulationSetzen: the name and scheme loaded above are already
  // those of the simulation, and a second pass would add the suffix again.
  simulation.Lies(0, m_bSimulation);
  simulation.Lies(1, m_strSimName);
  simulation.Lies(2, m_nSimSchema);

  // The five low bits of the stored word are dropped, and the five switches are set from their own
  // fields. When the two disagree, the separate field decides.
  m_dwFlags = (flags & ~DWORD{0x1F}) | (name ? DWORD{aeName} : 0) | (einheit ? DWORD{aeEinheit} : 0) | (wert ? DWORD{aeWert} : 0) |
              (markeAn ? DWORD{aeMarke} : 0) | (grenzeAn ? DWORD{aeGrenze} : 0);
  AlleAnzeigerEinstellen();
  StilAktivieren();
  Neuzeichnen();
}

// The field numbers are the storage format that EinstellungenLaden reads, so new fields belong at
// the end. Existing entries are emptied first, so no old value survives behind the new ones.
void CAnalogAnzeigePane::EinstellungenSpeichern(CResourceSea* sea, const wchar_t* prefix) const {
  if (!sea)
    return;
  if (!prefix)
    prefix = L"";
  CResourceEntry* e = NeuerEintrag(sea, prefix, L"-Aussehen");
  e->SetInt(m_eStil, 0);
  e->SetInt(m_nFarbschema, 1);
  e->SetInt64(static_cast<std::int64_t>(m_nStellen), 2);
  e->SetInt64(static_cast<std::int64_t>(m_nNachkomma), 3);
  e->SetInt(m_nPrefix, 4);

  e = NeuerEintrag(sea, prefix, L"-Anzeigen");
  // While simulating this is the name with its suffix; the plain one goes into the simulation
  // entry.
  e->SetString(m_strName, 0);
  e->SetBool((m_dwFlags & aeName) != 0, 1);
  e->SetBool((m_dwFlags & aeEinheit) != 0, 2);
  e->SetBool((m_dwFlags & aeWert) != 0, 3);
  e->SetBool(m_bHzAusRpm, 4);
  e->SetInt(m_nVerhalten, 5);
  // Written whole, because the switches of the lower thresholds and of the origin have no field of
  // their own.
  e->SetInt64(m_dwFlags, 6);

  e = NeuerEintrag(sea, prefix, L"-Marken");
  e->SetFloat(m_fMinimum, 0);
  e->SetFloat(m_fMaximum, 1);
  e->SetBool((m_dwFlags & aeMarke) != 0, 2);
  e->SetFloat(m_fMarke, 3);
  e->SetBool((m_dwFlags & aeGrenze) != 0, 4);
  e->SetFloat(m_fGrenze, 5);
  e->SetFloat(m_fMarkeUnten, 6);
  e->SetFloat(m_fGrenzeUnten, 7);

  e = NeuerEintrag(sea, prefix, L"-Simulation");
  e->SetBool(m_bSimulation, 0);
  e->SetString(m_strSimName, 1);
  e->SetInt(m_nSimSchema, 2);
}

// ---------------------------------------------------------------- dialog

bool CAnalogAnzeigePane::EinstellDialogOffen() const { return m_pDialog->Offen(); }

// Copies the settings into the dialog's fields before showing it; OnEinstellDialogOK takes them
// back. The dialog works on copies, so the gauge does not change until then.
void CAnalogAnzeigePane::EinstellDialogZeigen(bool zeigen) {
  CAnalogAnzeigerDialog& d = *m_pDialog;
  if (!zeigen) {
    d.Schliessen();
    return;
  }
  // Offers the plain name, since OnEinstellDialogOK adds the suffix. Given "Druck Simulation", it
  // would come back as "Druck Simulation Simulation".
  d.m_strName = m_bSimulation ? m_strSimName : m_strName;
  d.m_nStil = m_eStil;
  d.m_nFarbschema = m_bSimulation ? m_nSimSchema : m_nFarbschema;
  d.m_bNameZeigen = (m_dwFlags & aeName) != 0;
  d.m_bEinheitZeigen = (m_dwFlags & aeEinheit) != 0;
  d.m_bWertZeigen = (m_dwFlags & aeWert) != 0;
  d.m_fMinimum = m_fMinimum;
  d.m_fMaximum = m_fMaximum;
  d.m_bMarkeAn = (m_dwFlags & aeMarke) != 0;
  d.m_fMarke = m_fMarke;
  d.m_bUrsprung = (m_dwFlags & aeUrsprung) != 0;
  d.m_bGrenzeAn = (m_dwFlags & aeGrenze) != 0;
  d.m_fGrenze = m_fGrenze;
  d.m_bHzAusRpm = m_bHzAusRpm;
  d.m_nStellen = static_cast<int>(m_nStellen);
  d.m_nNachkomma = static_cast<int>(m_nNachkomma);
  d.m_nPrefix = m_nPrefix;
  d.m_nVerhalten = m_nVerhalten;
  d.m_bEingeschraenkt = m_bExternerDialog;
  d.m_bDarfSchliessen = m_bDarfSchliessen;
  d.m_bRpmEinheit = m_bRpm;
  CResourceSea* anwendung = CSeaBase::ApplicationSea();
  // This switch is stored for the whole application and not per gauge; without an application sea
  // it shows as off.
  d.m_bDirectDraw = anwendung && anwendung->LookupGetBool(DirectDrawSchluessel(m_bZiehbar), 0, false);
  d.Zeigen();
  if (d.IsOpen() && m_hWnd) {
    CRect rect;
    GetWindowRect(&rect);
    // Puts the dialog's top left corner on that of the gauge. The zero size is ignored because of
    // SWP_NOSIZE.
    d.SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The dialog's contents become the gauge's settings.
void CAnalogAnzeigePane::OnEinstellDialogOK() {
  const CAnalogAnzeigerDialog& d = *m_pDialog;
  if (m_bSimulation) {
    m_strSimName = d.m_strName;
    m_strName = d.m_strName + L" Simulation";
  } else {
    m_strName = d.m_strName;
  }
  // With an external dialog the shown elements, the range and the thresholds are not this dialog's
  // to change and stay as they are.
  if (!m_bExternerDialog) {
    m_dwFlags = (d.m_bNameZeigen ? DWORD{aeName} : 0) | (d.m_bEinheitZeigen ? DWORD{aeEinheit} : 0) |
                (d.m_bWertZeigen ? DWORD{aeWert} : 0) | (d.m_bGrenzeAn ? DWORD{aeGrenze} : 0) | (d.m_bMarkeAn ? DWORD{aeMarke} : 0) |
                (d.m_bUrsprung ? DWORD{aeUrsprung} : 0);
    m_fMinimum = d.m_fMinimum;
    m_fMaximum = d.m_fMaximum;
    m_fGrenze = d.m_fGrenze;
    m_fMarke = d.m_fMarke;
  }
  m_bHzAusRpm = d.m_bHzAusRpm != FALSE;
  // Only a source in rpm can change its unit here. m_bRpm stays set, so the choice can be reversed
  // the next time.
  if (m_bRpm)
    m_einheit = CMeasuringUnit(m_bHzAusRpm ? cuHertz : cuRpm, 0, 1, 1.0f, ufNone);
  const displaytype_e alterStil = m_eStil;
  // An invalid style keeps the current one, whereas loading falls back to the digital display.
  m_eStil = d.m_nStil >= 0 && d.m_nStil < kAnzahlStile ? static_cast<displaytype_e>(d.m_nStil) : m_eStil;
  // During a simulation the chosen scheme is put aside for later, and the gauge keeps its
  // simulation colours until SimulationSetzen(false) brings it in.
  if (m_bSimulation)
    m_nSimSchema = d.m_nFarbschema;
  else
    m_nFarbschema = d.m_nFarbschema;
  m_nStellen = d.m_nStellen < 0 ? 0 : static_cast<std::size_t>(d.m_nStellen);
  m_nNachkomma = d.m_nNachkomma < 0 ? 0 : static_cast<std::size_t>(d.m_nNachkomma);
  m_nPrefix = d.m_nPrefix;
  m_nVerhalten = d.m_nVerhalten;
  AlleAnzeigerEinstellen();
  // StilAktivieren also calls Zuruecksetzen, so pressing OK with the same style must not run it.
  if (m_eStil != alterStil)
    StilAktivieren();
  if ((d.m_bDirectDraw != FALSE) != m_bDirectDraw) {
    if (CResourceSea* anwendung = CSeaBase::ApplicationSea())
      anwendung->LookupSetBool(DirectDrawSchluessel(m_bZiehbar), d.m_bDirectDraw != FALSE);
  }
  Neuzeichnen();
}

// ---------------------------------------------------------------- drawing

void CAnalogAnzeigePane::GaugeMalen(CDC* dc, const CRect& rect) {
  // Clip region and colours are put back at the end, so the caller's DC comes out as it went in.
  // The order is fixed: fill, then background, then the value on top. DrawItem and the drag
  // picture both draw through here.
  const int gespeichert = dc->SaveDC();
  dc->IntersectClipRect(&rect);
  dc->FillSolidRect(&rect, m_pAktuell->Farbe(3));
  m_pAktuell->HintergrundZeichnen(dc, rect, m_bWertOk);
  m_pAktuell->WertZeichnen(dc, m_fWert, m_bWertOk);
  dc->RestoreDC(gespeichert);
}

// Drawn off-screen and copied, so that a fast stream of values does not
// flicker.
void CAnalogAnzeigePane::DrawItem(LPDRAWITEMSTRUCT dis) {
  const CRect item(dis->rcItem);
  // Below 3 pixels in either direction nothing is drawn.
  if (item.IsRectEmpty() || item.Width() < 3 || item.Height() < 3)
    return;
  // Handed over at paint time because NeueWerte only stores the range.
  if (m_bBereich)
    m_pAktuell->BereichSetzen(true, m_fBereichUnten, m_fBereichOben);
  CDC* ziel = CDC::FromHandle(dis->hDC);
  CDC puffer;
  CBitmap bild;
  if (!puffer.CreateCompatibleDC(ziel) || !bild.CreateCompatibleBitmap(ziel, item.Width(), item.Height()))
    return;
  CBitmap* alt = puffer.SelectObject(&bild);
  // Shifts the drawing so that the item's corner lands on the buffer's pixel 0,0: for an item at
  // 10,20 the logical point 10,20 does. GaugeMalen can thus use the item's own coordinates. The
  // shift is undone before BitBlt, whose source point 0,0 must mean the bitmap's corner.
  puffer.SetViewportOrg(-item.left, -item.top);
  GaugeMalen(&puffer, item);
  puffer.SetViewportOrg(0, 0);
  ziel->BitBlt(item.left, item.top, item.Width(), item.Height(), &puffer, 0, 0, SRCCOPY);
  // bild is destroyed before puffer, and GDI does not delete a bitmap that is still selected into
  // a DC.
  puffer.SelectObject(alt);
}

// ---------------------------------------------------------------- mouse

BOOL CAnalogAnzeigePane::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CAnalogAnzeigePane::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_bZiehbar) {
    CButton::OnLButtonDown(flags, point);
    return;
  }
  // State 0 is idle, 1 pressed and 2 dragging. The capture brings the release here even when it
  // happens outside the gauge. The returns below leave state 1 in place, so a drag still works
  // when no picture could be made.
  m_nZiehZustand = 1;
  SetCapture();
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0)
    return;
  CClientDC fenster(this);
  CDC dc;
  CBitmap bild;
  if (!dc.CreateCompatibleDC(&fenster) || !bild.CreateCompatibleBitmap(&fenster, client.Width(), client.Height()))
    return;
  CBitmap* alt = dc.SelectObject(&bild);
  GaugeMalen(&dc, client);
  // The bitmap has to be out of the DC before the image list can take it.
  dc.SelectObject(alt);
  m_pZiehBild = std::make_unique<CImageList>();
  if (!m_pZiehBild->Create(client.Width(), client.Height(), ILC_COLOR24 | ILC_MASK, 1, 0) ||
      m_pZiehBild->Add(&bild, RGB(0, 0, 0)) < 0)
    m_pZiehBild.reset();
}

void CAnalogAnzeigePane::OnMouseMove(UINT flags, CPoint point) {
  if (m_nZiehZustand == 0) {
    CButton::OnMouseMove(flags, point);
    return;
  }
  CPoint bildschirm = point;
  // The drag picture moves over the desktop window and therefore needs screen coordinates.
  ClientToScreen(&bildschirm);
  if (m_nZiehZustand == 1) {
    // The first move turns the press into a drag. Its point becomes the grip: the hot spot of the
    // picture, and the offset that OnLButtonUp subtracts.
    m_nZiehZustand = 2;
    m_ptGedrueckt = point;
    if (m_pZiehBild) {
      m_pZiehBild->BeginDrag(0, m_ptGedrueckt);
      CImageList::DragEnter(GetDesktopWindow(), bildschirm);
    }
  } else if (m_pZiehBild) {
    CImageList::DragMove(bildschirm);
  }
}

void CAnalogAnzeigePane::ZiehenBeenden() {
  m_nZiehZustand = 0;
  // A capture that has meanwhile passed to another window is left alone.
  if (GetCapture() == this)
    ReleaseCapture();
  if (m_pZiehBild) {
    CImageList::DragLeave(GetDesktopWindow());
    CImageList::EndDrag();
    // The image list may go only after EndDrag has finished with it.
    m_pZiehBild.reset();
  }
}

// The window under the point is the drop target; the view's manager decides
// what the drop means.
void CAnalogAnzeigePane::OnLButtonUp(UINT flags, CPoint point) {
  if (m_nZiehZustand == 0) {
    CButton::OnLButtonUp(flags, point);
    return;
  }
  // Noted before ZiehenBeenden sets the state to 0. A press and release without a move ends here
  // as a plain click.
  const bool gezogen = m_nZiehZustand == 2;
  ZiehenBeenden();
  if (!gezogen)
    return;
  CPoint bildschirm = point;
  ClientToScreen(&bildschirm);
  CWnd* ziel = WindowFromPoint(bildschirm);
  CWnd* besitzer = GetOwner();
  // Passes the new top left corner of the gauge and not the mouse position: released at 500,300
  // with the grip at 20,10, it gives 480,290. A drop has no effect unless the owner is a
  // CAnalogAnzeigeView.
  if (besitzer && besitzer->IsKindOf(RUNTIME_CLASS(CAnalogAnzeigeView)))
    static_cast<CAnalogAnzeigeView*>(besitzer)->PaneDrag(this, ziel, CPoint(bildschirm.x - m_ptGedrueckt.x, bildschirm.y - m_ptGedrueckt.y));
}

void CAnalogAnzeigePane::OnRButtonUp(UINT /*flags*/, CPoint /*point*/) {
  // A second right click closes the dialog again.
  EinstellDialogZeigen(!EinstellDialogOffen());
}

void CAnalogAnzeigePane::OnDestroy() {
  // Ended while the window still exists, so that the capture can be recognised and released.
  if (m_nZiehZustand != 0)
    ZiehenBeenden();
  m_bSichtbar = false;
  CButton::OnDestroy();
}

// ---------------------------------------------------------------- control

IMPLEMENT_DYNAMIC(CAnalogAnzeigeCtrl, CAnalogAnzeigePane)

BEGIN_MESSAGE_MAP(CAnalogAnzeigeCtrl, CAnalogAnzeigePane)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CAnalogAnzeigeCtrl::CAnalogAnzeigeCtrl(displaytype_e stil, bool nameZeigen, bool einheitZeigen, bool wertZeigen)
    : CAnalogAnzeigePane(stil, nameZeigen, einheitZeigen, wertZeigen) {
  DarfContainerSchliessen(true);
}

CAnalogAnzeigeCtrl::~CAnalogAnzeigeCtrl() = default;

void CAnalogAnzeigeCtrl::PreSubclassWindow() { CAnalogAnzeigePane::PreSubclassWindow(); }

CWnd* CAnalogAnzeigeCtrl::Empfaenger() const { return GetOwner(); }

// Posts the message to the owner with the point still in this control's client coordinates. It
// answers false when there is no owner window, and the handlers below then fall back to the
// gauge's own behaviour, dragging included.
bool CAnalogAnzeigeCtrl::Weiterleiten(UINT message, UINT flags, CPoint point) {
  CWnd* empfaenger = Empfaenger();
  if (!empfaenger || !empfaenger->GetSafeHwnd())
    return false;
  empfaenger->PostMessage(message, flags, MAKELPARAM(point.x, point.y));
  return true;
}

void CAnalogAnzeigeCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (!Weiterleiten(WM_LBUTTONDOWN, flags, point))
    CAnalogAnzeigePane::OnLButtonDown(flags, point);
}

void CAnalogAnzeigeCtrl::OnLButtonUp(UINT flags, CPoint point) {
  if (!Weiterleiten(WM_LBUTTONUP, flags, point))
    CAnalogAnzeigePane::OnLButtonUp(flags, point);
}

void CAnalogAnzeigeCtrl::OnMouseMove(UINT flags, CPoint point) {
  if (!Weiterleiten(WM_MOUSEMOVE, flags, point))
    CAnalogAnzeigePane::OnMouseMove(flags, point);
}

void CAnalogAnzeigeCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  // Shift is tested first, so shift and control together close and do not reach the callback.
  // Without a callback a double click opens the settings.
  if (flags & MK_SHIFT)
    Schliessen();
  else if (m_doppelklick)
    m_doppelklick((flags & MK_CONTROL) != 0, this, point);
  else
    EinstellDialogZeigen(true);
}

void CAnalogAnzeigeCtrl::OnSize(UINT /*type*/, int cx, int cy) { Resize(cx, cy); }

void CAnalogAnzeigeCtrl::OnDestroy() {
  // The dialog belongs to this gauge and is closed before its window goes.
  EinstellDialogZeigen(false);
  CAnalogAnzeigePane::OnDestroy();
}

void CAnalogAnzeigeCtrl::AfterWindowMove(int /*x*/, int /*y*/) {
  // An open dialog follows the gauge's top left corner, keeping its size and its place in the
  // window order and without taking the focus.
  if (!EinstellDialogOffen() || !m_hWnd)
    return;
  CRect rect;
  GetWindowRect(&rect);
  EinstellDialog().SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
