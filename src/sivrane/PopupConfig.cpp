#include "sivrane/PopupConfig.h"

#include <framework/framework.h>

CPopupConfigEntry::CPopupConfigEntry(const wchar_t* text, callback_t callback)
    : m_text(text ? text : L""), m_callback(std::move(callback)) {}

// Copies and moves keep the command id: a copied configuration still routes
// the commands of the menu built from it.
CPopupConfigEntry::CPopupConfigEntry(const CPopupConfigEntry& other)
    : m_text(other.m_text), m_callback(other.m_callback), m_id(other.m_id) {}

CPopupConfigEntry::CPopupConfigEntry(CPopupConfigEntry&& other)
    : m_text(other.m_text), m_callback(other.m_callback), m_id(other.m_id) {}

CPopupConfigEntry& CPopupConfigEntry::operator=(const CPopupConfigEntry& other) {
  m_text = other.m_text;
  m_callback = other.m_callback;
  m_id = other.m_id;
  return *this;
}

CPopupConfigEntry::~CPopupConfigEntry() = default;
