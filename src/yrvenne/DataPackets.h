// Small messages between threads: a packet with a numeric argument, a 64-bit
// key and an owned byte buffer; the packet together with the function object
// that receives it; and a typed view that lays floats, integers and a text out
// in a packet's buffer.
#pragma once

#include <windows.h>
#include <tchar.h>

#include <functional>

class YRVENNE_API CSimpleDataPacket {
public:
  CSimpleDataPacket();
  CSimpleDataPacket(long numArg, const char* text, unsigned int length = 0);
  CSimpleDataPacket(long numArg, const wchar_t* text);
  CSimpleDataPacket(long numArg, __int64 keyArg);
  CSimpleDataPacket(const CSimpleDataPacket& other);
  CSimpleDataPacket& operator=(const CSimpleDataPacket& other);
  virtual ~CSimpleDataPacket();

  long NumArg() const { return m_numArg; }
  void SetNumArg(long numArg) { m_numArg = numArg; }
  __int64 KeyArg() const { return m_keyArg; }
  void SetKeyArg(__int64 keyArg) { m_keyArg = keyArg; }

  const char* Data() const { return m_buffer; }
  char* Data() { return m_buffer; }
  const char* StrArg() const { return m_buffer; }
  const wchar_t* WStrArg() const { return reinterpret_cast<const wchar_t*>(m_buffer); }
  unsigned __int64 DataLen() const { return m_bufferLen; }

  void SetData(const char* data, unsigned __int64 length);
  void SetStrArg(const char* text, unsigned int length = 0);
  void SetStrArg(const wchar_t* text);
  void AdjustStrArgBuffer(unsigned __int64 size);

private:
  void FreeBuffer();
  void CopyIn(const void* bytes, unsigned __int64 length);

  long m_numArg;
  __int64 m_keyArg;
  char* m_buffer;
  unsigned __int64 m_bufferLen;
};

class YRVENNE_API CSimpleCallbackDataPacket : public CSimpleDataPacket {
public:
  using Delegate = std::function<void(const CSimpleDataPacket&)>;

  CSimpleCallbackDataPacket();
  CSimpleCallbackDataPacket(const CSimpleCallbackDataPacket& other);
  CSimpleCallbackDataPacket(const Delegate& delegate, const CSimpleDataPacket& packet);
  CSimpleCallbackDataPacket(const Delegate& delegate, long numArg, const char* text,
                            unsigned int length = 0);
  CSimpleCallbackDataPacket& operator=(const CSimpleCallbackDataPacket& other);
  ~CSimpleCallbackDataPacket() override;

  void CallDelegate() const;
  Delegate GetDelegate() const { return m_delegate; }
  void SetDelegate(const Delegate& delegate) { m_delegate = delegate; }

private:
  Delegate m_delegate;
};

// A view over a packet's buffer: byte 0 float count, byte 1 integer count,
// byte 2 text capacity in characters, then the floats, the integers and the
// text area, packed without padding. A write view owns nothing; it writes into
// the packet it was made on.
class YRVENNE_API CSimpleParameterPacket {
public:
  CSimpleParameterPacket(CSimpleDataPacket& packet, unsigned char nFloats, unsigned char nInts,
                         unsigned char textCapacity);
  explicit CSimpleParameterPacket(const CSimpleDataPacket& packet);
  CSimpleParameterPacket(const CSimpleParameterPacket& other) = default;
  CSimpleParameterPacket& operator=(const CSimpleParameterPacket& other) = default;
  virtual ~CSimpleParameterPacket();

  void AttachTo(const CSimpleDataPacket& packet);
  const CSimpleDataPacket* Content() const;

  unsigned char NFloats() const { return m_nFloats; }
  unsigned char NInts() const { return m_nInts; }
  float* FValues() const { return m_pFloats; }
  int* IValues() const { return m_pInts; }
  float FValue(unsigned __int64 index) const;
  int IValue(unsigned __int64 index) const;
  void SetFloat(unsigned __int64 index, float value);
  void SetInt(unsigned __int64 index, int value);

  const char* Text() const { return m_pText; }
  const TCHAR* TText() const { return reinterpret_cast<const TCHAR*>(m_pWText); }
  const wchar_t* WText() const { return m_pWText; }
  void SetText(const char* text);
  void SetText(const wchar_t* text);

  long NumArg() const;
  __int64 KeyArg() const;
  void SetNumArg(long numArg);
  void SetKeyArg(long keyArg);

  // Bytes of a block with the given counts.
  static unsigned __int64 BlockSize(unsigned char nFloats, unsigned char nInts,
                                    unsigned char textCapacity);

private:
  void Layout(char* block, unsigned char nFloats, unsigned char nInts, unsigned char textCapacity);
  void ReadLayout(const CSimpleDataPacket& packet);

  CSimpleDataPacket* m_pWritePacket = nullptr;
  const CSimpleDataPacket* m_pReadPacket = nullptr;
  float* m_pFloats = nullptr;
  unsigned char m_nFloats = 0;
  int* m_pInts = nullptr;
  unsigned char m_nInts = 0;
  char* m_pText = nullptr;
  wchar_t* m_pWText = nullptr;
  unsigned char m_nTextCapacity = 0;
};
