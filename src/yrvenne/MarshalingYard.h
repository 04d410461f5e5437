// Type tags of wagon objects: every class that travels in trains has one
// instance of MarshalingYard::ID, whose four characters name the type in the
// flat form and whose id is those bytes read as a little-endian number.
// Header-only; a class's tag is defined next to the class:
//   template <> inline char MarshalingYard::ID<CFoo>::m_id[4] = {'F', 'o', 'o', ' '};
#pragma once

namespace MarshalingYard {

// The four tag bytes read as a little-endian unsigned 32-bit number.
inline unsigned long TagToId(const char* tag) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(tag);
  return static_cast<unsigned long>(b[0]) | (static_cast<unsigned long>(b[1]) << 8) |
         (static_cast<unsigned long>(b[2]) << 16) | (static_cast<unsigned long>(b[3]) << 24);
}

template <class T>
struct ID {
  static char m_id[4];  // defined by each wagon type, not terminated

  static char (&tag())[4] { return m_id; }
  static unsigned long id() { return TagToId(m_id); }
};

}  // namespace MarshalingYard
