// A named evaluation method: a result curve formed from the statistics of
// many curves as a constant plus weighted mean, deviation, minimum and
// maximum, then widened and smoothed. The evaluation wizard keeps a list of
// them; the data boxes apply the chosen one.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

// What the evaluation pass hands every box's Auswerten: each kind of box
// takes the parameter set it understands.
class ORVANEL_API CAuswertungsParameter {
public:
  virtual ~CAuswertungsParameter() = default;
};

class ORVANEL_API CAuswLinearkombiParametersatz : public CAuswertungsParameter {
public:
  static constexpr int kNameLaenge = 79;

  CAuswLinearkombiParametersatz() = default;
  // Name cut to 79 characters, every number 0 but the widening, which is 1.
  explicit CAuswLinearkombiParametersatz(const wchar_t* name);
  CAuswLinearkombiParametersatz(const CAuswLinearkombiParametersatz& other) = default;
  CAuswLinearkombiParametersatz& operator=(const CAuswLinearkombiParametersatz& other) = default;
  ~CAuswLinearkombiParametersatz() override = default;

  // Names (case-sensitive) and all ten numbers.
  bool operator==(const CAuswLinearkombiParametersatz& other) const;
  bool operator!=(const CAuswLinearkombiParametersatz& other) const { return !(*this == other); }

  // The built-in set "Standard": 5 + Mean + 3 Std.dev.
  static CAuswLinearkombiParametersatz Standard();

  // The description from the library's texts; the long form for reports.
  void Beschreibung(CString& text, bool langform) const;

  const wchar_t* Name() const { return m_name; }
  void SetName(const wchar_t* name);

  // The weights and parameters as the data boxes read them.
  float Konstante() const { return m_konstante; }
  float GewichtMittelwert() const { return m_mittelwert; }
  float GewichtStandardabweichung() const { return m_standardabweichung; }
  float GewichtMinimum() const { return m_minimum; }
  float GewichtMaximum() const { return m_maximum; }
  float Glaettung() const { return m_glaettung; }
  std::int32_t Aufweitung() const { return m_aufweitung; }

  wchar_t m_name[kNameLaenge + 1] = {};
  float m_konstante = 0;
  float m_mittelwert = 0;
  float m_standardabweichung = 0;
  float m_minimum = 0;
  float m_maximum = 0;
  float m_regression = 0;
  float m_regressionFest = 0;
  float m_steigung = 0;
  float m_glaettung = 0;
  std::int32_t m_aufweitung = 0;
};

