// A window as static data: its frame and its controls, in twips (15 twips = 1 px at 96 dpi) and
// #RRGGBB colours, written so that a table reads like the window it describes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace veltaro::ui {

class Form;
using Handler = void (*)(Form&);

inline constexpr int kTwipsPerPixel = 15;

struct Font {
  std::string_view face;
  double points = 8.25;
  bool bold = false;
  bool italic = false;
};

inline constexpr std::string_view kSansFace = "MS Sans Serif";
inline constexpr std::string_view kSerifFace = "Book Antiqua";

constexpr Font Sans(double points) {
  return {kSansFace, points, false, false};
}
constexpr Font SansBold(double points) {
  return {kSansFace, points, true, false};
}
// The window system's default dialog font, named "default font" in the window tables.
inline constexpr Font kDefaultFont = Sans(8.25);

using Rgb = std::uint32_t;  // 0xRRGGBB

enum class Kind { Button, TextBox, Label, Line };
enum class Align { Left, Center };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct Control {
  Kind kind = Kind::Label;
  std::string_view name;
  std::string_view caption;  // buttons and labels
  Rect rect;                 // lines: see x1..y2 instead
  std::optional<Font> font;  // none: the window's font, or the default font
  std::optional<Rgb> back;   // none: the system colour for the kind
  std::optional<Rgb> fore;   // text colour; for lines, the line colour
  Align align = Align::Left;
  bool autoSize = false;  // a label that grows to hold its caption on one line
  Handler onClick = nullptr;
  // Text boxes: what the box holds, in the pupil's words («P, Н», «цена деления»); used in
  // fault messages and as the accessible name.
  std::string_view description;
  // Lines: end points in twips and width in pixels.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, lineWidth = 1;
  // Buttons whose caption does not say what they do ("="): what a screen reader announces.
  std::string_view accessibleDescription;
  // Text boxes: the name a screen reader speaks, in Russian words with the unit, where the
  // pupil's short words above would be read letter by letter («КПД n, проценты» for «n»).
  // Verdict labels: what they judge, said before a verdict that has just appeared.
  std::string_view spokenName;
};

struct MenuItem {
  std::string_view name;
  std::string_view caption;
  Handler onClick = nullptr;
};

struct Menu {
  std::string_view name;
  std::string_view caption;
  std::vector<MenuItem> items;
};

struct WindowDesc {
  std::string_view name;
  std::string_view caption;
  int width = 0, height = 0;  // client area, twips
  Rgb back = 0xFFFFFF;
  std::optional<Font> font;
  std::vector<Menu> menus;
  std::vector<Control> controls;
  Handler onLoad = nullptr;
  // What closing the window through the window manager does; none: nothing.
  Handler onClose = nullptr;
  // Keyboard order of the boxes and buttons where reading order is not simply rows from top to
  // bottom (a fraction: numerator, denominator, then its result). Controls not named here follow
  // in reading order.
  std::vector<std::string_view> tabOrder;

  const Control* find(std::string_view control) const {
    for (const Control& c : controls)
      if (c.name == control) return &c;
    return nullptr;
  }
  const MenuItem* findItem(std::string_view item) const {
    for (const Menu& m : menus)
      for (const MenuItem& i : m.items)
        if (i.name == item) return &i;
    return nullptr;
  }
};

// Builders that keep the window tables one row per control.
inline Control Button(std::string_view name, std::string_view caption, Rect r, Font f, Rgb back,
                      Handler onClick = nullptr) {
  Control c;
  c.kind = Kind::Button;
  c.name = name;
  c.caption = caption;
  c.rect = r;
  c.font = f;
  c.back = back;
  c.onClick = onClick;
  return c;
}

// A button whose caption does not say what it does ("=", "Проверка" three times over), with
// the words a screen reader says for it.
inline Control Described(Control c, std::string_view whatItDoes) {
  c.accessibleDescription = whatItDoes;
  return c;
}

inline Control TextBox(std::string_view name, Rect r, Font f, std::string_view description,
                       std::optional<Rgb> fore = std::nullopt) {
  Control c;
  c.kind = Kind::TextBox;
  c.name = name;
  c.rect = r;
  c.font = f;
  c.description = description;
  c.fore = fore;
  return c;
}

// A text box or a verdict label with the words a screen reader speaks for it.
inline Control Spoken(Control c, std::string_view name) {
  c.spokenName = name;
  return c;
}

struct LabelStyle {
  std::optional<Rgb> back;
  std::optional<Rgb> fore = std::nullopt;
  Align align = Align::Left;
  bool autoSize = false;
};

// font none: the window's font.
inline Control Label(std::string_view name, std::string_view caption, Rect r, std::optional<Font> f,
                     LabelStyle s) {
  Control c;
  c.kind = Kind::Label;
  c.name = name;
  c.caption = caption;
  c.rect = r;
  c.font = f;
  c.back = s.back;
  c.fore = s.fore;
  c.align = s.align;
  c.autoSize = s.autoSize;
  return c;
}

inline Control Line(std::string_view name, int x1, int y1, int x2, int y2, int widthPx, Rgb color) {
  Control c;
  c.kind = Kind::Line;
  c.name = name;
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.lineWidth = widthPx;
  c.fore = color;
  return c;
}

}  // namespace veltaro::ui
