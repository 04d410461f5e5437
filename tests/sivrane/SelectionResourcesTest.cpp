#include <gtest/gtest.h>

#include <dovrane/dovrane.h>
#include <sivrane/sivrane.h>

#include <string>

namespace {

HINSTANCE Sivrane() { return ::GetModuleHandleW(L"sivrane.dll"); }

// Restores the interface language the test changed.
struct LanguageScope {
  explicit LanguageScope(LANGID language) : saved(AfxGetResourceLanguage()) {
    AfxSetResourceLanguage(language);
  }
  ~LanguageScope() { AfxSetResourceLanguage(saved); }
  LANGID saved;
};

TEST(SelectionResourcesTest, TextsOfTheSelectionInEnglishGermanAndSpanish) {
  ASSERT_NE(Sivrane(), nullptr);
  const struct {
    LANGID language;
    const wchar_t* texts[6];
  } cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       {L"select all", L"deselect all", L"OK", L"Cancel", L"(all)", L"(keine Eintr\u00E4ge)"}},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
       {L"Alle w\u00E4hlen", L"Alle abw\u00E4hlen", L"OK", L"Abbruch", L"(alle)", L"(keine Eintr\u00E4ge)"}},
      {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN),
       {L"seleccionar todo", L"deseleccionar todo", L"Aceptar", L"Cancelar", L"(todos)", L"(sin entradas)"}},
  };
  for (const auto& c : cases) {
    LanguageScope scope(c.language);
    CLibMgr strings(Sivrane());
    for (UINT id = 9; id <= 14; ++id)
      EXPECT_EQ(std::wstring(strings.LoadStringW(id)), c.texts[id - 9])
          << "language " << c.language << " id " << id;
  }
}

TEST(SelectionResourcesTest, IconsAndTheSelectionDialogTemplate) {
  for (UINT id : {126u, 127u, 128u, 129u, 131u}) {
    HICON icon = static_cast<HICON>(
        ::LoadImageW(Sivrane(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(icon, nullptr) << id;
    if (icon)
      ::DestroyIcon(icon);
  }
  HRSRC dialog = ::FindResourceW(Sivrane(), MAKEINTRESOURCEW(130), RT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  // An extended template: version 1, signature 0xFFFF, then help id, extended
  // style, style, one control, and the size 81 x 55.
  auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(Sivrane(), dialog)));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(words[1], 0xFFFF);
  DWORD exStyle = 0, style = 0;
  memcpy(&exStyle, words + 4, 4);
  memcpy(&style, words + 6, 4);
  EXPECT_EQ(exStyle & WS_EX_TOOLWINDOW, static_cast<DWORD>(WS_EX_TOOLWINDOW));
  EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_THICKFRAME | WS_CAPTION),
            static_cast<DWORD>(WS_POPUP | WS_SYSMENU | WS_THICKFRAME));
  EXPECT_EQ(words[8], 1) << "one control";
  EXPECT_EQ(words[11], 81);
  EXPECT_EQ(words[12], 55);
}

}  // namespace
