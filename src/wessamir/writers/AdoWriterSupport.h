// What the ADO writers share: closing objects that are open, a value as a
// 32-bit int and a COM error's description. Internal to the library.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/ado/Ado.h>

#include <comdef.h>

namespace adowriters {

// Closes the object when it is open (raises like any ADO call).
template <class T>
void CloseWhenOpen(db::ado::Ptr<T>& object) {
  if (object && object->GetState() == db::ado::adStateOpen)
    object->Close();
}

// Through the variant conversion; a value that does not convert raises
// like any other object-model error.
inline long LongOf(_variant_t value) {
  if (value.vt != VT_I4) {
    const HRESULT hr = VariantChangeType(&value, &value, 0, VT_I4);
    if (FAILED(hr))
      _com_issue_error(hr);
  }
  return value.lVal;
}

inline long LongOfField(const db::ado::RecordsetPtr& recordset, const _variant_t& field) {
  return LongOf(recordset->GetFields()->GetItem(field)->GetValue());
}

// As the failing object gave it, cut to maxLength characters.
inline CString DescriptionOf(const _com_error& error, int maxLength) {
  const _bstr_t description = error.Description();
  const CString text = static_cast<const wchar_t*>(description) ? static_cast<const wchar_t*>(description) : L"";
  return text.Left(maxLength);
}

}  // namespace adowriters
