// The records of the polygon tables: named polygons, their points keyed by
// (polygon id, x), and their properties. Polygons serve as limit curves.
#pragma once

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordText.h"

#include <tuple>

// Row of "<TIpPolygon>": a polygon's class and name; line i S.
class QVClassIdName : public QValueBase {
public:
  QVClassIdName() = default;
  QVClassIdName(const QVClassIdName& other) : QValueBase(other) { *this = other; }
  QVClassIdName& operator=(const QVClassIdName& other) {
    class_id = other.class_id;
    TableType::CopyText(name, other.name);
    return *this;
  }

  int class_id = -1;
  wchar_t name[200] = {};
};

// Row of "<TIpPolygonValue>": y at the key's x; the rows of one polygon id
// follow each other by ascending x, its points from left to right. Line f.
class QVIpY : public QValueBase {
public:
  float y = 0.0f;
};

// Row of "<TIpPolygonProperty>"; line i i.
class QVIpPolygonProperty : public QValueBase {
public:
  int order_source = -1;  // the x values are orders of it; -1 taken as they are
  int option = 1;
};

template <>
struct TableType::Fields<QVClassIdName> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVClassIdName::class_id), TableType::field<'S'>(&QVClassIdName::name));
};

template <>
struct TableType::Fields<QVIpY> {
  static constexpr auto list = std::make_tuple(TableType::field<'f'>(&QVIpY::y));
};

template <>
struct TableType::Fields<QVIpPolygonProperty> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpPolygonProperty::order_source),
                                               TableType::field<'i'>(&QVIpPolygonProperty::option));
};

// The tables over these records, compiled once here.
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdxIF, QVIpY>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdxIF, QVIpY>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>>;
