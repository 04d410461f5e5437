/*
 * Builds the exception carrying a failure's code, text and origin.
 */
#include "varnholt/format/StorageException.h"

CStorageException::CStorageException(std::uint32_t code, const CString& text, const CString& where)
    : m_code(code), m_text(text), m_where(where) {}
