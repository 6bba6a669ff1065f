// Random pupils on the real program: tens of thousands of seeded clicks, typings and closes on real
// widgets, each repeated on an in-memory shadow of the program built from the same tables. After
// every action both must show the same one window, hold the same text in every box and caption of
// every window, and have told the pupil the same things in the same order. Also: what closing each
// window through the window manager does.
//
// VELTARO_RANDOM_SEED and VELTARO_RANDOM_EVENTS choose the run; a failure prints both for replay.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "gui_main.h"
#include "qt/from_utf8.h"
#include "qt/message_box.h"
#include "qt/text_box.h"
#include "shell/shell.h"
#include "ui/memory_form.h"

#include "message_recorder.h"

using message_recorder::recorded;
using message_recorder::Shown;
using veltaro::app::Program;
using veltaro::numeric::Region;
using veltaro::shell::DescOf;
using veltaro::shell::kWindowCount;
using veltaro::shell::Shell;
using veltaro::ui::Control;
using veltaro::ui::Form;
using veltaro::ui::Kind;
using veltaro::ui::MemoryForm;
using veltaro::ui::WindowDesc;
using veltaro::ui::WindowId;
using veltaro::ui::qt::Q;
using veltaro::ui::qt::QtSize;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261222;
constexpr long long kDefaultEvents = 30000;
// Ending the program restarts both programs, so it is kept rare enough for long stays in the labs.
constexpr double kEndChance = 0.005;        // per action on the menu
constexpr double kLongPasteChance = 0.004;  // per paste or replacement
constexpr int kLongPaste = 100000;          // characters, refused whole by every box
using veltaro::ui::qt::kTextBoxLength;

std::string Utf8(const QString& s) {
  return s.toStdString();
}
WindowId Window(int k) {
  return static_cast<WindowId>(k);
}
QString NameOf(WindowId id) {
  return Q(DescOf(id).name);
}

// A text as a report shows it: quoted, characters that do not show for themselves as \u{…}, long
// texts cut, with their length.
QString Visible(const QString& s) {
  constexpr QtSize kShown = 40;
  QString out = QStringLiteral("\"");
  QtSize i = 0;
  for (; i < s.size() && i < kShown; ++i) {
    char32_t c = s[i].unicode();
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(s[i], s[i + 1]);
      ++i;
    }
    const bool plain =
        (c > 0x20 && c < 0x7F && c != '"' && c != '\\') || c == ' ' || (c >= 0x400 && c <= 0x4FF);
    out += plain ? QString(QChar(char16_t(c)))
                 : QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
  }
  out += u'"';
  if (i < s.size()) out += QStringLiteral("… (%1 characters)").arg(s.size());
  return out;
}

// The application's event loop, as the running program turns it between two actions of the
// pupil. A quit asked for outside a running loop makes the next loop return at once with -1: that
// is how a request made by QCoreApplication::exit() is seen.
bool TurnLoopAndSeeQuit() {
  constexpr int kTurned = 0x7e57;
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&loop] { loop.exit(kTurned); });
  return loop.exec() != kTurned;
}
// The application's own loop forgets a quit request when it returns.
void ForgetQuitRequest() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

QList<QWidget*> VisibleTopLevels() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) out << w;
  return out;
}

// --- The in-memory shadow --------------------------------------------------------------------

// Counts the times it put the focus on a box, so that the real window can be held to the same.
class ShadowForm : public MemoryForm {
 public:
  using MemoryForm::MemoryForm;
  void focusBox(std::string_view box) override {
    MemoryForm::focusBox(box);
    ++focusCalls;
  }
  int focusCalls = 0;
};

class ShadowFactory : public veltaro::shell::WindowFactory {
 public:
  std::unique_ptr<Form> create(const WindowDesc& desc) override {
    auto form = std::make_unique<ShadowForm>(desc, region);
    form->setClock(time, date);
    return form;
  }
  Region region;
  std::string time, date;
};

// --- Dice and the pupil's typing -----------------------------------------------------------

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : gen_(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(gen_) < p; }
  int weighted(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = below(total);
    int k = 0;
    for (int w : weights) {
      if (r < w) return k;
      r -= w;
      ++k;
    }
    return k - 1;
  }
  QChar of(std::u16string_view chars) {
    return QChar(chars[static_cast<std::size_t>(below(static_cast<int>(chars.size())))]);
  }

 private:
  std::mt19937_64 gen_;
};

constexpr std::u16string_view kDigits = u"0123456789";
constexpr std::u16string_view kLatin = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kCyrillic =
    u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// Space, tab, no-break space, narrow no-break space.
constexpr std::u16string_view kBlanks = u" \t\u00A0\u202F";
constexpr std::u16string_view kKeyBlanks = u" \u00A0\u202F";
// Right-to-left and left-to-right marks, zero-width space, byte-order mark, line and paragraph
// separators: what pastes from other programs bring along unseen.
constexpr std::u16string_view kMarks = u"\u200F\u200E\u200B\uFEFF\u2028\u2029";
constexpr std::array<std::u16string_view, 6> kEmoji = {u"\U0001F600",           u"\U0001F4A9",
                                                       u"\U0001F1F7\U0001F1FA", u"\u2764\uFE0F",
                                                       u"\U0001F44D\U0001F3FD", u"\U0001F9EA"};

QString ControlChar(Dice& d) {
  const int k = d.below(32);
  return QString(QChar(char16_t(k == 0 ? 0x7F : k)));
}

// One piece of typing: a whole character (never half a surrogate pair) or a short run. `keyboard`
// leaves out what no key types: control characters and tab (which moves the focus).
QString Piece(Dice& d, bool keyboard) {
  switch (d.weighted({30, 6, 4, 3, 6, 4, 4, 2, 2, 2, 2, 3})) {
    case 0:
      return d.of(kDigits);
    case 1:
      return d.of(u",.");
    case 2:
      return d.of(u"+-");
    case 3:
      return d.of(u"eE");
    case 4:
      return d.of(keyboard ? kKeyBlanks : kBlanks);
    case 5:
      return d.of(kLatin);
    case 6:
      return d.of(kCyrillic);
    case 7:
      return QStringLiteral("%");
    case 8:
      return QString(u'&') + d.of(u"HhOo");
    case 9: {
      const std::u16string_view emoji = kEmoji[std::size_t(d.below(int(kEmoji.size())))];
      return QString::fromUtf16(emoji.data(), veltaro::ui::qt::QtSizeOf(emoji.size()));
    }
    case 10:
      return d.of(kMarks);
    default:
      return keyboard ? d.of(kDigits) : ControlChar(d);
  }
}

QString Noise(Dice& d, bool keyboard) {
  QString s;
  for (int n = d.below(13); n > 0; --n) s += Piece(d, keyboard);
  return s;
}

QString Digits(Dice& d, int count) {
  QString s;
  for (int k = 0; k < count; ++k) s += d.of(kDigits);
  return s;
}

// Something a pupil means as a number, in any of the ways pupils write one.
QString NumberLike(Dice& d, bool keyboard) {
  QString s;
  if (d.chance(0.05)) {
    s = QString(u'&') + d.of(u"HhOo");
    s += Digits(d, 1 + d.below(4));
    return s;
  }
  if (d.chance(0.08)) return QStringLiteral("0");
  if (d.chance(0.1)) s += d.of(keyboard ? kKeyBlanks : kBlanks);
  if (d.chance(0.3)) s += d.of(u"+-");
  s += Digits(d, d.weighted({1, 6, 4, 2, 1}));
  if (d.chance(0.1)) {  // groups of thousands
    s += d.of(u"\u00A0 ,.");
    s += Digits(d, 3);
  }
  if (d.chance(0.5)) {
    s += d.of(u",.");
    s += Digits(d, d.below(5));
  }
  if (d.chance(0.15)) {
    s += d.of(u"eE");
    if (d.chance(0.5)) s += d.of(u"+-");
    s += Digits(d, 1 + d.below(3));
  }
  if (d.chance(0.1)) s += d.of(keyboard ? kKeyBlanks : kBlanks);
  if (d.chance(0.05)) s += d.chance(0.5) ? QStringLiteral("%") : QStringLiteral(" г");
  return s;
}

QString Typing(Dice& d, bool keyboard) {
  QString s = d.chance(0.6) ? NumberLike(d, keyboard) : Noise(d, keyboard);
  if (keyboard && s.isEmpty()) s = d.of(kDigits);
  return s;
}

// A paste of about a hundred thousand characters, or of as many as a box holds.
QString LongPaste(Dice& d) {
  const int length = d.chance(0.5) ? kLongPaste : kTextBoxLength;
  QString s;
  switch (d.below(4)) {
    case 0:  // a number too large for any double
      s = QChar(char16_t(u'1' + d.below(9)));
      s += Digits(d, length - 1);
      break;
    case 1:  // a number with very many decimals
      s = QStringLiteral("0") + d.of(u",.");
      s += Digits(d, length - 2);
      break;
    case 2:  // blanks, then a number
      while (s.size() < length - 2) s += d.of(kBlanks);
      s += Digits(d, 2);
      break;
    default:
      while (s.size() < length) s += Piece(d, false);
      break;
  }
  return s;
}

// Types as a keyboard does: one key event per character.
void TypeKeys(QLineEdit* e, const QString& text) {
  for (QtSize i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      QTest::keyClick(e, char(c.unicode()));
    } else {
      QString one(c);
      if (c.isHighSurrogate() && i + 1 < text.size()) one += text[++i];
      QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, one, Qt::NoModifier);
    }
  }
}

// --- Actions -------------------------------------------------------------------------------

enum class Act { Click, Type, Enter, Close };
enum class ClickBy { Mouse, Call, Space, EnterKey, MenuItem };
enum class TypeBy { Replace, ReplaceKeys, Append, AppendKeys, PasteKeys, Clear, ClearKeys };
enum class CloseBy { Widget, Platform };

struct Action {
  Act act = Act::Click;
  WindowId window = WindowId::Frm1;
  std::string_view control;  // button, menu item or box
  ClickBy clickBy = ClickBy::Mouse;
  TypeBy typeBy = TypeBy::Replace;
  CloseBy closeBy = CloseBy::Widget;
  QString text;
  bool ends = false;
};

QString Describe(const Action& a) {
  const QString where = NameOf(a.window) + u' ';
  switch (a.act) {
    case Act::Click: {
      static const char* const by[] = {"mouse", "click()", "Space", "Enter", "menu"};
      return where + "click " + Q(a.control) + " by " + by[int(a.clickBy)];
    }
    case Act::Type: {
      static const char* const by[] = {"select all and paste", "select all and type",
                                       "input method at end",  "type at end",
                                       "Ctrl+V at end",        "clear",
                                       "select all and Delete"};
      QString s = where + "type into " + Q(a.control) + ": " + by[int(a.typeBy)];
      if (a.typeBy != TypeBy::Clear && a.typeBy != TypeBy::ClearKeys) s += u' ' + Visible(a.text);
      return s;
    }
    case Act::Enter:
      return where + "Enter in " + Q(a.control);
    case Act::Close:
      return where + (a.closeBy == CloseBy::Widget ? "close()" : "close through the platform");
  }
  return where;
}

struct Counts {
  long long events = 0, clicks = 0, clicksWithResults = 0, menuItems = 0, typings = 0,
            longPastes = 0, keysTyped = 0, closes = 0, ends = 0, messages = 0, faults = 0;
  std::array<long long, kWindowCount> actionsIn{};
};

// --- The two programs side by side ---------------------------------------------------------

// A real widget and what it and its shadow held when last found equal, so that a long text that
// has not changed since is not converted again.
struct Watch {
  std::string_view name;
  QLineEdit* box = nullptr;
  QLabel* label = nullptr;
  QString agreedReal;
  std::string agreedShadow;
  bool agreed = false;
};

struct RealWindow {
  QWidget* frame = nullptr;
  std::vector<Watch> watches;
  std::map<std::string_view, QLineEdit*> boxes;
  std::map<std::string_view, QAbstractButton*> buttons;
  std::map<std::string_view, QAction*> items;
  int focusChecked = 0;
};

class Pair {
 public:
  Pair() {
    program_.start();
    const QWidget* menu = program_.window(WindowId::Frm1);
    factory_.region = program_.shell().window(WindowId::Frm1)->region();
    factory_.time = Utf8(menu->findChild<QLineEdit*>("Text1")->text());
    factory_.date = Utf8(menu->findChild<QLineEdit*>("Text2")->text());
    shadow_.start();
  }

  ShadowForm* shadowOf(WindowId id) const { return static_cast<ShadowForm*>(shadow_.window(id)); }

  // The window the shadow shows; the check has made sure that there is exactly one.
  WindowId visibleWindow() const {
    for (int k = 0; k < kWindowCount; ++k)
      if (const ShadowForm* f = shadowOf(Window(k)); f && f->isVisible()) return Window(k);
    return WindowId::Frm1;
  }

  // `endDue`: end the program the next time the menu is shown, so that every run ends it once.
  Action next(Dice& d, bool endDue) const {
    Action a;
    a.window = visibleWindow();
    const WindowDesc& desc = DescOf(a.window);
    const bool menu = a.window == WindowId::Frm1;
    // The menu's exit ends the program and is drawn below. A lab's way back weighs a third of its
    // other buttons, so that pupils stay long enough to fill a table.
    std::vector<std::string_view> buttons, boxes;
    for (const Control& c : desc.controls) {
      if (c.kind == Kind::TextBox) boxes.push_back(c.name);
      if (c.kind != Kind::Button || (menu && c.name == "Command1")) continue;
      for (int k = c.name == "Command1" ? 1 : 3; k > 0; --k) buttons.push_back(c.name);
    }
    const bool onlyBack = buttons.size() == 1;
    // Enter waits for the animated press, so it is the rarest way.
    const auto clickBy = [&d] { return static_cast<ClickBy>(d.weighted({600, 250, 149, 1})); };
    if (menu && (d.chance(kEndChance) || endDue)) {
      a.ends = true;
      switch (d.below(4)) {
        case 0:
          a.control = "Command1";
          a.clickBy = clickBy();
          return a;
        case 1:
          a.control = "mnuExit";
          a.clickBy = ClickBy::MenuItem;
          return a;
        default:
          a.act = Act::Close;
          a.closeBy = d.chance(0.5) ? CloseBy::Widget : CloseBy::Platform;
          return a;
      }
    }
    const int what = menu ? d.weighted({60, 10, 28, 2, 0})
                          : d.weighted({onlyBack ? 8 : 40, 0, 53, 2, onlyBack ? 1 : 5});
    switch (what) {
      case 0:
        a.control = buttons[std::size_t(d.below(int(buttons.size())))];
        a.clickBy = clickBy();
        return a;
      case 1:
        a.control = d.chance(0.5) ? "mnuAvtor" : "mnuProgram";
        a.clickBy = ClickBy::MenuItem;
        return a;
      case 2: {
        a.act = Act::Type;
        a.control = boxes[std::size_t(d.below(int(boxes.size())))];
        a.typeBy = static_cast<TypeBy>(d.weighted({25, 10, 25, 15, 8, 8, 4}));
        const bool keyboard = a.typeBy == TypeBy::ReplaceKeys || a.typeBy == TypeBy::AppendKeys;
        const bool pasted = a.typeBy == TypeBy::Replace || a.typeBy == TypeBy::Append ||
                            a.typeBy == TypeBy::PasteKeys;
        a.text = pasted && d.chance(kLongPasteChance) ? LongPaste(d) : Typing(d, keyboard);
        return a;
      }
      case 3:
        a.act = Act::Enter;
        a.control = boxes[std::size_t(d.below(int(boxes.size())))];
        return a;
      default:
        a.act = Act::Close;
        a.closeBy = d.chance(0.7) ? CloseBy::Widget : CloseBy::Platform;
        return a;
    }
  }

  // Does `a` on the real program, then on the shadow. Returns what went wrong, or nothing.
  QString apply(const Action& a, Counts& counts) {
    RealWindow& real = realOf(a.window);
    ShadowForm& shadow = *shadowOf(a.window);
    try {
      switch (a.act) {
        case Act::Click:
          if (QString error = clickReal(real, a); !error.isEmpty()) return error;
          shadow.click(a.control);
          ++(a.clickBy == ClickBy::MenuItem ? counts.menuItems : counts.clicks);
          break;
        case Act::Type:
          typeReal(real, a);
          typeShadow(shadow, a);
          ++counts.typings;
          if (a.text.size() >= kTextBoxLength) ++counts.longPastes;
          if (a.typeBy == TypeBy::ReplaceKeys || a.typeBy == TypeBy::AppendKeys)
            counts.keysTyped += a.text.size();
          break;
        case Act::Enter: {
          QLineEdit* e = real.boxes.at(a.control);
          e->setFocus();
          QTest::keyClick(e, Qt::Key_Return);
          break;
        }
        case Act::Close:
          if (a.closeBy == CloseBy::Widget)
            real.frame->close();
          else
            real.frame->windowHandle()->close();
          shadow.close();
          ++counts.closes;
          break;
      }
    } catch (const std::exception& e) {
      return QStringLiteral("an exception escaped the action: ") + e.what();
    }
    ++counts.actionsIn[std::size_t(a.window)];
    const bool quit = TurnLoopAndSeeQuit();
    if (quit != a.ends)
      return quit ? QStringLiteral("the program asked to quit")
                  : QStringLiteral("no quit asked for");
    return {};
  }

  // After the end: the quit request is forgotten, and closing the menu or pressing its exit again
  // must neither ask for another quit nor show anything.
  QString afterEnd() {
    ForgetQuitRequest();
    RealWindow& menu = realOf(WindowId::Frm1);
    menu.frame->close();
    menu.buttons.at("Command1")->click();
    shadowOf(WindowId::Frm1)->close();
    shadowOf(WindowId::Frm1)->click("Command1");
    if (TurnLoopAndSeeQuit()) return QStringLiteral("a second quit was asked for after the end");
    if (quits_ != 1) return QStringLiteral("the shadow quit %1 times").arg(quits_);
    return check(nullptr);
  }

  // Everything the two programs show must agree.
  QString check(Counts* counts) {
    changes_ = 0;
    QList<QWidget*> realShown;
    std::vector<WindowId> shadowShown;
    for (int k = 0; k < kWindowCount; ++k) {
      const WindowId id = Window(k);
      QWidget* frame = program_.window(id);
      const ShadowForm* shadow = shadowOf(id);
      if (bool(frame) != bool(shadow))
        return NameOf(id) +
               (frame ? " exists only in the real program" : " exists only in the shadow");
      if (!frame) continue;
      if (frame->isVisible()) realShown << frame;
      if (shadow->isVisible()) shadowShown.push_back(id);
      if (QString error = compareWindow(id); !error.isEmpty()) return error;
    }
    if (program_.shell().ended() != shadow_.ended())
      return shadow_.ended() ? QStringLiteral("the real program did not end")
                             : QStringLiteral("the real program ended");
    const qsizetype expected = shadow_.ended() ? 0 : 1;
    if (qsizetype(shadowShown.size()) != expected)
      return QStringLiteral("the shadow shows %1 windows").arg(shadowShown.size());
    if (realShown.size() != expected || VisibleTopLevels() != realShown) {
      QStringList names;
      for (QWidget* w : VisibleTopLevels()) names << w->objectName();
      return QStringLiteral("visible real windows: [%1], expected %2")
          .arg(names.join(", "), expected ? NameOf(shadowShown[0]) : QStringLiteral("none"));
    }
    if (expected && realShown[0] != program_.window(shadowShown[0]))
      return QStringLiteral("the real program shows %1, the shadow %2")
          .arg(realShown[0]->objectName(), NameOf(shadowShown[0]));
    return compareMessages(counts);
  }
  long long changes() const { return changes_; }

 private:
  RealWindow& realOf(WindowId id) {
    RealWindow& w = real_[std::size_t(id)];
    if (w.frame) return w;
    w.frame = program_.window(id);
    const WindowDesc& desc = DescOf(id);
    for (const Control& c : desc.controls) {
      const QString name = Q(c.name);
      switch (c.kind) {
        case Kind::TextBox: {
          auto* e = w.frame->findChild<QLineEdit*>(name);
          w.boxes[c.name] = e;
          w.watches.push_back({c.name, e, nullptr, {}, {}, false});
          break;
        }
        case Kind::Label:
          w.watches.push_back({c.name, nullptr, w.frame->findChild<QLabel*>(name), {}, {}, false});
          break;
        case Kind::Button:
          w.buttons[c.name] = w.frame->findChild<QAbstractButton*>(name);
          break;
        case Kind::Line:
          break;
      }
    }
    for (const auto& menu : desc.menus)
      for (const auto& item : menu.items)
        w.items[item.name] = w.frame->findChild<QAction*>(Q(item.name));
    return w;
  }

  QString clickReal(RealWindow& real, const Action& a) {
    if (a.clickBy == ClickBy::MenuItem) {
      QAction* item = real.items.at(a.control);
      if (!item) return "no menu item " + Q(a.control);
      item->trigger();
      // Its handler is queued on the window: run it now, as the next turn of the loop would.
      QCoreApplication::sendPostedEvents(real.frame, QEvent::MetaCall);
      return {};
    }
    QAbstractButton* b = real.buttons.at(a.control);
    if (!b) return "no button " + Q(a.control);
    if (!b->isVisible() || !b->isEnabled()) return Q(a.control) + " cannot be pressed";
    switch (a.clickBy) {
      case ClickBy::Mouse:
        QTest::mouseClick(b, Qt::LeftButton);
        break;
      case ClickBy::Call:
        b->click();
        break;
      case ClickBy::Space:
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        break;
      case ClickBy::EnterKey: {
        // Enter animates the press: the click comes a moment later, from the event loop.
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Return);
        QDeadlineTimer deadline(2000);
        while (b->isDown() && !deadline.hasExpired()) QTest::qWait(5);
        if (b->isDown()) return QStringLiteral("Enter did not release ") + Q(a.control);
        break;
      }
      case ClickBy::MenuItem:
        break;
    }
    return {};
  }

  static void typeReal(RealWindow& real, const Action& a) {
    QLineEdit* e = real.boxes.at(a.control);
    const auto selectAll = [e] { QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier); };
    switch (a.typeBy) {
      case TypeBy::Replace:
        QGuiApplication::clipboard()->setText(a.text);
        e->setFocus();
        selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        break;
      case TypeBy::ReplaceKeys:
        e->setFocus();
        selectAll();
        TypeKeys(e, a.text);
        break;
      case TypeBy::Append: {
        e->setFocus();
        e->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(a.text);
        QApplication::sendEvent(e, &commit);
        break;
      }
      case TypeBy::AppendKeys:
        e->setFocus();
        e->end(false);
        TypeKeys(e, a.text);
        break;
      case TypeBy::PasteKeys:
        QGuiApplication::clipboard()->setText(a.text);
        e->setFocus();
        e->end(false);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        break;
      case TypeBy::Clear:
        e->clear();
        break;
      case TypeBy::ClearKeys:
        e->setFocus();
        selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        break;
    }
  }

  // The new text follows from the action alone, not from what the real box now holds. What would
  // make it longer than a box holds is refused whole, with the box's message (a run of keys gives
  // one message).
  void typeShadow(ShadowForm& shadow, const Action& a) {
    // Lengths as the box counts them, in UTF-16 units; the texts stay in UTF-8, since a round
    // trip through QString would drop a leading byte-order mark.
    const auto units = [](std::string_view utf8) {
      qsizetype n = 0;
      for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) n += byte >= 0xF0 ? 2 : 1;
      }
      return n;
    };
    // A pasted single line loses the line break that ends it (LF or CR LF).
    const auto asPasted = [](const QString& text) {
      const int end = text.endsWith(u"\r\n") ? 2 : text.endsWith(u'\n') ? 1 : 0;
      const QString line = text.chopped(end);
      return end && !line.contains(u'\n') && !line.contains(u'\r') ? line : text;
    };
    const std::string was = shadow.text(a.control);
    std::string now = was;
    bool refused = false;
    switch (a.typeBy) {
      case TypeBy::Replace: {
        const QString pasted = asPasted(a.text);
        refused = pasted.size() > kTextBoxLength;
        if (!refused) now = Utf8(pasted);
        break;
      }
      case TypeBy::Append:
        refused = units(was) + a.text.size() > kTextBoxLength;
        if (!refused) now = was + Utf8(a.text);
        break;
      case TypeBy::PasteKeys: {
        const QString pasted = asPasted(a.text);
        refused = units(was) + pasted.size() > kTextBoxLength;
        if (!refused) now = was + Utf8(pasted);
        break;
      }
      case TypeBy::ReplaceKeys:
      case TypeBy::AppendKeys:
        if (a.typeBy == TypeBy::ReplaceKeys) now.clear();
        for (QtSize i = 0; i < a.text.size(); ++i) {
          const QtSize n = a.text[i].isHighSurrogate() && i + 1 < a.text.size() ? 2 : 1;
          if (units(now) + n <= kTextBoxLength)
            now += Utf8(a.text.mid(i, n));
          else
            refused = true;
          i += n - 1;
        }
        break;
      case TypeBy::Clear:
      case TypeBy::ClearKeys:
        now.clear();
        break;
    }
    if (now != was) shadow.setText(a.control, now);
    if (refused) {
      const auto* box =
          static_cast<veltaro::ui::qt::TextBox*>(realOf(a.window).boxes.at(a.control));
      shadow.message(Utf8(box->tooLongMessage()));
    }
  }

  static bool Same(const QString& real, const std::string& shadow) {
    // A UTF-16 unit stands for one to three bytes of UTF-8: most differences show in the sizes.
    const auto units = std::size_t(real.size());
    if (units > shadow.size() || shadow.size() > 3 * units) return false;
    return Utf8(real) == shadow;
  }

  QString compareWindow(WindowId id) {
    RealWindow& real = realOf(id);
    const ShadowForm& shadow = *shadowOf(id);
    for (Watch& w : real.watches) {
      if (!w.box && !w.label) return NameOf(id) + ": no widget for " + Q(w.name);
      const QString actual = w.box ? w.box->text() : w.label->text();
      const std::string expected = w.box ? shadow.text(w.name) : shadow.caption(w.name);
      if (w.agreed && actual.isSharedWith(w.agreedReal) && expected == w.agreedShadow) continue;
      if (w.agreed && expected != w.agreedShadow) ++changes_;
      if (!Same(actual, expected))
        return QStringLiteral("%1.%2 holds %3, its shadow %4")
            .arg(NameOf(id), Q(w.name), Visible(actual), Visible(Q(expected)));
      w.agreedReal = actual;
      w.agreedShadow = expected;
      w.agreed = true;
    }
    // A fault puts the focus on its box with the whole text selected, for the pupil to retype.
    if (shadow.focusCalls != real.focusChecked) {
      real.focusChecked = shadow.focusCalls;
      const auto focused = real.boxes.find(shadow.focused());
      if (focused == real.boxes.end())
        return NameOf(id) + ": the focus went to " + Q(shadow.focused()) + ", not a box of it";
      QLineEdit* e = focused->second;
      if (real.frame->focusWidget() != e)
        return QStringLiteral("%1: the focus is on %2, not on %3")
            .arg(NameOf(id),
                 real.frame->focusWidget() ? real.frame->focusWidget()->objectName() : "nothing",
                 Q(shadow.focused()));
      if (e->selectedText() != e->text())
        return QStringLiteral("%1.%2: %3 selected of %4")
            .arg(NameOf(id), Q(shadow.focused()), Visible(e->selectedText()), Visible(e->text()));
    }
    return {};
  }

  QString compareMessages(Counts* counts) {
    std::vector<std::pair<WindowId, std::string>> told;
    for (int k = 0; k < kWindowCount; ++k)
      if (ShadowForm* f = shadowOf(Window(k))) {
        for (const std::string& m : f->messages()) told.emplace_back(Window(k), m);
        if (counts) counts->faults += f->focusCalls - faultsCounted_[std::size_t(k)];
        faultsCounted_[std::size_t(k)] = f->focusCalls;
        f->clearMessages();
      }
    const std::vector<Shown> real = std::move(recorded);
    recorded.clear();
    if (counts) counts->messages += qsizetype(real.size());
    for (std::size_t i = 0; i < std::max(real.size(), told.size()); ++i) {
      const QString actual = i < real.size() ? Visible(real[i].text) : QStringLiteral("nothing");
      const QString expected =
          i < told.size() ? Visible(Q(told[i].second)) : QStringLiteral("nothing");
      if (i >= real.size() || i >= told.size() || !Same(real[i].text, told[i].second))
        return QStringLiteral("message %1: the real program said %2, the shadow %3")
            .arg(i + 1)
            .arg(actual, expected);
      if (real[i].parent != program_.window(told[i].first))
        return QStringLiteral("message %1 was shown over %2, not over %3")
            .arg(i + 1)
            .arg(real[i].parent ? real[i].parent->objectName() : "no window",
                 NameOf(told[i].first));
    }
    return {};
  }

  Program program_;
  ShadowFactory factory_;
  long long changes_ = 0;  // boxes and captions found changed
  int quits_ = 0;
  Shell shadow_{factory_, [this] { ++quits_; }};
  std::array<RealWindow, kWindowCount> real_;
  std::array<int, kWindowCount> faultsCounted_{};
};

template <class T>
T FromEnvironment(const char* name, T fallback) {
  bool ok = false;
  const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? static_cast<T>(value) : fallback;
}

// The action under way, for a report when a crash cuts the run short.
QString current;

}  // namespace

class TestGuiRandom : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { message_recorder::Install(); }
  void init() {
    recorded.clear();
    ForgetQuitRequest();
  }

  void randomPupils() {
    const auto seed = FromEnvironment<std::uint64_t>("VELTARO_RANDOM_SEED", kDefaultSeed);
    const auto events = FromEnvironment<long long>("VELTARO_RANDOM_EVENTS", kDefaultEvents);
    const auto previous = std::set_terminate([] {
      std::fprintf(stderr, "terminated during: %s\n", qPrintable(current));
      std::abort();
    });
    Dice dice(seed);
    Counts counts;
    std::deque<QString> recent;  // the last actions, for the report
    auto pair = std::make_unique<Pair>();
    QString error = pair->check(&counts);
    long long n = 0;
    for (; error.isEmpty() && n < events; ++n) {
      const Action action = pair->next(dice, counts.ends == 0 && n >= events - events / 10);
      current = QStringLiteral("#%1 ").arg(n) + Describe(action);
      recent.push_back(current);
      if (recent.size() > 8) recent.pop_front();
      error = pair->apply(action, counts);
      if (error.isEmpty()) error = pair->check(&counts);
      if (action.act == Act::Click && pair->changes() > 0) ++counts.clicksWithResults;
      if (error.isEmpty() && action.ends) {
        error = pair->afterEnd();
        ++counts.ends;
        pair.reset();
        pair = std::make_unique<Pair>();
        if (error.isEmpty()) error = pair->check(&counts);
      }
      counts.events = n + 1;
    }
    std::set_terminate(previous);
    QStringList visits;
    for (int k = 0; k < kWindowCount; ++k)
      visits
          << QStringLiteral("%1 %2").arg(NameOf(Window(k))).arg(counts.actionsIn[std::size_t(k)]);
    qInfo().noquote() << QStringLiteral("seed %1: %2 of %3 actions survived")
                             .arg(seed)
                             .arg(error.isEmpty() ? counts.events : counts.events - 1)
                             .arg(events);
    qInfo().noquote() << QStringLiteral(
                             "%1 clicks (%2 wrote a result), %3 menu items, %4 closes, %5 ends")
                             .arg(counts.clicks)
                             .arg(counts.clicksWithResults)
                             .arg(counts.menuItems)
                             .arg(counts.closes)
                             .arg(counts.ends);
    qInfo().noquote() << QStringLiteral("%1 typings: %2 keys, %3 long pastes")
                             .arg(counts.typings)
                             .arg(counts.keysTyped)
                             .arg(counts.longPastes);
    qInfo().noquote()
        << QStringLiteral("%1 messages, %2 of them faults").arg(counts.messages).arg(counts.faults);
    qInfo().noquote() << "actions per window:" << visits.join(", ");
    if (!error.isEmpty()) {
      qWarning().noquote() << "last actions:\n  " +
                                  QStringList(recent.begin(), recent.end()).join("\n  ");
      const QString report =
          QStringLiteral(
              "after action %1: %2\nreplay: VELTARO_RANDOM_SEED=%3 VELTARO_RANDOM_EVENTS=%4")
              .arg(current, error)
              .arg(seed)
              .arg(n);
      QFAIL(qPrintable(report));
    }
  }

  void windowManagerClose_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("throughPlatform");
    for (int k = 0; k < kWindowCount; ++k) {
      QTest::addRow("%s close()", DescOf(Window(k)).name.data()) << k << false;
      QTest::addRow("%s platform close", DescOf(Window(k)).name.data()) << k << true;
    }
  }

  // Closing a lab goes back to the menu and closing the menu ends the program; either way every
  // window keeps what it held.
  void windowManagerClose() {
    QFETCH(int, window);
    QFETCH(bool, throughPlatform);
    const WindowId id = Window(window);
    Program program;
    program.start();
    QWidget* menu = program.window(WindowId::Frm1);
    QTest::mouseClick(menu->findChild<QAbstractButton*>("Cmd1"), Qt::LeftButton);
    QTest::mouseClick(program.window(WindowId::Flr1)->findChild<QAbstractButton*>("Command1"),
                      Qt::LeftButton);
    QCOMPARE(VisibleTopLevels(), QList<QWidget*>{menu});

    // A mark in every box and caption of every window, to be found where it was left.
    std::map<QObject*, QString> marks;
    for (int k = 0; k < kWindowCount; ++k) {
      Form* form = program.shell().window(Window(k));
      QVERIFY(form);
      for (const Control& c : DescOf(Window(k)).controls) {
        const std::string mark = std::string(DescOf(Window(k)).name) + "." + std::string(c.name);
        if (c.kind == Kind::TextBox) form->setText(c.name, mark);
        if (c.kind == Kind::Label) form->setCaption(c.name, mark);
        if (c.kind == Kind::TextBox || c.kind == Kind::Label)
          marks[program.window(Window(k))->findChild<QWidget*>(Q(c.name))] = Q(mark);
      }
    }
    const auto marksKept = [&marks] {
      for (const auto& [widget, mark] : marks) {
        const QString now = qobject_cast<QLineEdit*>(widget)
                                ? qobject_cast<QLineEdit*>(widget)->text()
                                : qobject_cast<QLabel*>(widget)->text();
        if (now != mark) return false;
      }
      return true;
    };

    QWidget* target = program.window(id);
    if (id != WindowId::Frm1)
      QTest::mouseClick(menu->findChild<QAbstractButton*>(QStringLiteral("Cmd%1").arg(window)),
                        Qt::LeftButton);
    QCOMPARE(VisibleTopLevels(), QList<QWidget*>{target});

    const bool closed = throughPlatform ? target->windowHandle()->close() : target->close();
    QVERIFY2(!closed, "the window is kept to be shown again");
    QVERIFY(marksKept());
    QVERIFY(recorded.empty());
    if (id != WindowId::Frm1) {
      QCOMPARE(VisibleTopLevels(), QList<QWidget*>{menu});
      QVERIFY(!program.shell().ended());
      QVERIFY2(!TurnLoopAndSeeQuit(), "closing a lab asked to quit");
      return;
    }
    QVERIFY(program.shell().ended());
    QVERIFY(VisibleTopLevels().isEmpty());
    QVERIFY2(TurnLoopAndSeeQuit(), "closing the menu did not ask to quit");
    ForgetQuitRequest();
    // Once ended, the program asks for nothing more.
    QVERIFY(!(throughPlatform ? target->windowHandle()->close() : target->close()));
    QVERIFY2(!TurnLoopAndSeeQuit(), "a second quit was asked for");
    QVERIFY(VisibleTopLevels().isEmpty());
  }
};

VELTARO_GUI_TEST_MAIN(TestGuiRandom)
#include "test_gui_random.moc"
