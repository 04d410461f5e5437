// The records of the error tables: the error codes an evaluation raises, the
// severity groups that turn errors into a test result, and the external
// errors and names.
#pragma once

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordText.h"

#include <tuple>

// Row of "<TErrorCode>", keyed by the internal code; line i S i i l.
class QVErrorCode : public QValueBase {
public:
  QVErrorCode() = default;
  QVErrorCode(const QVErrorCode& other) : QValueBase(other) { *this = other; }
  QVErrorCode& operator=(const QVErrorCode& other) {
    ext_code = other.ext_code;
    TableType::CopyText(text, other.text);
    priority = other.priority;
    group = other.group;
    shadow_group = other.shadow_group;
    return *this;
  }

  int ext_code = 0;  // shown unless internal codes are asked for
  wchar_t text[200] = {};
  int priority = -1;      // higher first
  int group = -1;         // a key of "<TErrorGroup>"; higher is more severe
  long shadow_group = 0;  // n > 0: shadow group n (bit n-1); else none
};

// Row of "<TErrorGroup>", keyed by the severity; line l l S S.
class QVErrorGroup : public QValueBase {
public:
  QVErrorGroup() = default;
  QVErrorGroup(const QVErrorGroup& other) : QValueBase(other) { *this = other; }
  QVErrorGroup& operator=(const QVErrorGroup& other) {
    result = other.result;
    color = other.color;
    TableType::CopyText(result_text, other.result_text);
    TableType::CopyText(group_name, other.group_name);
    return *this;
  }

  long result = 0;  // 0 failed, 1 OK, 2 not evaluated, 3 system error
  long color = 4;   // colour index 0 to 6
  wchar_t result_text[200] = {};
  wchar_t group_name[200] = {};
};

// Row of "<TExternalError>"; line i i i i i i i.
class QVExternalError : public QValueBase {
public:
  int values[7] = {-1, -1, -1, -1, -1, -1, -1};
};

// Row of "<TExternalName>"; line S.
class QVExternalName : public QValueBase {
public:
  QVExternalName() = default;
  QVExternalName(const QVExternalName& other) : QValueBase(other) { *this = other; }
  QVExternalName& operator=(const QVExternalName& other) {
    TableType::CopyText(name, other.name);
    return *this;
  }

  wchar_t name[200] = {};
};

template <>
struct TableType::Fields<QVErrorCode> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVErrorCode::ext_code), TableType::field<'S'>(&QVErrorCode::text),
                      TableType::field<'i'>(&QVErrorCode::priority), TableType::field<'i'>(&QVErrorCode::group),
                      TableType::field<'l'>(&QVErrorCode::shadow_group));
};

template <>
struct TableType::Fields<QVErrorGroup> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'l'>(&QVErrorGroup::result), TableType::field<'l'>(&QVErrorGroup::color),
      TableType::field<'S'>(&QVErrorGroup::result_text), TableType::field<'S'>(&QVErrorGroup::group_name));
};

template <>
struct TableType::Fields<QVExternalError> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVExternalError::values, 0), TableType::field<'i'>(&QVExternalError::values, 1),
      TableType::field<'i'>(&QVExternalError::values, 2), TableType::field<'i'>(&QVExternalError::values, 3),
      TableType::field<'i'>(&QVExternalError::values, 4), TableType::field<'i'>(&QVExternalError::values, 5),
      TableType::field<'i'>(&QVExternalError::values, 6));
};

template <>
struct TableType::Fields<QVExternalName> {
  static constexpr auto list = std::make_tuple(TableType::field<'S'>(&QVExternalName::name));
};

// The tables over these records, compiled once here.
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVExternalError>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalError>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVExternalName>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalName>>;
