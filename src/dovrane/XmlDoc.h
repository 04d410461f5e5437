// Value-like handles on an MSXML DOM document (xmldoc) and its nodes (xmlnode):
// nodes are found by XPath, read through conversions and written by assignment
// (creating missing elements), and copies of a document share it until one
// changes it. The calling thread must have COM initialised.
#pragma once

#include <framework/FrameworkCore.h>
#include <framework/ComSupport.h>

#include <memory>

// A text that holds one shared reference-counted BSTR.
class DOVRANE_API CBString {
public:
  CBString() = default;
  CBString(const _bstr_t& text) : m_text(text) {}
  CBString(const wchar_t* text) : m_text(text) {}

  operator const _bstr_t&() const { return m_text; }
  // Never null: an empty text gives "".
  operator const wchar_t*() const { return Text(); }
  const wchar_t* Text() const;
  unsigned int Length() const { return m_text.length(); }
  bool IsEmpty() const { return m_text.length() == 0; }

private:
  _bstr_t m_text;
};

class xmldoc;

class DOVRANE_API xmlnode {
public:
  class xmlnRep;

  // Takes over one reference of node.
  explicit xmlnode(IXMLDOMNode* node = nullptr, xmlnode* parent = nullptr, xmldoc* document = nullptr,
                   const _bstr_t& name = _bstr_t());
  xmlnode(const xmlnode& other);
  xmlnode& operator=(const xmlnode& other);
  ~xmlnode();

  xmlnode& operator=(const CString& value);
  xmlnode& operator=(const _bstr_t& value);
  xmlnode& operator=(const wchar_t* value);
  xmlnode& operator=(const char* value);
  xmlnode& operator=(float value);
  xmlnode& operator=(double value);
  xmlnode& operator=(long long value);
  xmlnode& operator=(unsigned long long value);
  xmlnode& operator=(bool value);
  xmlnode& operator=(const _variant_t& value);

  bool operator!() const;
  bool operator==(long value) const;
  bool operator==(float value) const;
  bool operator==(const char* value) const;
  bool operator==(const wchar_t* value) const;
  bool operator==(const _bstr_t& value) const;
  bool operator!=(long value) const { return !(*this == value); }
  bool operator!=(float value) const { return !(*this == value); }
  bool operator!=(const char* value) const { return !(*this == value); }
  bool operator!=(const wchar_t* value) const { return !(*this == value); }
  bool operator!=(const _bstr_t& value) const { return !(*this == value); }

  xmlnode operator[](const _bstr_t& path);
  xmlnode operator[](const wchar_t* path);
  xmlnode operator[](const _bstr_t& path) const;
  xmlnode operator[](const wchar_t* path) const;
  xmlnode operator[](int index);

  operator _variant_t() const;
  operator short() const;
  operator unsigned short() const;
  operator int() const;
  operator unsigned int() const;
  operator long() const;
  operator unsigned long() const;
  operator long long() const;
  operator unsigned long long() const;
  operator bool() const;
  operator float() const;
  operator double() const;

  xmlnode operator++(int);
  xmlnode operator++(int) const;

  xmlnode Append(const _bstr_t& name);
  xmlnode Append(const xmlnode& node);
  xmlnode Attribute(const _bstr_t& name);
  xmlnode Attribute(const _bstr_t& name) const;
  void Delete();
  bool Delete(const _bstr_t& name);
  void DeleteAttribute(const _bstr_t& name);

  void Find(const _bstr_t& path) const;
  void List() const;
  long ListLength() const;
  void ResetListIterator() const;

  void Name(const _bstr_t& name);
  CBString Name() const;

private:
  explicit xmlnode(std::shared_ptr<xmlnRep> rep);
  xmlnode& Write(const _bstr_t& text);
  _variant_t TypedValue() const;

  std::shared_ptr<xmlnRep> m_rep;
};

class DOVRANE_API xmldoc {
public:
  class xmldRep;

  xmldoc();
  xmldoc(const xmldoc& other);
  xmldoc& operator=(const xmldoc& other);
  ~xmldoc();

  xmlnode operator[](const _bstr_t& path);
  xmlnode operator[](const _bstr_t& path) const;
  xmlnode document_element();
  bool add_processing_instruction(const _bstr_t& target, const _bstr_t& data);

  virtual bool read(const wchar_t* path);
  virtual bool read_string(const _bstr_t& text);
  virtual bool write(const wchar_t* path) const;

  bool transform(const xmldoc& styleSheet);
  long RefCount() const;

protected:
  using Loader = HRESULT (*)(IXMLDOMDocument* document, const _bstr_t& source, VARIANT_BOOL* success);

  xmlnode root();
  xmlnode root() const;
  virtual const _bstr_t& rootname() const;
  bool _read(Loader loader, const _bstr_t& source);

private:
  friend class xmlnode::xmlnRep;

  bool modify();
  bool FormatDOMDocument() const;
  void EnsureDocument() const;
  IXMLDOMDocument* Document() const;

  mutable std::shared_ptr<xmldRep> m_rep;
};
