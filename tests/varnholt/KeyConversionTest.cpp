// Every place where the text key is taken apart or put together in another
// order, checked with six distinct parts: each part must land in its named
// place.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProtocolTestSupport.h"
#include "StoreTestSupport.h"

namespace varnholttest {
namespace {

// Puts the parts in one fixed order: mode, channel, location, instrument, parameter, sensor. An
// empty part leaves its bar standing, so "Mo|Ch|Lo|In|Pa|" means that the sensor is empty.
std::wstring KeyParts(const CPalvornMFC& k) {
  return std::wstring(k.Mode()) + L"|" + k.Channel().GetString() + L"|" + k.Location().GetString() + L"|" +
         k.Instrument().GetString() + L"|" + k.Parameter().GetString() + L"|" + k.Sensor().GetString();
}

TEST(KeyConversion, EachPartLandsInItsNamedPlace) {
  const CPalvornMFC key = PalvornKey(L"Mo", L"Ch", L"Lo", L"In", L"Pa", L"Se");
  // Taken from the class so that the expected strings follow the separator if it changes.
  const std::wstring bar(1, CPalvornMFC::kSeparator);
  struct Case {
    const char* what;
    // The conversions are stored here and run in the loop at the end, inside the trace of their
    // case. They capture by reference, so key and bar must outlive that loop.
    std::function<std::wstring()> convert;
    std::wstring expected;
  } cases[] = {
      {"identification string",
       [&] {
         wchar_t buffer[CPalvornMFC::kIdentificationChars];
         key.BuildIdentificationString(buffer, CPalvornMFC::kIdentificationChars);
         return std::wstring(buffer);
       },
       L"Mo" + bar + L"Ch" + bar + L"Lo" + bar + L"In" + bar + L"Pa" + bar + L"Se"},
      {"identification string read back",
       [&] {
         CPalvornMFC back;
         back.ReadIdentificationString((L"Mo" + bar + L"Ch" + bar + L"Lo" + bar + L"In" + bar + L"Pa" + bar + L"Se")
                                           .c_str());
         return KeyParts(back);
       },
       L"Mo|Ch|Lo|In|Pa|Se"},
      {"item identification",
       [&] {
         // An item puts the instrument before channel and location and has no place for the
         // sensor. The leading V is there without being set.
         CProtocolItem item;
         item.Palvorn(key);
         return std::wstring(item.IdentificationString());
       },
       L"V/Mo/In/Ch/Lo/Pa"},
      {"item identification parsed",
       [&] {
         CString prefix;
         CPalvornMFC back;
         // The way back has to undo that order. The sensor was not in the string, so it comes back
         // empty.
         CProtocolItem::ParseIdentificationString(L"V/Mo/In/Ch/Lo/Pa", prefix, back);
         return KeyParts(back);
       },
       L"Mo|Ch|Lo|In|Pa|"},
      {"entry record texts",
       [&] {
         CProtocolItem item;
         item.Palvorn(key);
         CMemFile file;
         item.InDateiSchreiben(file, 0);
         const auto bytes = Contents(file);
         std::wstring texts;
         // Walks the first five texts, each a 32-bit length followed by its characters: "Lo" at 0
         // has length 2, so the next text begins at 6. The record has its own order, starting with
         // the location.
         for (std::size_t at = 0, n = 0; n < 5; ++n) {
           const std::uint32_t count = LoadU32(bytes.data() + at);
           texts += std::wstring(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + count)) +
                    L" ";
           at += 4 + count;
         }
         return texts;
       },
       L"Lo In Pa Mo Ch "},
      {"entry record read back",
       [&] {
         CProtocolItem item;
         item.Palvorn(key);
         CMemFile file;
         item.InDateiSchreiben(file, 1);
         // Writing leaves the position at the end of the file, so it must go back before reading.
         // Both calls get the same second argument, 1.
         file.SeekToBegin();
         CProtocolItem back;
         back.AusDateiLesen(file, 1);
         return KeyParts(back.Palvorn());
       },
       L"Mo|Ch|Lo|In|Pa|"},
      {"protocol store",
       [&] {
         CGtrProtocolStore store;
         store.Create(L"ProtokollStore", nullptr);
         store.ProtokollEintragEintragen(key, 1, 2, 3, L"", L"");
         CObList list;
         store.BildeTempProtListe(&list);
         // The parts are copied into a string before the list is emptied, since the item is not to
         // be used after that.
         const std::wstring parts = KeyParts(static_cast<CProtocolItem*>(list.GetHead())->Palvorn());
         store.LeereTempProtListe(list);
         return parts;
       },
       L"Mo|Ch|Lo|In|Pa|"},
      {"defect report line",
       [&] {
         CDefectReport report;
         report.Fillin(key, 1, 0, 1, 2, 0, 0);
         wchar_t buffer[CDefectReport::kSimpleChars];
         return std::wstring(report.FormatSimple(buffer));
       },
       L"Mo Ch Lo In Pa  1.00/ 2.00"},
      {"defect report to item",
       [&] {
         CDefectReport report;
         report.Fillin(key, 1, 0, 1, 2, 0, 0);
         CProtocolItem item;
         // The item's key loses the sensor, but the text is not lost: it goes into the label in
         // front of the location, as "Se Lo".
         report.InProtokollWandeln(item, 1);
         return KeyParts(item.Palvorn()) + L" " + item.Label().GetString();
       },
       L"Mo|Ch|Lo|In|Pa|Se Lo"},
  };
  for (const auto& c : cases) {
    // All cases share the one comparison below, so a failure would not show which conversion it
    // came from without this name.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.convert(), c.expected);
  }
}

}  // namespace
}  // namespace varnholttest
