/*
 * Tests CurrentList, a list that remembers a current entry. Add, First, Next, Last, Select and
 * DeleteCurrent move that current entry, while begin and end walk the entries in order. Contents
 * copies a list into a vector for comparison. ListOf builds a list by repeated Add, which leaves
 * the last value current.
 */
#include "game/CurrentList.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrava::game {
namespace {

std::vector<int> Contents(const CurrentList<int>& list) { return {list.begin(), list.end()}; }

CurrentList<int> ListOf(std::initializer_list<int> values) {
  CurrentList<int> list;
  for (int v : values) list.Add(v);
  return list;
}

TEST(CurrentListTest, AddAppendsAndMakesTheNewEntryCurrent) {
  CurrentList<int> list;
  EXPECT_EQ(list.Current(), nullptr);
  int& first = list.Add(1);
  list.Add(2);
  EXPECT_EQ(*list.Current(), 2);
  EXPECT_EQ(first, 1);  // references stay valid as the list grows
  list.Add(3);
  first = 10;
  EXPECT_EQ(Contents(list), (std::vector<int>{10, 2, 3}));
}

TEST(CurrentListTest, WalkThatDeletesEntriesVisitsEveryEntryOnce) {
  auto list = ListOf({1, 2, 3, 4, 5});
  std::vector<int> seen;
  for (int* v = list.First(); v != nullptr; v = list.Next()) {
    seen.push_back(*v);
    // The walk still reaches the entry after each deleted one, so deleting during a First/Next
    // loop skips nothing.
    if (*v % 2 == 1) list.DeleteCurrent();  // includes the first and the last entry
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Contents(list), (std::vector<int>{2, 4}));
}

TEST(CurrentListTest, DeletingTheFirstEntryLeavesTheListBeforeTheNewFirst) {
  auto list = ListOf({1, 2});
  list.First();
  list.DeleteCurrent();
  // After the first entry is deleted, nothing is current; the next Next returns the new first
  // entry.
  EXPECT_EQ(list.Current(), nullptr);
  ASSERT_NE(list.Next(), nullptr);
  EXPECT_EQ(*list.Current(), 2);
}

TEST(CurrentListTest, NextStaysOnTheLastEntry) {
  auto list = ListOf({1, 2});
  list.Last();
  // At the last entry, Next returns null but the current entry does not move.
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(*list.Current(), 2);
}

TEST(CurrentListTest, SelectByIndexAndCopiesKeepThePosition) {
  auto list = ListOf({7, 8, 9});
  EXPECT_EQ(*list.Select(1), 8);
  EXPECT_EQ(list.CurrentIndex(), 1);
  CurrentList<int> copy = list;
  EXPECT_EQ(*copy.Current(), 8);
  *copy.Current() = 80;
  EXPECT_EQ(*list.Current(), 8);  // a copy owns its entries
  // An index past the end returns null and sets the current index to -1.
  EXPECT_EQ(list.Select(3), nullptr);
  EXPECT_EQ(list.CurrentIndex(), -1);
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.First(), nullptr);
}

}  // namespace
}  // namespace kestrava::game
