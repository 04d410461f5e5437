// The mode information: the auto-mode parameters combined from their two
// Application-sea tables, the bit layout of virtual mode ids built from them
// and the names of virtual modes. A virtual id is the base mode in the low
// bits and, above it, the extension: one interval field per parameter (the
// interval number plus 1, 0 for none) and then the 2-bit directions of the
// directed parameters. Archives store these ids, so the layout is fixed.
#pragma once

#include "pellarin/store/ParamDistillery.h"

#include <cstddef>
#include <map>

// One auto-mode parameter; every value of its "<TAutoModeParam>" row is kept
// so that a refill writes back what was read.
struct CVAutoModeParams {
  int signal_id = -1;
  float start = 0.0f;
  float stop = 0.0f;
  float step = 0.0f;
  float param_4 = 0.0f;
  float param_5 = 0.0f;
  float param_6 = 0.0f;
  int bits = 0;  // width of its interval field in virtual mode ids
  bool directed = false;
  float param_8 = 0.0f;
  unsigned param_9 = 0;
};

class PELLARIN_API CQtModeInfo {
public:
  using params_t = std::map<int, CVAutoModeParams>;

  explicit CQtModeInfo(CQtParamDistillery& store) : m_store(&store) {}

  // Combines the tables and lays out the bits; false, with its message, when
  // the base mode ids do not fit beside the extension.
  bool Init();
  // False when the tables do not match record for record.
  bool CombineAutoModeParams();
  // Rewrites both auto-mode tables from the parameters.
  bool RefillAutoModeTables();
  // The widths, T, D and the mask from the current parameters; the bits
  // left for base mode ids.
  unsigned UpdateBitLayout();

  bool IsVirtual(int id) const;
  int BaseMode(int id) const;
  int Extension(int id) const;
  // One interval (and one direction) per parameter in map order; entries
  // past a count give no interval and direction 0.
  int Extension(const int* intervals, std::size_t intervalCount, const int* directions,
                std::size_t directionCount) const;
  int GenerateId(int base, int extension) const;
  bool IsValid(int id) const;
  // The interval field (interval number plus 1) and the direction of the
  // parameter at place k of the map, read from an extension value.
  unsigned Field(int k, unsigned extension) const;
  unsigned Direction(int k, unsigned extension) const;

  CString VirtModeName(int id) const;
  CString BaseName(int extension, int physMode) const;
  CString NameFragment(params_t::const_iterator set, float position, unsigned digits) const;

  static int Intervals(const CVAutoModeParams& params);
  static float Position(const CVAutoModeParams& params, unsigned interval);

  unsigned TotalBits() const { return m_totalBits; }
  unsigned DirectionBits() const { return m_directionBits; }
  unsigned Mask() const { return m_mask; }
  const params_t& Params() const { return m_params; }
  params_t& Params() { return m_params; }
  const CQtParamDistillery::AutoModeNaming& Naming() const { return m_naming; }
  void SetNaming(const CQtParamDistillery::AutoModeNaming& naming) { m_naming = naming; }

private:
  // The shift of the extension; T above 31 leaves no virtual ids.
  unsigned Shift() const { return m_totalBits <= 31 ? 31 - m_totalBits : 31; }
  const CVAutoModeParams* At(int k) const;
  CString DirectionText(unsigned extension) const;
  CString SignalDirectionText(int signal, unsigned direction) const;
  CString PositionFragment(int k, unsigned extension) const;
  // The unit text of the signal's property record; empty without one.
  CString UnitText(int signal, bool* found) const;

  CQtParamDistillery* m_store;
  unsigned m_totalBits = 0;
  unsigned m_directionBits = 0;
  unsigned m_mask = 0;
  CQtParamDistillery::AutoModeNaming m_naming;
  params_t m_params;
};
