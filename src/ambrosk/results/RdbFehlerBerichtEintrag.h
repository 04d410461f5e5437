// One line of a defect report: an error the evaluation found in a
// measurement, with its code, texts, value, limit, place and channel key,
// formatted into fixed columns or into a column layout the user chose.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class AMBROSK_API CRdbFehlerBerichtEintrag : public CObject {
  DECLARE_DYNAMIC(CRdbFehlerBerichtEintrag)

public:
  // The longest line, and the longest field of a layout, with terminator.
  static constexpr unsigned kLineBufferSize = 500;
  static constexpr unsigned kFieldBufferSize = 100;

  CRdbFehlerBerichtEintrag() = default;
  CRdbFehlerBerichtEintrag(const CRdbFehlerBerichtEintrag& other) : CObject() { *this = other; }
  CRdbFehlerBerichtEintrag& operator=(const CRdbFehlerBerichtEintrag& other);
  ~CRdbFehlerBerichtEintrag() override = default;

  // Nr, the codes and the text; the rest stays as the last use left it.
  void Reset(unsigned nr);
  void SetClavis(const CString& mode, const CString& instrument, const CString& location, const CString& channel,
                 const CString& parameter, const CString& sensor);
  void SetData(int errorCode, int externalCode, const CString& text, float value, float limit, float place,
               float extraValue, bool hasExtraValue, const CString& unit);
  void SetExtras(int group, int resultCode);

  // Value and limit into one buffer, the place into the other; each holds
  // at most length characters with the terminator.
  void FehlerberichtsWerteTexte(wchar_t* valueBuffer, wchar_t* placeBuffer, unsigned length) const;
  // The fixed columns without a layout (null or empty), else the layout's
  // fields: an optional separator character, then field letters.
  void FehlerberichtsZeileErstellen(CString& line, const wchar_t* layout) const;

  std::int32_t Nr = 0;
  std::int32_t ErrorCode = 0;
  std::int32_t ExternalCode = 0;
  float Value = 0;
  float Limit = 0;
  float Place = 0;
  float ExtraValue = 0;
  bool HasExtraValue = false;
  CString Unit;
  CString Text;
  CString Mode;
  CString Instrument;
  CString Location;
  CString Channel;
  CString Parameter;
  CString Sensor;
  std::int32_t Group = -1;
  std::int32_t ResultCode = 0;
};
