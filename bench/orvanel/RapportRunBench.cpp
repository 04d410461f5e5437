// Running a Rapport of 10,000 page-command lines with 20 parameters against
// a page that takes every command and does nothing: copying, substituting,
// sending and pumping each line, against the same copies followed by the
// plain CString::Replace calls of the three placeholders of every parameter
// in every substituted field.
#include "BenchHarness.h"

#include <cadrimo/CommandDispatcher.h>
#include <orvanel/orvanel.h>

#include <vector>

namespace {

// Runs one filled Rapport through a dispatcher whose client accepts whatever arrives, and compares
// that with replacing placeholders by hand in copies of the same lines. One run before the timing
// shows that the lines reach the client. Both cases share the Rapport and the parameter list; the
// baseline writes to a copy, so the placeholders are still there for its next run.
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

void Fill(CRapport& rapport) {
  for (int i = 0; i < kLines; ++i) {
    CString placeholder;
    placeholder.Format(L"[Param%d]", i % kParameters);
    rapport.NeuerBefehl()->Setzen(L"Daten:OnGraphAuswahl", L"Drehzahl " + placeholder, L"Seite 1", L"", L"", L"",
                                  i % 3 == 0 ? placeholder : CString(L"Hochlauf"), L"Kanal 1", L"", L"", L"", L"");
  }
}

// Registers its own address with the dispatcher, so the object must stay where it was built while
// commands are sent.
class CNoOpPage : public CCommandDispatcherClient {
public:
  explicit CNoOpPage(CCommandDispatcher& dispatcher) {
    dispatcher.AddClient(CFernbedienung::kFernbedienen, this, &CNoOpPage::On, L"page");
  }
  // Goes on counting during the timed runs, so it equals kLines just after the first run.
  long m_count = 0;

private:
  long On(std::uint32_t, const void*, const wchar_t*, const void*) {
    ++m_count;
    return 1;
  }
};

void CopiesAndReplace(const CRapport& rapport, const CParameterListe& parameters) {
  CRapportBefehl copy;
  for (const CRapportBefehl* line : rapport.m_Befehle) {
    copy = *line;
    // The command text is not among these twelve fields. With 20 parameters and three placeholders
    // that makes 720 Replace calls a line.
    CString* fields[] = {&copy.m_Ziel,
                         &copy.m_EffArgumente.m_Arg1,
                         &copy.m_EffArgumente.m_Arg2,
                         &copy.m_EffArgumente.m_Arg3,
                         &copy.m_EffArgumente.m_Arg4,
                         &copy.m_EffArgumente.m_Arg5,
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

}  // namespace

int main() {
  CParameterListe parameters = Parameters();
  CRapport rapport;
  rapport.Umbenennen(L"Bench");
  Fill(rapport);
  CCommandDispatcher dispatcher;
  CNoOpPage page(dispatcher);

  bench::Goals goals("orvanel_rapport_run");
  // The count is read after the run, as && evaluates its left side first.
  if (!rapport.Ausfuehren(&dispatcher, parameters, 0, CRapport::Ebene::Oben) || page.m_count != kLines)
    goals.Fail("the run did not send every line with success");

  bench::Harness harness(15, 1);
  const auto results = harness.RunInTurn({
      {"copies and CString::Replace", [&] { CopiesAndReplace(rapport, parameters); }},
      {"Ausfuehren with a no-op page", [&] { rapport.Ausfuehren(&dispatcher, parameters, 0, CRapport::Ebene::Oben); }},
  });
  harness.Print();
  goals.AtMost("run / copies and Replace", results[1].medianNs / results[0].medianNs, 2.0);
  return goals.Finish();
}
