/*
 * Turns a size class into font sizes and a tab factor and builds the RTF pieces from them. A size
 * change runs in a fixed order: sizes first, then tab stops, then header and table line, because
 * these two have the numbers written into their text. The format operations read the current sizes
 * at each call, so lines made before a size change keep the old ones.
 */
#include "gervanti/RichTextAssistent.h"

#include <dovrane/LibMgr.h>

#include "gervanti/GervantiModule.h"

#include "resource.h"

namespace {

// The first three are font sizes in half-points, as \fs takes them: 13 means 6.5 points. faktor
// scales the tab stops, with 100 for the middle class.
struct Groessen {
  int basis, ueberschrift, klein, faktor;
};

Groessen GroessenDerKlasse(int klasse) {
  switch (klasse) {
    case 1: return {13, 24, 10, 70};
    case 2: return {16, 27, 13, 85};
    case 4: return {25, 34, 18, 125};
    case 5: return {30, 40, 20, 150};
    default: return {20, 30, 16, 100};
  }
}

int TabFaktor(int klasse) { return GroessenDerKlasse(klasse).faktor; }

}  // namespace

const CString& RtfFarbtabelle() {
  static const CString tabelle = [] {
    static const int farben[16][3] = {{0, 0, 0},     {255, 255, 255}, {110, 110, 110}, {192, 192, 192},
                                      {0, 180, 0},   {0, 255, 0},     {192, 192, 0},   {255, 255, 0},
                                      {240, 128, 0}, {255, 180, 64},  {210, 0, 0},     {255, 0, 0},
                                      {200, 0, 128}, {255, 0, 200},   {0, 0, 160},     {100, 100, 255}};
    // The lone semicolon is entry 0, the automatic colour; without it each colour would move down
    // by one number.
    CString t = LR"({\colortbl;)";
    for (const auto& f : farben)
      t.AppendFormat(LR"(\red%d\green%d\blue%d;)", f[0], f[1], f[2]);
    t += L"}";
    return t;
  }();
  return tabelle;
}

CRichTextAssistent::CRichTextAssistent() {
  // The brace closes the group that the header opens with {\rtf1, so a text needs both.
  m_footer = L"\n\\par}\n";
  TabsPositionieren();
  HeaderErzeugen();
}

void CRichTextAssistent::SchriftgroesseSetzen(int klasse) {
  m_klasse = klasse;
  const Groessen g = GroessenDerKlasse(klasse);
  m_basis = g.basis;
  m_ueberschrift = g.ueberschrift;
  m_klein = g.klein;
  TabsPositionieren();
  HeaderErzeugen();
}

void CRichTextAssistent::TabsPositionieren() {
  const int a = TabFaktor(m_klasse);
  // Class 3 has factor 100 and gets stops at 800, 2100, 5000, 7200, 9000 and 12000; class 1 with
  // factor 70 starts at 560.
  const int vielfache[6] = {8, 21, 50, 72, 90, 120};
  for (int i = 0; i < 6; ++i)
    m_tabs[i] = a * vielfache[i];
}

void CRichTextAssistent::HeaderErzeugen() {
  m_header = L"{\\rtf1\\ansi\n";
  m_header += LR"({\fonttbl{\f0\froman\fcharset0\fprq2 Times New Roman;}{\f1\fswiss\fcharset0\fprq2 Tahoma;})"
              LR"({\f2\fswiss\fcharset0\fprq2 Arial;}{\f3\fmodern\fcharset0\fprq1 Courier New;})"
              LR"({\f4\fmodern\fcharset0\fprq1 Lucida Console;}{\f5\froman\fcharset2\fprq2 Symbol;}}\deff11)";
  m_header += L"\n" + RtfFarbtabelle() + L"\n";
  // The double brace ends the heading style and the whole style sheet, so the tab stops after it
  // belong to the document text. In class 3 this gives \fs20, \fs30 and \tx800 to \tx9000.
  m_header.AppendFormat(LR"({\stylesheet{\s0\fs%d\snext0 Normal;}{\s1\ql\sa60\keepn\f2\b\fs%d \sbasedon0\snext0 heading;}})"
                        LR"(\tx%d\tx%d\tx%d\tx%d\tx%d)",
                        m_basis, m_ueberschrift, m_tabs[0], m_tabs[1], m_tabs[2], m_tabs[3], m_tabs[4]);
  m_header += L"\n";

  CString texte[5];
  {
    // The inner block ends the life of quelle as soon as the five strings are loaded.
    CSwitchResourceDefault quelle(GervantiDLL.hModule);
    const UINT ids[5] = {IDS_BERICHT_CODE, IDS_BERICHT_BESCHREIBUNG, IDS_RTF_WERT_GRENZE, IDS_RTF_POSITION,
                         IDS_BERICHT_SPEZIFIKATION};
    for (int i = 0; i < 5; ++i)
      texte[i].LoadString(ids[i]);
  }
  m_tabellenKopf.Format(LR"({\s0\cf3\fs%d\f1 %s\tab %s\tab\tab   %s {\i %s}\tab\tab %s}\line)", m_klein,
                        texte[0].GetString(), texte[1].GetString(), texte[2].GetString(), texte[3].GetString(),
                        texte[4].GetString());
  m_tabellenKopf += L"\n";
}

const CString& CRichTextAssistent::FormatHeadline(const CString& text) const {
  static CString s;
  s.Format(LR"({\s1\sb0\f1\b\fs%d %s}\par)", m_ueberschrift, text.GetString());
  s += L"\n";
  return s;
}

const CString& CRichTextAssistent::FormatTabbedHeadline(const CString& t1, const CString& t2, const CString& t3,
                                                        const CString& t4) const {
  static CString s;
  // %-10s pads a short text to ten characters and leaves a longer one whole.
  s.Format(LR"({\s1\sb0\f1\b\fs%d %-10s\tab %-10s\tab %-10s\tab %s}\par)", m_ueberschrift, t1.GetString(),
           t2.GetString(), t3.GetString(), t4.GetString());
  s += L"\n";
  return s;
}

const CString& CRichTextAssistent::FormatModeHeadline(const CString& text, int highlight) const {
  static CString s;
  s.Format(LR"({\f1\b\fs%d\highlight%d\tab %s\tab\tab\tab\tab}\line)", m_basis, highlight, text.GetString());
  s += L"\n";
  return s;
}

const CString& CRichTextAssistent::FormatResultMessage(const CString& text, int highlight) const {
  static CString s;
  s.Format(LR"({\f1\b\fs%d\highlight%d\tab\tab %s\tab\tab\tab}\par)", m_ueberschrift, highlight, text.GetString());
  return s;
}

const CString& CRichTextAssistent::FormatValues(float a, float b, float c, float d) const {
  static CString s;
  // In class 3 the values 1.5, 2, 99.5 and 0.25 give "  1.50 /   2.00 {\fs16 [ 99.5]} {\i  0.25}";
  // the widths are minimums, so larger numbers push the rest to the right.
  s.Format(LR"(%6.2f / %6.2f {\fs%d [%5.1f]} {\i %5.2f})", static_cast<double>(a), static_cast<double>(b), m_klein,
           static_cast<double>(c), static_cast<double>(d));
  return s;
}
