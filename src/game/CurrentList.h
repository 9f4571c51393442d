// An ordered list that keeps a current element, the one list type of every game collection.
//
// The game's procedures act on "the current entry" and walk lists from first to last while they
// may delete the entry they stand on. The position rules below make such a walk well defined:
//   - Add appends at the end and makes the new entry current.
//   - DeleteCurrent makes the previous entry current; deleting the first entry leaves the list
//     "before the first entry", so that Next continues with the new first entry.
//   - Next from the last entry yields nullptr and stays on the last entry.
// References to entries stay valid until that entry is deleted or the list is cleared.
//
// Deleted entries keep their storage for later Adds (the nodes move between two std::lists by
// splicing), so a list that is filled and emptied every frame allocates nothing once it has
// reached its largest size.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <utility>

namespace kestrava::game {

template <class T>
class CurrentList {
 public:
  using iterator = typename std::list<T>::iterator;
  using const_iterator = typename std::list<T>::const_iterator;

  T& Add(T value = T{}) {
    if (spare_.empty()) {
      current_ = items_.insert(items_.end(), std::move(value));
    } else {
      items_.splice(items_.end(), spare_, spare_.begin());
      current_ = std::prev(items_.end());
      *current_ = std::move(value);
    }
    return *current_;
  }

  // nullptr while no entry is current (empty list, or before the first entry).
  T* Current() { return current_ == items_.end() ? nullptr : &*current_; }
  const T* Current() const { return current_ == items_.end() ? nullptr : &*current_; }

  T* First() {
    current_ = items_.begin();
    return Current();
  }
  T* Last() {
    current_ = items_.empty() ? items_.end() : std::prev(items_.end());
    return Current();
  }
  T* Next() {
    if (current_ == items_.end()) return First();
    auto next = std::next(current_);
    if (next == items_.end()) return nullptr;
    current_ = next;
    return &*current_;
  }
  // Before the first entry: the next Next() yields the first one.
  void Reset() { current_ = items_.end(); }

  // Deletes the current entry; see the position rules above. Nothing when no entry is current.
  void DeleteCurrent() {
    if (current_ == items_.end()) return;
    auto doomed = current_;
    current_ = doomed == items_.begin() ? items_.end() : std::prev(doomed);
    spare_.splice(spare_.end(), items_, doomed);
  }

  // Makes entry `index` (from 0) current; nullptr (and no current entry) when out of range.
  T* Select(std::size_t index) {
    if (index >= items_.size()) {
      current_ = items_.end();
      return nullptr;
    }
    current_ = std::next(items_.begin(), static_cast<std::ptrdiff_t>(index));
    return &*current_;
  }
  // Position of the current entry from 0; -1 when none is current.
  int CurrentIndex() const {
    if (current_ == items_.end()) return -1;
    return static_cast<int>(std::distance(items_.begin(), const_iterator(current_)));
  }

  void Clear() {
    spare_.splice(spare_.end(), items_);
    current_ = items_.end();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  // Plain iteration for readers; it does not move the current entry.
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  CurrentList() = default;
  // Copies keep the current position by index, so a copied list walks like the original.
  CurrentList(const CurrentList& other) : items_(other.items_), current_(items_.end()) { CopyPosition(other); }
  CurrentList& operator=(const CurrentList& other) {
    if (this != &other) {
      items_ = other.items_;
      CopyPosition(other);
    }
    return *this;
  }
  CurrentList(CurrentList&& other) noexcept { *this = std::move(other); }
  CurrentList& operator=(CurrentList&& other) noexcept {
    if (this != &other) {
      bool hadCurrent = other.current_ != other.items_.end();
      auto position = other.current_;
      items_ = std::move(other.items_);  // node-based: iterators stay valid
      current_ = hadCurrent ? position : items_.end();
      other.items_.clear();
      other.current_ = other.items_.end();
    }
    return *this;
  }

 private:
  void CopyPosition(const CurrentList& other) {
    int index = other.CurrentIndex();
    current_ = index < 0 ? items_.end() : std::next(items_.begin(), index);
  }

  std::list<T> items_;
  std::list<T> spare_;  // storage of deleted entries, reused by Add
  iterator current_ = items_.end();
};

}  // namespace kestrava::game
