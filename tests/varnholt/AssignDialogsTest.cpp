// The assignment dialogs as real modal windows: a watcher acts inside each
// modal loop (reads the controls, chooses in the combos, presses a button),
// and the test checks what the dialog and its service hold afterwards.

#include <framework/framework.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "StoreTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "varnholt/index/ArchivIdNameService.h"
#include "varnholt/index/AssignDialogs.h"

namespace assigndialogstest {

using Service = CArchivIdNameService;

// Control ids of the templates.
constexpr int kModeId = 1159, kLocationId = 1161, kChannelId = 1164, kInstrumentId = 1165, kParameterId = 1168,
              kSensorId = 1169;
constexpr int kModeName = 1158, kLocationName = 1160, kDataType = 1179, kTamrelFrame = 1177;
constexpr int kCancelArchive = 1181, kIgnoreAll = 1180, kIgnore = 1130;
constexpr int kTypeName = 1118, kTypeId = 1156, kBenchId = 1157;
constexpr int kDepartment = 1183, kMainNames = 1185, kAssignments = 1186, kDeleteAll = 1130;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

std::wstring ItemText(HWND window, int id) { return uitest::WindowText(::GetDlgItem(window, id)); }

int SelectedData(HWND dialog, int combo) {
  const LRESULT item = SendDlgItemMessageW(dialog, combo, CB_GETCURSEL, 0, 0);
  return item == CB_ERR ? -99 : static_cast<int>(SendDlgItemMessageW(dialog, combo, CB_GETITEMDATA, item, 0));
}

std::wstring SelectedText(HWND dialog, int combo) {
  wchar_t text[128] = {};
  const LRESULT item = SendDlgItemMessageW(dialog, combo, CB_GETCURSEL, 0, 0);
  if (item != CB_ERR)
    SendDlgItemMessageW(dialog, combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
  return text;
}

// Chooses the combo's item of that data as the user would: the dialog hears
// of the change.
void ChooseData(HWND dialog, int combo, int data) {
  const LRESULT count = SendDlgItemMessageW(dialog, combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    if (static_cast<int>(SendDlgItemMessageW(dialog, combo, CB_GETITEMDATA, i, 0)) == data) {
      SendDlgItemMessageW(dialog, combo, CB_SETCURSEL, i, 0);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, combo)));
      return;
    }
  }
  ADD_FAILURE() << "no item with data " << data << " in combo " << combo;
}

std::wstring ListText(HWND dialog, int list, int item, int column) {
  wchar_t text[256] = {};
  LVITEMW lv{};
  lv.iSubItem = column;
  lv.pszText = text;
  lv.cchTextMax = 256;
  SendDlgItemMessageW(dialog, list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&lv));
  return text;
}

// Presses the button and lets the dialog act on it.
void Press(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

int ListCount(HWND dialog, int list) { return static_cast<int>(SendDlgItemMessageW(dialog, list, LVM_GETITEMCOUNT, 0, 0)); }

void SaveScreenshot(HWND window, const wchar_t* name) {
  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
  EXPECT_NE(canvas.Pixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2), RGB(255, 0, 255));
}

class AssignDialogs : public varnholttest::MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    service.InitIdNameMap(Service::catMode, {{0, L"Any"}, {1, L"Run-up"}, {2, L"Coast"}});
    service.InitIdNameMap(Service::catInstrument, {{2001, L"Order"}, {2500, L"FFT"}, {3500, L"Spectrogram"}});
    service.InitIdNameMap(Service::catChannel, {{10, L"K1"}, {11, L"K2"}});
    service.InitIdNameMap(Service::catLocation, {{20, L"Input"}, {21, L"Output"}});
    service.InitIdNameMap(Service::catParameter, {{30, L"P1"}, {31, L"P2"}, {32, L"Peak"}});
    service.InitIdNameMap(Service::catSensor, {{40, L"S1"}, {41, L"S2"}});
    service.InitIdNameMap(Service::catType, {{50, L"Gear A"}});
    service.InitIdNameMap(Service::catBench, {{60, L"Bench 1"}, {61, L"Bench 2"}});
    service.InitInstParamMap({{30, {2001, L"P1"}}, {31, {2001, L"P2"}}, {32, {2500, L"Peak"}}});
  }

  // Runs the dialog modally; the action runs inside its loop once it shows.
  template <class Dialog>
  INT_PTR Run(Dialog& dialog, std::function<void(HWND)> action) {
    bool acted = false;
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND window) {
      acted = true;
      action(window);
      // Whatever the action left open is closed, so that the loop ends.
      if (::IsWindow(window) && ::IsWindowVisible(window) && !closing)
        uitest::PressButton(window, IDCANCEL);
    });
    closing = false;
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(acted) << "the dialog never showed";
    return result;
  }

  Service service;
  bool closing = false;
};

TEST_F(AssignDialogs, ClavisDialogPreselectsTheDataTypesInstrumentAndStoresTheChoice) {
  CAssignClavisIdsDlg dialog(&service);
  dialog.SetDataType(CAssignClavisIdsDlg::dataTrack);
  EXPECT_FALSE(dialog.LookUp(L"Hochlauf", L"Ordnung", L"Eingang", L"K1", L"Pegel", L"S1", false));
  EXPECT_EQ(dialog.Clavis(), CClavis(-1, -1, 10, -1, -1, 40)) << "the names known already";

  const INT_PTR result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Assign Clavis Identification");
    EXPECT_EQ(ItemText(window, kDataType), L"Tracking Curves");
    EXPECT_EQ(ItemText(window, kModeName), L"Hochlauf");
    EXPECT_EQ(ItemText(window, kLocationName), L"Eingang");
    EXPECT_EQ(SelectedData(window, kInstrumentId), 2001) << "tracks preselect instrument 2001";
    EXPECT_EQ(SelectedData(window, kChannelId), 10);
    EXPECT_EQ(SelectedData(window, kSensorId), 40);
    EXPECT_EQ(SelectedData(window, kModeId), -1);
    EXPECT_EQ(SendDlgItemMessageW(window, kParameterId, CB_GETCOUNT, 0, 0), 3) << "(-?-) and Order's two";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, kTamrelFrame)));
    // Another instrument refills the parameters; a single one is selected.
    ChooseData(window, kInstrumentId, 2500);
    EXPECT_EQ(SendDlgItemMessageW(window, kParameterId, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SelectedData(window, kParameterId), 32);
    ChooseData(window, kModeId, 1);
    ChooseData(window, kLocationId, 20);
    SaveScreenshot(window, L"varnholt-assign-clavis-dialog.png");
    closing = true;
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.Clavis(), CClavis(1, 2500, 10, 20, 32, 40));
  EXPECT_FALSE(dialog.SkipEntry() || dialog.SkipDataType() || dialog.CancelArchive());

  dialog.StoreAssignment();
  EXPECT_EQ(dialog.PreviousClavis(), CClavis(1, 2500, 10, 20, 32, 40));
  CClavis found;
  EXPECT_TRUE(service.GetClavis(found, L"Hochlauf", L"Ordnung", L"K1", L"Eingang", L"Pegel", L"S1"));
  EXPECT_EQ(found, CClavis(1, 2500, 10, 20, 32, 40));
  // The next look-up of those names needs no dialog.
  EXPECT_TRUE(dialog.LookUp(L"Hochlauf", L"Ordnung", L"Eingang", L"K1", L"Pegel", L"S1", false));

  // End spectra and spectrograms preselect their own instruments; location,
  // channel and sensor come from the previous assignment.
  for (auto [type, instrument, text] : {std::tuple{5, 2500, L"End Spectra"}, std::tuple{6, 3500, L"Spectrograms"}}) {
    dialog.SetDataType(type);
    dialog.LookUp(L"x", L"y", L"z", L"w", L"v", L"u", false);
    Run(dialog, [&, instrument = instrument, text = text](HWND window) {
      EXPECT_EQ(ItemText(window, kDataType), text);
      EXPECT_EQ(SelectedData(window, kInstrumentId), instrument);
      EXPECT_EQ(SelectedData(window, kLocationId), 20);
      EXPECT_EQ(SelectedData(window, kChannelId), 10);
      EXPECT_EQ(SelectedData(window, kSensorId), 40);
      EXPECT_EQ(SelectedData(window, kModeId), -1) << "the mode does not come from the previous one";
    });
  }
  dialog.SetDataType(9);
  Run(dialog, [&](HWND window) { EXPECT_EQ(ItemText(window, kDataType), L"?"); });
}

TEST_F(AssignDialogs, TheThreeChoicesCloseAsCancelledAndTheNextLookUpClearsThem) {
  CAssignClavisIdsDlg dialog(&service);
  dialog.SetDataType(CAssignClavisIdsDlg::dataEndSpectrum);
  struct Case {
    int button;
    bool skipEntry, skipDataType, cancelArchive;
  };
  for (const Case& c : {Case{kIgnore, true, false, false}, Case{kIgnoreAll, false, true, false},
                        Case{kCancelArchive, false, false, true}, Case{IDCANCEL, false, false, false}}) {
    dialog.LookUp(L"a", L"b", L"c", L"d", L"e", L"f", false);
    const INT_PTR result = Run(dialog, [&](HWND window) {
      closing = true;
      uitest::PressButton(window, c.button);
    });
    EXPECT_EQ(result, IDCANCEL) << c.button;
    EXPECT_EQ(dialog.SkipEntry(), c.skipEntry) << c.button;
    EXPECT_EQ(dialog.SkipDataType(), c.skipDataType) << c.button;
    EXPECT_EQ(dialog.CancelArchive(), c.cancelArchive) << c.button;
  }
  dialog.LookUp(L"a", L"b", L"c", L"d", L"e", L"f", false);
  EXPECT_FALSE(dialog.CancelArchive());
}

TEST_F(AssignDialogs, ButtonTipsAreTheLibrarysTexts) {
  CAssignClavisIdsDlg dialog(&service);
  dialog.LookUp(L"a", L"b", L"c", L"d", L"e", L"f", false);
  Run(dialog, [&](HWND window) {
    const std::set<HWND> tips = uitest::WindowsOfClass(TOOLTIPS_CLASSW);
    std::set<std::wstring> texts;
    for (HWND tip : tips) {
      const LRESULT count = SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszText = text;
        if (SendMessageW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info)) &&
            ::GetParent(reinterpret_cast<HWND>(info.uId)) == window) {
          SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
          texts.insert(text);
        }
      }
    }
    EXPECT_EQ(texts.count(L"Ignore and skip this and all subsequent entries for this data type"), 1u);
    EXPECT_EQ(texts.count(L"Ignore and skip this entry"), 1u);
    EXPECT_EQ(texts.count(L"Cancel reading content of this archive"), 1u);
  });
}

TEST_F(AssignDialogs, TestSystemLocationHintsSetUnsetElements) {
  CAssignClavisIdsDlg dialog(&service);
  dialog.SetDataType(CAssignClavisIdsDlg::dataTrack);
  EXPECT_FALSE(dialog.LookUp(L"", L"ORD", L"S1_P2", L"CH", L"PAR", L"SEN", true));
  Run(dialog, [&](HWND window) {
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, kTamrelFrame)));
    EXPECT_EQ(SelectedData(window, kInstrumentId), 2001);
    EXPECT_EQ(SelectedData(window, kSensorId), 40) << "S1 before the \"_\"";
    EXPECT_EQ(SelectedData(window, kParameterId), 31) << "P2 after it, a parameter of the instrument";
    EXPECT_EQ(SelectedData(window, kChannelId), -1);
    SaveScreenshot(window, L"varnholt-assign-clavis-tamrel.png");
  });

  // "channel@sensor"
  dialog.LookUp(L"", L"ORD", L"K2@S2", L"CH", L"PAR", L"SEN", true);
  Run(dialog, [&](HWND window) {
    EXPECT_EQ(SelectedData(window, kChannelId), 11);
    EXPECT_EQ(SelectedData(window, kSensorId), 41);
    EXPECT_EQ(SelectedData(window, kParameterId), -1);
  });
  // A mark in the first place is no hint.
  dialog.LookUp(L"", L"ORD", L"_P2", L"CH", L"PAR", L"SEN", true);
  Run(dialog, [&](HWND window) { EXPECT_EQ(SelectedData(window, kParameterId), -1); });
}

TEST_F(AssignDialogs, TestSystemAssignmentAskedBeforeItIsReplaced) {
  service.AddTamrelClavis(CClavis(-1, 2001, 10, 20, 30, 40), L"", L"OLD", L"CH", L"LOC", L"PAR", L"SEN");
  CAssignClavisIdsDlg dialog(&service);
  dialog.SetDataType(CAssignClavisIdsDlg::dataTrack);
  EXPECT_FALSE(dialog.LookUp(L"Coast", L"NEW", L"LOC2", L"CH2", L"PAR2", L"SEN2", true));
  auto choose = [&](HWND window) {
    ChooseData(window, kModeId, 2);
    ChooseData(window, kChannelId, 10);
    ChooseData(window, kLocationId, 20);
    ChooseData(window, kParameterId, 30);
    ChooseData(window, kSensorId, 40);
  };

  // No keeps the dialog open.
  AfxSetMessageBoxSuppressed(true, IDNO);
  bool stayed = false;
  Run(dialog, [&](HWND window) {
    choose(window);
    Press(window, IDOK);
    stayed = ::IsWindow(window) && ::IsWindowVisible(window);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(W(AfxGetLastMessageBoxText()),
            L"This clavis is already assigned to\nCoast / LOC / CH / OLD / PAR / SEN\nReplace this assignement?");

  AfxSetMessageBoxSuppressed(true, IDYES);
  const INT_PTR result = Run(dialog, [&](HWND window) {
    choose(window);
    closing = true;
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  dialog.StoreAssignment();
  CClavis found;
  EXPECT_TRUE(service.GetTamrelClavis(found, L"Coast", L"NEW", L"CH2", L"LOC2", L"PAR2", L"SEN2"));
  EXPECT_EQ(found, CClavis(2, 2001, 10, 20, 30, 40));
  EXPECT_FALSE(service.GetTamrelClavis(found, L"", L"OLD", L"CH", L"LOC", L"PAR", L"SEN")) << "replaced";
}

TEST_F(AssignDialogs, DialogsUseTheLibrarysResourcesWhoeverRunsThem) {
  const HINSTANCE before = AfxGetResourceHandle();
  AfxSetResourceHandle(GetModuleHandleW(nullptr));  // the test program's own resources
  CAssignTypeBenchIdDlg dialog(&service);
  dialog.Set(L"Typ X", -1, L"Bench 2", 61);
  const INT_PTR result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Assign Type and Bench Identification");
    EXPECT_EQ(ItemText(window, kTypeName), L"Typ X");
    EXPECT_EQ(SelectedData(window, kTypeId), 50) << "the only type is chosen for -1";
    EXPECT_EQ(SelectedData(window, kBenchId), 61);
    SaveScreenshot(window, L"varnholt-assign-typebench-dialog.png");
    closing = true;
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr)) << "the caller's handle comes back";
  AfxSetResourceHandle(before);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialog.TypeId(), 50);
  EXPECT_EQ(dialog.BenchId(), 61);
  dialog.Store();
  EXPECT_EQ(service.GetId(Service::catType, L"Typ X"), 50);
  EXPECT_EQ(service.GetId(Service::catBench, L"Bench 2"), 61);

  // Cancelled: the ids stay as set.
  dialog.Set(L"Typ Y", -1, L"B", -1);
  EXPECT_EQ(Run(dialog, [&](HWND window) {
              ChooseData(window, kBenchId, 60);
              closing = true;
              uitest::PressButton(window, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(dialog.TypeId(), -1);
  EXPECT_EQ(dialog.BenchId(), -1);
}

TEST_F(AssignDialogs, ManagerListsDepartmentsAndDeletesTheirAdditionalNames) {
  service.AddName(Service::catSensor, L"Sensor eins", 40);
  service.AddName(Service::catSensor, L"Sensor zwei", 41);
  service.AddName(Service::catChannel, L"Kanal", 10);
  service.AddTamrelClavis(CClavis(-1, 2001, 10, 20, 30, 40), L"", L"ORD", L"CH", L"LOC", L"PAR", L"SEN");
  AfxSetMessageBoxSuppressed(true, IDYES);

  CAssignClavisManagerDlg dialog(&service);
  const INT_PTR result = Run(dialog, [&](HWND window) {
    EXPECT_EQ(uitest::WindowText(window), L"Clavis-Zuordnungen verwalten");
    const HWND combo = ::GetDlgItem(window, kDepartment);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 8);
    const int expectedData[] = {0, 1, 3, 2, 5, 6, 7, 4};
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, i, 0)), expectedData[i]) << i;
    wchar_t last[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(last, L"\"Tamrel\"");

    // Department 4: the test-system assignments, no data-base names.
    ChooseData(window, kDepartment, 4);
    EXPECT_EQ(ListCount(window, kMainNames), 0);
    ASSERT_EQ(ListCount(window, kAssignments), 1);
    EXPECT_EQ(ListText(window, kAssignments, 0, 0), L"ORD PAR LOC CH SEN");
    EXPECT_EQ(ListText(window, kAssignments, 0, 1), L"- Order K1 Input P1 S1");
    EXPECT_EQ(ListText(window, kAssignments, 0, 2), L"Change");
    EXPECT_EQ(ListText(window, kAssignments, 0, 3), L"Delete");

    // Instruments: one line per data-base parameter.
    ChooseData(window, kDepartment, 1);
    ASSERT_EQ(ListCount(window, kMainNames), 3);
    EXPECT_EQ(ListText(window, kMainNames, 0, 0), L"Order P1");
    EXPECT_EQ(ListText(window, kMainNames, 2, 0), L"FFT") << "FFT has one parameter";

    // Sensors: the main names and the two additional ones.
    ChooseData(window, kDepartment, 5);
    EXPECT_EQ(ListCount(window, kMainNames), 2);
    ASSERT_EQ(ListCount(window, kAssignments), 2);
    EXPECT_EQ(ListText(window, kAssignments, 0, 0), L"Sensor eins");
    EXPECT_EQ(ListText(window, kAssignments, 0, 1), L"S1");
    EXPECT_EQ(ListText(window, kAssignments, 1, 1), L"S2");
    SaveScreenshot(window, L"varnholt-assign-manager-dialog.png");

    // Resizing re-fits the name columns.
    const int before = static_cast<int>(SendDlgItemMessageW(window, kAssignments, LVM_GETCOLUMNWIDTH, 0, 0));
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top + 100,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GT(static_cast<int>(SendDlgItemMessageW(window, kAssignments, LVM_GETCOLUMNWIDTH, 0, 0)), before + 50);

    // "Alle löschen" asks and drops the sensors' additional names only.
    Press(window, kDeleteAll);
    EXPECT_EQ(W(AfxGetLastMessageBoxText()), L"Delete all additional entries for " + SelectedText(window, kDepartment) + L"?");
    EXPECT_EQ(ListCount(window, kAssignments), 0);
    closing = true;
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(service.GetId(Service::catSensor, L"Sensor eins"), -1);
  EXPECT_EQ(service.GetId(Service::catChannel, L"Kanal"), 10);
  EXPECT_EQ(service.TamrelMap().size(), 1u);

  // The service runs the same dialog.
  bool shown = false;
  uitest::WhenShown watch(uitest::kDialogClass, [&](HWND window) {
    shown = uitest::WindowText(window) == L"Clavis-Zuordnungen verwalten";
    uitest::PressButton(window, IDCANCEL);
  });
  EXPECT_EQ(service.ShowManagerDialog(), IDCANCEL);
  EXPECT_TRUE(shown);
}

}  // namespace assigndialogstest
