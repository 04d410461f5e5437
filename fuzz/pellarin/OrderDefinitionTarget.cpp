// The order definitions of the spectral values: a text (a character per
// byte) parsed into terms and bands, and each band's line range at a few
// resolutions. The parser never writes past the terms it was given, a band
// count is half the terms, and a line range that is computed lies within
// the spectrum with its first line not after its last.
#include <framework/FrameworkCore.h>

#include <string>

#include "fannulo/PrWin.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/SpecInterval.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzOrderDefinition {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
    return true;
  }();
  (void)installed;
  if (size == 0)
    return 0;
  // The first byte chooses how many terms the parser may write.
  const unsigned maxTerms = data[0] % 34;
  const CString text = FuzzSupport::Latin1Text(data + 1, size - 1);

  // Guards on both sides of the terms the parser may write.
  QVSpecIntervalEntry::Definition terms[36];
  terms[maxTerms + 1].lines() = 12345;
  terms[maxTerms + 1].order() = 0.25f;
  const unsigned n = OrderInterpreter::GetSpecPositions(text, terms + 1, maxTerms);
  Fuzz::Check(n <= maxTerms, "more terms than asked for");
  Fuzz::Check(terms[0].lines() == 0 && terms[0].order() == 0.0f, "a term before the array was written");
  Fuzz::Check(terms[maxTerms + 1].lines() == 12345 && terms[maxTerms + 1].order() == 0.25f,
              "a term beyond the array was written");
  for (unsigned i = 1; i <= n; ++i) {
    const int domain = terms[i].domain();
    Fuzz::Check(domain >= 0 && domain <= 3, "a term of no domain");
    Fuzz::Check((domain & 1) == 0 || (terms[i].harmonic() == 0.0f && terms[i].modulation() == 0.0f),
                "a frequency term with a harmonic or a modulation");
  }

  QVSpecIntervalEntry bands[17];
  const unsigned count = CQtSpecIntervalStore::Range(text, bands, 32);
  Fuzz::Check(count <= 16, "more bands than 32 terms make");
  Fuzz::Check(OrderInterpreter::GetSpecPositions(text, terms + 1, 32) / 2 == count, "bands are not half the terms");

  // With base order and ratio 0 (a calculator never loaded).
  static const CQtParamInstance facade;
  const CQtSpecInterval interval(facade);
  for (unsigned b = 0; b < count; ++b) {
    for (const unsigned lines : {0u, 1u, 1024u}) {
      for (const float resolution : {0.5f, 3.0f}) {
        CQtSpecInterval::IndexInterval out{-1.0f, -1.0f, 77u, 77u};
        const auto result = interval.IndexRange(bands[b], out, lines, resolution, 50.0f);
        if (result == CQtSpecInterval::index_range_ok) {
          Fuzz::Check(lines > 0 && out.index_hi <= lines - 1, "a line range beyond the spectrum");
          Fuzz::Check(out.index_lo <= out.index_hi, "a line range that starts after it ends");
        } else {
          Fuzz::Check(out.index_lo == 77u && out.index_hi == 77u, "a failed line range wrote its result");
        }
      }
    }
  }
  return 0;
}

const Fuzz::CRegistration registration("orderdef", FuzzOne,
                                       {"O", "F", "H", "M", "L", "X", "x", ";", "+", "-", ".", ",", " ", "e", "HX",
                                        "1e39", "2147483648"},
                                       256);

}  // namespace FuzzOrderDefinition
