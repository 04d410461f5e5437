// Any text answered as the stored channel of a protocol value and of a
// channel-key index row: the reader delivers it (cut to the column's 255
// characters), split at its first comma into channel and sensor when the
// comma has text before it, and a text with such a comma comes back whole
// as channel, comma and sensor; a leading comma stays part of the channel.
#include <framework/FrameworkCore.h>

#include <string>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/PalvornIndexTable.h"

namespace FuzzChannelTexts {

// Bytes as text: commas and letters often, any other code unit from pairs.
std::wstring TextOf(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b < 48)
      text += L',';
    else if (b < 160)
      text += static_cast<wchar_t>(L'a' + b % 26);
    else if (i + 1 < size) {
      const wchar_t unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
      text += unit == 0 ? L' ' : unit;
      ++i;
    }
  }
  return text;
}

struct Tables {
  Tables() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
  }
  CDatabaseConnectionData settings;
  CProtocolTable protocol{settings};
  CPalvornIndexTable index{settings};
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

void CheckSplit(const CString& channel, const CString& sensor, const CString& text, const char* where) {
  const int comma = text.Find(L',');
  if (comma >= 1) {
    Fuzz::Check(channel == text.Left(comma), where);
    Fuzz::Check(sensor == text.Mid(comma + 1), where);
    Fuzz::Check(channel + L"," + sensor == text, where);
  } else {
    Fuzz::Check(channel == text, where);
    Fuzz::Check(sensor.IsEmpty(), where);
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = TextOf(data, size);
  Tables& tables = TheTables();
  // The answer of every statement: one row whose texts are the input.
  db::CResultSet row = db::MakeResult({{L"ID", DBTYPE_I4},
                                       {L"Text", DBTYPE_WSTR, 400},
                                       {L"Mode", DBTYPE_WSTR, 400},
                                       {L"Channel", DBTYPE_WSTR, 400},
                                       {L"Location", DBTYPE_WSTR, 400},
                                       {L"Instrument", DBTYPE_WSTR, 400},
                                       {L"Parameter", DBTYPE_WSTR, 400}},
                                      {{L"1", text, text, text, text, text, text}});
  FuzzSupport::CRecordingAnswer::Instance().Set(row);
  tables.settings.Touch();  // every cache asks again

  const CString delivered = CString(text.c_str()).Left(CDatabaseColumnString::kBufferLength);
  CPalvornMFC key(L"kept", L"kept", L"kept", L"kept", L"kept", L"kept");
  Fuzz::Check(tables.index.GetPalvorn(7, key), "an index row was not delivered");
  CheckSplit(key.Channel(), key.Sensor(), delivered, "GetPalvorn split the channel text wrongly");
  Fuzz::Check(key.Mode() == delivered && key.Parameter() == delivered, "GetPalvorn changed a text");

  // The protocol value's names come through the id tables, which keep an
  // apostrophe as U+2019.
  CString name = delivered;
  name.Replace(L'\x2019', L'\'');
  tables.protocol.AddNewRow(4711, 1, 2, 3, 4, 5, 1.0f, 2.0f, 3.0f, 4.0f, 6, 7);
  long ident = 0;
  CProtocolItem item;
  tables.protocol.ReadCurrent(ident, item);
  Fuzz::Check(ident == 4711, "ReadCurrent lost the ident");
  CheckSplit(item.Palvorn().Channel(), item.Palvorn().Sensor(), name, "ReadCurrent split the channel text wrongly");
  const int comma = name.Find(L',');
  Fuzz::Check(tables.protocol.Channel() == (comma > 0 ? name.Left(comma) : name), "Channel is not the text before the comma");
  Fuzz::Check(tables.protocol.Sensor() == (comma > 0 ? name.Mid(comma + 1) : CString()),
              "Sensor is not the text after the comma");
  Fuzz::Check(item.Palvorn().Mode() == name && item.Unit() == name, "ReadCurrent changed a name");
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("channeltexts", FuzzOne, {",", "a,b", ",s"}, 1024);

}  // namespace FuzzChannelTexts
