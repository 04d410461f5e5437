/*
 * Fills a two-column list with the scope's key, mouse and touch help when the dialog is
 * initialised. BevorzugteSprache picks between the German and the English table; it asks a
 * replaceable function held in a static and falls back to the system's preferred languages. The
 * touch table is appended after either one. The texts are constant, so a new row needs only a new
 * table entry.
 */
#include "scope/ScopeProps.h"

#include <cwchar>
#include <utility>

#include "resource.h"
#include "scope/ScopeModule.h"

namespace {

// A row of the help list; a row without effect text of its own heads a group.
struct HilfeZeile {
  const wchar_t* taste;
  const wchar_t* wirkung;
  // ZeilenEinfuegen tests this for zero, so pure black, which is also 0, cannot be given as a row
  // colour.
  COLORREF hintergrund;  // 0: the list's own
};

constexpr COLORREF kUeberschrift = 0xDDDDDD;
// With blue in the high byte this is a light blue, not a pink.
constexpr COLORREF kZAchse = 0xFFDDDD;

const HilfeZeile kEnglisch[] = {
    {L"Home, NUM 5", L"autoscale all axes", 0},
    {L"\u2190\u2191\u2192\u2193", L"shift axis by one tick", 0},
    {L"NUM 4862", L"same as \u2190\u2191\u2192\u2193", 0},
    {L"Page up", L"shift y axis by on page", 0},
    {L"Page down", L"shift y axis by on page", 0},
    {L"End", L"shift axes to start at 0", 0},
    {L"+, NUM +", L"y axis zoom in", 0},
    {L"-, NUM -", L"y axis zoom out", 0},
    {L"NUM \u00D7", L"autoscale y axis", 0},
    {L"I", L"x axis zoom in", 0},
    {L"O", L"x axis zoom out", 0},
    {L"NUM \u00F7", L"autoscale x axis", 0},
    {L"English", L"keyboard:", kUeberschrift},
    {L"< >", L"zoom x axis in/out", 0},
    {L"German", L"keyboard:", kUeberschrift},
    {L", .", L"zoom x axis in/out", 0},
    {L"#", L"autoscale y axis", 0},
    {L"z axis", L"", kZAchse},
    {L"Q A", L"z axis shift", 0},
    {L"W S", L"z axis zoom in/out", 0},
    {L"D", L"z axis autoscale", 0},
    {L"E", L"z axis upper end", 0},
    {L"Mouse", L"gestures:", kUeberschrift},
    {L"Wheel", L"scroll y", 0},
    {L"Wheel + Shift", L"scroll x", 0},
    {L"Wheel + Ctrl", L"zoom y", 0},
    {L"Wheel + Shift + Ctrl", L"zoom x", 0},
    {L"Ctrl+R.Click", L"Place cursor", 0},
};

const HilfeZeile kDeutsch[] = {
    {L"Pos1, NUM 5", L"Autoskalierung aller Achsen", 0},
    {L"\u2190\u2191\u2192\u2193", L"Achsen um eine Einheit verschieben", 0},
    {L"NUM 4862", L"entsprechen \u2190\u2191\u2192\u2193", 0},
    {L"Bild \u2191", L"y-Achse um eine Seite nach oben", 0},
    {L"Bild \u2193", L"y-Achse um eine Seite nach unten", 0},
    {L"Ende", L"Alle Achsen bei 0 beginnen", 0},
    {L"+, NUM +", L"y-Achse Zoom vergr\u00F6\u00DFern", 0},
    {L"-, NUM -", L"y-Achse Zoom verkleinern", 0},
    {L"NUM \u00D7", L"Autoskalierung y-Achse", 0},
    {L"I", L"x-Achse Zoom vergr\u00F6\u00DFern", 0},
    {L"O", L"x-Achse Zoom verkleinern", 0},
    {L"NUM \u00F7", L"Autoskalierung x-Achse", 0},
    {L"Deutsche", L"Tastatur:", kUeberschrift},
    {L", .", L"x-Achse Zoom rein/raus", 0},
    {L"#", L"y-Achse Autoskalierung", 0},
    {L"Englische", L"Tastatur:", kUeberschrift},
    {L"< >", L"x-Achse Zoom rein/raus", 0},
    {L"z-Achse", L"", kZAchse},
    {L"Q A", L"z-Achse verschieben", 0},
    {L"W S", L"z-Achse Zoom rein/raus", 0},
    {L"D", L"z-Achse Autoskalierung", 0},
    {L"E", L"z-Achse oberes Ende", 0},
    {L"Maus-", L"gesten:", kUeberschrift},
    {L"Rad", L"Scrollen y-Achse", 0},
    {L"Rad + Shift", L"Scrollen x-Achse", 0},
    {L"Rad + Strg", L"Zoom y-Achse", 0},
    {L"Rad + Shift + Strg", L"Zoom x-Achse", 0},
    {L"Ctrl+R-Klick", L"Cursor setzen", 0},
};

// Both languages end with the touch gestures.
const HilfeZeile kTouch[] = {
    {L"Touch", L"gestures:", kUeberschrift},
    {L"Double tap", L"Autoscale", 0},
    {L"3 finger tap", L"Open functions", 0},
};

// The system's answer: the first of the thread's preferred languages.
CString SystemSprache() {
  // The system is asked twice: the call with a null buffer only returns the length needed, the
  // next one fills the buffer. A failure of either gives an empty string, for which OnInitDialog
  // shows the English rows.
  ULONG anzahl = 0;
  ULONG laenge = 0;
  if (!::GetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, &anzahl, nullptr, &laenge) || laenge == 0)
    return CString();
  CString namen;
  wchar_t* puffer = namen.GetBuffer(static_cast<int>(laenge));
  const BOOL gelesen = ::GetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, &anzahl, puffer, &laenge);
  // The names come one after another, each ended by a zero. Given -1, ReleaseBuffer measures up to
  // the first zero, so "de-DE", zero, "en-US" becomes "de-DE". After a failed call the length is
  // set to 0, because the buffer's content cannot be relied on.
  namen.ReleaseBuffer(gelesen ? -1 : 0);  // the first name ends at its zero
  return namen;
}

// Built at the first call, so it can be used during static initialisation of any other file. The
// reference lets SprachAbfrageSetzen replace the function for every page at once.
CnScopePropsHilfe::SprachAbfrage& Abfrage() {
  static CnScopePropsHilfe::SprachAbfrage abfrage;
  return abfrage;
}

// The table is taken by reference so that its length N is deduced and no row count has to be kept
// in step.
template <std::size_t N>
void ZeilenEinfuegen(CXListCtrl& liste, const HilfeZeile (&zeilen)[N]) {
  for (const HilfeZeile& z : zeilen) {
    // A negative index means the row was not added; it is skipped and the rest still go in.
    const int zeile = liste.AddItem(z.taste);
    if (zeile < 0)
      continue;
    liste.SetItemText(zeile, 1, z.wirkung);
    if (z.hintergrund) {
      // Colours belong to single cells, so both columns are set to make the heading one band.
      liste.SetItemColors(zeile, 0, RGB(0, 0, 0), z.hintergrund);
      liste.SetItemColors(zeile, 1, RGB(0, 0, 0), z.hintergrund);
    }
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CnScopePropsHilfe, CPropertyPage3d)

CnScopePropsHilfe::CnScopePropsHilfe() : CPropertyPage3d(ScopeDLL, IDD_SCOPE_PROPS_HILFE) {}

void CnScopePropsHilfe::SprachAbfrageSetzen(SprachAbfrage abfrage) { Abfrage() = std::move(abfrage); }

// The test comes first because calling an empty std::function throws std::bad_function_call.
CString CnScopePropsHilfe::BevorzugteSprache() { return Abfrage() ? Abfrage()() : SystemSprache(); }

void CnScopePropsHilfe::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPH_LISTE, m_liste);
}

// The rows follow the user's interface language, not the project's.
BOOL CnScopePropsHilfe::OnInitDialog() {
  // The base class runs DoDataExchange, which attaches m_liste to its control; the columns can be
  // added only after that.
  CPropertyPage3d::OnInitDialog();
  m_liste.AddColumn(L"Key", LVCFMT_LEFT, 30);
  m_liste.AddColumn(L"Effect", LVCFMT_LEFT, 70);
  m_liste.SetFullRowSelect();
  m_liste.SetBatchInsertMode(true);
  // Only the first two letters are compared, so "de-DE" and "de-AT" both give the German rows. A
  // name that does not begin with them, or an empty one, gives the English rows.
  if (std::wcsncmp(BevorzugteSprache().GetString(), L"de", 2) == 0)
    ZeilenEinfuegen(m_liste, kDeutsch);
  else
    ZeilenEinfuegen(m_liste, kEnglisch);
  ZeilenEinfuegen(m_liste, kTouch);
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
  return TRUE;
}
