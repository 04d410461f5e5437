// The key of one archived curve as a chunk store: the six clavis texts (mode,
// channel, instrument, location, parameter, sensor) with their parameter-set
// ids, and the text fields of the curve labels that carry them in a file.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/Clavis.h"
#include "varnholt/format/StoreModule.h"

namespace RecordIo {
class Window;
}

class VARNHOLT_API CPalvornStore : public CStoreModule {
  DECLARE_DYNAMIC(CPalvornStore)

public:
  // Characters of each text buffer, the terminator included.
  static constexpr unsigned kTextChars = 255;

  explicit CPalvornStore(const char dtype[4]);

  // Element indices 0 mode, 1 instrument, 2 channel, 3 location, 4 parameter,
  // 5 sensor (the clavis order).
  const wchar_t* ClavisElement(int i) const;
  void SetClavisElement(int i, const wchar_t* text);
  int ClavisId(int i) const { return i >= 0 && i < 6 ? m_ids[i] : -1; }
  int ModeId() const { return m_ids[::Clavis::qMode]; }
  int InstrumentId() const { return m_ids[::Clavis::qInstrument]; }
  int ChannelId() const { return m_ids[::Clavis::qChannel]; }
  int LocationId() const { return m_ids[::Clavis::qLocation]; }
  int ParameterId() const { return m_ids[::Clavis::qParameter]; }
  int SensorId() const { return m_ids[::Clavis::qSensor]; }
  CClavis Clavis() const;
  // With names, the six texts come from the parameter set.
  void SetClavis(const CClavis& key, bool withNames);

  const wchar_t* Mode() const { return m_mode; }
  const wchar_t* Chan() const { return m_channel; }
  const wchar_t* Instrument() const { return m_instrument; }
  const wchar_t* Location() const { return m_location; }
  const wchar_t* Parameter() const { return m_parameter; }
  const wchar_t* Sensor() const { return m_sensor; }
  void SetMode(const wchar_t* text) { Copy(m_mode, text); }
  void SetChan(const wchar_t* text) { Copy(m_channel, text); }
  void SetInstrument(const wchar_t* text) { Copy(m_instrument, text); }
  void SetLocation(const wchar_t* text) { Copy(m_location, text); }
  void SetParameter(const wchar_t* text) { Copy(m_parameter, text); }
  void SetSensor(const wchar_t* text) { Copy(m_sensor, text); }

  // The channel, or channel "," sensor when there is a sensor.
  const wchar_t* ChanPlusSensor();
  // Mode, instrument, parameter, location, channel, sensor joined by U+2022.
  void FormatClavisText(wchar_t* buffer, std::size_t size) const;

  // A label text field of width 12 or 40: the UTF-8 text in the field when
  // it fits with its zero, else 0x01, its length with the zero, the bytes.
  // A text needing 256 bytes or more is cut at a character boundary.
  static void WriteQText(CFile& file, const wchar_t* text, unsigned width);
  // The bytes WriteQText writes, put at out (room for kQTextRoom); their number.
  static constexpr std::size_t kQTextRoom = 2 + 255;
  static std::size_t PutQText(std::uint8_t* out, const wchar_t* text, unsigned width);
  // False when the field does not lie before end. lastByte, when given,
  // receives the last byte of the field's text part (the twelfth byte of a
  // short field, the zero of a long one).
  static bool ReadQText(CFile& file, wchar_t* buffer, unsigned width, unsigned bufferLength, bool unicode,
                        char* lastByte, std::uint64_t end);
  // The same from a window over the file, in place, in the code page given.
  static bool ReadQText(RecordIo::Window& window, wchar_t* buffer, unsigned width, unsigned bufferLength,
                        unsigned codePage, char* lastByte);
  // Decodes the bytes up to the first 0 (or n) into at most chars - 1
  // characters and a terminator; plain ASCII is widened directly.
  static void DecodeInto(wchar_t* out, unsigned chars, const char* bytes, std::size_t n, unsigned codePage);

protected:
  // Copies at most limit characters (and never more than the buffer holds);
  // null gives an empty text.
  static void Copy(wchar_t* buffer, const wchar_t* text, unsigned limit = kTextChars - 1);
  wchar_t* ModeBuffer() { return m_mode; }
  wchar_t* ChanBuffer() { return m_channel; }
  wchar_t* InstrumentBuffer() { return m_instrument; }
  wchar_t* LocationBuffer() { return m_location; }
  wchar_t* ParameterBuffer() { return m_parameter; }
  wchar_t* SensorBuffer() { return m_sensor; }

private:
  std::int32_t m_ids[6];
  wchar_t m_mode[kTextChars];
  wchar_t m_channel[kTextChars];
  wchar_t m_instrument[kTextChars];
  wchar_t m_location[kTextChars];
  wchar_t m_parameter[kTextChars];
  wchar_t m_sensor[kTextChars];
  wchar_t m_scratch[kTextChars];
};
