/*
 * Works out the keyboard's path through a window from the positions in its table. Buttons and text
 * boxes are sorted by top edge, cut into rows and sorted by left edge within each; then the
 * controls named in tabOrder are lifted out and put back as one block. The result points into the
 * table, which must outlive it.
 */
#include "ui/keyboard_order.h"

#include <algorithm>

namespace veltaro::ui {

namespace {

bool Focusable(const Control& c) {
  return c.kind == Kind::Button || c.kind == Kind::TextBox;
}

// On the menu, Command1 spans 4680 to 5055 and Text1 4800 to 5085: they share 255, and 510 >= 285
// puts them in one row.
bool SameRow(const Control& a, const Control& b) {
  const int top = std::max(a.rect.top, b.rect.top);
  const int bottom = std::min(a.rect.top + a.rect.height, b.rect.top + b.rect.height);
  return 2 * (bottom - top) >= std::min(a.rect.height, b.rect.height);
}

}  // namespace

std::vector<const Control*> KeyboardOrder(const WindowDesc& desc) {
  std::vector<const Control*> byTop;
  for (const Control& c : desc.controls)
    if (Focusable(c)) byTop.push_back(&c);
  std::stable_sort(byTop.begin(), byTop.end(),
                   [](const Control* a, const Control* b) { return a->rect.top < b->rect.top; });

  std::vector<const Control*> order;
  for (std::size_t i = 0; i < byTop.size();) {
    // Each candidate is compared with the row's first control, not its neighbour, so a staircase
    // of overlapping controls cannot chain into one row.
    std::size_t end = i + 1;
    while (end < byTop.size() && SameRow(*byTop[i], *byTop[end])) ++end;
    std::stable_sort(
        byTop.begin() + static_cast<std::ptrdiff_t>(i),
        byTop.begin() + static_cast<std::ptrdiff_t>(end),
        [](const Control* a, const Control* b) { return a->rect.left < b->rect.left; });
    order.insert(order.end(), byTop.begin() + static_cast<std::ptrdiff_t>(i),
                 byTop.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }

  if (desc.tabOrder.empty()) return order;
  std::vector<const Control*> block;
  for (std::string_view name : desc.tabOrder)
    if (const Control* c = desc.find(name); c && Focusable(*c)) block.push_back(c);
  const auto inBlock = [&](const Control* c) {
    return std::find(block.begin(), block.end(), c) != block.end();
  };
  const auto first = std::find_if(order.begin(), order.end(), inBlock);
  // Kept as an index because the erase invalidates iterators; no block member stands before it, so
  // the removal does not shift it.
  const auto at = first - order.begin();
  order.erase(std::remove_if(order.begin(), order.end(), inBlock), order.end());
  order.insert(
      order.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(order.size())),
      block.begin(), block.end());
  return order;
}

}  // namespace veltaro::ui
