// The common base of the value displays of an analog instrument pane: colour
// scheme, name and unit, display flags, the normalisation of values into
// 0..1, the number format with its unit prefix, the four thresholds, the
// optional range and the text of the current value. The kinds add geometry
// and drawing; a display is a plain object that draws into the pane's dc.
#pragma once

#include <framework/framework.h>

#include <cstddef>

class SCOPE_API CWertAnzeigerBasis : public CObject {
  DECLARE_DYNAMIC(CWertAnzeigerBasis)
public:
  // Bits of the display flag word.
  enum : DWORD {
    kNameZeigen = 0x01,
    kEinheitZeigen = 0x02,
    kZahlZeigen = 0x04,
    kObereMarkeAktiv = 0x08,
    kObereGrenzeAktiv = 0x10,
    kUntereMarkeAktiv = 0x20,
    kUntereGrenzeAktiv = 0x40,
    kMarkeIstUrsprung = 0x100,  // bar and column: the upper mark is the bar's origin
  };
  static constexpr int kAnzahlSchemata = 8;
  static constexpr int kWertTextLaenge = 128;
  static constexpr int kFormatLaenge = 32;

  // The source of the system colours that scheme 6 follows (GetSysColor
  // unless replaced); returns the one replaced.
  using SystemFarbeFunktion = DWORD(WINAPI*)(int index);
  static SystemFarbeFunktion SystemFarbeFunktionSetzen(SystemFarbeFunktion funktion);
  // Colour i of scheme n of the process-wide table (GDI colour value).
  static COLORREF SchemaFarbe(int schema, int index);

  ~CWertAnzeigerBasis() override;

  virtual void FarbschemaSetzen(int schema);
  virtual void WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode);
  virtual void NameSetzen(const CString& name);
  virtual void NameLoeschen();
  virtual void EinheitSetzen(const CString& einheit);
  virtual void EinheitLoeschen();
  virtual void Zuruecksetzen();
  virtual void HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk);
  virtual void WertZeichnen(CDC* pDC, float wert, bool wertOk) = 0;
  virtual bool IsInstantDisplay() const = 0;

  void GrenzenSetzen(float obereMarke, float obereGrenze, float untereMarke, float untereGrenze);
  void BereichSetzen(bool hatBereich, float a, float b);
  void WertSetzen(float wert, bool wertOk);
  // Minimum and scale of the range minimum..maximum as the pane sets them.
  void WertebereichSetzen(float minimum, float maximum);

  // The height of lf that makes the text fit the rectangle (lf.lfHeight is
  // the start); 0 when a font cannot be created.
  static int SchriftEinpassen(const CString& text, CDC* pDC, const CRect& rect, LOGFONTW& lf, int unten = 0,
                              int oben = 0x7FFFFFFF);

  int Farbschema() const { return m_nFarbschema; }
  COLORREF Farbe(int i) const { return m_crFarben[i]; }
  DWORD GdiplusFarbe(int i) const { return m_argbFarben[i]; }
  DWORD BlasseFarbe() const { return m_argbBlass; }
  const CString& Name() const { return m_strName; }
  const CString& Einheit() const { return m_strEinheit; }
  // Prefix character and unit text, as the displays show the unit.
  const CString& EinheitsText() const { return m_strEinheitsText; }
  float PrefixFaktor() const { return m_fPrefixFaktor; }
  LPCWSTR WertText() const { return m_szWertText; }
  LPCWSTR Format() const { return m_szFormat; }
  LPCWSTR Prefix() const { return m_szPrefix; }
  bool WertOk() const { return m_bWertOk; }
  float NormierterWert() const { return m_fWert; }
  float ObereMarke() const { return m_fObereMarke; }
  float ObereGrenze() const { return m_fObereGrenze; }
  float UntereMarke() const { return m_fUntereMarke; }
  float UntereGrenze() const { return m_fUntereGrenze; }
  bool HatBereich() const { return m_bHatBereich; }
  float BereichA() const { return m_fBereichA; }
  float BereichB() const { return m_fBereichB; }
  int SchriftHoehe() const { return m_nSchriftHoehe; }

  // Written by the pane directly.
  DWORD m_dwFlags = 0;
  float m_fMinimum = 0.0f;
  float m_fSkala = 1.0f;

protected:
  CWertAnzeigerBasis();

  bool Zeigt(DWORD bits) const { return (m_dwFlags & bits) != 0; }
  float Normiert(float v) const { return (v - m_fMinimum) * m_fSkala; }
  // (Re-)creates the text font when the character height differs from the
  // one it was made with; the font stays selected nowhere.
  CFont* SchriftAnlegen(LPCWSTR face, int weight, int hoehe, bool kursiv = false);
  // Format rule of the bar, column and trend kinds: no padding.
  void UngepolstertesFormat(std::size_t stellen, std::size_t nachkomma);

  int m_nFarbschema = 0;
  COLORREF m_crFarben[kAnzahlSchemata] = {};
  DWORD m_argbFarben[kAnzahlSchemata] = {};
  DWORD m_argbBlass = 0;
  CString m_strName;
  CString m_strEinheit;
  float m_fPrefixFaktor = 1.0f;
  wchar_t m_szWertText[kWertTextLaenge] = L"---";
  wchar_t m_szFormat[kFormatLaenge] = L"%g";
  wchar_t m_szPrefix[2] = {};
  bool m_bWertOk = false;
  float m_fWert = 0.0f;
  float m_fObereMarke = 1.0f;
  float m_fObereGrenze = 1.0f;
  float m_fUntereMarke = 0.0f;
  float m_fUntereGrenze = 0.0f;
  float m_fBereichA = 0.0f;
  float m_fBereichB = 0.0f;
  bool m_bHatBereich = false;
  CFont* m_pSchrift = nullptr;
  int m_nSchriftHoehe = 0;
  CString m_strEinheitsText;  // prefix + unit, kept so that a paint builds no text
};
