#include "scope/values/WertAnzeigerBasis.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "scope/values/WertAnzeigerGrafik.h"

IMPLEMENT_DYNAMIC(CWertAnzeigerBasis, CObject)

namespace {

// Eight schemes of eight GDI colours; the first four of scheme 6 follow the
// system colours and are rewritten by every construction.
COLORREF g_wertAnzeigerSchemata[CWertAnzeigerBasis::kAnzahlSchemata][8] = {
    {0x00FF00, 0x00C000, 0x283C00, 0x501E00, 0x1E1EFF, 0x141496, 0x00F0F0, 0xB42828},
    {0x00B4FF, 0x0064C0, 0x282D32, 0x501E00, 0x5A1EFF, 0x3C1EB4, 0x00FFF0, 0xB42828},
    {0x0000FF, 0x0000C0, 0x051450, 0x0A3200, 0xFAB450, 0xA05A50, 0xC8C850, 0xB428C0},
    {0x00FFFF, 0x00C0C0, 0x282D32, 0x501E00, 0x1E1EFF, 0x3232B4, 0x5AB4FF, 0xB42828},
    {0xFF9664, 0xC06446, 0x692800, 0x501E00, 0x961EC8, 0x641E78, 0xC81E96, 0xB48C28},
    {0x404040, 0x808080, 0xBEC6BE, 0xCDD7CD, 0x142896, 0x465A96, 0x006464, 0x800000},
    {0x000000, 0x808080, 0xFFFFFF, 0xC0C0C0, 0x142896, 0x465A96, 0x006464, 0x800000},
    {0x404040, 0x808080, 0xBEC6BE, 0xFFDF71, 0x142896, 0x465A96, 0x006464, 0x800000},
};

DWORD WINAPI WertAnzeigerSystemFarbe(int index) { return ::GetSysColor(index); }

CWertAnzeigerBasis::SystemFarbeFunktion g_wertAnzeigerSystemFarbe = &WertAnzeigerSystemFarbe;

// Prefix codes: 0 M, 1 k, 3 m, 4 µ; any other means no prefix.
struct WertAnzeigerPrefix {
  wchar_t zeichen;
  float faktor;
};

WertAnzeigerPrefix PrefixZuCode(int code) {
  switch (code) {
    case 0: return {L'M', 1e-6f};
    case 1: return {L'k', 0.001f};
    case 3: return {L'm', 1000.0f};
    case 4: return {L'\u00B5', 1e6f};
    default: return {0, 1.0f};
  }
}

// The fitting stops after this many rounds with the last height; each
// round narrows the bounds, so a sound font needs only a few.
constexpr int kEinpassRunden = 16;

}  // namespace

CWertAnzeigerBasis::SystemFarbeFunktion CWertAnzeigerBasis::SystemFarbeFunktionSetzen(SystemFarbeFunktion funktion) {
  SystemFarbeFunktion alt = g_wertAnzeigerSystemFarbe;
  g_wertAnzeigerSystemFarbe = funktion ? funktion : &WertAnzeigerSystemFarbe;
  return alt;
}

COLORREF CWertAnzeigerBasis::SchemaFarbe(int schema, int index) {
  if (schema < 0 || schema >= kAnzahlSchemata || index < 0 || index >= 8)
    return 0;
  return g_wertAnzeigerSchemata[schema][index];
}

CWertAnzeigerBasis::CWertAnzeigerBasis() {
  static const int system[4] = {COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_BTNHIGHLIGHT, COLOR_BTNFACE};
  for (int i = 0; i < 4; ++i)
    g_wertAnzeigerSchemata[6][i] = g_wertAnzeigerSystemFarbe(system[i]);
  for (DWORD& argb : m_argbFarben)
    argb = 0xFF000000;
  CWertAnzeigerBasis::FarbschemaSetzen(0);
}

CWertAnzeigerBasis::~CWertAnzeigerBasis() { delete m_pSchrift; }

// A number outside the table is taken as the nearest scheme it has.
void CWertAnzeigerBasis::FarbschemaSetzen(int schema) {
  if (schema < 0)
    schema = 0;
  if (schema >= kAnzahlSchemata)
    schema = kAnzahlSchemata - 1;
  m_nFarbschema = schema;
  for (int i = 0; i < 8; ++i) {
    m_crFarben[i] = g_wertAnzeigerSchemata[schema][i];
    m_argbFarben[i] = WertAnzeigerGrafik::AusGdi(m_crFarben[i]);
  }
  m_argbBlass = WertAnzeigerGrafik::AusGdi(m_crFarben[1], 150);
}

// The format is built with %Iu: the system's C runtime need not know %zu.
void CWertAnzeigerBasis::WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) {
  if (stellen != 0)
    _snwprintf(m_szFormat, kFormatLaenge - 1, L"%%%Iu.%Iuf", stellen + 1 + nachkomma, nachkomma);
  else
    wcscpy(m_szFormat, L"%g");
  m_szFormat[kFormatLaenge - 1] = 0;
  const WertAnzeigerPrefix prefix = PrefixZuCode(prefixCode);
  m_szPrefix[0] = prefix.zeichen;
  m_szPrefix[1] = 0;
  m_fPrefixFaktor = prefix.faktor;
  m_strEinheitsText = CString(m_szPrefix) + m_strEinheit;
}

void CWertAnzeigerBasis::UngepolstertesFormat(std::size_t stellen, std::size_t nachkomma) {
  if (stellen == 0)
    return;
  _snwprintf(m_szFormat, kFormatLaenge - 1, L"%%1.%Iuf", nachkomma);
  m_szFormat[kFormatLaenge - 1] = 0;
}

void CWertAnzeigerBasis::NameSetzen(const CString& name) {
  m_strName = name;
  m_dwFlags |= kNameZeigen;
}

void CWertAnzeigerBasis::NameLoeschen() {
  m_strName.Empty();
  m_dwFlags &= ~DWORD{kNameZeigen};
}

void CWertAnzeigerBasis::EinheitSetzen(const CString& einheit) {
  m_strEinheit = einheit;
  m_strEinheitsText = CString(m_szPrefix) + m_strEinheit;
  m_dwFlags |= kEinheitZeigen;
}

void CWertAnzeigerBasis::EinheitLoeschen() {
  m_strEinheit.Empty();
  m_strEinheitsText = m_szPrefix;
  m_dwFlags &= ~DWORD{kEinheitZeigen};
}

void CWertAnzeigerBasis::Zuruecksetzen() {}

void CWertAnzeigerBasis::HintergrundZeichnen(CDC* /*pDC*/, const CRect& /*rect*/, bool wertOk) { m_bWertOk = wertOk; }

void CWertAnzeigerBasis::GrenzenSetzen(float obereMarke, float obereGrenze, float untereMarke, float untereGrenze) {
  m_fObereMarke = Normiert(obereMarke);
  m_fObereGrenze = Normiert(obereGrenze);
  m_fUntereMarke = Normiert(untereMarke);
  m_fUntereGrenze = Normiert(untereGrenze);
}

void CWertAnzeigerBasis::BereichSetzen(bool hatBereich, float a, float b) {
  m_bHatBereich = hatBereich;
  m_fBereichA = Normiert(a);
  m_fBereichB = Normiert(b);
}

void CWertAnzeigerBasis::WertSetzen(float wert, bool wertOk) {
  m_bWertOk = wertOk;
  m_fWert = Normiert(wert);
  if (!wertOk) {
    wcscpy(m_szWertText, L"---");
    return;
  }
  // The format is one of ours (a fixed-point or %g conversion of one double).
  _snwprintf(m_szWertText, kWertTextLaenge - 1, m_szFormat, static_cast<double>(wert * m_fPrefixFaktor));
  m_szWertText[kWertTextLaenge - 1] = 0;
}

void CWertAnzeigerBasis::WertebereichSetzen(float minimum, float maximum) {
  m_fMinimum = minimum;
  m_fSkala = maximum == minimum ? 1.0f : 1.0f / (maximum - minimum);
}

CFont* CWertAnzeigerBasis::SchriftAnlegen(LPCWSTR face, int weight, int hoehe, bool kursiv) {
  if (m_pSchrift && hoehe == m_nSchriftHoehe)
    return m_pSchrift;
  delete m_pSchrift;
  m_pSchrift = new CFont;
  WertAnzeigerGrafik::SchriftErzeugen(*m_pSchrift, face, weight, hoehe, kursiv);
  m_nSchriftHoehe = hoehe;
  return m_pSchrift;
}

int CWertAnzeigerBasis::SchriftEinpassen(const CString& text, CDC* pDC, const CRect& rect, LOGFONTW& lf, int unten,
                                         int oben) {
  const int W = rect.Width();
  const int H = rect.Height();
  if (W <= 0 || H <= 0)  // nothing fits an empty rectangle: keep the height
    return lf.lfHeight;
  int h = lf.lfHeight;
  for (int runde = 0; runde < kEinpassRunden; ++runde) {
    CFont font;
    if (!font.CreateFontIndirect(&lf))
      return 0;
    CFont* alt = pDC->SelectObject(&font);
    const CSize groesse = pDC->GetTextExtent(text);
    pDC->SelectObject(alt);
    const int w = groesse.cx;
    const int t = groesse.cy;
    if (w <= 0 || t <= 0)  // an empty text fits any height
      return h;
    if ((w == W && t <= H) || (w <= W && t == H))
      return h;
    const double rx = static_cast<double>(w) / W;
    const double ry = static_cast<double>(t) / H;
    if ((ry > 1 && rx <= 1) || (ry < 1 && ry >= rx))
      return static_cast<int>(h / ry);
    double r = rx;
    if (rx > 1 || ry > 1) {
      r = rx > ry ? rx : ry;
      oben = std::abs(h);
    } else {
      unten = std::abs(h);
    }
    const int c = static_cast<int>(h / r);
    if (c == h || !(std::abs(c) > unten && std::abs(c) < oben))
      return c;
    lf.lfHeight = c;
    lf.lfWidth = 0;
    CFont neu;
    if (!neu.CreateFontIndirect(&lf) || !neu.GetLogFont(&lf))
      return 0;
    h = lf.lfHeight;
  }
  return h;
}
