// The row texts of the table views split in place: every byte of the input
// is one character (bytes 0xF0 to 0xFF take the next byte as the high byte
// of a wider one). The fields joined by "|" give the text back, none holds
// a "|", each lies inside the text's buffer, and the sort key of each field
// packs its first four characters.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "driver/FuzzTarget.h"
#include "gervanti/TabellenFelder.h"

namespace FuzzTabellenFelder {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i < size; ++i) {
    wchar_t c = static_cast<wchar_t>(data[i]);
    if (data[i] >= 0xF0 && i + 1 < size) {
      c = static_cast<wchar_t>(data[i + 1] << 8 | data[i]);
      ++i;
    }
    if (c == 0)
      c = L'|';  // the text ends at its terminator
    text += c;
  }
  std::vector<wchar_t> puffer(text.begin(), text.end());
  puffer.push_back(0);
  const wchar_t* anfang = puffer.data();
  const wchar_t* ende = anfang + puffer.size();
  const std::vector<wchar_t*> felder = TabellenFelder::Zerlegen(puffer.data());

  std::size_t striche = 0;
  for (wchar_t c : text)
    striche += c == L'|';
  Fuzz::Check(felder.size() == striche + 1, "not one field more than bars");
  std::wstring zusammen;
  for (std::size_t i = 0; i < felder.size(); ++i) {
    Fuzz::Check(felder[i] >= anfang && felder[i] < ende, "a field outside the text");
    const std::wstring feld = felder[i];
    Fuzz::Check(feld.find(L'|') == std::wstring::npos, "a field holds a bar");
    zusammen += (i ? L"|" : L"") + feld;
    unsigned long schluessel = 0;
    for (std::size_t k = 0; k < 4; ++k)
      schluessel = schluessel << 8 | (k < feld.size() ? static_cast<unsigned long>(feld[k]) & 0xFF : 0);
    Fuzz::Check(TabellenFelder::SortierSchluessel(felder[i]) == schluessel, "the sort key disagrees");
  }
  Fuzz::Check(zusammen == text, "the fields do not give the text back");
  return 0;
}

const Fuzz::CRegistration registration("tabellenfelder", FuzzOne, {"|", "||", "\xF1\x01"}, 4096);

}  // namespace FuzzTabellenFelder
