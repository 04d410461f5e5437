// One declared wire of a module that owns named wires (a wired module or a
// railway station): its name (a pattern among the owner's direct
// sub-modules), whether its absence is an error, and the wire once the owner
// found it. The box never owns the wire.
#pragma once

#include <framework/FrameworkCore.h>

template <class TWire, class TOwner>
class CDeclaredWire {
public:
  explicit CDeclaredWire(const wchar_t* name = L"", bool required = false, TWire wire = nullptr)
      : m_wire(wire), m_name(name), m_required(required) {}
  CDeclaredWire(const CDeclaredWire& other) = default;
  CDeclaredWire& operator=(const CDeclaredWire& other) = default;
  virtual ~CDeclaredWire() = default;
  virtual bool Connect(TOwner* owner) = 0;

  TWire Wire() const { return m_wire; }
  const CString& Name() const { return m_name; }
  bool Required() const { return m_required; }

protected:
  TWire m_wire;
  CString m_name;
  bool m_required;
};
