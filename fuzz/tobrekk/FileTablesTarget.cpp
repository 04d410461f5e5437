// The file tables read from memory: the single-value history and the learned
// single values, curves and matrices. A refused table keeps what it held; a table that is read
// writes itself in key order, and that reads back and writes again to the
// same bytes.
#include <framework/FrameworkCore.h>

#include <vector>

#include "tobrekk/values/FileTables.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"

namespace FuzzFileTables {

using Bytes = std::vector<std::uint8_t>;

Bytes Written(const CQParamFileTable& table) {
  CMemFile file;
  Fuzz::Check(table.Write(file), "a table write answered false");
  return FuzzSupport::MemFileBytes(file);
}

// Tables that hold a record already, so that a refused read has something to spoil.
void Fill(TobrekkSValueHistoryTable& table) {
  TobrekkStoreSValue value;
  value.Value() = 1.5f;
  value.Limit() = 3.0f;
  table.insert({QIdx7(1, 2, 3, 4, 5, 6, 7), value});
}

void Fill(TobrekkLearnSValueTable& table) { table.emplace(QClavis(1, 2, 3, 4, 5, 6), TobrekkLearnSValue(3, 2, 1, 1.0f, 2.0f)); }

void Fill(TobrekkLearnCurveTable& table) {
  const float samples[] = {1, 2, 3};
  TobrekkLearnCurve item;
  item.Average().ImportData(samples, 3, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  item.SqAverage() = item.Average();
  table.emplace(QClavis(1, 2, 3, 4, 5, 6), item);
}

void Fill(TobrekkLearnMatrixTable& table) {
  const float samples[] = {1, 2, 3, 4, 5, 6};
  QLearnMatrix item;
  item.Average().ImportData(samples, 2, 0.5f, CMeasuringUnit(cuHertz), 3, 0.25f, CMeasuringUnit(cuSecond),
                            CMeasuringUnit(cuVolt));
  item.SqAverage() = item.Average();
  table.emplace(QClavis(1, 2, 3, 4, 5, 6), item);
}

template <class T>
int FuzzTable(const std::uint8_t* data, std::size_t size) {
  T table(L"<Fuzz>");
  Fill(table);
  const Bytes before = Written(table);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!table.Read(file)) {
    Fuzz::Check(file.GetPosition() <= size, "a refused table was read past its end");
    Fuzz::Check(Written(table) == before, "a refused table changed the table");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the table was read past its end");
  const Bytes first = Written(table);
  T again(L"<Fuzz>");
  CMemFile written(const_cast<BYTE*>(first.data()), static_cast<UINT>(first.size()));
  Fuzz::Check(again.Read(written), "a table written does not read back");
  Fuzz::Check(written.GetPosition() == first.size(), "a table written is not read to its end");
  Fuzz::Check(Written(again) == first, "a table written reads back to another table");
  return 0;
}

// Dictionary tokens (texts, so without zero bytes): the marker and a count
// that claims more records than follow.
const Fuzz::CRegistration history("svaluehistory", FuzzTable<TobrekkSValueHistoryTable>,
                                  {"++++++++", "\xFF\xFF\xFF\x7F"}, 1024);
const Fuzz::CRegistration learned("learnsvalue", FuzzTable<TobrekkLearnSValueTable>,
                                  {"++++++++", "\xFF\xFF\xFF\x7F"}, 1024);
// And the head of a unit record and the float 1.0, for the curve and matrix blocks.
const Fuzz::CRegistration curves("learncurve", FuzzTable<TobrekkLearnCurveTable>,
                                 {"++++++++", "\xFF\xFF\xFF\x7F", "\x02\x01-", "\x80\x3F"}, 2048);
const Fuzz::CRegistration matrices("learnmatrix", FuzzTable<TobrekkLearnMatrixTable>,
                                   {"++++++++", "\xFF\xFF\xFF\x7F", "\x02\x01-", "\x80\x3F"}, 2048);

}  // namespace FuzzFileTables
