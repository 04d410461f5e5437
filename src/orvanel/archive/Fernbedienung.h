// Page commands: a rapport drives the pages through "LumetraFernbedienen",
// the pages announce repeatable user actions through "LumetraTutEtwas".
// Both carry an argument block of five texts and a key block of six.
#pragma once

#include <framework/FrameworkCore.h>

class CCommandDispatcher;

// The arguments 1 to 5 of a page command; an empty text is an argument not
// given.
class ORVANEL_API FernbedienArgumente {
public:
  FernbedienArgumente() = default;
  explicit FernbedienArgumente(const CString& arg1, const CString& arg2 = CString(), const CString& arg3 = CString(),
                               const CString& arg4 = CString(), const CString& arg5 = CString());
  FernbedienArgumente(const FernbedienArgumente& other);
  FernbedienArgumente& operator=(const FernbedienArgumente& other);
  ~FernbedienArgumente();

  // Argument n (1-5) as a decimal integer; the default for another n or a
  // text that does not start with a number.
  int Int(int n, int defaultValue = 0) const;
  // Argument n (1-5) as a number with a decimal point, whatever the
  // process's locale; the default otherwise.
  double Float(int n, double defaultValue = 0.0) const;
  int Int4() const;
  int Int5() const;
  // The number of the last argument given (0 when none is).
  int Anzahl() const;
  // Argument n; 0 is argument 1 too; any other n a shared empty text.
  const CString& Text(int n) const;

  CString m_Arg1;
  CString m_Arg2;
  CString m_Arg3;
  CString m_Arg4;
  CString m_Arg5;
};

// The data key a page command works on, in the order of the archive's value
// key; an empty part matches anything where a handler searches by key.
class ORVANEL_API FernbedienClavis {
public:
  FernbedienClavis() = default;
  FernbedienClavis(const CString& mode, const CString& channel, const CString& location, const CString& instrument,
                   const CString& parameter, const CString& sensor);
  FernbedienClavis(const FernbedienClavis& other);
  FernbedienClavis& operator=(const FernbedienClavis& other);
  ~FernbedienClavis();

  // Key text n (1-6) as a number; the default for another n or a text that
  // does not start with a number.
  int Int(int n, int defaultValue = 0) const;
  double Float(int n, double defaultValue = 0.0) const;
  // Key text i counted from 0 (0 mode ... 5 sensor); any other i a shared
  // empty text.
  const CString& Text(int i) const;

  CString m_Mode;
  CString m_Channel;
  CString m_Location;
  CString m_Instrument;
  CString m_Parameter;
  CString m_Sensor;
};

// What the data pointer of both commands points to. The blocks belong to
// the sender and live for the dispatcher call only.
struct FernbedienDaten {
  const FernbedienClavis* keys;
  const FernbedienArgumente* arguments;
};

// Result codes of page commands; the dispatcher ORs the answers of all clients.
namespace FernbedienErgebnis {
constexpr long NichtBehandelt = 0;
constexpr long Ausgefuehrt = 1;
constexpr long NichtAusfuehrbar = 2;
constexpr long ZielNichtGefunden = 4;
constexpr long KeineDaten = 8;
constexpr long Ausfuehrungsfehler = 16;
constexpr long Benutzerabbruch = 32;
constexpr long LayoutSeiteNichtGefunden = 64;
constexpr long GrafikObjektNichtGefunden = 128;
constexpr long MakroZuTiefVerschachtelt = 256;
constexpr long BenanntesObjektNichtGefunden = 512;
constexpr long IllegalesArgument = 1024;
}  // namespace FernbedienErgebnis

class ORVANEL_API CFernbedienung {
public:
  static constexpr const wchar_t* kFernbedienen = L"LumetraFernbedienen";
  static constexpr const wchar_t* kTutEtwas = L"LumetraTutEtwas";

  CFernbedienung() = default;
  CFernbedienung(const CFernbedienung&) = default;
  CFernbedienung& operator=(const CFernbedienung&) = default;
  virtual ~CFernbedienung();

  // Sends the page command; the OR of the clients' answers, or -1 without
  // a dispatcher.
  static void Senden(const CCommandDispatcher* dispatcher, const wchar_t* command, FernbedienArgumente arguments,
                     FernbedienClavis keys, long* result);
  // Announces a user action that the command would repeat; either block may
  // be null. Nothing without a dispatcher.
  static void TutEtwasMelden(const CCommandDispatcher* dispatcher, const CString& command,
                             const FernbedienArgumente* arguments, const FernbedienClavis* keys);
  // Copies the blocks out of a command's data; empty texts for whatever the
  // data does not hold.
  static void ArgumenteHolen(const void* data, FernbedienArgumente& arguments, FernbedienClavis& keys);
};
