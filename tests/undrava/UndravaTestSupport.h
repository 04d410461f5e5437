// Helpers of the Undrava tests: the messages of the output API recorded per
// test, flat images as byte vectors, records built field by field, and an
// in-memory file over given bytes.
#pragma once

#include <gtest/gtest.h>

#include <undrava/undrava.h>
#include <dovrane/LifetimeAction.h>
#include <fannulo/PrWin.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/Printers.h"

namespace undravatest {

using Bytes = std::vector<unsigned char>;

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Installs a handler that records every message for the test's lifetime.
class MessageRecorder {
public:
  MessageRecorder() {
    m_previous = PrWin::InstallOutputHandler(
        [this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
          messages.push_back({category, style, text});
        });
  }
  ~MessageRecorder() {
    if (m_previous)
      PrWin::InstallOutputHandler(m_previous);
    else
      PrWin::UninstallOutputHandler();
  }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<Message> With(const wchar_t* part) const {
    std::vector<Message> found;
    for (const Message& m : messages)
      if (m.text.find(part) != std::wstring::npos)
        found.push_back(m);
    return found;
  }

  std::vector<Message> messages;

private:
  PrWin::OutputHandler m_previous;
};

// Little-endian fields appended to a record under construction.
struct RecordBytes {
  Bytes bytes;
  RecordBytes& u8(unsigned v) {
    bytes.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  RecordBytes& text(const char* s) {
    for (; *s; ++s)
      bytes.push_back(static_cast<unsigned char>(*s));
    return *this;
  }
  RecordBytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  RecordBytes& u32(unsigned long v) { return u16(v & 0xFFFF).u16(v >> 16); }
  RecordBytes& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  RecordBytes& append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  // A name field of 40 bytes: the bytes, then zeros.
  RecordBytes& name40(const std::string& s) {
    for (size_t i = 0; i < 40; ++i)
      u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
    return *this;
  }
  // A unit file record of version 2 with exponent 0.
  RecordBytes& unit(const char* unitName, std::uint32_t id, unsigned power, float logref, std::uint32_t flags) {
    u8(2).u8(static_cast<unsigned>(std::strlen(unitName))).text(unitName);
    return u32(id).u16(0).u16(power).f32(logref).u32(flags);
  }
};

template <class T>
Bytes ImageOf(const T& record) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &record, sizeof(T));
  return bytes;
}

// What a serializable object writes, with length() checked against it.
inline Bytes Written(const CSerializable& object) {
  Bytes bytes(static_cast<size_t>(object.length()) + 8, 0xCD);
  const unsigned __int64 n = object.write(bytes.data());
  EXPECT_EQ(n, object.length());
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

// A read-only file over a copy of the bytes.
class MemoryFile {
public:
  explicit MemoryFile(const Bytes& bytes) : m_bytes(bytes), m_file(m_bytes.data(), static_cast<UINT>(m_bytes.size())) {}
  CMemFile& file() { return m_file; }
  ULONGLONG Position() const { return m_file.GetPosition(); }

private:
  Bytes m_bytes;
  CMemFile m_file;
};

inline SMeasuringUnitPOD Record(std::uint32_t unit, std::int16_t exponent, std::int16_t power, float logref,
                                std::uint32_t flags) {
  SMeasuringUnitPOD pod{};
  pod.unit = unit;
  pod.exponent = exponent;
  pod.power = power;
  pod.logref = logref;
  pod.flags = flags;
  return pod;
}

inline ::testing::AssertionResult SameUnit(const CMeasuringUnitInterface& unit, const SMeasuringUnitPOD& expected) {
  const SMeasuringUnitPOD& u = *unit.pod_ptr();
  if (u.unit == expected.unit && u.exponent == expected.exponent && u.power == expected.power &&
      u.logref == expected.logref && u.flags == expected.flags)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "unit " << u.unit << " exponent " << u.exponent << " power " << u.power
                                       << " logref " << u.logref << " flags " << u.flags << ", expected unit "
                                       << expected.unit << " exponent " << expected.exponent << " power "
                                       << expected.power << " logref " << expected.logref << " flags "
                                       << expected.flags;
}

}  // namespace undravatest
