// Progress trees: weighted means, propagation to the root, unregistering,
// and the interruptible bar over a real indicator.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GervantiTestSupport.h"

namespace {

// The owner of a root: records what reaches it and can refuse to go on.
struct Recorder {
  // Holds the values in order of arrival, so size() counts notifications and back() is the latest
  // one; the tests rely on both.
  std::vector<float> values;
  std::vector<CString> texts;
  bool interrupt = false;
  // Records first and throws afterwards, so a refused value still counts as received. The
  // exception leaves through whichever call caused the notification, whether a SetProgress or a
  // constructor.
  void Value(float value) {
    values.push_back(value);
    if (interrupt)
      throw CUserInterruption();
  }
  void Text(const CString& text) { texts.push_back(text); }
};

class ProgressTreeTest : public testing::Test {
protected:
  // Must stay declared before root: root keeps a pointer to it, and members are built in
  // declaration order and destroyed in reverse.
  Recorder owner;
  CBaseProgress<Recorder> root{&owner, &Recorder::Value, &Recorder::Text};
};

TEST_F(ProgressTreeTest, TheContainerIsTheWeightedMeanOfItsChildren) {
  CContainerProgress container(root, 1.0f);
  CNumberProgress light(container, 1.0f);
  CNumberProgress heavy(container, 3.0f);
  light.SetProgress(1.0f);
  heavy.SetProgress(0.0f);
  // (1 * 1.0 + 3 * 0.0) / (1 + 3) = 0.25. An unweighted mean would give 0.5.
  EXPECT_FLOAT_EQ(container.GetProgress(), 0.25f);
  EXPECT_FLOAT_EQ(owner.values.back(), 0.25f);
  // Without an argument the leaf counts as complete, which makes the mean (1 + 3) / 4 = 1.
  heavy.SetProgress();  // done
  EXPECT_FLOAT_EQ(owner.values.back(), 1.0f);
}

TEST_F(ProgressTreeTest, MakingChildrenNotifiesRemovingThemDoesNot) {
  CContainerProgress container(root, 1.0f);
  EXPECT_EQ(owner.values.size(), 1u) << "a new container notifies its parent";
  CNumberProgress done(container, 1.0f);
  EXPECT_EQ(owner.values.size(), 2u) << "a new leaf notifies its parent";
  done.SetProgress(1.0f);
  const size_t before = owner.values.size();
  {
    // The new leaf starts at 0 but its weight counts at once, so the mean falls from 1.0 to 1 / (1
    // + 3) = 0.25 before any progress is set on it.
    CNumberProgress later(container, 3.0f);
    EXPECT_FLOAT_EQ(owner.values.back(), 0.25f);
  }
  // The one extra value comes from constructing later; its destruction at the end of the block
  // adds none.
  EXPECT_EQ(owner.values.size(), before + 1) << "removing a child notifies nobody";
  // Exactly its weight left the total: the next change sees the one child.
  done.SetProgress(0.5f);
  // 0.5 * 1 / 1 = 0.5. If the weight 3 had stayed in the total, this would be 0.125.
  EXPECT_FLOAT_EQ(owner.values.back(), 0.5f);
}

TEST_F(ProgressTreeTest, WithoutChildrenOrWeightTheValueIsZero) {
  CContainerProgress empty(root, 1.0f);
  EXPECT_FLOAT_EQ(empty.ComputeProgress(), 0.0f);
  CContainerProgress weightless(root, 1.0f);
  CNumberProgress a(weightless, 0.0f);
  CNumberProgress b(weightless, 0.0f);
  a.SetProgress(1.0f);
  // The only child is complete, yet the total weight is 0, and the result must be 0 rather than
  // the outcome of dividing by zero.
  EXPECT_FLOAT_EQ(weightless.ComputeProgress(), 0.0f);
  CContainerProgress undefined(root, 1.0f);
  // NaN compares unequal to zero, so such a total is not treated as missing weight, and the NaN
  // carries through to the result.
  CNumberProgress c(undefined, std::numeric_limits<float>::quiet_NaN());
  c.SetProgress(1.0f);
  EXPECT_TRUE(std::isnan(undefined.ComputeProgress())) << "a NaN total counts as a weight";
}

TEST_F(ProgressTreeTest, ChangesAndTextsTravelThroughEveryLevel) {
  CContainerProgress one(root, 1.0f);
  CContainerProgress two(one, 1.0f);
  CContainerProgress three(two, 1.0f);
  CNumberProgress leaf(three, 1.0f);
  // Each level has a single child, so the weighted mean passes 0.75 up unchanged: 0.75 * 1 / 1 at
  // all three containers.
  leaf.SetProgress(0.75f);
  EXPECT_FLOAT_EQ(owner.values.back(), 0.75f);
  leaf.Info(L"Reading block 7");
  // Texts may start at any level, not just at a leaf, and reach the same owner in call order.
  three.Info(L"Sorting");
  ASSERT_EQ(owner.texts.size(), 2u);
  EXPECT_EQ(owner.texts[0], L"Reading block 7");
  EXPECT_EQ(owner.texts[1], L"Sorting");

  // A root without a text operation drops texts.
  CBaseProgress<Recorder> mute(&owner, &Recorder::Value);
  CNumberProgress other(mute, 1.0f);
  other.Info(L"dropped");
  EXPECT_EQ(owner.texts.size(), 2u);
}

// A child whose construction is interrupted does not stay registered.
TEST_F(ProgressTreeTest, AnInterruptedConstructionLeavesNoEntry) {
  CContainerProgress container(root, 1.0f);
  CNumberProgress done(container, 1.0f);
  done.SetProgress(1.0f);
  owner.interrupt = true;
  // The constructor registers with the parent and then notifies it, which throws here. C++ runs no
  // destructor for an object whose constructor threw, so the constructor has to undo the
  // registration itself.
  EXPECT_THROW(CNumberProgress(container, 3.0f), CUserInterruption);
  EXPECT_THROW(CContainerProgress(container, 3.0f), CUserInterruption);
  owner.interrupt = false;
  // Only the finished leaf may count: 1 / 1 = 1. One leftover entry of weight 3 would pull this
  // down to 0.25. The value is computed afresh because removal sends no notification.
  EXPECT_FLOAT_EQ(container.ComputeProgress(), 1.0f);
}

TEST(SilentProgressTest, ALeafUnderTheSilentContainerCanBeSetFreely) {
  {
    // Silent is one shared container, so the inner block has to end before the last check;
    // children left in it would affect whoever uses it next.
    CNumberProgress leaf(CContainerProgress::Silent, 1.0f);
    for (float value : {0.0f, 0.5f, 1.0f})
      leaf.SetProgress(value);
    leaf.Info(L"shown nowhere");
    EXPECT_FLOAT_EQ(CContainerProgress::Silent.GetProgress(), 1.0f);
    CSilentContainerProgress own;
    CNumberProgress below(own, 2.0f);
    below.SetProgress(0.5f);
    // A lone child's weight cancels out: 2 * 0.5 / 2 = 0.5.
    EXPECT_FLOAT_EQ(own.GetProgress(), 0.5f);
  }
  EXPECT_FLOAT_EQ(CContainerProgress::Silent.ComputeProgress(), 0.0f) << "its children left again";
}

// ---------------------------------------------------------------- the bar

TEST(InterruptibleProgressBarTest, TheRootValueBecomesAPositionOutOf10000) {
  gvt::LanguageScope language(gvt::English());
  CInterruptibleProgressBar bar;
  HWND dialog = gvt::Dialog(CFortschrittAnzeigerTestAccess::Anzeiger(bar));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(gvt::HasStyle(dialog, WS_VISIBLE)) << "shown by Display";
  bar.Display();
  EXPECT_TRUE(gvt::CancelShown(dialog));
  {
    CNumberProgress light(bar.Progress(), 1.0f);
    CNumberProgress heavy(bar.Progress(), 3.0f);
    light.SetProgress(1.0f);
    heavy.SetProgress(0.0f);
    EXPECT_FLOAT_EQ(bar.Progress().GetProgress(), 0.25f);
    ASSERT_TRUE(gvt::Barrier(dialog));
    EXPECT_EQ(gvt::BarRange(dialog), std::make_pair(0, 10000));
    // The mean 1 / (1 + 3) = 0.25 times 10000 gives 2500.
    EXPECT_EQ(gvt::BarPosition(dialog), 2500);
    light.Info(L"Comparing archives");
    ASSERT_TRUE(gvt::Barrier(dialog));
    EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), L"Comparing archives");
  }
  // Positions are rounded, not truncated: 0.99996 is about 9999.6 and becomes 10000, 0.00004 is
  // about 0.4 and becomes 0, 0.12345 is about 1234.5 and becomes 1235.
  const std::pair<float, int> rounding[] = {{0.99996f, 10000}, {0.00004f, 0}, {0.5f, 5000}, {0.12345f, 1235}};
  for (const auto& [value, position] : rounding) {
    bar.SetProgress(value);
    ASSERT_TRUE(gvt::Barrier(dialog));
    EXPECT_EQ(gvt::BarPosition(dialog), position) << value;
  }
  bar.Close();
  EXPECT_FALSE(gvt::HasStyle(dialog, WS_VISIBLE));
}

TEST(InterruptibleProgressBarTest, ACancelThrowsFromTheNextLeafChangeAndTheStackUnwinds) {
  CInterruptibleProgressBar bar;
  HWND dialog = gvt::Dialog(CFortschrittAnzeigerTestAccess::Anzeiger(bar));
  ASSERT_NE(dialog, nullptr);
  bar.Display();
  // first and done live outside the try block, so they survive the unwinding and can show what is
  // left in the tree.
  CContainerProgress first(bar.Progress(), 1.0f);
  CNumberProgress done(first, 1.0f);
  done.SetProgress(1.0f);
  bool caught = false;
  try {
    CContainerProgress second(first, 3.0f);
    CContainerProgress third(second, 1.0f);
    CNumberProgress leaf(third, 1.0f);
    leaf.SetProgress(0.5f);
    gvt::ClickCancel(dialog);
    // The click itself throws nothing; the interruption surfaces here, when the change climbs
    // through three containers to the bar.
    leaf.SetProgress(0.75f);
    ADD_FAILURE() << "no interruption";
  } catch (const CUserInterruption&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  // The three children left their parents as the stack unwound.
  EXPECT_FLOAT_EQ(first.ComputeProgress(), 1.0f);
  // Making a leaf notifies the bar too, so the pending cancel also stops a constructor.
  EXPECT_THROW(CNumberProgress(first, 1.0f), CUserInterruption) << "still cancelled until shown again";
  // Showing the bar again clears the cancel, and the same leaf can report once more.
  bar.Display();
  EXPECT_NO_THROW(done.SetProgress(1.0f));
}

}  // namespace
