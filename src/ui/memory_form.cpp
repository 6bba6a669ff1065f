/*
 * Stands in for a real window by keeping box texts and label captions in two maps keyed by control
 * name. Handlers started by click and close run under RunGuarded, so a fault in the pupil's
 * numbers ends up as a recorded message and a focused box.
 */
#include "ui/memory_form.h"

#include <stdexcept>

#include "ui/guard.h"

namespace veltaro::ui {

// Only a reference to `desc` is kept, so the table must outlive the form. Boxes start empty, and
// onLoad is not run here.
MemoryForm::MemoryForm(const WindowDesc& desc, numeric::Region region)
    : desc_(desc), region_(std::move(region)) {
  for (const Control& c : desc.controls) {
    if (c.kind == Kind::TextBox) texts_.emplace(std::string(c.name), std::string());
    if (c.kind == Kind::Label) captions_.emplace(std::string(c.name), std::string(c.caption));
  }
}

// An unknown name is a fault in the handler's code, not in the pupil's input: fail loudly.
std::string MemoryForm::text(std::string_view box) const {
  const auto it = texts_.find(box);
  if (it == texts_.end()) throw std::logic_error("no text box " + std::string(box));
  return it->second;
}

void MemoryForm::setText(std::string_view box, std::string_view text) {
  const auto it = texts_.find(box);
  if (it == texts_.end()) throw std::logic_error("no text box " + std::string(box));
  it->second = text;
}

std::string MemoryForm::caption(std::string_view label) const {
  const auto it = captions_.find(label);
  if (it == captions_.end()) throw std::logic_error("no label " + std::string(label));
  return it->second;
}

void MemoryForm::setCaption(std::string_view label, std::string_view caption) {
  const auto it = captions_.find(label);
  if (it == captions_.end()) throw std::logic_error("no label " + std::string(label));
  it->second = caption;
}

void MemoryForm::click(std::string_view control) {
  Handler handler = nullptr;
  // Controls are searched before menu items, so a name used by both reaches the control. One found
  // without a handler does nothing, while an unknown name throws.
  if (const Control* c = desc_.find(control)) {
    handler = c->onClick;
  } else if (const MenuItem* item = desc_.findItem(control)) {
    handler = item->onClick;
  } else {
    throw std::logic_error("no control " + std::string(control));
  }
  RunGuarded(*this, handler);
}

void MemoryForm::close() {
  // Visibility changes only if the onClose handler asks for it.
  RunGuarded(*this, desc_.onClose);
}

}  // namespace veltaro::ui
