// The whole load of a parameter store from a lake text file: every table
// reads its rows, then the integrity check, the instrument-parameter map and
// the refinement. Loading the same lake again gives the same tables: the
// refinement starts each time from the rows as read. Every parameter of a
// loaded store is described within the display's 999 characters.
#include <framework/FrameworkCore.h>

#include <string>

#include "dovrane/LifetimeAction.h"
#include "fannulo/PrWin.h"
#include "pellarin/store/ParamDistillery.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/Lake.h"
#include "driver/FuzzTarget.h"

namespace FuzzStore {

bool g_capturing = false;
std::wstring g_dump;

std::wstring Dump(const CQtParamDistillery& store) {
  g_dump.clear();
  g_capturing = true;
  store.DumpTables(0);
  g_capturing = false;
  return g_dump;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static Fuzz::CScratchFile input;
  static const bool installed = [] {
    PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t* text) {
      if (g_capturing)
        g_dump += text;
    });
    return true;
  }();
  (void)installed;

  CLake& lake = CParameterLake::Lake();
  lake = CLake();
  if (!lake.read(input.Write(data, size)))
    return 0;
  {
    CQtParamDistillery store;
    const bool loaded = store.ReadTablesFromCandidateLake();
    Fuzz::Check(store.Initialized() == loaded, "the loaded flag differs from the load's result");
    if (loaded) {
      const std::wstring first = Dump(store);
      Fuzz::Check(store.ReadTablesFromCandidateLake(), "a lake that loaded once fails the second time");
      Fuzz::Check(Dump(store) == first, "loading the same lake again gives other tables");
      const CQtParamInstance facade(&store);
      for (const auto& [parameter, entry] : store.InstrumentParams()) {
        const CString text = facade.IpDisplayText(parameter, L"|", L"?");
        Fuzz::Check(text.GetLength() <= 999 && text.Left(1) == L"|", "a description outside its buffer");
      }
    }
  }
  lake = CLake();
  return 0;
}

const Fuzz::CRegistration registration("store", FuzzOne,
                                       {"<DbDesign.CacheVersion>: 216\n", "<DbDesign.CacheMinorVersion>: 1\n",
                                        "<TInstrumentParam>: {\n", "<TRelativeLimit>: {\n", "<TApplicationSignal>",
                                        "<TAppSignalProperty>", "<TIpSpectrum>", "<TErrorGroup>", "<TLimSValue>",
                                        "<QType><FBaseName>: ", "\"", "}\n", " -1", " 4",
                                        "<TIpHoelder>", "<TIpSvTrend>", "<TLearnProcedures>", "<TIpTrackPolygon>",
                                        "<TTrigger>", " 15000", " 10001", " 2800"});

}  // namespace FuzzStore
