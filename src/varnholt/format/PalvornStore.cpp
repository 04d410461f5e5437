#include "varnholt/format/PalvornStore.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "pellarin/store/ParamInstance.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNAMIC(CPalvornStore, CStoreModule)

namespace {

// The long form stores the length with its zero in one byte.
constexpr std::size_t kLongestField = 255;
constexpr std::uint8_t kLongFormMark = 0x01;

}  // namespace

CPalvornStore::CPalvornStore(const char dtype[4]) : CStoreModule(dtype) {
  std::fill(std::begin(m_ids), std::end(m_ids), -1);
  m_mode[0] = m_channel[0] = m_instrument[0] = m_location[0] = m_parameter[0] = m_sensor[0] = m_scratch[0] = 0;
}

void CPalvornStore::Copy(wchar_t* buffer, const wchar_t* text, unsigned limit) {
  // Counted here up to the limit rather than by the runtime's wcslen: every
  // attached store copies its six texts.
  const std::size_t most = std::min(limit, kTextChars - 1);
  std::size_t n = 0;
  if (text)
    while (n < most && text[n])
      ++n;
  if (n)
    std::wmemmove(buffer, text, n);
  buffer[n] = 0;
}

const wchar_t* CPalvornStore::ClavisElement(int i) const {
  switch (i) {
    case ::Clavis::qMode: return m_mode;
    case ::Clavis::qInstrument: return m_instrument;
    case ::Clavis::qChannel: return m_channel;
    case ::Clavis::qLocation: return m_location;
    case ::Clavis::qParameter: return m_parameter;
    case ::Clavis::qSensor: return m_sensor;
    default: return L"";
  }
}

void CPalvornStore::SetClavisElement(int i, const wchar_t* text) {
  switch (i) {
    case ::Clavis::qMode: SetMode(text); break;
    case ::Clavis::qInstrument: SetInstrument(text); break;
    case ::Clavis::qChannel: SetChan(text); break;
    case ::Clavis::qLocation: SetLocation(text); break;
    case ::Clavis::qParameter: SetParameter(text); break;
    case ::Clavis::qSensor: SetSensor(text); break;
    default: break;
  }
}

CClavis CPalvornStore::Clavis() const { return CClavis(m_ids); }

void CPalvornStore::SetClavis(const CClavis& key, bool withNames) {
  m_ids[::Clavis::qMode] = key.Mode();
  m_ids[::Clavis::qInstrument] = key.Instrument();
  m_ids[::Clavis::qChannel] = key.Channel();
  m_ids[::Clavis::qLocation] = key.Location();
  m_ids[::Clavis::qParameter] = key.InstrParam();
  m_ids[::Clavis::qSensor] = key.ApplicationSignal();
  if (!withNames)
    return;
  const CQtParamInstance params;
  SetMode(params.ModeName(key.Mode()));
  SetInstrument(params.InstrumentName(key.Instrument()));
  SetLocation(params.LocationName(key.Location()));
  SetChan(params.ChannelName(key.Channel()));
  SetParameter(params.InstrumentParamName(key.InstrParam()));
  SetSensor(params.ApplicationSignalName(key.ApplicationSignal()));
}

const wchar_t* CPalvornStore::ChanPlusSensor() {
  if (!m_sensor[0])
    return m_channel;
  CString joined;
  joined.Format(L"%s,%s", m_channel, m_sensor);
  Copy(m_scratch, joined.GetString());
  return m_scratch;
}

void CPalvornStore::FormatClavisText(wchar_t* buffer, std::size_t size) const {
  if (!buffer || size == 0)
    return;
  CString text;
  text.Format(L"%s\u2022%s\u2022%s\u2022%s\u2022%s\u2022%s", m_mode, m_instrument, m_parameter, m_location,
              m_channel, m_sensor);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), size - 1);
  std::wmemcpy(buffer, text.GetString(), n);
  buffer[n] = 0;
}

void CPalvornStore::WriteQText(CFile& file, const wchar_t* text, unsigned width) {
  std::uint8_t room[kQTextRoom];
  file.Write(room, static_cast<UINT>(PutQText(room, text, width)));
}

std::size_t CPalvornStore::PutQText(std::uint8_t* out, const wchar_t* text, unsigned width) {
  std::uint8_t bytes[kLongestField - 1];
  const std::size_t n = EncodeUtf8Cut(text, sizeof bytes, bytes);
  // A short field beginning with the mark would read as a long one.
  const bool marked = n > 0 && bytes[0] == kLongFormMark;
  if (n + 1 <= width && !marked) {
    std::memset(out, 0, width);
    std::memcpy(out, bytes, n);
    return width;
  }
  out[0] = kLongFormMark;
  out[1] = static_cast<std::uint8_t>(n + 1);
  std::memcpy(out + 2, bytes, n);
  out[2 + n] = 0;
  return n + 3;
}

bool CPalvornStore::ReadQText(CFile& file, wchar_t* buffer, unsigned width, unsigned bufferLength, bool unicode,
                              char* lastByte, std::uint64_t end) {
  RecordIo::Window window(file, end, 2 + kLongestField);
  const bool read = ReadQText(window, buffer, width, bufferLength, unicode ? CP_UTF8 : ArchiveCodepage(), lastByte);
  window.Done();
  return read;
}

bool CPalvornStore::ReadQText(RecordIo::Window& window, wchar_t* buffer, unsigned width, unsigned bufferLength,
                              unsigned codePage, char* lastByte) {
  const std::size_t start = window.Taken();
  const auto* field = reinterpret_cast<const char*>(window.Take(width));
  if (!field)
    return false;
  unsigned used = width;
  if (static_cast<std::uint8_t>(field[0]) == kLongFormMark) {
    // The long form: the mark, the length with the zero, the bytes.
    const unsigned length = static_cast<std::uint8_t>(field[1]);
    window.Back(start + 2);
    field = length ? reinterpret_cast<const char*>(window.Take(length)) : nullptr;
    if (!field)
      return false;
    used = length;
  }
  if (lastByte)
    *lastByte = field[used - 1];
  if (buffer && bufferLength)
    DecodeInto(buffer, std::min(bufferLength, kTextChars), field, used, codePage);
  return true;
}

void CPalvornStore::DecodeInto(wchar_t* out, unsigned chars, const char* bytes, std::size_t n, unsigned codePage) {
  if (!out || chars == 0)
    return;
  // One pass widens plain ASCII up to the first 0; other bytes take the
  // code page.
  const std::size_t room = chars - 1;
  std::size_t i = 0;
  for (; i < n && bytes[i] != '\0'; ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
      const std::size_t used = std::find(bytes + i, bytes + n, '\0') - bytes;
      Copy(out, DecodeText(bytes, used, codePage).GetString(), chars - 1);
      return;
    }
    if (i < room)
      out[i] = static_cast<wchar_t>(bytes[i]);
  }
  out[std::min(i, room)] = 0;
}
