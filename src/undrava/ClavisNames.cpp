/*
 * Hands out the names of key elements from one table shared by the whole library. The accessors go
 * through a loader that fills the table on first use; a reload overwrites the same strings in
 * place, so references handed out earlier stay bound and show the new text.
 */
#include "undrava/ClavisNames.h"

#include "undrava/LibraryTexts.h"
#include "undrava/UndravaModule.h"

#include "resource.h"

namespace {

// Lives as long as the library; filled on first use.
struct ClavisNameTable {
  bool loaded = false;
  CString singular[8];
  CString plural[8];
  CString all;
};

ClavisNameTable g_clavisNames;

const ClavisNameTable& ClavisNamesLoaded() {
  if (!g_clavisNames.loaded)
    Clavis::ReloadElementNames();
  return g_clavisNames;
}

}  // namespace

void Clavis::ReloadElementNames() {
  CSwitchResourceDefault texts(UndravaDLL.hModule);
  for (UINT i = 0; i < 8; ++i) {
    // Both blocks of string ids must run consecutively in qOrder: the channel, element 2, comes
    // from IDS_CLAVIS_MODE + 2 and IDS_CLAVIS_MODES + 2.
    g_clavisNames.singular[i] = LibraryTexts::Load(texts, IDS_CLAVIS_MODE + i);
    g_clavisNames.plural[i] = LibraryTexts::Load(texts, IDS_CLAVIS_MODES + i);
  }
  g_clavisNames.all = LibraryTexts::Load(texts, IDS_CLAVIS_ALL);
  // Set last, so a first load that ends in an exception is tried again at the next use.
  g_clavisNames.loaded = true;
}

CString Clavis::ElementName(qOrder element, unsigned count) {
  static const CString unknown(L"?");
  if (element < qMode || element > qBench)
    return unknown;
  const ClavisNameTable& names = ClavisNamesLoaded();
  // A count of 0 also takes the singular. The text is returned by value, so a later reload does
  // not change it.
  return count < 2 ? names.singular[element] : names.plural[element];
}

const CString& Clavis::ModeName() { return ClavisNamesLoaded().singular[qMode]; }
const CString& Clavis::InstrumentName() { return ClavisNamesLoaded().singular[qInstrument]; }
const CString& Clavis::ChannelName() { return ClavisNamesLoaded().singular[qChannel]; }
const CString& Clavis::LocationName() { return ClavisNamesLoaded().singular[qLocation]; }
const CString& Clavis::ParameterName() { return ClavisNamesLoaded().singular[qParameter]; }
const CString& Clavis::SensorName() { return ClavisNamesLoaded().singular[qSensor]; }
const CString& Clavis::TypeName() { return ClavisNamesLoaded().singular[qType]; }
const CString& Clavis::BenchName() { return ClavisNamesLoaded().singular[qBench]; }
const CString& Clavis::TypeNamePlural() { return ClavisNamesLoaded().plural[qType]; }
const CString& Clavis::BenchNamePlural() { return ClavisNamesLoaded().plural[qBench]; }
const CString& Clavis::AllName() { return ClavisNamesLoaded().all; }
