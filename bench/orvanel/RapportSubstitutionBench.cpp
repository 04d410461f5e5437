// Substituting 20 parameters into copies of 10,000 Rapport lines, as a run
// does before every line, and running a Rapport of those lines against a
// page that takes every command and does nothing (copy, substitution,
// sending, the pump after each line), both against the same copies followed
// by the plain CString::Replace calls of the three placeholders of every
// parameter in every substituted field.
#include "BenchHarness.h"

#include <cadrimo/CommandDispatcher.h>
#include <orvanel/orvanel.h>

#include <memory>
#include <vector>

namespace {

constexpr int kLines = 10000;
constexpr int kParameters = 20;

CParameterListe Parameters() {
  CParameterListe list;
  for (int i = 0; i < kParameters; ++i) {
    CString name;
    name.Format(L"Param%d", i);
    CString value;
    value.Format(L"Wert %d", i);
    ParameterSetzen(list, name, value);
  }
  return list;
}

// Page commands with a placeholder or two, as Rapports of a project hold them.
std::vector<std::unique_ptr<CRapportBefehl>> Lines() {
  std::vector<std::unique_ptr<CRapportBefehl>> lines;
  for (int i = 0; i < kLines; ++i) {
    auto line = std::make_unique<CRapportBefehl>();
    CString placeholder;
    placeholder.Format(L"[Param%d]", i % kParameters);
    line->Setzen(L"Daten:OnGraphAuswahl", L"Drehzahl " + placeholder, L"Seite 1", L"", L"", L"",
                 i % 3 == 0 ? placeholder : CString(L"Hochlauf"), L"Kanal 1", L"", L"", L"", L"");
    lines.push_back(std::move(line));
  }
  return lines;
}

void Substitute(const std::vector<std::unique_ptr<CRapportBefehl>>& lines, const CParameterListe& parameters) {
  CRapportBefehl copy;
  for (const auto& line : lines) {
    copy = *line;
    copy.ParameterEinsetzen(parameters);
    bench::DoNotOptimize(&copy);
  }
}

void CopiesAndReplace(const std::vector<std::unique_ptr<CRapportBefehl>>& lines, const CParameterListe& parameters) {
  CRapportBefehl copy;
  for (const auto& line : lines) {
    copy = *line;
    CString* fields[] = {&copy.m_Ziel,
                         &copy.m_EffArgumente.m_Arg2,
                         &copy.m_EffArgumente.m_Arg3,
                         &copy.m_EffArgumente.m_Arg4,
                         &copy.m_EffArgumente.m_Arg5,
                         &copy.m_EffArgumente.m_Arg1,
                         &copy.m_EffClavis.m_Mode,
                         &copy.m_EffClavis.m_Channel,
                         &copy.m_EffClavis.m_Location,
                         &copy.m_EffClavis.m_Instrument,
                         &copy.m_EffClavis.m_Parameter,
                         &copy.m_EffClavis.m_Sensor};
    for (const CParameter& parameter : parameters) {
      for (CString* field : fields) {
        field->Replace(parameter.m_WertPlatzhalter, parameter.Ersatzwert());
        field->Replace(parameter.m_LabelPlatzhalter, parameter.m_Label);
        field->Replace(parameter.m_TextPlatzhalter, parameter.Ersatztext());
      }
    }
    bench::DoNotOptimize(&copy);
  }
}

class CNoOpPage : public CCommandDispatcherClient {
public:
  explicit CNoOpPage(CCommandDispatcher& dispatcher) {
    dispatcher.AddClient(CFernbedienung::kFernbedienen, this, &CNoOpPage::On, L"page");
  }
  long m_count = 0;

private:
  long On(std::uint32_t, const void*, const wchar_t*, const void*) {
    ++m_count;
    return 1;
  }
};

}  // namespace

int main() {
  const CParameterListe parameters = Parameters();
  const auto lines = Lines();

  bench::Goals goals("orvanel_rapport_substitution");
  {
    CRapportBefehl substituted = *lines[1];
    substituted.ParameterEinsetzen(parameters);
    if (substituted.m_EffArgumente.m_Arg1 != L"Drehzahl Wert 1")
      goals.Fail("the substitution does not give the value");
  }

  // The same lines as one Rapport, run against a page that does nothing.
  CRapport rapport;
  rapport.Umbenennen(L"Bench");
  for (const auto& line : lines)
    *rapport.NeuerBefehl() = *line;
  CParameterListe run = parameters;
  CCommandDispatcher dispatcher;
  CNoOpPage page(dispatcher);
  if (!rapport.Ausfuehren(&dispatcher, run, 0, CRapport::Ebene::Oben) || page.m_count != kLines)
    goals.Fail("the run did not send every line with success");

  bench::Harness harness(15, 1);
  const auto results = harness.RunInTurn({
      {"copies and CString::Replace", [&] { CopiesAndReplace(lines, parameters); }},
      {"copies and ParameterEinsetzen", [&] { Substitute(lines, parameters); }},
      {"Ausfuehren with a no-op page", [&] { rapport.Ausfuehren(&dispatcher, run, 0, CRapport::Ebene::Oben); }},
  });
  harness.Print();
  goals.AtMost("substitution / copies and Replace", results[1].medianNs / results[0].medianNs, 2.0);
  goals.AtMost("run / copies and Replace", results[2].medianNs / results[0].medianNs, 2.0);
  return goals.Finish();
}
