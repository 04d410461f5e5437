// Every read and write of a sea reaches the installed observer once, in the
// order of the calls, also when an operation finds the entry on its way.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>

#include <string>
#include <vector>

namespace seaaccesslogtest {

namespace {

class CRecordingObserver : public SeaAccessLog::IObserver {
public:
  void OnSeaAccess(const CResourceSea& sea, SeaAccessLog::Access access, const wchar_t* identifier) override {
    const wchar_t* kinds[] = {L"read ", L"write ", L"erase "};
    lines.push_back(std::wstring(sea.SeaName().GetString()) + L" " + kinds[static_cast<int>(access)] + identifier);
  }
  std::vector<std::wstring> lines;
};

}  // namespace

TEST(SeaAccessLog, EachOperationIsReportedOnceInOrder) {
  CResourceSea sea;
  sea.SetSeaName(L"Application");
  sea.SetLine(L"Before", L"1");  // no observer yet: not reported
  CRecordingObserver observer;
  SeaAccessLog::SetObserver(&observer);
  EXPECT_EQ(SeaAccessLog::Observer(), &observer);

  int value = 5;
  sea.LookupInt(lookup::read, L"A-Wert", value);  // missing: created with 5, still a read
  sea.LookupInt(lookup::write, L"A-Wert", value);
  sea.LookupSetString(L"B-Text", L"x");
  EXPECT_EQ(sea.LookupGetInt(L"Before", 0, 0), 1);
  sea.LookupInt(lookup::read_only, L"Fehlt", value);
  CString line;
  sea.GetLine(L"B-Text", line);
  sea.AddListLine(L"Liste", L"a b");
  sea.Delete(L"A-Wert");
  sea.LookupInt(lookup::erase, L"Before", value);
  EXPECT_FALSE(sea.HasEntry(L"Before"));
  SeaAccessLog::SetObserver(nullptr);
  sea.SetLine(L"After", L"2");

  EXPECT_EQ(observer.lines, (std::vector<std::wstring>{
                                L"Application read A-Wert", L"Application write A-Wert", L"Application write B-Text",
                                L"Application read Before", L"Application read Fehlt", L"Application read B-Text",
                                L"Application write Liste", L"Application erase A-Wert", L"Application erase Before",
                                L"Application read Before"}));
}

}  // namespace seaaccesslogtest
