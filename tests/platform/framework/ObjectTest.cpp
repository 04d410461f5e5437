#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstring>
#include <memory>

#include "support/UiTestHelpers.h"

namespace {

// A small hierarchy of this program's own.
class CTestAnimal : public CObject {
  DECLARE_DYNCREATE(CTestAnimal)
public:
  int m_legs = 4;
};
IMPLEMENT_DYNCREATE(CTestAnimal, CObject)

class CTestBird : public CTestAnimal {
  DECLARE_SERIAL(CTestBird)
public:
  CTestBird() { m_legs = 2; }
};
IMPLEMENT_SERIAL(CTestBird, CTestAnimal, 3)

class CTestStone : public CObject {
  DECLARE_DYNAMIC(CTestStone)
};
IMPLEMENT_DYNAMIC(CTestStone, CObject)

// Its construction fails as when memory runs out.
class CTestFragile : public CObject {
  DECLARE_DYNCREATE(CTestFragile)
public:
  CTestFragile() { AfxThrowMemoryException(); }
};
IMPLEMENT_DYNCREATE(CTestFragile, CObject)

using uitest::LoadedLibrary;

}  // namespace

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase) {
  CRuntimeClass* bird = RUNTIME_CLASS(CTestBird);
  EXPECT_STREQ(bird->m_lpszClassName, "CTestBird");
  EXPECT_EQ(bird->m_nObjectSize, static_cast<int>(sizeof(CTestBird)));
  EXPECT_EQ(bird->m_wSchema, 3u);
  EXPECT_EQ(bird->m_pfnGetBaseClass(), RUNTIME_CLASS(CTestAnimal));
  EXPECT_EQ(RUNTIME_CLASS(CTestAnimal)->m_wSchema, 0xFFFFu);
  EXPECT_EQ(RUNTIME_CLASS(CTestStone)->m_pfnCreateObject, nullptr);
  EXPECT_STREQ(RUNTIME_CLASS(CObject)->m_lpszClassName, "CObject");
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pfnGetBaseClass, nullptr);
  // Framework classes carry their own names, whatever the compiler calls them.
  EXPECT_STREQ(RUNTIME_CLASS(CStdioFile)->m_lpszClassName, "CStdioFile");
  EXPECT_STREQ(RUNTIME_CLASS(CFileException)->m_lpszClassName, "CFileException");
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
  CTestBird bird;
  EXPECT_EQ(bird.GetRuntimeClass(), RUNTIME_CLASS(CTestBird));
  EXPECT_TRUE(bird.IsKindOf(RUNTIME_CLASS(CTestBird)));
  EXPECT_TRUE(bird.IsKindOf(RUNTIME_CLASS(CTestAnimal)));
  EXPECT_TRUE(bird.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(bird.IsKindOf(RUNTIME_CLASS(CTestStone)));
  EXPECT_FALSE(bird.IsKindOf(nullptr));
  CTestAnimal animal;
  EXPECT_FALSE(animal.IsKindOf(RUNTIME_CLASS(CTestBird)));
  CTestStone stone;
  EXPECT_EQ(stone.GetRuntimeClass(), RUNTIME_CLASS(CTestStone));
  EXPECT_FALSE(stone.IsKindOf(RUNTIME_CLASS(CTestAnimal)));
  EXPECT_TRUE(bird.IsSerializable());
  EXPECT_FALSE(animal.IsSerializable());

  CStdioFile file;
  EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(CFile)));
  EXPECT_FALSE(file.IsKindOf(RUNTIME_CLASS(CMemFile)));
}

TEST(RuntimeClass, CreatesByNameNarrowAndWide) {
  std::unique_ptr<CObject> a(CRuntimeClass::CreateObject("CTestBird"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetRuntimeClass(), RUNTIME_CLASS(CTestBird));
  EXPECT_EQ(static_cast<CTestBird*>(a.get())->m_legs, 2);

  std::unique_ptr<CObject> b(CRuntimeClass::CreateObject(L"CTestAnimal"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetRuntimeClass(), RUNTIME_CLASS(CTestAnimal));

  EXPECT_EQ(CRuntimeClass::FromName(L"CTestBird"), RUNTIME_CLASS(CTestBird));
  EXPECT_EQ(CRuntimeClass::FromName("CStdioFile"), RUNTIME_CLASS(CStdioFile));
}

TEST(RuntimeClass, NothingForUnknownNonCreatableOrFailingClasses) {
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("ctestbird"), nullptr);  // names are case-sensitive
  EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
  // Known by name, but only dynamic.
  ASSERT_EQ(CRuntimeClass::FromName("CTestStone"), RUNTIME_CLASS(CTestStone));
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestStone"), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CFile)->CreateObject(), nullptr);
  // A constructor that throws the framework's exception gives null.
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestFragile"), nullptr);
}

// The classes of a library loaded at run time are found by name, their
// objects are built by that library's code, and the base chain crosses
// from the library into this program and the framework DLL.
TEST(RuntimeClass, CreatesAClassOfAnotherLibraryByName) {
  LoadedLibrary extension(L"fxextension.dll");
  ASSERT_NE(extension.module, nullptr) << GetLastError();

  CRuntimeClass* shape = CRuntimeClass::FromName("CExtensionShape");
  CRuntimeClass* square = CRuntimeClass::FromName(L"CExtensionSquare");
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->IsDerivedFrom(shape));
  EXPECT_FALSE(shape->IsDerivedFrom(square));
  EXPECT_EQ(square->m_wSchema, 2u);

  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(L"CExtensionSquare"));
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, "CExtensionSquare");
  EXPECT_EQ(object->GetRuntimeClass(), square);
  EXPECT_TRUE(object->IsKindOf(square));
  EXPECT_TRUE(object->IsKindOf(shape));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CTestAnimal)));
  EXPECT_TRUE(object->IsSerializable());

  EXPECT_NE(CRuntimeClass::FromName("CExtensionAbstract"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CExtensionAbstract"), nullptr);
}

TEST(RuntimeClass, AnObjectOfAnotherLibraryOverridesFrameworkVirtuals) {
  LoadedLibrary extension(L"fxextension.dll");
  ASSERT_NE(extension.module, nullptr);
  CObject* object = CRuntimeClass::CreateObject("CExtensionError");
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(CException)));
  auto* error = static_cast<CException*>(object);
  wchar_t text[64];
  EXPECT_TRUE(error->GetErrorMessage(text, 64));
  EXPECT_STREQ(text, L"Error of the extension");
  error->Delete();
}

TEST(RuntimeClass, ClassesOfAnUnloadedLibraryAreGone) {
  {
    LoadedLibrary extension(L"fxextension.dll");
    ASSERT_NE(extension.module, nullptr);
    ASSERT_NE(CRuntimeClass::FromName("CExtensionShape"), nullptr);
  }
  ASSERT_EQ(GetModuleHandleW(L"fxextension.dll"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CExtensionShape"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CExtensionSquare"), nullptr);
  // This program's own classes stay.
  EXPECT_NE(CRuntimeClass::FromName("CTestBird"), nullptr);
}
