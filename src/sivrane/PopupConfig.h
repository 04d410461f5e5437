// Context menus of dialogs given as a list of texts and callbacks; the
// dialog base numbers the entries above its largest control id and calls
// the chosen entry back.
#pragma once

#include <framework/framework.h>

#include <functional>
#include <vector>

class CDialog3d;

class SIVRANE_API CPopupConfigEntry {
public:
  using callback_t = std::function<void()>;

  // An empty text makes a separator, an entry without callback is greyed.
  explicit CPopupConfigEntry(const wchar_t* text, callback_t callback = {});
  CPopupConfigEntry(const CPopupConfigEntry& other);
  CPopupConfigEntry(CPopupConfigEntry&& other);
  CPopupConfigEntry& operator=(const CPopupConfigEntry& other);
  ~CPopupConfigEntry();

  const CString& Text() const { return m_text; }
  const callback_t& Callback() const { return m_callback; }
  int ID() const { return m_id; }

private:
  friend class CDialog3d;
  void ID(int id) { m_id = id; }

  CString m_text;
  callback_t m_callback;
  int m_id = -1;
};

// The entries in menu order.
class CPopupConfig : public std::vector<CPopupConfigEntry> {
public:
  using std::vector<CPopupConfigEntry>::vector;

  CPopupConfig& Add(const wchar_t* text, CPopupConfigEntry::callback_t callback = {}) {
    emplace_back(text, std::move(callback));
    return *this;
  }
};
